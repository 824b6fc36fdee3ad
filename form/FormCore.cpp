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
std::string SystemCaption(const std::string& Number) { return I18N::Text(T::SystemCaption, {Number}); }

// The group box's caption for a structure, in a language.
std::string CaptionOf(int Kind, int ActiveStack, TLanguage Language)
{
    switch (Kind) {
    case skStack: return I18N::Text(T::StackCaption, Language);
    case skQueue: return I18N::Text(T::QueueCaption, Language);
    default: return I18N::TextIn(T::SystemCaption, Language, {std::to_string(ActiveStack + 1)});
    }
}

constexpr TLanguage Languages[] = {TLanguage::Russian, TLanguage::English};
constexpr int ErrorCodes[] = {DS_ERR_EMPTY, DS_ERR_FULL, DS_ERR_NOMEM};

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
    if (At(Control).Text == Text && !At(Control).ErrorText)
        return;
    SetText(Control, Text);
    sent_.At(Control) = At(Control);
    RaiseEvent(Control, evText);
}

void TFormCore::OnSliderMoved(TControl Control, int Position)
{
    const TStep step(*this);
    TControlShown& bar = At(Control);
    if (!bar.Enabled || Position < bar.Minimum || Position > bar.Maximum || Position == bar.Value)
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
void TFormCore::ClearPicture(TControl Place, TControl Picture, int FontSize)
{
    const TRect place = At(Place).Rect;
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
    random_.seed(static_cast<unsigned>(std::time(nullptr)));
    AddValue = 5;
    StructKind = skStack;
    StartWidth = shown_.OuterWidth;
    AutoOn = false;
    AutoMaxCount = At(C::edMaxCol).Value;
    AddLocked = false;
    TakeLocked = true;
    EditGuard = false;
    At(C::btnStkRead).Enabled = false;
    At(C::edStkRead).Enabled = false;
    SetErrorText(C::edStkRead, ErrorText(DS_ERR_EMPTY));
    At(C::edMaxCol).Maximum = MaxColLimit;
    SetSpinValue(C::edMaxCol, MaxColStart);
    Stack = std::make_unique<TStack>(LinearCapacity);
    Queue = std::make_unique<TQueue>(LinearCapacity);

    NewCurrentSystem(0);
    RelocMethod = 0;
    RelocScale = RelocScaleStart;
    ActiveStack = 0;
    std::fill(std::begin(NStkCount), std::end(NStkCount), 0);

    ClearPicture(C::ScrollBox1, C::imgStk, ChainFontSize);
    ClearPicture(C::imgNStks, C::imgNStks, MapFontSize);

    SetOuterSize(shown_.OuterWidth, RuledHeight());
    ApplyHeightRule();

    StartRecordsAfresh();
}

// The history and the repacking records begin again at the state the core now holds.
void TFormCore::StartRecordsAfresh()
{
    repackings_.clear();
    repackingEntries_.clear();
    visibleRepackings_ = 0;
    repackingsDropped_ = 0;
    history_.Reset(CaptureState());
    historyChanged_ = true;
}

// Closing releases what the window owns; the timers stop so that no tick finds them gone.
void TFormCore::FormClose()
{
    const TStep step(*this);
    StopTimer(C::Timer1);
    StopTimer(C::Timer2);
    Stack.reset();
    Queue.reset();
}

void TFormCore::btnStkAddClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (At(C::chbStkRand).Checked) {
        AddValue = NextRandom() % RandomValueLimit;
        WriteEdit(C::edStkAdd, std::to_string(AddValue));
    }

    int code = 0;
    const int relocations = CurSystem->GetRelocCount();
    if (StructKind == skNStacks) {
        CurSystem->Put(ActiveStack, AddValue);
        code = TakeCode(*CurSystem);
    } else if (TStack* linear = LinearStructure()) {
        linear->Put(AddValue);
        code = TakeCode(*linear);
    } else {
        return;
    }
    SayAction(AddAction());
    if (code < 0) {
        Fail(code);
        LockAddSide(code);
        return;
    }
    SayOutcome(Said(T::Done));
    done_ = AddedWords();
    if (StructKind == skNStacks && CurSystem->GetRelocCount() > relocations)
        KeepRepacking();

    Redraw();
    if (CheckCurrent() == 0 && TakeLocked)
        OpenTakeSide();
    ++CurrentCounter();
    ShowCounter();
    ScrollChainTo(ChainBoxSpan(CurrentCounter() - 1));
    if (StructKind == skNStacks) {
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
    if (StructKind == skNStacks) {
        value = CurSystem->Get(ActiveStack);
        code = TakeCode(*CurSystem);
    } else if (TStack* linear = LinearStructure()) {
        value = linear->Get();
        code = TakeCode(*linear);
    } else {
        return;
    }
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
    if (CheckCurrent() == 0 && AddLocked)
        OpenAddSide();
    --CurrentCounter();
    ShowCounter();
    // A queue gives up its head, the others their top: the box that changed is the head or the new top.
    ScrollChainTo(ChainBoxSpan(StructKind == skQueue ? 0 : CurrentCounter() - 1));
    if (StructKind == skNStacks)
        ShowMemoryUse();
}

void TFormCore::chbStkRandClick()
{
    const TStep step(*this);
    if (At(C::chbStkRand).Checked) {
        SetAddReadOnly(true);
        AddValue = NextRandom() % RandomValueLimit;
        WriteEdit(C::edStkAdd, std::to_string(AddValue));
    } else {
        SetAddReadOnly(false);
    }
}

// A bad number is put back at once; that write raises this handler again, which then succeeds.
void TFormCore::edStkAddChange()
{
    const TStep step(*this);
    if (EditGuard)
        return;
    int value = 0;
    if (ParseInt(At(C::edStkAdd).Text, value))
        AddValue = value;
    else
        WriteEdit(C::edStkAdd, std::to_string(AddValue));
}

void TFormCore::rbStackClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (At(C::rbStack).Checked)
        ShowLinearStructure(skStack, I18N::Text(T::StackCaption));
}

