#include "form/FormCore.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

#include "dstruct/Strategies.h"
#include "form/Describe.h"
#include "form/ErrorTexts.h"
#include "form/Pictures.h"
#include "i18n/Catalogue.h"

using namespace DSTRUCT;
using namespace VCL;

namespace FORM {

namespace {

using C = TControl;

constexpr int HeightMargin = 30; // below the lower group box in view
constexpr int MaxColStart = 12;

using T = I18N::TText;

constexpr T MethodNames[] = {T::MethodName0, T::MethodName1, T::MethodName2, T::MethodName3};

// The group box's caption while the system is shown: "Стек № 3".
TSaid SystemCaption(int ActiveStack)
{
    return Said(T::SystemCaption, {{TSaidPlace::Stack, ActiveStack + 1}});
}

// The words of a structure's code: its error text, or the code itself.
TSaid ErrorSaid(int Code)
{
    const std::optional<T> text = ErrorTextOf(Code);
    return text ? Said(*text) : SaidNumber(Code);
}

// A signed 32-bit decimal number and nothing else; a leading sign is allowed.
bool ParseInt(const std::string& Text, int& Value)
{
    const char* first = Text.data();
    const char* last = Text.data() + Text.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last || *first == '+')
        return false;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return false;
    Value = value;
    return true;
}

// The kinds of a control's event.
enum TEvent : int { evClick, evCheck, evText, evSlide, evEnter, evTick };

// std::find, not std::ranges::find: the web build's standard library has no ranges algorithms.
bool Among(std::span<const C> Group, C Control)
{
    return std::find(Group.begin(), Group.end(), Control) != Group.end();
}

bool IsMethodRadio(C Control) { return Among(MethodRadios, Control); }

bool IsRadio(C Control) { return IsMethodRadio(Control) || Among(StructureRadios, Control); }

} // namespace

TFormCore::TFormCore(TFormView& View) : view_(View) {}

// Brackets a handler that is an operation of the history. Handlers run inside one another (a
// tick adds, a tick moves the track bar, whose handler runs): only the outermost makes an entry,
// and only when one of them did something; a tick that found nothing to do leaves none.
class TFormCore::TOperation {
public:
    explicit TOperation(TFormCore& Core, TSource Source = TSource::User) : core_(Core)
    {
        if (core_.operationDepth_++ > 0)
            return;
        core_.pending_ = THistoryEntry{};
        core_.pending_.Source = Source;
    }
    ~TOperation()
    {
        if (--core_.operationDepth_ == 0)
            core_.CommitOperation();
    }
    TOperation(const TOperation&) = delete;
    TOperation& operator=(const TOperation&) = delete;

private:
    TFormCore& core_;
};

// Brackets every call from outside: the outermost hands the front-end what the step changed.
class TFormCore::TStep {
public:
    explicit TStep(TFormCore& Core) : core_(Core) { ++core_.stepDepth_; }
    ~TStep()
    {
        if (--core_.stepDepth_ == 0)
            core_.Flush();
    }
    TStep(const TStep&) = delete;
    TStep& operator=(const TStep&) = delete;

private:
    TFormCore& core_;
};

// The one table of the controls' events: what the user's and the program's own changes of a
// control run.
struct TFormCore::TRoute {
    TControl Control;
    int Event;
    void (TFormCore::*Handler)();
};

const TFormCore::TRoute* TFormCore::RouteOf(TControl Control, int Event)
{
    static const TRoute routes[] = {
        {C::btnStkAdd, evClick, &TFormCore::btnStkAddClick},
        {C::btnStkRead, evClick, &TFormCore::btnStkReadClick},
        {C::chbStkRand, evCheck, &TFormCore::chbStkRandClick},
        {C::edStkAdd, evText, &TFormCore::edStkAddChange},
        {C::edStkAdd, evEnter, &TFormCore::edStkAddEnter},
        {C::rbStack, evCheck, &TFormCore::rbStackClick},
        {C::rbQueue, evCheck, &TFormCore::rbQueueClick},
        {C::rbNStacks, evCheck, &TFormCore::rbNStacksClick},
        {C::tbActive, evSlide, &TFormCore::tbActiveChange},
        {C::rbReloc0, evCheck, &TFormCore::rbReloc0Click},
        {C::rbReloc1, evCheck, &TFormCore::rbReloc1Click},
        {C::rbReloc2, evCheck, &TFormCore::rbReloc2Click},
        {C::rbReloc3, evCheck, &TFormCore::rbReloc3Click},
        {C::edMaxCol, evText, &TFormCore::edMaxColChange},
        {C::chbAuto, evCheck, &TFormCore::chbAutoClick},
        {C::chbAuto2, evCheck, &TFormCore::chbAuto2Click},
        {C::Timer1, evTick, &TFormCore::Timer1Timer},
        {C::Timer2, evTick, &TFormCore::Timer2Timer},
    };
    for (const TRoute& route : routes)
        if (route.Control == Control && route.Event == Event)
            return &route;
    return nullptr;
}

void TFormCore::OnClicked(TControl Control)
{
    const TStep step(*this);
    if (At(Control).Enabled)
        RaiseEvent(Control, evClick);
}

void TFormCore::OnChecked(TControl Control, bool Checked)
{
    const TStep step(*this);
    if (IsRadio(Control)) {
        if (Checked)
            ChooseRadio(Control);
        return;
    }
    if (!At(Control).Enabled || At(Control).Checked == Checked)
        return;
    At(Control).Checked = Checked;
    sent_.At(Control).Checked = Checked;
    RaiseEvent(Control, evCheck);
}

