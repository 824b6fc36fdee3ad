#include "web/WebForm.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <utility>

#include "form/CommandState.h"
#include "form/Pictures.h"
#include "web/LaidOutForm.h"

namespace WEB {

const TTickProbe* TickProbe = nullptr;

namespace {

using FORM::TControl;
using C = TControl;

const char* const FormName = "TForm1";

TWebForm* CurrentForm = nullptr;

std::optional<TControl> ControlNamed(const std::string& Name)
{
    for (int c = 0; c < FORM::ControlCount; ++c)
        if (Name == FORM::ControlName(static_cast<TControl>(c)))
            return static_cast<TControl>(c);
    return std::nullopt;
}

} // namespace

TWebForm::TWebForm()
    : imgStk_(FORM::ControlName(C::imgStk), 0, 0),
      imgNStks_(FORM::ControlName(C::imgNStks), 0, 0),
      core_(*this)
{
    timer1_.OnTimer = [this] { Tick(C::Timer1); };
    timer2_.OnTimer = [this] { Tick(C::Timer2); };
    playerTimer_.OnTimer = [this] { Run([this] { core_.OnPlayerTimer(); }); };
    CurrentForm = this;
}

TWebForm* TWebForm::Current() { return CurrentForm; }

TWebForm::~TWebForm()
{
    CurrentForm = nullptr;
    timer1_.SetEnabled(false);
    timer2_.SetEnabled(false);
    playerTimer_.SetEnabled(false);
}

// A step redraws a picture several times (a tick adds, then redraws the map and the chain): only
// its last drawing goes to the canvas.
template <typename Step>
void TWebForm::Run(Step&& step)
{
    if (running_++ == 0) {
        imgStk_.SetHeld(true);
        imgNStks_.SetHeld(true);
    }
    std::forward<Step>(step)();
    if (--running_ == 0) {
        imgStk_.SetHeld(false);
        imgNStks_.SetHeld(false);
        imgStk_.Present();
        imgNStks_.Present();
    }
}

void TWebForm::Tick(TControl Timer)
{
    const double start = TickProbe != nullptr ? TickProbe->Begin() : 0;
    Run([this, Timer] { core_.OnTimer(Timer); });
    if (TickProbe != nullptr)
        TickProbe->End(Timer == C::Timer2 ? 2 : 1, start);
}

void TWebForm::Act(const std::function<void(FORM::TFormCore&)>& Step)
{
    Run([&] { Step(core_); });
}

void TWebForm::FormCreate()
{
    Run([this] { core_.FormCreate(LaidOutForm()); });
}

// Drawn once on a scratch image, a text is in the browser text cache for the chain's own drawing.
bool TWebForm::RasteriseAhead(double Milliseconds)
{
    const double until = emscripten_get_now() + Milliseconds;
    VCL::TRgbaImage scratch(1, 1, VCL::BrowserText);
    scratch.Canvas().Font.Size = FORM::ChainFontSize;
    while (rasterisedAhead_ < FORM::RandomValueLimit && emscripten_get_now() < until)
        scratch.Canvas().TextOut(0, 0, std::to_string(rasterisedAhead_++));
    return rasterisedAhead_ < FORM::RandomValueLimit;
}

// Rendering raises no events of the page's controls, and nothing else of the page runs inside a
// step: an event that came in during one would be none of the user's.
void TWebForm::HandleEvent(const std::string& Control, const std::string& Event, const emscripten::val& Value)
{
    if (running_ > 0)
        return;
    if (Control == FormName) {
        if (Event == "resize")
            Run([&] { core_.OnResized(Value[0].as<int>(), Value[1].as<int>()); });
        else if (Event == "close")
            Run([this] { core_.FormClose(); });
        return;
    }
    const std::optional<TControl> control = ControlNamed(Control);
    if (!control)
        return;
    // A check box's or a radio button's click comes with its new check mark, an edit's change with
    // its text and a bar's with its position.
    if (Event == "click" && Value.isUndefined())
        Run([&] { core_.OnClicked(*control); });
    else if (Event == "click")
        Run([&] { core_.OnChecked(*control, Value.as<bool>()); });
    else if (Event == "change" && Value.isString())
        Run([&] { core_.OnTextTyped(*control, Value.as<std::string>()); });
    else if (Event == "change" && Value.isNumber())
        Run([&] { core_.OnSliderMoved(*control, Value.as<int>()); });
}

void TWebForm::Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes)
{
    for (const C timer : {C::Timer1, C::Timer2}) {
        if (Changes.Of(timer) == 0)
            continue;
        const FORM::TControlShown& shown = State.At(timer);
        VCL::TTimer& page = Timer(timer);
        if (shown.Enabled && page.Interval() != shown.Value)
            page.SetInterval(shown.Value);
        page.SetEnabled(shown.Enabled);
    }
    if (Changes.Player) {
        const int interval = State.Companions.Player.TimerInterval();
        if (interval != 0 && playerTimer_.Interval() != interval)
            playerTimer_.SetInterval(interval);
        playerTimer_.SetEnabled(interval != 0);
    }
    // A step back and a new operation replace the entries from the position on: the lowest position
    // since the panel last looked marks what it must read again.
    if (Changes.History) {
        const FORM::THistory& history = core_.History();
        const int from = history.Dropped() + history.Position();
        if (historyChangedFrom_ < 0 || from < historyChangedFrom_)
            historyChangedFrom_ = from;
    }
    view_.Show(State, Changes);
}

VCL::TImage& TWebForm::Image(TControl Control)
{
    return (Control == C::imgNStks ? imgNStks_ : imgStk_).Image();
}

VCL::TTimer& TWebForm::Timer(TControl Control) { return Control == C::Timer2 ? timer2_ : timer1_; }

bool TWebForm::RunCommand(FORM::TCommand Command)
{
    if (running_ > 0 || !FORM::IsCoreCommand(Command))
        return false;
    bool ran = false;
    Run([this, Command, &ran] { ran = core_.Run(Command); });
    return ran;
}

bool TWebForm::CommandEnabled(FORM::TCommand Command) const { return FORM::CommandEnabled(core_, Command); }

void TWebForm::edStkAddEnter()
{
    if (running_ == 0)
        Run([this] { core_.OnEnter(C::edStkAdd); });
}

void TWebForm::RunPlayer(FORM::TPlayerCommand Command)
{
    if (running_ == 0)
        Run([this, Command] { core_.OnPlayer(Command); });
}

void TWebForm::SetPlayerSpeed(int Level)
{
    if (running_ == 0)
        Run([this, Level] { core_.OnPlayerSpeed(Level); });
}

void TWebForm::SetFollowNewest(bool Follow)
{
    if (running_ == 0)
        Run([this, Follow] { core_.OnFollowNewest(Follow); });
}

void TWebForm::StepTo(int Position)
{
    if (running_ == 0)
        Run([this, Position] { core_.StepTo(Position); });
}

void TWebForm::StartFrom(const FORM::TModel& State)
{
    if (running_ == 0)
        Run([this, &State] { core_.StartFrom(State); });
}

int TWebForm::TakeHistoryChangedFrom() { return std::exchange(historyChangedFrom_, -1); }

} // namespace WEB