void TFormCore::rbQueueClick()
{
    const TStep step(*this);
    const TOperation operation(*this);
    if (At(C::rbQueue).Checked)
        ShowLinearStructure(skQueue, I18N::Text(T::QueueCaption));
}

void TFormCore::ShowLinearStructure(int Kind, const char* Caption)
{
    SayAction(Said(Kind == skStack ? T::StructureStack : T::StructureQueue));
    announceSwitch_ = true;
    StructKind = Kind;
    At(C::GroupBox2).Visible = false;
    ApplyHeightRule();
    SetText(C::GroupBox1, Caption);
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
    StructKind = skNStacks;
    At(C::GroupBox2).Visible = true;
    ApplyHeightRule();
    SetText(C::GroupBox1, SystemCaption(std::to_string(ActiveStack + 1)));
    RedrawSystem();
    ScrollChainTo({});
    ShowCounter();
    AutoOn = false;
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
    ActiveStack = At(C::tbActive).Value;
    SayAction(Said(T::ActiveStack, {ActiveStack + 1}));
    SetText(C::GroupBox1, SystemCaption(At(C::edActive).Text));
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
        RelocMethod == Method)
        return;
    SayAction(Said(T::MethodNumber, {Method + 1}));
    SayOutcome(Said(MethodNames[Method]));
    announceSwitch_ = true;
    RelocMethod = Method;
    NewCurrentSystem(Method);
    RedrawSystem();
    ScrollChainTo({});
    std::fill(std::begin(NStkCount), std::end(NStkCount), 0);
    ShowCounter();
    ReopenSides();
}

void TFormCore::edMaxColChange()
{
    const TStep step(*this);
    AutoMaxCount = At(C::edMaxCol).Value;
}

void TFormCore::chbAutoClick()
{
    const TStep step(*this);
    AutoOn = At(C::chbAuto).Checked;
    EnableAutoControls(AutoOn);
    if (AutoOn)
        StartTimer(C::Timer1, Timer1Interval);
    else
        StopTimer(C::Timer1);
    Check(C::chbStkRand, true);
    SetAddReadOnly(true);
    AddValue = NextRandom() % RandomValueLimit;
    WriteEdit(C::edStkAdd, std::to_string(AddValue));
}