void TFormCore::OnTextTyped(TControl Control, const std::string& Text)
{
    const TStep step(*this);
    if (TextOf(Control) == Text && !ShowsError(model_, Control))
        return;
    SetText(Control, Text);
    RenderControl(Control);
    sent_.At(Control) = Place(Control);
    RaiseEvent(Control, evText);
}

void TFormCore::OnSliderMoved(TControl Control, int Position)
{
    const TStep step(*this);
    const TControlShown& range = Place(Control);
    TControlState& bar = At(Control);
    if (!bar.Enabled || Position < range.Minimum || Position > range.Maximum || Position == bar.Value)
        return;
    bar.Value = Position;
    sent_.At(Control).Value = Position;
    RaiseEvent(Control, evSlide);
}

void TFormCore::OnEnter(TControl Control)
{
    const TStep step(*this);
    RaiseEvent(Control, evEnter);
}

void TFormCore::OnTimer(TControl Timer)
{
    const TStep step(*this);
    if (At(Timer).Enabled)
        RaiseEvent(Timer, evTick);
}

void TFormCore::Tick(TControl Timer)
{
    const TStep step(*this);
    RaiseEvent(Timer, evTick);
}

void TFormCore::OnPlayer(TPlayerCommand Command)
{
    const TStep step(*this);
    companions_.Run(Command);
}

void TFormCore::OnPlayerSpeed(int Level)
{
    const TStep step(*this);
    companions_.SetSpeed(Level);
}

void TFormCore::OnFollowNewest(bool Follow)
{
    const TStep step(*this);
    companions_.SetFollowNewest(Follow);
}

void TFormCore::OnShowRepacking(int Record)
{
    const TStep step(*this);
    companions_.PageTo(Record);
}

void TFormCore::OnPlayerTimer()
{
    const TStep step(*this);
    companions_.Tick();
}

void TFormCore::OnResized(int OuterWidth, int OuterHeight)
{
    const TStep step(*this);
    if (OuterWidth == shown_.OuterWidth && OuterHeight == shown_.OuterHeight)
        return;
    shown_.OuterWidth = OuterWidth;
    shown_.OuterHeight = OuterHeight;
    sent_.OuterWidth = OuterWidth;
    sent_.OuterHeight = OuterHeight;
    FormResize();
}

// A new picture is the size of the control that shows it, all background.
void TFormCore::ClearPicture(TControl Box, TControl Picture, int FontSize)
{
    const TRect place = Place(Box).Rect;
    TImage& image = view_.Image(Picture);
    image.SetBitmapWidth(place.Width);
    image.SetBitmapHeight(place.Height);
    TCanvas& canvas = image.Canvas();
    canvas.Font.Size = FontSize;
    canvas.Brush.SetColor(clPaleMint);
    canvas.Pen.Color = clPaleMint;
    canvas.Rectangle(0, 0, image.Width(), image.Height());
}

void TFormCore::FormCreate(const TShownState& Form)
{
    const TStep step(*this);
    shown_ = Form;
    sent_ = Form;
    rendered_ = {};
    renderedLanguage_ = I18N::Language();
    random_.seed(static_cast<unsigned>(std::time(nullptr)));
    model_ = TModel{};
    model_.Language = I18N::Language();
    for (int c = 0; c < ControlCount; ++c) {
        const auto control = static_cast<C>(c);
        const TControlShown& laid = Form.At(control);
        TControlState& state = At(control);
        state.Enabled = laid.Enabled;
        state.Checked = laid.Checked;
        state.Value = laid.Value;
        // The texts the window writes start as the form's; a caption is the catalogue's form text,
        // and one the catalogue does not hold stays as the form laid it out, in either language.
        const std::size_t written = WrittenIndex(control);
        if (written < WrittenCount)
            model_.Literals[written] = laid.Text;
        else
            state.FormText = static_cast<std::int16_t>(I18N::FormTextIndex(laid.Text, model_.Language));
    }
    model_.AddReadOnly = Form.At(C::edStkAdd).ReadOnly;
    // A timer's interval is its own from the start, whether it ever runs or not.
    At(C::Timer1).Value = Timer1Interval;
    At(C::Timer2).Value = Timer2Interval;
    SetText(C::GroupBox1, Said(T::StackCaption));
    startWidth_ = shown_.OuterWidth;
    model_.AutoMaxCount = At(C::edMaxCol).Value;
    editGuard_ = false;
    At(C::btnStkRead).Enabled = false;
    At(C::edStkRead).Enabled = false;
    SetText(C::edStkRead, ErrorSaid(DS_ERR_EMPTY));
    Place(C::edMaxCol).Maximum = MaxColLimit;
    SetSpinValue(C::edMaxCol, MaxColStart);
    stack_ = std::make_unique<TStack>(LinearCapacity);
    queue_ = std::make_unique<TQueue>(LinearCapacity);

    NewCurrentSystem(0);
    KeepStructures();

    ClearPicture(C::ScrollBox1, C::imgStk, ChainFontSize);
    ClearPicture(C::imgNStks, C::imgNStks, MapFontSize);

    SetOuterSize(shown_.OuterWidth, RuledHeight());
    ApplyHeightRule();

    StartRecordsAfresh();
}

// The history and the repacking records begin again at the state the core now holds.
void TFormCore::StartRecordsAfresh()
{
    timeline_.Reset(model_);
    historyChanged_ = true;
}

