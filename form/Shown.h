#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "form/Controls.h"
#include "form/RepackingPlayer.h"

namespace FORM {

// A control's place and size in pixels: left and top in its parent's client area.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TRect&) const = default;
};

// What one control shows. Not every field means something for every control: Text is an edit's
// or a spin edit's text or a group box's caption; Value is a track bar's, a progress bar's or a
// spin edit's position, and for a timer its interval; a timer runs while it is Enabled.
struct TControlShown {
    std::string Text;
    // Text is an error text: an edit shows its beginning and offers the whole of it as a tooltip.
    bool ErrorText = false;
    bool Enabled = true;
    bool Checked = false;
    bool Visible = true;
    bool ReadOnly = false;
    // Whether the Tab key stops at the control: in a group of radio buttons only at the checked one.
    bool TabStop = true;
    int Value = 0;
    int Minimum = 0;
    int Maximum = 0;
    TRect Rect;
    // What a picture shows, in words, for a screen reader.
    std::string Description;

    bool operator==(const TControlShown&) const = default;
};

// Where the chain's scroll box is asked to scroll: as little as brings the columns Left … Right−1
// of its picture into view, Left = Right = 0 to the start. Each request has a new Serial, so that
// the same columns asked for again after the user scrolled away scroll once more.
struct TScrollRequest {
    int Left = 0;
    int Right = 0;
    int Serial = 0;

    bool operator==(const TScrollRequest&) const = default;
};

// What a screen reader is to say at once, unasked: what a sighted student notices happen. Each
// announcement has a new Serial, so that the same words said again are said again.
struct TAnnouncement {
    std::string Text;
    int Serial = 0;

    bool operator==(const TAnnouncement&) const = default;
};

// Everything the window shows but its two pictures, as plain data: the core changes it, and a
// front-end only renders it.
struct TShownState {
    std::array<TControlShown, ControlCount> Controls;
    // The window's outer size, frame included, and the height it is held to (least and greatest).
    int OuterWidth = 0;
    int OuterHeight = 0;
    int FixedHeight = 0;
    TScrollRequest Scroll;
    TAnnouncement Announcement;
    // What the repacking's explanation shows (TCompanions).
    TCompanionsState Companions;

    TControlShown& At(TControl Control) { return Controls[static_cast<std::size_t>(Control)]; }
    const TControlShown& At(TControl Control) const { return Controls[static_cast<std::size_t>(Control)]; }
    bool operator==(const TShownState&) const = default;
};

// The fields of a control that changed, as bits. The page reads them by these names, as the build
// writes them into it (web/tools/Wire.cpp): a new one is listed there too.
enum TShownField : std::uint16_t {
    sfText = 1 << 0, // with ErrorText
    sfEnabled = 1 << 1,
    sfChecked = 1 << 2,
    sfVisible = 1 << 3,
    sfReadOnly = 1 << 4,
    sfTabStop = 1 << 5,
    sfValue = 1 << 6,
    sfRange = 1 << 7, // Minimum and Maximum
    sfRect = 1 << 8,
    sfDescription = 1 << 9,
};

// What differs between the state a front-end was last given and the one it is given now, and what
// else happened in the step.
struct TShownChanges {
    std::array<std::uint16_t, ControlCount> Fields = {};
    bool OuterSize = false;
    bool FixedHeight = false;
    bool Scroll = false;
    bool Announcement = false;
    // An entry of the history was added or dropped, or the history moved.
    bool History = false;
    // The repacking records a front-end shows changed (one added, or some hidden or shown again).
    bool Repackings = false;
    // The explanation's player moved (another record, frame, playing, speed or following), and
    // the explanation shown is another one.
    bool Player = false;
    bool Explanation = false;

    std::uint16_t Of(TControl Control) const { return Fields[static_cast<std::size_t>(Control)]; }
    bool Any() const;
};

TShownChanges CompareShown(const TShownState& Before, const TShownState& After);

// The value of a spin edit's text: a whole number with spaces around allowed; anything else counts
// as 1, as the spin edit itself takes it.
int SpinTextValue(const std::string& Text);

} // namespace FORM