// At most one change a tick, an addition tried first; the removal draw happens only when no
// addition was made.
void TFormCore::Timer1Timer()
{
    const TStep step(*this);
    tickOf_ = Timer1Interval;
    const TOperation operation(*this, TSource::Timer1);
    int r = NextRandom() % At(C::tbInOut).Maximum;
    if (r > At(C::tbInOut).Value && At(C::btnStkAdd).Enabled && CurrentCounter() < AutoMaxCount) {
        btnStkAddClick();
        return;
    }
    r = NextRandom() % At(C::tbTime).Maximum;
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
        ActiveStack = NextRandom() % 9;
    MoveTrackBar(C::tbActive, ActiveStack);
    if (NextRandom() % 100 > 30 && At(C::btnStkAdd).Enabled && CurSystem->GetFreeCount() > 0) {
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
    const TRect lower = At(StructKind == skNStacks ? C::GroupBox2 : C::GroupBox1).Rect;
    return lower.Top + lower.Height + HeightMargin;
}

void TFormCore::ApplyHeightRule()
{
    shown_.FixedHeight = RuledHeight();
    SetOuterSize(shown_.OuterWidth, shown_.FixedHeight);
}

void TFormCore::SetWidth(TControl Control, int Width) { At(Control).Rect.Width = Width; }

void TFormCore::SetLeft(TControl Control, int Left) { At(Control).Rect.Left = Left; }

void TFormCore::FormResize()
{
    const TStep step(*this);
    if (StructKind == skNStacks && shown_.OuterHeight < RuledHeight())
        SetOuterSize(shown_.OuterWidth, RuledHeight());
    const int W = shown_.OuterWidth;
    if (W < StartWidth) {
        SetOuterSize(StartWidth, shown_.OuterHeight);
        return;
    }

    const auto left = [this](C c) { return At(c).Rect.Left; };
    const auto width = [this](C c) { return At(c).Rect.Width; };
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
    if (At(Edit).Text == Text)
        return;
    SetText(Edit, Text);
    RaiseEvent(Edit, evText);
}

void TFormCore::WriteErrorText(TControl Edit, const std::string& Text)
{
    const bool changed = At(Edit).Text != Text;
    SetErrorText(Edit, Text);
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
    const std::string before = At(Spin).Text;
    SetValue(Spin, Value);
    if (At(Spin).Text != before)
        RaiseEvent(Spin, evText);
}

void TFormCore::RaiseEvent(TControl Control, int Event)
{
    if (const TRoute* route = RouteOf(Control, Event))
        (this->*route->Handler)();
}

void TFormCore::SetText(TControl Control, const std::string& Text)
{
    TControlShown& shown = At(Control);
    shown.Text = Text;
    shown.ErrorText = false;
    if (Control == C::edMaxCol)
        shown.Value = SpinTextValue(Text);
}

void TFormCore::SetErrorText(TControl Control, const std::string& Text)
{
    At(Control).Text = Text;
    At(Control).ErrorText = true;
}

// A bar keeps its position within its range; a spin edit writes its clamped value as its text.
void TFormCore::SetValue(TControl Control, int Value)
{
    TControlShown& shown = At(Control);
    shown.Value = std::clamp(Value, shown.Minimum, std::max(shown.Minimum, shown.Maximum));
    if (Control == C::edMaxCol) {
        shown.Text = std::to_string(shown.Value);
        shown.ErrorText = false;
    }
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
    for (std::span<const C> group : {std::span<const C>(StructureRadios), std::span<const C>(MethodRadios)})
        for (C radio : group)
            At(radio).TabStop = At(radio).Checked;
    DescribePicturesWhenDue();
    companions_.Sync(Repackings(), repackingsDropped_, repackingsChanged_);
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
    switch (StructKind) {
    case skStack: return Stack.get();
    case skQueue: return Queue.get();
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
    if (StructKind == skNStacks)
        return CurSystem->Check(ActiveStack);
    TStack* linear = LinearStructure();
    return linear != nullptr ? linear->Check() : 1;
}

int& TFormCore::CurrentCounter()
{
    switch (StructKind) {
    case skStack: return StkCount;
    case skQueue: return QueCount;
    default: return NStkCount[ActiveStack];
    }
}

void TFormCore::ShowCounter() { SetText(C::edStkLen, std::to_string(CurrentCounter())); }

void TFormCore::Redraw()
{
    if (StructKind == skNStacks) {
        RedrawSystem();
        return;
    }
    PaintChain(*this, StructKind, At(C::ScrollBox1).Rect.Width, view_.Image(C::imgStk));
    PicturesChanged();
}

void TFormCore::RedrawSystem()
{
    PaintChain(*this, skNStacks, At(C::ScrollBox1).Rect.Width, view_.Image(C::imgStk));
    PaintMemoryMap(*this, view_.Image(C::imgNStks));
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
    TPictureWords words = FORM::DescribePictures(*this, I18N::Language());
    At(C::imgStk).Description = std::move(words.Chain);
    At(C::imgNStks).Description = std::move(words.Map);
    wordsStale_ = false;
    wordsAge_ = 0;
}

// Each cell in use is two points of the bar; the text shows what the bar holds.
void TFormCore::ShowMemoryUse()
{
    const int free = CurSystem->GetFreeCount();
    SetValue(C::prbarMem, (MemLimit - free) * 100 / MemLimit);
    SetText(C::edMem, std::to_string(At(C::prbarMem).Value) + "%");
}

// Up to RelocScale repackings the bar shows their share; beyond it the scale follows the count.
void TFormCore::ShowRelocations()
{
    const int count = CurSystem->GetRelocCount();
    if (count > RelocScale)
        RelocScale = count;
    SetValue(C::prbarReloc, count * 100 / RelocScale);
    SetText(C::edReloc, std::to_string(count));
}

TSpan TFormCore::ChainBoxSpan(int Index)
{
    const int font = ChainFontSize;
    switch (StructKind) {
    case skStack: return Stack ? Stack->BoxSpan(Index, ChainLeft, font) : TSpan{};
    case skQueue: return Queue ? Queue->BoxSpan(Index, ChainLeft, font) : TSpan{};
    case skNStacks: return CurSystem->StackBoxSpan(ActiveStack, Index, ChainLeft, font);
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

// The error text is written under EditGuard, so that the edit's handler does not take it for a
// bad number and put AddValue back over it.
void TFormCore::LockAddSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_FULL) {
        EditGuard = true;
        WriteErrorText(C::edStkAdd, ErrorText(Code));
        EditGuard = false;
    }
    At(C::btnStkAdd).Enabled = false;
    At(C::edStkAdd).Enabled = false;
    At(C::chbStkRand).Enabled = false;
    AddLocked = true;
}

void TFormCore::LockTakeSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_EMPTY)
        WriteErrorText(C::edStkRead, ErrorText(Code));
    At(C::btnStkRead).Enabled = false;
    At(C::edStkRead).Enabled = false;
    TakeLocked = true;
}

