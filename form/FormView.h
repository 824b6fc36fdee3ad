#pragma once

#include <string>

#include "form/Controls.h"
#include "vcl/Graphics.h"

namespace FORM {

// A control's place and size in pixels: left and top in its parent's client area.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// What the window's behaviour needs of a front-end: the controls of the form, named by TControl,
// and the window itself. Plain values only: ints, bools and UTF-8 strings.
//
// No call here raises an event. Where the platform would raise one for a change made by the
// program (an edit's new text, a check box's new state, a track bar's new position), the core
// calls its own handler itself; a front-end forwards only what the user does.
class TFormView {
public:
    virtual ~TFormView() = default;

    // The text of an edit or a spin edit, or the caption of a group box.
    virtual std::string Text(TControl Control) const = 0;
    virtual void SetText(TControl Control, const std::string& Text) = 0;
    // An error text in an edit: shown from its beginning. A front-end may also offer the whole
    // text elsewhere (a tooltip) until the edit's next text.
    virtual void SetErrorText(TControl Control, const std::string& Text) = 0;
    virtual void SetReadOnly(TControl Control, bool ReadOnly) = 0;

    virtual bool Enabled(TControl Control) const = 0;
    virtual void SetEnabled(TControl Control, bool Enabled) = 0;
    // Check boxes and radio buttons.
    virtual bool Checked(TControl Control) const = 0;
    virtual void SetChecked(TControl Control, bool Checked) = 0;
    virtual void SetVisible(TControl Control, bool Visible) = 0;

    // The position of a track bar or a progress bar, the value of a spin edit; a bar keeps its
    // position within its range.
    virtual int Value(TControl Control) const = 0;
    virtual void SetValue(TControl Control, int Value) = 0;
    virtual int Maximum(TControl Control) const = 0;
    // Changes the range only: a spin edit keeps its text.
    virtual void SetMaximum(TControl Control, int Maximum) = 0;

    virtual TRect Geometry(TControl Control) const = 0;
    virtual void SetGeometry(TControl Control, const TRect& Rect) = 0;

    // The window's outer size, frame included. A change of size runs the core's FormResize before
    // the call returns, as the platform's resize event does.
    virtual int OuterWidth() const = 0;
    virtual int OuterHeight() const = 0;
    virtual void SetOuterWidth(int Width) = 0;
    virtual void SetOuterHeight(int Height) = 0;
    // Sets the least and then the greatest outer height to Height, which the window then takes.
    virtual void FixOuterHeight(int Height) = 0;

    // The picture of imgStk or imgNStks; the image takes its bitmap's size and shows every change.
    virtual VCL::TImage& Image(TControl Control) = 0;

    // Timer1 or Timer2: ticks every Interval milliseconds until stopped, each running the core's
    // Timer1Timer or Timer2Timer.
    virtual void StartTimer(TControl Timer, int Interval) = 0;
    virtual void StopTimer(TControl Timer) = 0;

    // Scrolls ScrollBox1 as little as brings the columns Left … Right−1 of its picture into view;
    // Left = Right = 0 scrolls to the start.
    virtual void ScrollIntoView(TControl Control, int Left, int Right) = 0;

    // Called after every change of the core's history (an entry added or dropped, a step back or
    // forward), so that a list of it can be refreshed.
    virtual void HistoryChanged() {}
    // Called after an add that repacked the system, once its record is in the core's Repackings().
    virtual void RepackingRecorded() {}
};

} // namespace FORM
