#pragma once

#include <emscripten/val.h>

#include <functional>
#include <string>

#include "form/FormCore.h"
#include "form/FormView.h"
#include "vcl/web/ImageView.h"
#include "vcl/web/Timer.h"
#include "web/WebView.h"

namespace WEB {

// The page's front-end of the window's behaviour: the core holds what the window shows, and at the
// end of each step this renders what changed through TWebView, the two pictures on their canvases
// and the page's timers. The page reports what the user does with its values (the text typed, the
// bar's new position, the new check mark, the window's new size), which go to the core's On… calls;
// the program never asks the page what a control shows.
class TWebForm : public FORM::TFormView {
public:
    TWebForm();
    ~TWebForm() override;
    TWebForm(const TWebForm&) = delete;
    TWebForm& operator=(const TWebForm&) = delete;

    // The page has one window; the page's companion panels reach it here (nullptr before it starts).
    static TWebForm* Current();
    // Reading, or drawing the pictures again elsewhere (saving): the core's steps go through the calls below.
    FORM::TFormCore& Core() { return core_; }
    const FORM::TFormCore& Core() const { return core_; }
    // Starts from the form as the page lays it out (web/LaidOutForm.h).
    void FormCreate();
    // A key or a context menu's item: the core's commands run in the core, as a click would.
    bool RunCommand(FORM::TCommand Command);
    bool CommandEnabled(FORM::TCommand Command) const;
    // Enter in the value field.
    void edStkAddEnter();
    // The repacking's explanation: its buttons and keys, its speed, its box "follow the newest".
    void RunPlayer(FORM::TPlayerCommand Command);
    void SetPlayerSpeed(int Level);
    void SetFollowNewest(bool Follow);
    // A click on an entry of the history's list, or its undo and redo buttons.
    void StepTo(int Position);
    // The exercises' "Go on": the window starts afresh from a task's true result.
    void StartFrom(const FORM::TModel& State);
    // A companion's steps on the core (a lesson's), its pictures put on their canvases once at the end.
    void Act(const std::function<void(FORM::TFormCore&)>& Step);
    // The smallest number (counted from the start, as the history numbers its entries) from which
    // the entries may have changed since the last call, or −1 if none; then starts afresh.
    int TakeHistoryChangedFrom();
    // An event of the page (web/page/view.js): a control's name, the event and its value.
    void HandleEvent(const std::string& Control, const std::string& Event, const emscripten::val& Value);
    // The first drawing of a text waits for the browser's canvas to rasterise it (vcl/web): the
    // values the timers add are rasterised ahead, for about Milliseconds at a time while the page
    // is idle. False once there are none left.
    bool RasteriseAhead(double Milliseconds);

    void Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes) override;
    VCL::TImage& Image(FORM::TControl Control) override;

private:
    // Runs a step of the core; its pictures are put on their canvases once, at its end.
    template <typename Step>
    void Run(Step&& step);
    void Tick(FORM::TControl Timer);
    VCL::TTimer& Timer(FORM::TControl Control);

    TWebView view_;
    VCL::TImageView imgStk_;
    VCL::TImageView imgNStks_;
    VCL::TTimer timer1_;
    VCL::TTimer timer2_;
    // The explanation's player ticks on it, as the core's player says.
    VCL::TTimer playerTimer_;
    FORM::TFormCore core_;
    int running_ = 0;
    int historyChangedFrom_ = -1;
    int rasterisedAhead_ = 0;
};

// Times the ticks of the timers, each with its pictures put on their canvases and its changes
// rendered. Only the test page has one (web/TestHooks.cpp), for the speed benchmark.
struct TTickProbe {
    double (*Begin)();
    void (*End)(int Timer, double Start);
};
extern const TTickProbe* TickProbe;

} // namespace WEB