void TFormCore::OpenAddSide()
{
    At(C::btnStkAdd).Enabled = true;
    At(C::edStkAdd).Enabled = true;
    At(C::chbStkRand).Enabled = true;
    if (At(C::chbStkRand).Checked) {
        SetAddReadOnly(true);
        AddValue = NextRandom() % RandomValueLimit;
    } else {
        SetAddReadOnly(false);
    }
    WriteEdit(C::edStkAdd, std::to_string(AddValue));
    AddLocked = false;
}

void TFormCore::OpenTakeSide()
{
    At(C::btnStkRead).Enabled = true;
    At(C::edStkRead).Enabled = true;
    SetText(C::edStkRead, "");
    TakeLocked = false;
}

// A side locked by a failed attempt on one structure must not stay locked when the structure
// now in use permits the operation: for the system, room means a free cell anywhere.
void TFormCore::ReopenSides()
{
    if (CheckCurrent() != 0)
        return;
    bool room = false;
    bool holds = false;
    if (StructKind == skNStacks) {
        room = CurSystem->GetFreeCount() > 0;
        holds = CurSystem->IsEmpty(ActiveStack) == 0;
    } else if (const TStack* linear = LinearStructure()) {
        room = linear->IsFull() == 0;
        holds = linear->IsEmpty() == 0;
    }
    if (AddLocked && room)
        OpenAddSide();
    if (TakeLocked && holds)
        OpenTakeSide();
}