// Closing releases what the window owns; the timers stop so that no tick finds them gone.
void TFormCore::FormClose()
{
    const TStep step(*this);
    StopTimer(C::Timer1);
    StopTimer(C::Timer2);
    stack_.reset();
    queue_.reset();
    model_.Stack.reset();
    model_.Queue.reset();
}

void TFormCore::btnStkAddClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (At(C::chbStkRand).Checked) {
        model_.AddValue = NextRandom() % RandomValueLimit;
        WriteEdit(C::edStkAdd, std::to_string(model_.AddValue));
    }

    int code = 0;
    const int relocations = system_->GetRelocCount();
    if (model_.StructKind == skNStacks) {
        system_->Put(model_.ActiveStack, model_.AddValue);
        code = TakeCode(*system_);
    } else if (TStack* linear = LinearStructure()) {
        linear->Put(model_.AddValue);
        code = TakeCode(*linear);
    } else {
        return;
    }
    KeepStructures();
    SayAction(AddAction());
    if (code < 0) {
        Fail(code);
        LockAddSide(code);
        return;
    }
    SayOutcome(Said(T::Done));
    done_ = AddedWords();
    if (model_.StructKind == skNStacks && system_->GetRelocCount() > relocations)
        KeepRepacking();

    Redraw();
    if (CheckCurrent() == 0 && model_.TakeLocked)
        OpenTakeSide();
    ++CurrentCounter();
    ShowCounter();
    ScrollChainTo(ChainBoxSpan(CurrentCounter() - 1));
    if (model_.StructKind == skNStacks) {
        ShowMemoryUse();
        ShowRelocations();
    }
}

void TFormCore::btnStkReadClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    int value = -1;
    int code = 0;
    if (model_.StructKind == skNStacks) {
        value = system_->Get(model_.ActiveStack);
        code = TakeCode(*system_);
    } else if (TStack* linear = LinearStructure()) {
        value = linear->Get();
        code = TakeCode(*linear);
    } else {
        return;
    }
    KeepStructures();
    SayAction(TakeAction());
    if (code < 0) {
        Fail(code);
        LockTakeSide(code);
        return;
    }
    SayOutcome(SaidNumber(value));
    done_ = TakenWords(value);

    Redraw();
    SetText(C::edStkRead, std::to_string(value));
    if (CheckCurrent() == 0 && model_.AddLocked)
        OpenAddSide();
    --CurrentCounter();
    ShowCounter();
    // A queue gives up its head, the others their top: the box that changed is the head or the new top.
    ScrollChainTo(ChainBoxSpan(model_.StructKind == skQueue ? 0 : CurrentCounter() - 1));
    if (model_.StructKind == skNStacks)
        ShowMemoryUse();
}

void TFormCore::chbStkRandClick()
{
    const TStep step(*this);
    if (At(C::chbStkRand).Checked) {
        SetAddReadOnly(true);
        model_.AddValue = NextRandom() % RandomValueLimit;
        WriteEdit(C::edStkAdd, std::to_string(model_.AddValue));
    } else {
        SetAddReadOnly(false);
    }
}

// A bad number is put back at once; that write raises this handler again, which then succeeds.
void TFormCore::edStkAddChange()
{
    const TStep step(*this);
    if (editGuard_)
        return;
    int value = 0;
    if (ParseInt(TextOf(C::edStkAdd), value))
        model_.AddValue = value;
    else
        WriteEdit(C::edStkAdd, std::to_string(model_.AddValue));
}

void TFormCore::rbStackClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (At(C::rbStack).Checked)
        ShowLinearStructure(skStack, T::StackCaption);
}

void TFormCore::rbQueueClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (At(C::rbQueue).Checked)
        ShowLinearStructure(skQueue, T::QueueCaption);
}

void TFormCore::ShowLinearStructure(int Kind, T Caption)
{
    SayAction(Said(Kind == skStack ? T::StructureStack : T::StructureQueue));
    announceSwitch_ = true;
    model_.StructKind = Kind;
    Place(C::GroupBox2).Visible = false;
    ApplyHeightRule();
    SetText(C::GroupBox1, Said(Caption));
    Redraw();
    ScrollChainTo({});
    ShowCounter();
    At(C::chbAuto).Enabled = true;
    Check(C::chbAuto2, false);
    ReopenSides();
}

void TFormCore::rbNStacksClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (!At(C::rbNStacks).Checked)
        return;
    SayAction(Said(T::StructureSystem));
    announceSwitch_ = true;
    model_.StructKind = skNStacks;
    Place(C::GroupBox2).Visible = true;
    ApplyHeightRule();
    SetText(C::GroupBox1, SystemCaption(model_.ActiveStack));
    RedrawSystem();
    ScrollChainTo({});
    ShowCounter();
    model_.AutoOn = false;
    Check(C::chbAuto, false);
    At(C::chbAuto).Enabled = false;
    EnableAutoControls(false);
    ReopenSides();
}

void TFormCore::tbActiveChange()
{
    const TStep step(*this);
    const TOperation operation(*this);
    SetText(C::edActive, std::to_string(At(C::tbActive).Value + 1));
    model_.ActiveStack = At(C::tbActive).Value;
    SayAction(Said(T::ActiveStack, {{TSaidPlace::Stack, model_.ActiveStack + 1}}));
    SetText(C::GroupBox1, SystemCaption(model_.ActiveStack));
    ShowCounter();
    RedrawSystem();
    ScrollChainTo({});
    ReopenSides();
}

