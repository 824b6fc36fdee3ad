#include "web/WebForm.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "form/CommandState.h"
#include "form/Pictures.h"

// An opt-in probe for the speed benchmark: while the page has a globalThis.DSTickLog object, every
// tick of a timer adds its duration in milliseconds to DSTickLog["Timer1"] or DSTickLog["Timer2"].
// The pictures are put on their canvases inside the tick, so the time includes them, as a tick on
// the desktop includes its redraws; the browser's style, layout and paint of the tick's changes
// come in the next frame, as the desktop's painting comes after its tick. Without the object a
// tick costs one property lookup more.
EM_JS(double, web_tick_begin, (), { return globalThis.DSTickLog ? performance.now() : -1; });
EM_JS(void, web_tick_end, (int timer, double start), {
    const log = globalThis.DSTickLog;
    if (!log || start < 0)
        return;
    const key = 'Timer' + timer;
    if (!log[key])
        log[key] = [];
    log[key].push(performance.now() - start);
});

// The companion panels of web/page/panels.js hear of a change and redraw at the next frame, if
// they are open: a tick of Timer2 adds to the history twenty times a second.
EM_JS(void, web_panels_changed, (int what), {
    if (globalThis.DSPanels)
        DSPanels.changed(what);
});

namespace WEB {

namespace {

using FORM::TControl;
using FORM::TFormCore;
using C = TControl;

const char* const FormName = "TForm1";

TWebForm* CurrentForm = nullptr;

std::string Name(TControl Control) { return FORM::ControlName(Control); }

// The handler of the core that each of the user's events runs.
struct TRoute {
    const char* Control;
    const char* Event;
    void (TFormCore::*Handler)();
};

const TRoute Routes[] = {
    {"btnStkAdd", "click", &TFormCore::btnStkAddClick},
    {"btnStkRead", "click", &TFormCore::btnStkReadClick},
    {"chbStkRand", "click", &TFormCore::chbStkRandClick},
    {"edStkAdd", "change", &TFormCore::edStkAddChange},
    {"rbStack", "click", &TFormCore::rbStackClick},
    {"rbQueue", "click", &TFormCore::rbQueueClick},
    {"rbNStacks", "click", &TFormCore::rbNStacksClick},
    {"tbActive", "change", &TFormCore::tbActiveChange},
    {"rbReloc0", "click", &TFormCore::rbReloc0Click},
    {"rbReloc1", "click", &TFormCore::rbReloc1Click},
    {"rbReloc2", "click", &TFormCore::rbReloc2Click},
    {"rbReloc3", "click", &TFormCore::rbReloc3Click},
    {"edMaxCol", "change", &TFormCore::edMaxColChange},
    {"chbAuto", "click", &TFormCore::chbAutoClick},
    {"chbAuto2", "click", &TFormCore::chbAuto2Click},
    {"TForm1", "close", &TFormCore::FormClose},
};

} // namespace

TWebForm::TWebForm() : imgStk_(Name(C::imgStk), 0, 0), imgNStks_(Name(C::imgNStks), 0, 0), core_(*this)
{
    timer1_.OnTimer = [this] {
        const double start = web_tick_begin();
        Run([this] { core_.Timer1Timer(); });
        web_tick_end(1, start);
    };
    timer2_.OnTimer = [this] {
        const double start = web_tick_begin();
        Run([this] { core_.Timer2Timer(); });
        web_tick_end(2, start);
    };
    TWebView::OnEvent(
        [this](const std::string& Control, const std::string& Event) { HandleEvent(Control, Event); });
    CurrentForm = this;
}

TWebForm* TWebForm::Current() { return CurrentForm; }

TWebForm::~TWebForm()
{
    TWebView::OnEvent(nullptr);
    CurrentForm = nullptr;
    timer1_.SetEnabled(false);
    timer2_.SetEnabled(false);
}

template <typename Step>
void TWebForm::Run(Step&& step)
{
    if (holding_++ == 0) {
        const int outside = view_.Hold(true);
        if (outside != outsideChanges_) {
            shown_.fill(TShown{});
            outsideChanges_ = outside;
        }
        imgStk_.SetHeld(true);
        imgNStks_.SetHeld(true);
    }
    std::forward<Step>(step)();
    if (--holding_ == 0) {
        Settle();
        view_.Hold(false);
    }
}

// A step's drawings are shown once, at its end: a tick redraws a picture several times.
void TWebForm::Settle()
{
    imgStk_.SetHeld(false);
    imgNStks_.SetHeld(false);
    imgStk_.Present();
    imgNStks_.Present();
    // A picture's canvas takes its bitmap's size when it is shown.
    shown_[static_cast<std::size_t>(C::imgStk)].Geometry.reset();
    shown_[static_cast<std::size_t>(C::imgNStks)].Geometry.reset();
}

TWebForm::TShown* TWebForm::Shown(TControl Control) const
{
    return holding_ > 0 ? &shown_[static_cast<std::size_t>(Control)] : nullptr;
}

template <typename Value, typename Ask>
Value TWebForm::Remembered(TControl Control, std::optional<Value> TShown::*Field, Ask&& ask) const
{
    TShown* shown = Shown(Control);
    if (shown && shown->*Field)
        return *(shown->*Field);
    Value value = std::forward<Ask>(ask)();
    if (shown)
        shown->*Field = value;
    return value;
}

template <typename Value, typename Tell>
void TWebForm::Change(TControl Control, std::optional<Value> TShown::*Field, const Value& Now, Tell&& tell)
{
    TShown* shown = Shown(Control);
    if (shown && shown->*Field == Now)
        return;
    std::forward<Tell>(tell)();
    if (shown)
        shown->*Field = Now;
}

void TWebForm::FormCreate()
{
    Run([this] {
        core_.FormCreate();
        ResizeIfChanged();
    });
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

void TWebForm::HandleEvent(const std::string& Control, const std::string& Event)
{
    if (holding_ > 0)
        return;
    if (Control == FormName && Event == "resize") {
        Run([this] { ResizeIfChanged(); });
        return;
    }
    for (const TRoute& route : Routes)
        if (Control == route.Control && Event == route.Event) {
            Run([this, &route] { (core_.*route.Handler)(); });
            return;
        }
}

// The layout pass may set the width once more (never below the start width); that runs it again.
void TWebForm::ResizeIfChanged()
{
    const TBounds outer = view_.Bounds(FormName);
    if (outer.Width == laidOutWidth_ && outer.Height == laidOutHeight_)
        return;
    laidOutWidth_ = outer.Width;
    laidOutHeight_ = outer.Height;
    core_.FormResize();
}

std::string TWebForm::Text(TControl Control) const
{
    return Remembered(Control, &TShown::Text, [&] { return view_.Text(Name(Control)); });
}

// A text other than the error text that the edit's tooltip holds takes the tooltip away. A spin
// edit's value is its text read as a number.
void TWebForm::SetText(TControl Control, const std::string& Text)
{
    TShown* shown = Shown(Control);
    if (shown && shown->Text == Text)
        return;
    std::string tip = shown && shown->Tip ? *shown->Tip : view_.Tip(Name(Control));
    if (!tip.empty() && tip != Text) {
        tip.clear();
        view_.SetTip(Name(Control), tip);
    }
    view_.SetText(Name(Control), Text);
    if (shown) {
        shown->Text = Text;
        shown->Tip = std::move(tip);
        shown->Value.reset();
    }
}

// An error text is longer than its edit: the edit shows its beginning, the tooltip all of it.
void TWebForm::SetErrorText(TControl Control, const std::string& Text)
{
    view_.SetTip(Name(Control), Text);
    view_.SetText(Name(Control), Text);
    if (TShown* shown = Shown(Control)) {
        shown->Text = Text;
        shown->Tip = Text;
        shown->Value.reset();
    }
}

void TWebForm::SetReadOnly(TControl Control, bool ReadOnly)
{
    Change(Control, &TShown::ReadOnly, ReadOnly, [&] { view_.SetReadOnly(Name(Control), ReadOnly); });
}

bool TWebForm::Enabled(TControl Control) const
{
    return Remembered(Control, &TShown::Enabled, [&] { return view_.Enabled(Name(Control)); });
}

void TWebForm::SetEnabled(TControl Control, bool Enabled)
{
    Change(Control, &TShown::Enabled, Enabled, [&] { view_.SetEnabled(Name(Control), Enabled); });
}

bool TWebForm::Checked(TControl Control) const
{
    return Remembered(Control, &TShown::Checked, [&] { return view_.Checked(Name(Control)); });
}

// Checking a radio button unchecks the others of its group in the page itself.
void TWebForm::SetChecked(TControl Control, bool Checked)
{
    Change(Control, &TShown::Checked, Checked, [&] {
        view_.SetChecked(Name(Control), Checked);
        if (Checked && Shown(Control))
            for (TShown& other : shown_)
                other.Checked.reset();
    });
}

void TWebForm::SetVisible(TControl Control, bool Visible)
{
    Change(Control, &TShown::Visible, Visible, [&] { view_.SetVisible(Name(Control), Visible); });
}

int TWebForm::Value(TControl Control) const
{
    return Remembered(Control, &TShown::Value, [&] { return view_.Position(Name(Control)); });
}

// The page keeps a position within its control's range, and a spin edit shows it as its text.
void TWebForm::SetValue(TControl Control, int Value)
{
    const TRange range = Range(Control);
    const int kept = std::clamp(Value, range.Min, std::max(range.Min, range.Max));
    Change(Control, &TShown::Value, kept, [&] {
        view_.SetPosition(Name(Control), Value);
        if (TShown* shown = Shown(Control))
            shown->Text.reset();
    });
}

TRange TWebForm::Range(TControl Control) const
{
    return Remembered(Control, &TShown::Range, [&] { return view_.Range(Name(Control)); });
}

int TWebForm::Maximum(TControl Control) const { return Range(Control).Max; }

// A track bar's thumb stays within its new range, which may move it.
void TWebForm::SetMaximum(TControl Control, int Maximum)
{
    const int minimum = Range(Control).Min;
    view_.SetRange(Name(Control), minimum, Maximum);
    if (TShown* shown = Shown(Control)) {
        shown->Range = TRange{minimum, Maximum};
        shown->Value.reset();
    }
}

FORM::TRect TWebForm::Geometry(TControl Control) const
{
    return Remembered(Control, &TShown::Geometry, [&] {
        const TBounds b = view_.Bounds(Name(Control));
        return FORM::TRect{b.Left, b.Top, b.Width, b.Height};
    });
}

void TWebForm::SetGeometry(TControl Control, const FORM::TRect& Rect)
{
    view_.SetBounds(Name(Control), {Rect.Left, Rect.Top, Rect.Width, Rect.Height});
    if (TShown* shown = Shown(Control))
        shown->Geometry = Rect;
}

int TWebForm::OuterWidth() const { return view_.Bounds(FormName).Width; }
int TWebForm::OuterHeight() const { return view_.Bounds(FormName).Height; }

void TWebForm::SetOuterSize(int Width, int Height)
{
    TBounds outer = view_.Bounds(FormName);
    if (outer.Width == Width && outer.Height == Height)
        return;
    outer.Width = Width;
    outer.Height = Height;
    view_.SetBounds(FormName, outer);
    ResizeIfChanged();
}

void TWebForm::SetOuterWidth(int Width) { SetOuterSize(Width, OuterHeight()); }
void TWebForm::SetOuterHeight(int Height) { SetOuterSize(OuterWidth(), Height); }
// The page's window takes only its width from the browser window, so a fixed height is simply its height.
void TWebForm::FixOuterHeight(int Height) { SetOuterHeight(Height); }

VCL::TImage& TWebForm::Image(TControl Control)
{
    return (Control == C::imgNStks ? imgNStks_ : imgStk_).Image();
}

VCL::TTimer& TWebForm::Timer(TControl Control) { return Control == C::Timer2 ? timer2_ : timer1_; }

void TWebForm::StartTimer(TControl Control, int Interval)
{
    VCL::TTimer& timer = Timer(Control);
    timer.SetInterval(Interval);
    timer.SetEnabled(true);
}

void TWebForm::StopTimer(TControl Control) { Timer(Control).SetEnabled(false); }

// The page scrolls just before its next frame, where it lays itself out anyway.
void TWebForm::ScrollIntoView(TControl Control, int Left, int Right)
{
    view_.ScrollIntoView(Name(Control), Left, Right);
}

bool TWebForm::RunCommand(FORM::TCommand Command)
{
    if (holding_ > 0 || !FORM::IsCoreCommand(Command))
        return false;
    bool ran = false;
    Run([this, Command, &ran] { ran = core_.Run(Command); });
    return ran;
}

bool TWebForm::CommandEnabled(FORM::TCommand Command) const
{
    return FORM::CommandEnabled(core_, *this, Command);
}

void TWebForm::edStkAddEnter()
{
    if (holding_ == 0)
        Run([this] { core_.edStkAddEnter(); });
}

void TWebForm::StepTo(int Position)
{
    if (holding_ == 0)
        Run([this, Position] { core_.StepTo(Position); });
}

// A step back and a new operation replace the entries from the position on: the lowest position
// since the panel last looked marks what it must read again.
void TWebForm::HistoryChanged()
{
    const FORM::THistory& history = core_.History();
    const int from = history.Dropped() + history.Position();
    if (historyChangedFrom_ < 0 || from < historyChangedFrom_)
        historyChangedFrom_ = from;
    web_panels_changed(PanelsHistory);
}

int TWebForm::TakeHistoryChangedFrom() { return std::exchange(historyChangedFrom_, -1); }

void TWebForm::RepackingRecorded() { web_panels_changed(PanelsRepacking); }

} // namespace WEB