void TFormCore::CommitOperation()
{
    const TSaid done = std::exchange(done_, TSaid{});
    if (pending_.Action.empty())
        return;
    DropHiddenRepackings();
    // What the student did is said at once: what it gave, or that it failed, repacked or switched;
    // a timer's operations are not, or a screen reader would speak nothing else while it runs.
    if (pending_.Source == TSource::User &&
        (pending_.Repacked || pending_.Failed || announceSwitch_ || done.Text != TSaid::NoText)) {
        announced_ = {pending_.ActionSaid, pending_.OutcomeSaid,
                      pending_.Repacked ? CurSystem->GetRelocCount() : 0, done};
        Announce(AnnouncementIn(I18N::Language()));
    }
    announceSwitch_ = false;
    if (pending_.Source != TSource::User)
        pending_.Action = I18N::Text(pending_.Source == TSource::Timer1 ? T::Timer1Prefix : T::Timer2Prefix,
                                     {pending_.Action});
    history_.Add(std::move(pending_), CaptureState());
    pending_ = THistoryEntry{};
    historyChanged_ = true;
}

// Texts holds the words for the stack, the queue and the system, in the order of StructKind; the
// system's name the active stack after Value, as the window numbers it.
TSaid TFormCore::SaidOfShown(const std::array<T, 3>& Texts, std::optional<int> Value) const
{
    const T text = Texts[static_cast<std::size_t>(StructKind)];
    if (StructKind == skNStacks)
        return Value ? Said(text, {*Value, ActiveStack + 1}) : Said(text, {ActiveStack + 1});
    return Value ? Said(text, {*Value}) : Said(text);
}

TSaid TFormCore::AddAction() const
{
    return SaidOfShown({T::AddToStack, T::AddToQueue, T::AddToSystem}, AddValue);
}

TSaid TFormCore::TakeAction() const
{
    return SaidOfShown({T::TakeFromStack, T::TakeFromQueue, T::TakeFromSystem});
}

TSaid TFormCore::AddedWords() const
{
    return SaidOfShown({T::AddedToStack, T::AddedToQueue, T::AddedToSystem}, AddValue);
}

TSaid TFormCore::TakenWords(int Value) const
{
    return SaidOfShown({T::TakenFromStack, T::TakenFromQueue, T::TakenFromSystem}, Value);
}

void TFormCore::SayAction(TSaid Words)
{
    pending_.ActionSaid = Words;
    pending_.Action = SaidIn(Words, I18N::Language(), {});
}

void TFormCore::SayOutcome(TSaid Words)
{
    pending_.OutcomeSaid = Words;
    pending_.Outcome = SaidIn(Words, I18N::Language(), {});
}

void TFormCore::Fail(int Code)
{
    pending_.Failed = true;
    const std::optional<T> text = ErrorTextOf(Code);
    SayOutcome(text ? Said(*text) : SaidNumber(Code));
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
    DropHiddenRepackings();
    if (repackings_.size() >= static_cast<std::size_t>(RepackingLimit)) {
        repackings_.erase(repackings_.begin());
        repackingEntries_.erase(repackingEntries_.begin());
        ++repackingsDropped_;
    }
    repackings_.push_back(repackScratch_);
    // The entry this operation is about to add.
    repackingEntries_.push_back(history_.Dropped() + history_.Position() + 1);
    visibleRepackings_ = static_cast<int>(repackings_.size());
    repackingsChanged_ = true;
}

// A new operation after steps back drops the steps ahead, and the repackings they made with them.
void TFormCore::DropHiddenRepackings()
{
    repackings_.resize(static_cast<std::size_t>(visibleRepackings_));
    repackingEntries_.resize(static_cast<std::size_t>(visibleRepackings_));
}

