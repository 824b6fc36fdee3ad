#pragma once

#include <map>
#include <string>

#include "form/FormCore.h"
#include "tests/pictures/RecordingImage.h"

// The form without a toolkit: every control's state in plain fields, starting as the form
// describes it. A change of the window's size runs the core's layout pass, as the platform's
// resize event does; nothing else raises an event.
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
    };

    RecordingView();

    std::string Text(C c) const override { return At(c).text; }
    void SetText(C c, const std::string& text) override
    {
        if (text != At(c).errorText)
            At(c).errorText.clear();
        At(c).text = text;
        if (c == C::edMaxCol)
            At(c).value = SpinValue(text);
    }
    void SetErrorText(C c, const std::string& text) override
    {
        At(c).text = text;
        At(c).errorText = text;
    }
    void SetReadOnly(C c, bool readOnly) override { At(c).readOnly = readOnly; }
    bool Enabled(C c) const override { return At(c).enabled; }
    void SetEnabled(C c, bool enabled) override { At(c).enabled = enabled; }
    bool Checked(C c) const override { return At(c).checked; }
    void SetChecked(C c, bool checked) override { At(c).checked = checked; }
    void SetVisible(C c, bool visible) override { At(c).visible = visible; }
    int Value(C c) const override { return At(c).value; }
    void SetValue(C c, int value) override;
    int Maximum(C c) const override { return At(c).maximum; }
    void SetMaximum(C c, int maximum) override { At(c).maximum = maximum; }
    FORM::TRect Geometry(C c) const override { return At(c).rect; }
    void SetGeometry(C c, const FORM::TRect& rect) override { At(c).rect = rect; }

    int OuterWidth() const override { return width_; }
    int OuterHeight() const override { return height_; }
    void SetOuterWidth(int width) override { Resize(width, height_); }
    void SetOuterHeight(int height) override { Resize(width_, height); }
    void FixOuterHeight(int height) override
    {
        minHeight_ = height;
        maxHeight_ = height;
        Resize(width_, height);
    }

    VCL::TImage& Image(C c) override { return c == C::imgNStks ? map : chain; }
    void StartTimer(C timer, int interval) override { timers[timer] = interval; }
    void StopTimer(C timer) override { timers.erase(timer); }
    void ScrollIntoView(C, int left, int right) override { scrolled = {left, right}; }
    void HistoryChanged() override { ++historyChanges; }
    void RepackingRecorded() override { ++repackingsRecorded; }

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

private:
    static int SpinValue(const std::string& text);
    void Resize(int width, int height);

    Control controls_[FORM::ControlCount];
    int width_ = 387;
    int height_ = 551;
    int minHeight_ = 0;
    int maxHeight_ = 1 << 24;
};