// Only one system exists at a time: the old one goes before its successor is made.
void TFormCore::RelocMethodClick(int Method)
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (Method < 0 || Method >= RelocMethodCount || !At(MethodRadios[Method]).Checked ||
        model_.RelocMethod == Method)
        return;
    SayAction(Said(T::MethodNumber, {{TSaidPlace::Method, Method + 1}}));
    SayOutcome(Said(MethodNames[Method]));
    announceSwitch_ = true;
    model_.RelocMethod = Method;
    NewCurrentSystem(Method);
    KeepStructures();
    RedrawSystem();
    ScrollChainTo({});
    model_.NStkCount.fill(0);
    ShowCounter();
    ReopenSides();
}

void TFormCore::edMaxColChange()
{
    const TStep step(*this);
    model_.AutoMaxCount = At(C::edMaxCol).Value;
}

void TFormCore::chbAutoClick()
{
    const TStep step(*this);
    model_.AutoOn = At(C::chbAuto).Checked;
    EnableAutoControls(model_.AutoOn);
    if (model_.AutoOn)
        StartTimer(C::Timer1, Timer1Interval);
    else
        StopTimer(C::Timer1);
    Check(C::chbStkRand, true);
    SetAddReadOnly(true);
    model_.AddValue = NextRandom() % RandomValueLimit;
    WriteEdit(C::edStkAdd, std::to_string(model_.AddValue));
}

// At most one change a tick, an addition tried first; the removal draw happens only when no
// addition was made.
void TFormCore::Timer1Timer()
{
    const TStep step(*this);
    tickOf_ = Timer1Interval;
    const TOperation operation(*this, TSource::Timer1);
    int r = NextRandom() % Place(C::tbInOut).Maximum;
    if (r > At(C::tbInOut).Value && At(C::btnStkAdd).Enabled && CurrentCounter() < model_.AutoMaxCount) {
        btnStkAddClick();
        return;
    }
    r = NextRandom() % Place(C::tbTime).Maximum;
    if (r > At(C::tbTime).Value && At(C::btnStkRead).Enabled)
        btnStkReadClick();
}

// The tenth stack is never picked here. A full memory stops the additions: the memory itself, not
// the bar, which a method change leaves at 100 over an empty system.
void TFormCore::Timer2Timer()
{
    const TStep step(*this);
    tickOf_ = Timer2Interval;
    const TOperation operation(*this, TSource::Timer2);
    if (NextRandom() % 100 > 50)
        model_.ActiveStack = NextRandom() % 9;
    MoveTrackBar(C::tbActive, model_.ActiveStack);
    if (NextRandom() % 100 > 30 && At(C::btnStkAdd).Enabled && system_->GetFreeCount() > 0) {
        btnStkAddClick();
        return;
    }
    if (At(C::btnStkRead).Enabled)
        btnStkReadClick();
}

void TFormCore::chbAuto2Click()
{
    const TStep step(*this);
    if (At(C::chbAuto2).Checked)
        StartTimer(C::Timer2, Timer2Interval);
    else
        StopTimer(C::Timer2);
}

void TFormCore::EnableAutoControls(bool Enabled)
{
    for (C control : {C::Label5, C::Label6, C::Label7, C::edMaxCol, C::tbInOut, C::tbTime})
        At(control).Enabled = Enabled;
}

int TFormCore::RuledHeight() const
{
    const TRect lower = Place(model_.StructKind == skNStacks ? C::GroupBox2 : C::GroupBox1).Rect;
    return lower.Top + lower.Height + HeightMargin;
}

void TFormCore::ApplyHeightRule()
{
    shown_.FixedHeight = RuledHeight();
    SetOuterSize(shown_.OuterWidth, shown_.FixedHeight);
}

void TFormCore::SetWidth(TControl Control, int Width) { Place(Control).Rect.Width = Width; }

void TFormCore::SetLeft(TControl Control, int Left) { Place(Control).Rect.Left = Left; }

void TFormCore::FormResize()
{
    const TStep step(*this);
    if (model_.StructKind == skNStacks && shown_.OuterHeight < RuledHeight())
        SetOuterSize(shown_.OuterWidth, RuledHeight());
    const int W = shown_.OuterWidth;
    if (W < startWidth_) {
        SetOuterSize(startWidth_, shown_.OuterHeight);
        return;
    }

    const auto left = [this](C c) { return Place(c).Rect.Left; };
    const auto width = [this](C c) { return Place(c).Rect.Width; };
    SetWidth(C::GroupBox1, W - 2 * left(C::GroupBox1) - 7);
    SetLeft(C::Panel1, width(C::GroupBox1) - width(C::Panel1));
    SetWidth(C::ScrollBox1, width(C::GroupBox1) - 2 * left(C::ScrollBox1));
    SetWidth(C::GroupBox2, W - 2 * left(C::GroupBox2) - 7);
    SetLeft(C::edMem, width(C::GroupBox2) - width(C::edMem) - 5);
    SetWidth(C::prbarMem, width(C::GroupBox2) - left(C::prbarMem) - width(C::edMem) - 13);
    SetLeft(C::edActive, width(C::GroupBox2) - width(C::edActive) - 5);
    SetWidth(C::tbActive, width(C::GroupBox2) - left(C::tbActive) - width(C::edActive) - 7);
    SetWidth(C::Bevel3, width(C::GroupBox2) - 2 * left(C::Bevel3));
    view_.Image(C::imgNStks).SetBitmapWidth(width(C::GroupBox2) - 2 * left(C::imgNStks));
    SetLeft(C::edReloc, width(C::GroupBox2) - width(C::edReloc) - 5);
    SetWidth(C::prbarReloc, width(C::GroupBox2) - left(C::prbarReloc) - width(C::edReloc) - 13);
    SetWidth(C::GroupBox4, width(C::GroupBox2) - 2 * left(C::GroupBox4));
    SetWidth(C::GroupBox3, W - 2 * left(C::GroupBox3) - 7);
    SetWidth(C::GroupBox5, width(C::GroupBox2) - 2 * left(C::GroupBox5));
    SetLeft(C::edMaxCol, width(C::GroupBox5) - width(C::edMaxCol) - 5);
    SetLeft(C::Label5, width(C::GroupBox5) - width(C::edMaxCol) - width(C::Label5) - 7);
    SetLeft(C::Label7, (width(C::GroupBox5) - 2 * left(C::GroupBox5)) / 2 + 5);
    SetLeft(C::tbTime, left(C::Label7));
    SetWidth(C::tbTime, (width(C::GroupBox5) - 2 * left(C::GroupBox5) - 10) / 2);
    SetWidth(C::tbInOut, width(C::tbTime));

    Redraw();
}

