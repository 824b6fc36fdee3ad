#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "form/FormCore.h"
#include "form/FormView.h"
#include "vcl/web/ImageView.h"
#include "vcl/web/Timer.h"
#include "web/WebView.h"

namespace WEB {

// What changed, as the page's panels hear it (web/page/panels.js).
constexpr int PanelsHistory = 1;
constexpr int PanelsRepacking = 2;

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

    // The page has one window; the page's companion panels reach it here (nullptr before it starts).
    static TWebForm* Current();
    FORM::TFormCore& Core() { return core_; }
    void FormCreate();
    // A key or a context menu's item: the core's commands run in the core, as a click would.
    bool RunCommand(FORM::TCommand Command);
    bool CommandEnabled(FORM::TCommand Command) const;
    // Enter in the value field.
    void edStkAddEnter();
    // A click on an entry of the history's list, or its undo and redo buttons.
    void StepTo(int Position);
    // The smallest number (counted from the start, as the history numbers its entries) from which
    // the entries may have changed since the last call, or −1 if none; then starts afresh.
    int TakeHistoryChangedFrom();
    // Any other step of the page's own that may change the window: runs with the events held back.
    void RunStep(const std::function<void()>& Step) { Run(Step); }
    // An event of the page, named by control and event, as TWebView delivers it.
    void HandleEvent(const std::string& Control, const std::string& Event);
    // The first drawing of a text waits for the browser's canvas to rasterise it (vcl/web): the
    // values the timers add are rasterised ahead, for about Milliseconds at a time while the page
    // is idle. False once there are none left.
    bool RasteriseAhead(double Milliseconds);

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
    void HistoryChanged() override;
    void RepackingRecorded() override;

private:
    // Runs a step of the core with the page's events held back.
    template <typename Step>
    void Run(Step&& step);
    void Settle();
    // What a control shows, for the calls inside a step; outside steps the page is asked.
    struct TShown;
    TShown* Shown(FORM::TControl Control) const;
    TRange Range(FORM::TControl Control) const;
    // Inside a step, what the page was last told or asked, asking it only the first time.
    template <typename Value, typename Ask>
    Value Remembered(FORM::TControl Control, std::optional<Value> TShown::*Field, Ask&& ask) const;
    // Tells the page only what differs from what it was last told or asked.
    template <typename Value, typename Tell>
    void Change(FORM::TControl Control, std::optional<Value> TShown::*Field, const Value& Now, Tell&& tell);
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
    // What the program wrote into the page's controls or read from them: each call into the page
    // costs more than a tick's whole step in the core, and a tick writes and reads the same few
    // dozen. Valid while nothing outside the program has changed the page (TWebView::Hold).
    struct TShown {
        std::optional<std::string> Text;
        std::optional<std::string> Tip; // the tooltip with an edit's whole error text
        std::optional<bool> Enabled;
        std::optional<bool> Checked;
        std::optional<bool> Visible;
        std::optional<bool> ReadOnly;
        std::optional<int> Value;
        std::optional<TRange> Range;
        std::optional<FORM::TRect> Geometry;
    };
    mutable std::array<TShown, FORM::ControlCount> shown_;
    int outsideChanges_ = -1;
    // The outer size the core last laid the window out for: the page reports a size the core
    // itself set once more, later.
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
    int historyChangedFrom_ = -1;
    int rasterisedAhead_ = 0;
};

} // namespace WEB