// The records of the entries applied are shown; those of the entries ahead wait for a step forward.
void TFormCore::ShowRepackingsUpToPosition()
{
    const int applied = history_.Dropped() + history_.Position();
    const auto end = std::upper_bound(repackingEntries_.begin(), repackingEntries_.end(), applied);
    const int visible = static_cast<int>(end - repackingEntries_.begin());
    if (visible != visibleRepackings_)
        repackingsChanged_ = true;
    visibleRepackings_ = visible;
}

int TFormCore::RepackingOfEntry(int Entry) const
{
    const int number = history_.Dropped() + Entry + 1;
    const auto at = std::lower_bound(repackingEntries_.begin(), repackingEntries_.end(), number);
    if (at == repackingEntries_.end() || *at != number)
        return -1;
    const int index = static_cast<int>(at - repackingEntries_.begin());
    return index < visibleRepackings_ ? index : -1;
}

void TFormCore::NewCurrentSystem(int Method)
{
    CurSystem.reset();
    CurSystem = NewSystem(Method);
    CurSystem->RecordRepackings(&repackScratch_);
}

void TFormCore::SetAddReadOnly(bool ReadOnly)
{
    AddReadOnly = ReadOnly;
    At(C::edStkAdd).ReadOnly = ReadOnly;
}

TFormState TFormCore::CaptureState() const
{
    TFormState state;
    state.StructKind = StructKind;
    state.AddValue = AddValue;
    state.StkCount = StkCount;
    state.QueCount = QueCount;
    state.AddLocked = AddLocked;
    state.TakeLocked = TakeLocked;
    state.AutoOn = AutoOn;
    state.AutoMaxCount = AutoMaxCount;
    state.ActiveStack = ActiveStack;
    state.RelocMethod = RelocMethod;
    state.RelocScale = RelocScale;
    std::copy(std::begin(NStkCount), std::end(NStkCount), state.NStkCount.begin());
    if (Stack) {
        auto saved = std::make_shared<TLinearState>();
        Stack->SaveState(*saved);
        state.Stack = std::move(saved);
    }
    if (Queue) {
        auto saved = std::make_shared<TLinearState>();
        Queue->SaveState(*saved);
        state.Queue = std::move(saved);
    }
    if (CurSystem) {
        auto saved = std::make_shared<TSystemState>();
        CurSystem->SaveState(*saved);
        state.System = std::move(saved);
    }

    TViewState& shown = state.View;
    for (std::size_t k = 0; k < HistoryTexts.size(); ++k)
        shown.Texts[k] = At(HistoryTexts[k]).Text;
    for (std::size_t k = 0; k < HistoryEnabled.size(); ++k)
        if (At(HistoryEnabled[k]).Enabled)
            shown.Enabled |= std::uint32_t{1} << k;
    for (std::size_t k = 0; k < HistoryChecked.size(); ++k)
        if (At(HistoryChecked[k]).Checked)
            shown.Checked |= std::uint32_t{1} << k;
    for (std::size_t k = 0; k < HistoryValues.size(); ++k)
        shown.Values[k] = At(HistoryValues[k]).Value;
    shown.AddReadOnly = AddReadOnly;
    return state;
}