int TFormCore::NextRandom()
{
    if (randomSource_)
        return randomSource_();
    return static_cast<int>(random_() >> 1);
}

void TFormCore::WriteEdit(TControl Edit, const std::string& Text)
{
    if (TextOf(Edit) == Text)
        return;
    SetText(Edit, Text);
    RaiseEvent(Edit, evText);
}

void TFormCore::WriteErrorText(TControl Edit, int Code)
{
    const bool changed = TextOf(Edit) != ErrorText(Code, model_.Language);
    SetText(Edit, ErrorSaid(Code));
    if (changed)
        RaiseEvent(Edit, evText);
}

void TFormCore::Check(TControl Box, bool Checked)
{
    if (At(Box).Checked == Checked)
        return;
    At(Box).Checked = Checked;
    RaiseEvent(Box, evCheck);
}

void TFormCore::MoveTrackBar(TControl Bar, int Position)
{
    const int before = At(Bar).Value;
    SetValue(Bar, Position);
    if (At(Bar).Value != before)
        RaiseEvent(Bar, evSlide);
}

// A spin edit raises its change event when its text changes.
void TFormCore::SetSpinValue(TControl Spin, int Value)
{
    const std::string before = TextOf(Spin);
    SetValue(Spin, Value);
    if (TextOf(Spin) != before)
        RaiseEvent(Spin, evText);
}

void TFormCore::RaiseEvent(TControl Control, int Event)
{
    if (const TRoute* route = RouteOf(Control, Event))
        (this->*route->Handler)();
}

std::string TFormCore::TextOf(TControl Control) const { return TextIn(model_, Control, model_.Language); }

void TFormCore::SetText(TControl Control, const std::string& Text)
{
    const std::size_t k = WrittenIndex(Control);
    model_.Words[k] = {};
    model_.Literals[k] = Text;
    if (Control == C::edMaxCol)
        At(Control).Value = SpinTextValue(Text);
}

void TFormCore::SetText(TControl Control, TSaid Words)
{
    const std::size_t k = WrittenIndex(Control);
    model_.Words[k] = Words;
    model_.Literals[k].clear();
}

// A bar keeps its position within its range; a spin edit writes its clamped value as its text.
void TFormCore::SetValue(TControl Control, int Value)
{
    const TControlShown& range = Place(Control);
    const int value = std::clamp(Value, range.Minimum, std::max(range.Minimum, range.Maximum));
    At(Control).Value = value;
    if (Control == C::edMaxCol)
        SetText(Control, std::to_string(value));
}

// A text is said again only when its words or the language changed: most of the window's texts
// stay as they are for the whole of a run. A caption the catalogue does not hold stays as the form
// laid it out.
void TFormCore::RenderControl(TControl Control)
{
    const TControlState& state = At(Control);
    TControlShown& shown = Place(Control);
    const std::size_t k = WrittenIndex(Control);
    if (k < WrittenCount) {
        TRendered& rendered = rendered_[k];
        if (!rendered.Valid || rendered.Language != model_.Language || rendered.Said != model_.Words[k] ||
            rendered.Literal != model_.Literals[k]) {
            shown.Text = TextOf(Control);
            rendered = {model_.Words[k], model_.Literals[k], model_.Language, true};
        }
        shown.ErrorText = IsErrorSaid(model_.Words[k]);
    } else if (state.FormText != TControlState::NoFormText && renderedLanguage_ != model_.Language) {
        shown.Text = TextOf(Control);
    }
    shown.Enabled = state.Enabled;
    shown.Checked = state.Checked;
    shown.Value = state.Value;
    if (Control == C::edStkAdd)
        shown.ReadOnly = model_.AddReadOnly;
}

// The height is held to the rule's once the rule has fixed it; a new size lays the window out
// again, as the platform's resize event does.
void TFormCore::SetOuterSize(int Width, int Height)
{
    if (shown_.FixedHeight > 0)
        Height = shown_.FixedHeight;
    if (Width == shown_.OuterWidth && Height == shown_.OuterHeight)
        return;
    shown_.OuterWidth = Width;
    shown_.OuterHeight = Height;
    FormResize();
}

