#include "web/WebForm.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstdlib>
#include <utility>

// An opt-in probe for the speed benchmark: while the page has a globalThis.DSTickLog object, every
// tick of a timer adds its duration in milliseconds to DSTickLog["Timer1"] or DSTickLog["Timer2"].
// The pictures are put on their canvases inside the tick, so the time includes them; reading the
// page's box afterwards makes the browser lay out what the tick changed before the clock stops.
// Without the object a tick costs one property lookup more.
EM_JS(double, web_tick_begin, (), { return globalThis.DSTickLog ? performance.now() : -1; });
EM_JS(void, web_tick_end, (int timer, double start), {
    const log = globalThis.DSTickLog;
    if (!log || start < 0)
        return;
    document.documentElement.getBoundingClientRect();
    const key = 'Timer' + timer;
    if (!log[key])
        log[key] = [];
    log[key].push(performance.now() - start);
});

namespace WEB {

namespace {

using FORM::TControl;
using FORM::TFormCore;
using C = TControl;

const char* const FormName = "TForm1";

std::string Name(TControl Control) { return FORM::ControlName(Control); }

emscripten::val Element(TControl Control)
{
    return emscripten::val::global("document").call<emscripten::val>("getElementById", Name(Control));
}

emscripten::val Page() { return emscripten::val::global("DSView"); }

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
}

TWebForm::~TWebForm()
{
    TWebView::OnEvent(nullptr);
    timer1_.SetEnabled(false);
    timer2_.SetEnabled(false);
}

template <typename Step>
void TWebForm::Run(Step&& step)
{
    if (holding_++ == 0)
        Page().call<void>("hold", true);
    std::forward<Step>(step)();
    if (--holding_ == 0) {
        Settle();
        Page().call<void>("hold", false);
    }
}

// A step's drawings and scrolls are shown once, at its end: a tick redraws a picture several
// times, and each scroll would make the browser lay the page out. The scroll comes after the
// pictures, whose new widths it needs, and reads the page only once they are set.
void TWebForm::Settle()
{
    imgStk_.Present();
    imgNStks_.Present();
    Page().call<void>("settle");
    if (!scroll_.Pending)
        return;
    scroll_.Pending = false;
    emscripten::val box = Element(scroll_.Box);
    const int view = box["clientWidth"].as<int>();
    const int from = box["scrollLeft"].as<int>();
    int x = from;
    if (scroll_.Right > x + view)
        x = scroll_.Right - view;
    if (scroll_.Left < x)
        x = scroll_.Left;
    if (x != from)
        box.set("scrollLeft", x);
}

void TWebForm::FormCreate()
{
    Run([this] {
        core_.FormCreate();
        ResizeIfChanged();
    });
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

std::string TWebForm::Text(TControl Control) const { return view_.Text(Name(Control)); }

// A text other than the error text that the edit's tooltip holds takes the tooltip away.
void TWebForm::SetText(TControl Control, const std::string& Text)
{
    emscripten::val element = Element(Control);
    const std::string title = element["title"].as<std::string>();
    if (!title.empty() && title != Text)
        element.set("title", std::string());
    view_.SetText(Name(Control), Text);
}

// An error text is longer than its edit: the edit shows its beginning, the tooltip all of it.
void TWebForm::SetErrorText(TControl Control, const std::string& Text)
{
    Element(Control).set("title", Text);
    view_.SetText(Name(Control), Text);
}

void TWebForm::SetReadOnly(TControl Control, bool ReadOnly) { view_.SetReadOnly(Name(Control), ReadOnly); }

bool TWebForm::Enabled(TControl Control) const { return view_.Enabled(Name(Control)); }

void TWebForm::SetEnabled(TControl Control, bool Enabled) { view_.SetEnabled(Name(Control), Enabled); }

bool TWebForm::Checked(TControl Control) const { return view_.Checked(Name(Control)); }

void TWebForm::SetChecked(TControl Control, bool Checked) { view_.SetChecked(Name(Control), Checked); }

void TWebForm::SetVisible(TControl Control, bool Visible) { view_.SetVisible(Name(Control), Visible); }

int TWebForm::Value(TControl Control) const { return view_.Position(Name(Control)); }

void TWebForm::SetValue(TControl Control, int Value) { view_.SetPosition(Name(Control), Value); }

int TWebForm::Maximum(TControl Control) const
{
    return std::atoi(Element(Control)["dataset"]["max"].as<std::string>().c_str());
}

void TWebForm::SetMaximum(TControl Control, int Maximum)
{
    const int minimum = std::atoi(Element(Control)["dataset"]["min"].as<std::string>().c_str());
    view_.SetRange(Name(Control), minimum, Maximum);
}

FORM::TRect TWebForm::Geometry(TControl Control) const
{
    const TBounds b = view_.Bounds(Name(Control));
    return {b.Left, b.Top, b.Width, b.Height};
}

void TWebForm::SetGeometry(TControl Control, const FORM::TRect& Rect)
{
    view_.SetBounds(Name(Control), {Rect.Left, Rect.Top, Rect.Width, Rect.Height});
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

void TWebForm::ScrollIntoView(TControl Control, int Left, int Right)
{
    scroll_ = {true, Control, Left, Right};
}

} // namespace WEB