// Values first: a spin edit's value rewrites its text, which the texts then put back as they were.
// An edit that showed an error shows it again as one.
void TFormCore::RestoreState(const TFormState& State)
{
    StopTimer(C::Timer1);
    StopTimer(C::Timer2);

    StructKind = State.StructKind;
    AddValue = State.AddValue;
    StkCount = State.StkCount;
    QueCount = State.QueCount;
    AddLocked = State.AddLocked;
    TakeLocked = State.TakeLocked;
    AutoOn = State.AutoOn;
    AutoMaxCount = State.AutoMaxCount;
    ActiveStack = State.ActiveStack;
    RelocMethod = State.RelocMethod;
    RelocScale = State.RelocScale;
    std::copy(State.NStkCount.begin(), State.NStkCount.end(), std::begin(NStkCount));
    if (Stack && State.Stack)
        Stack->RestoreState(*State.Stack);
    if (Queue && State.Queue)
        Queue->RestoreState(*State.Queue);
    if (State.System && !CurSystem->RestoreState(*State.System)) {
        NewCurrentSystem(State.System->Method);
        CurSystem->RestoreState(*State.System);
    }

    const TViewState& shown = State.View;
    for (std::size_t k = 0; k < HistoryValues.size(); ++k)
        SetValue(HistoryValues[k], shown.Values[k]);
    for (std::size_t k = 0; k < HistoryTexts.size(); ++k) {
        const std::string text = InLanguage(HistoryTexts[k], shown.Texts[k]);
        const bool error = text == ErrorText(DS_ERR_EMPTY) || text == ErrorText(DS_ERR_FULL) ||
                           text == ErrorText(DS_ERR_NOMEM);
        if (error && (HistoryTexts[k] == C::edStkAdd || HistoryTexts[k] == C::edStkRead))
            SetErrorText(HistoryTexts[k], text);
        else if (At(HistoryTexts[k]).Text != text)
            SetText(HistoryTexts[k], text);
    }
    for (std::size_t k = 0; k < HistoryEnabled.size(); ++k)
        At(HistoryEnabled[k]).Enabled = (shown.Enabled >> k & 1) != 0;
    for (std::size_t k = 0; k < HistoryChecked.size(); ++k)
        At(HistoryChecked[k]).Checked = (shown.Checked >> k & 1) != 0;
    SetAddReadOnly(shown.AddReadOnly);

    At(C::GroupBox2).Visible = StructKind == skNStacks;
    ApplyHeightRule();
    Redraw();
    ScrollChainTo({});
}

// Unlike a step of the history, a state started from keeps its timers running.
void TFormCore::StartFrom(const TFormState& State, TLanguage Language)
{
    const TStep step(*this);
    ChangeLanguage(Language);
    RestoreState(State);
    if (At(C::chbAuto).Checked)
        StartTimer(C::Timer1, Timer1Interval);
    if (At(C::chbAuto2).Checked)
        StartTimer(C::Timer2, Timer2Interval);

    StartRecordsAfresh();
    repackingsChanged_ = true;
}

// The state restored is the core's before its texts: the group box's caption follows the
// structure and the active stack already put back.
std::string TFormCore::InLanguage(TControl Control, const std::string& Text) const
{
    const TLanguage now = I18N::Language();
    for (TLanguage language : Languages) {
        if (Control == C::edStkAdd || Control == C::edStkRead) {
            for (int code : ErrorCodes)
                if (Text == ErrorText(code, language))
                    return ErrorText(code, now);
        } else if (Control == C::GroupBox1) {
            if (Text == CaptionOf(StructKind, ActiveStack, language))
                return CaptionOf(StructKind, ActiveStack, now);
        } else if (const char* caption = I18N::FormTextIn(Text, language, now)) {
            return caption;
        }
    }
    return Text;
}

void TFormCore::ChangeLanguage(TLanguage Language)
{
    const TStep step(*this);
    if (Language == I18N::Language())
        return;
    I18N::SetLanguage(Language);
    for (int c = 0; c < ControlCount; ++c) {
        const auto control = static_cast<C>(c);
        TControlShown& shown = At(control);
        if (!shown.Text.empty())
            shown.Text = InLanguage(control, shown.Text);
    }
    PicturesChanged();
    // The last announcement is shown (the page's live region): said again in the language.
    if (!shown_.Announcement.Text.empty())
        shown_.Announcement.Text = AnnouncementIn(Language);
    history_.Retranslate(Language);
    historyChanged_ = true;
    repackingsChanged_ = true;
}

bool TFormCore::StepHistory(int Position)
{
    const TStep step(*this);
    if (Position < 0 || Position > history_.Count())
        return false;
    history_.MoveTo(Position);
    RestoreState(WithTimersStopped(history_.State(Position)));
    ShowRepackingsUpToPosition();
    historyChanged_ = true;
    return true;
}

bool TFormCore::Undo() { return history_.CanUndo() && StepHistory(history_.Position() - 1); }

bool TFormCore::Redo() { return history_.CanRedo() && StepHistory(history_.Position() + 1); }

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
    case TActKind::StepHistory: StepHistory(history_.Position() + act.Step); break;
    case TActKind::Open:
    case TActKind::Save:
    case TActKind::Language: break;
    }
    return true;
}

} // namespace FORM