void TFormCore::StartTimer(TControl Timer, int Interval)
{
    At(Timer).Enabled = true;
    At(Timer).Value = Interval;
}

void TFormCore::StopTimer(TControl Timer) { At(Timer).Enabled = false; }

// Only the checked button of a radio group is a tab stop, however it came to be checked: the arrow
// keys move within the group.
void TFormCore::Flush()
{
    for (int c = 0; c < ControlCount; ++c)
        RenderControl(static_cast<C>(c));
    renderedLanguage_ = model_.Language;
    for (std::span<const C> group : {std::span<const C>(StructureRadios), std::span<const C>(MethodRadios)})
        for (C radio : group)
            Place(radio).TabStop = At(radio).Checked;
    DescribePicturesWhenDue();
    companions_.Sync(Repackings(), RepackingsDropped(), repackingsChanged_);
    shown_.Companions = companions_.State();
    TShownChanges changes = CompareShown(sent_, shown_);
    changes.History = std::exchange(historyChanged_, false);
    changes.Repackings = std::exchange(repackingsChanged_, false);
    if (!changes.Any())
        return;
    // A front-end's rendering may report back (a window that took another size than asked): that
    // is a step of its own, against the state handed over here.
    sent_ = shown_;
    const TShownState state = shown_;
    view_.Show(state, changes);
}

DSTRUCT::TStack* TFormCore::LinearStructure() const
{
    switch (model_.StructKind) {
    case skStack: return stack_.get();
    case skQueue: return queue_.get();
    default: return nullptr;
    }
}

// Every code belongs to the operation just made, so it is cleared as soon as it is read.
int TFormCore::TakeCode(TDataCom& Structure)
{
    const int code = Structure.RetCode;
    Structure.RetCode = 0;
    return code;
}

int TFormCore::CheckCurrent() const
{
    if (model_.StructKind == skNStacks)
        return system_->Check(model_.ActiveStack);
    TStack* linear = LinearStructure();
    return linear != nullptr ? linear->Check() : 1;
}

int& TFormCore::CurrentCounter()
{
    switch (model_.StructKind) {
    case skStack: return model_.StkCount;
    case skQueue: return model_.QueCount;
    default: return model_.NStkCount[static_cast<std::size_t>(model_.ActiveStack)];
    }
}

void TFormCore::ShowCounter() { SetText(C::edStkLen, std::to_string(CurrentCounter())); }

void TFormCore::Redraw()
{
    if (model_.StructKind == skNStacks) {
        RedrawSystem();
        return;
    }
    PaintChain(Drawn(), model_.StructKind, Place(C::ScrollBox1).Rect.Width, view_.Image(C::imgStk));
    PicturesChanged();
}

TDrawnStructures TFormCore::Drawn() const
{
    return {stack_.get(), queue_.get(), system_.get(), model_.ActiveStack};
}

void TFormCore::RedrawSystem()
{
    PaintChain(Drawn(), skNStacks, Place(C::ScrollBox1).Rect.Width, view_.Image(C::imgStk));
    PaintMemoryMap(Drawn(), view_.Image(C::imgNStks));
    PicturesChanged();
}

// A tick's words may lag the pictures by less than DescriptionInterval of the timers' time: the
// age counts the tick that first left them behind, so the words that tick would have made are
// made on the tick that brings the age to the interval.
void TFormCore::DescribePicturesWhenDue()
{
    const int tick = std::exchange(tickOf_, 0);
    if (!wordsStale_)
        return;
    wordsAge_ += tick;
    if (tick == 0 || wordsAge_ >= DescriptionInterval)
        DescribePictures();
}

void TFormCore::DescribePictures()
{
    TPictureWords words = FORM::DescribePictures(model_, model_.Language);
    Place(C::imgStk).Description = std::move(words.Chain);
    Place(C::imgNStks).Description = std::move(words.Map);
    wordsStale_ = false;
    wordsAge_ = 0;
}

// Each cell in use is two points of the bar; the text shows what the bar holds.
void TFormCore::ShowMemoryUse()
{
    const int free = system_->GetFreeCount();
    SetValue(C::prbarMem, (MemLimit - free) * 100 / MemLimit);
    SetText(C::edMem, std::to_string(At(C::prbarMem).Value) + "%");
}

// Up to RelocScale repackings the bar shows their share; beyond it the scale follows the count.
void TFormCore::ShowRelocations()
{
    const int count = system_->GetRelocCount();
    if (count > model_.RelocScale)
        model_.RelocScale = count;
    SetValue(C::prbarReloc, count * 100 / model_.RelocScale);
    SetText(C::edReloc, std::to_string(count));
}

TSpan TFormCore::ChainBoxSpan(int Index)
{
    const int font = ChainFontSize;
    switch (model_.StructKind) {
    case skStack: return stack_ ? stack_->BoxSpan(Index, ChainLeft, font) : TSpan{};
    case skQueue: return queue_ ? queue_->BoxSpan(Index, ChainLeft, font) : TSpan{};
    case skNStacks: return system_->StackBoxSpan(model_.ActiveStack, Index, ChainLeft, font);
    default: return {};
    }
}

// The box comes into view with the chain's own margin on either side; no box means the start.
void TFormCore::ScrollChainTo(TSpan Span)
{
    TScrollRequest& scroll = shown_.Scroll;
    if (Span.Left == Span.Right)
        scroll = {0, 0, scroll.Serial + 1};
    else
        scroll = {std::max(0, Span.Left - ChainLeft), Span.Right + ChainLeft, scroll.Serial + 1};
}

