#pragma once

#include <map>
#include <string>
#include <vector>

#include "form/FormCore.h"
#include "tests/pictures/RecordingImage.h"

// The form without a toolkit: every control's state in plain fields, starting as the form
// describes it, changed only by what the core hands over. It counts those calls; there is nothing
// the core could read back. SetOuterWidth and SetOuterHeight are the user's resizing.
class RecordingView : public FORM::TFormView {
public:
    using C = FORM::TControl;

    struct Control {
        std::string text;
        bool enabled = true;
        bool checked = false;
        bool visible = true;
        bool readOnly = false;
        int value = 0;
        int minimum = 0;
        int maximum = 0;
        FORM::TRect rect;
        std::string errorText; // the whole text offered beside an error, until the next text
        bool tabStop = true;
        std::string description;
    };

    RecordingView();

    // The form as it starts, for TFormCore::FormCreate.
    FORM::TShownState Form() const;

    void Show(const FORM::TShownState& state, const FORM::TShownChanges& changes) override;
    VCL::TImage& Image(C c) override
    {
        ++imageCalls;
        return c == C::imgNStks ? map : chain;
    }

    std::string Text(C c) const { return At(c).text; }
    bool Enabled(C c) const { return At(c).enabled; }
    bool Checked(C c) const { return At(c).checked; }
    int Value(C c) const { return At(c).value; }
    int Maximum(C c) const { return At(c).maximum; }
    FORM::TRect Geometry(C c) const { return At(c).rect; }
    int OuterWidth() const { return width_; }
    int OuterHeight() const { return height_; }
    // The user drags the window's edge; the height stays within what the window is held to.
    void SetOuterWidth(int width) { Resize(width, height_); }
    void SetOuterHeight(int height) { Resize(width_, height); }
    // What the user does to a control, as the platform's control takes it, then reports it: a
    // disabled control takes nothing, a bar keeps within its range, a radio button unchecks the
    // others of its group.
    void UserClicks(C c);
    void UserChecks(C c, bool checked);
    void UserTypes(C c, const std::string& text);
    void UserSlides(C c, int position);

    Control& At(C c) { return controls_[static_cast<int>(c)]; }
    const Control& At(C c) const { return controls_[static_cast<int>(c)]; }
    int MinHeight() const { return minHeight_; }
    int MaxHeight() const { return maxHeight_; }

    FORM::TFormCore* core = nullptr;
    RecordingImage chain{0, 0};
    RecordingImage map{0, 0};
    std::map<C, int> timers; // running timers and their intervals
    VCL::TSpan scrolled{-1, -1}; // the columns last asked to be in view
    int historyChanges = 0;
    int repackingsRecorded = 0;
    int shows = 0; // calls of Show
    int imageCalls = 0;
    FORM::TShownChanges lastChanges;
    // The repacking's explanation as last handed, how many explanations were handed, and the
    // interval of the player's timer while it runs (0 while it does not).
    FORM::TCompanionsState companions;
    int explanationsShown = 0;
    int playerTimer = 0;
    std::vector<std::string> announced; // what a screen reader was told to say, in order

private:
    void Resize(int width, int height);

    Control controls_[FORM::ControlCount];
    int width_ = 387;
    int height_ = 551;
    int minHeight_ = 0;
    int maxHeight_ = 1 << 24;
};
