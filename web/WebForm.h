#pragma once

#include <string>

#include "form/FormCore.h"
#include "form/FormView.h"
#include "vcl/web/ImageView.h"
#include "vcl/web/Timer.h"
#include "web/WebView.h"

namespace WEB {

// The page's front-end of the window's behaviour: the controls of the page, addressed through
// TWebView by their names in the form, the two pictures on their canvases and the page's timers.
// It forwards the user's events to the core's handlers of the same names.
//
// The page's controls raise events for changes the program makes; the core raises its own
// handlers for those. So while the core runs (a handler, a tick, the start-up) the page's events
// are held back, and only what the user does reaches the core.
class TWebForm : public FORM::TFormView {
public:
    TWebForm();
    ~TWebForm() override;
    TWebForm(const TWebForm&) = delete;
    TWebForm& operator=(const TWebForm&) = delete;

    FORM::TFormCore& Core() { return core_; }
    void FormCreate();
    // An event of the page, named by control and event, as TWebView delivers it.
    void HandleEvent(const std::string& Control, const std::string& Event);

    std::string Text(FORM::TControl Control) const override;
    void SetText(FORM::TControl Control, const std::string& Text) override;
    void SetErrorText(FORM::TControl Control, const std::string& Text) override;
    void SetReadOnly(FORM::TControl Control, bool ReadOnly) override;
    bool Enabled(FORM::TControl Control) const override;
    void SetEnabled(FORM::TControl Control, bool Enabled) override;
    bool Checked(FORM::TControl Control) const override;
    void SetChecked(FORM::TControl Control, bool Checked) override;
    void SetVisible(FORM::TControl Control, bool Visible) override;
    int Value(FORM::TControl Control) const override;
    void SetValue(FORM::TControl Control, int Value) override;
    int Maximum(FORM::TControl Control) const override;
    void SetMaximum(FORM::TControl Control, int Maximum) override;
    FORM::TRect Geometry(FORM::TControl Control) const override;
    void SetGeometry(FORM::TControl Control, const FORM::TRect& Rect) override;
    // Frame and caption included, as Bounds("TForm1") gives them.
    int OuterWidth() const override;
    int OuterHeight() const override;
    void SetOuterWidth(int Width) override;
    void SetOuterHeight(int Height) override;
    void FixOuterHeight(int Height) override;
    VCL::TImage& Image(FORM::TControl Control) override;
    void StartTimer(FORM::TControl Timer, int Interval) override;
    void StopTimer(FORM::TControl Timer) override;
    void ScrollIntoView(FORM::TControl Control, int Left, int Right) override;

private:
    // Runs a step of the core with the page's events held back.
    template <typename Step>
    void Run(Step&& step);
    void Settle();
    void SetOuterSize(int Width, int Height);
    void ResizeIfChanged();
    VCL::TTimer& Timer(FORM::TControl Control);

    TWebView view_;
    VCL::TImageView imgStk_;
    VCL::TImageView imgNStks_;
    VCL::TTimer timer1_;
    VCL::TTimer timer2_;
    FORM::TFormCore core_;
    int holding_ = 0;
    // The span of a scroll box to bring into view when the step ends; the last one asked wins.
    struct TScroll {
        bool Pending = false;
        FORM::TControl Box = FORM::TControl::ScrollBox1;
        int Left = 0;
        int Right = 0;
    } scroll_;
    // The outer size the core last laid the window out for: the page reports a size the core
    // itself set once more, later.
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
};

} // namespace WEB