// The error text is written under editGuard_, so that the edit's handler does not take it for a
// bad number and put AddValue back over it.
void TFormCore::LockAddSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_FULL) {
        editGuard_ = true;
        WriteErrorText(C::edStkAdd, Code);
        editGuard_ = false;
    }
    At(C::btnStkAdd).Enabled = false;
    At(C::edStkAdd).Enabled = false;
    At(C::chbStkRand).Enabled = false;
    model_.AddLocked = true;
}

void TFormCore::LockTakeSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_EMPTY)
        WriteErrorText(C::edStkRead, Code);
    At(C::btnStkRead).Enabled = false;
    At(C::edStkRead).Enabled = false;
    model_.TakeLocked = true;
}

void TFormCore::OpenAddSide()
{
    At(C::btnStkAdd).Enabled = true;
    At(C::edStkAdd).Enabled = true;
    At(C::chbStkRand).Enabled = true;
    if (At(C::chbStkRand).Checked) {
        SetAddReadOnly(true);
        model_.AddValue = NextRandom() % RandomValueLimit;
    } else {
        SetAddReadOnly(false);
    }
    WriteEdit(C::edStkAdd, std::to_string(model_.AddValue));
    model_.AddLocked = false;
}

void TFormCore::OpenTakeSide()
{
    At(C::btnStkRead).Enabled = true;
    At(C::edStkRead).Enabled = true;
    SetText(C::edStkRead, "");
    model_.TakeLocked = false;
}

// A side locked by a failed attempt on one structure must not stay locked when the structure
// now in use permits the operation: for the system, room means a free cell anywhere.
void TFormCore::ReopenSides()
{
    if (CheckCurrent() != 0)
        return;
    bool room = false;
    bool holds = false;
    if (model_.StructKind == skNStacks) {
        room = system_->GetFreeCount() > 0;
        holds = system_->IsEmpty(model_.ActiveStack) == 0;
    } else if (const TStack* linear = LinearStructure()) {
        room = linear->IsFull() == 0;
        holds = linear->IsEmpty() == 0;
    }
    if (model_.AddLocked && room)
        OpenAddSide();
    if (model_.TakeLocked && holds)
        OpenTakeSide();
}

void TFormCore::CommitOperation()
{
    const TSaid done = std::exchange(done_, TSaid{});
    if (pending_.Action.empty())
        return;
    // What the student did is said at once: what it gave, or that it failed, repacked or switched;
    // a timer's operations are not, or a screen reader would speak nothing else while it runs.
    if (pending_.Source == TSource::User &&
        (pending_.Repacked || pending_.Failed || announceSwitch_ || done.Text != TSaid::NoText)) {
        announced_ = {pending_.ActionSaid, pending_.OutcomeSaid,
                      pending_.Repacked ? system_->GetRelocCount() : 0, done};
        Announce(AnnouncementIn(model_.Language));
    }
    announceSwitch_ = false;
    if (pending_.Source != TSource::User)
        pending_.Action = I18N::Text(pending_.Source == TSource::Timer1 ? T::Timer1Prefix : T::Timer2Prefix,
                                     {{"action", pending_.Action}});
    timeline_.Add(std::move(pending_), model_);
    pending_ = THistoryEntry{};
    historyChanged_ = true;
}

// Texts holds the words for the stack, the queue and the system, in the order of StructKind; the
// system's name the active stack after Value, as the window numbers it.
TSaid TFormCore::SaidOfShown(const std::array<T, 3>& Texts, std::optional<int> Value) const
{
    const T text = Texts[static_cast<std::size_t>(model_.StructKind)];
    const int stack = model_.ActiveStack + 1;
    if (model_.StructKind == skNStacks)
        return Value ? Said(text, {{TSaidPlace::Value, *Value}, {TSaidPlace::Stack, stack}})
                     : Said(text, {{TSaidPlace::Stack, stack}});
    return Value ? Said(text, {{TSaidPlace::Value, *Value}}) : Said(text);
}

TSaid TFormCore::AddAction() const
{
    return SaidOfShown({T::AddToStack, T::AddToQueue, T::AddToSystem}, model_.AddValue);
}

TSaid TFormCore::TakeAction() const
{
    return SaidOfShown({T::TakeFromStack, T::TakeFromQueue, T::TakeFromSystem});
}

TSaid TFormCore::AddedWords() const
{
    return SaidOfShown({T::AddedToStack, T::AddedToQueue, T::AddedToSystem}, model_.AddValue);
}

TSaid TFormCore::TakenWords(int Value) const
{
    return SaidOfShown({T::TakenFromStack, T::TakenFromQueue, T::TakenFromSystem}, Value);
}

void TFormCore::SayAction(TSaid Words)
{
    pending_.ActionSaid = Words;
    pending_.Action = SaidIn(Words, model_.Language, {});
}

void TFormCore::SayOutcome(TSaid Words)
{
    pending_.OutcomeSaid = Words;
    pending_.Outcome = SaidIn(Words, model_.Language, {});
}

void TFormCore::Fail(int Code)
{
    pending_.Failed = true;
    SayOutcome(ErrorSaid(Code));
}

std::string TFormCore::AnnouncementIn(TLanguage Language) const
{
    const std::string action = SaidIn(announced_.Action, Language, {});
    if (announced_.Repacking > 0)
        return action + ": " + RepackingNumbered(announced_.Repacking, Language);
    if (announced_.Done.Text != TSaid::NoText)
        return SaidIn(announced_.Done, Language, {});
    const std::string outcome = SaidIn(announced_.Outcome, Language, {});
    return outcome.empty() ? action : action + ": " + outcome;
}

void TFormCore::Announce(std::string Text)
{
    shown_.Announcement.Text = std::move(Text);
    ++shown_.Announcement.Serial;
}

void TFormCore::KeepRepacking()
{
    SayOutcome(Said(T::Repacked));
    pending_.Repacked = true;
    timeline_.KeepRepacking(repackScratch_);
    repackingsChanged_ = true;
}

void TFormCore::NewCurrentSystem(int Method)
{
    system_.reset();
    system_ = NewSystem(Method);
    system_->RecordRepackings(&repackScratch_);
}

// A structure's state is made anew only when it changed, so that the history's neighbours share it.
void TFormCore::KeepStructures()
{
    const auto keep = [](const auto* Structure, auto& Kept) {
        using TState = std::remove_cvref_t<decltype(*Kept)>;
        if (Structure == nullptr) {
            Kept.reset();
            return;
        }
        TState state;
        Structure->SaveState(state);
        if (Kept == nullptr || !(*Kept == state))
            Kept = std::make_shared<const TState>(std::move(state));
    };
    keep(stack_.get(), model_.Stack);
    keep(queue_.get(), model_.Queue);
    keep(system_.get(), model_.System);
}

void TFormCore::SetAddReadOnly(bool ReadOnly) { model_.AddReadOnly = ReadOnly; }

// The structures the core works are put back as the model has them: a system of another method is
// made anew.
void TFormCore::RestoreState(const TModel& State)
{
    model_ = State;
    if (stack_ && model_.Stack)
        stack_->RestoreState(*model_.Stack);
    if (queue_ && model_.Queue)
        queue_->RestoreState(*model_.Queue);
    if (model_.System && !system_->RestoreState(*model_.System)) {
        NewCurrentSystem(model_.System->Method);
        system_->RestoreState(*model_.System);
    }

    Place(C::GroupBox2).Visible = model_.StructKind == skNStacks;
    ApplyHeightRule();
    Redraw();
    ScrollChainTo({});
}

// Unlike a step of the history, a state started from keeps its timers running.
void TFormCore::StartFrom(const TModel& State)
{
    const TStep step(*this);
    ChangeLanguage(State.Language);
    RestoreState(State);
    StopTimer(C::Timer1);
    StopTimer(C::Timer2);
    if (At(C::chbAuto).Checked)
        StartTimer(C::Timer1, Timer1Interval);
    if (At(C::chbAuto2).Checked)
        StartTimer(C::Timer2, Timer2Interval);

    StartRecordsAfresh();
    repackingsChanged_ = true;
}

void TFormCore::ChangeLanguage(TLanguage Language)
{
    const TStep step(*this);
    I18N::SetLanguage(Language);
    if (Language == model_.Language)
        return;
    model_.Language = Language;
    PicturesChanged();
    // The last announcement is shown (the page's live region): said again in the language.
    if (!shown_.Announcement.Text.empty())
        shown_.Announcement.Text = AnnouncementIn(Language);
    timeline_.Retranslate(Language);
    historyChanged_ = true;
    repackingsChanged_ = true;
}

bool TFormCore::StepHistory(int Position)
{
    const TStep step(*this);
    if (Position < 0 || Position > History().Count())
        return false;
    if (timeline_.MoveTo(Position))
        repackingsChanged_ = true;
    // The history keeps what the window showed; it is said in the language spoken now.
    TModel state = WithTimersStopped(History().State(Position));
    state.Language = model_.Language;
    RestoreState(state);
    historyChanged_ = true;
    return true;
}

bool TFormCore::Undo() { return History().CanUndo() && StepHistory(History().Position() - 1); }

bool TFormCore::Redo() { return History().CanRedo() && StepHistory(History().Position() + 1); }

void TFormCore::StepTo(int Position) { StepHistory(Position); }

void TFormCore::edStkAddEnter()
{
    const TStep step(*this);
    if (At(C::btnStkAdd).Enabled && At(C::edStkAdd).Enabled)
        btnStkAddClick();
}

// A radio button the user clicks becomes the checked one of its group; the buttons' handlers
// run only for a change, as the platform's toggle events do.
void TFormCore::ChooseRadio(TControl Radio)
{
    if (!At(Radio).Enabled || At(Radio).Checked)
        return;
    for (C c : IsMethodRadio(Radio) ? std::span<const C>(MethodRadios) : std::span<const C>(StructureRadios))
        At(c).Checked = c == Radio;
    RaiseEvent(Radio, evCheck);
}

bool TFormCore::Run(TCommand Command)
{
    const TStep step(*this);
    if (!IsCoreCommand(Command))
        return false;
    if (!CommandEnabled(*this, Command))
        return true;
    const TAct& act = CommandRow(Command).Act;
    switch (act.Kind) {
    case TActKind::Click: RaiseEvent(act.Control, evClick); break;
    case TActKind::Choose: ChooseRadio(act.Control); break;
    case TActKind::Slide: MoveTrackBar(act.Control, At(act.Control).Value + act.Step); break;
    case TActKind::StepHistory: StepHistory(History().Position() + act.Step); break;
    case TActKind::Open:
    case TActKind::Save:
    case TActKind::Language:
    case TActKind::OpenLesson: break;
    }
    return true;
}

} // namespace FORM
