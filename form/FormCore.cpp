#include "form/FormCore.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iterator>

#include "dstruct/Strategies.h"
#include "form/Pictures.h"

using namespace DSTRUCT;
using namespace VCL;

namespace FORM {

namespace {

using C = TControl;

constexpr int HeightMargin = 30; // below the lower group box in view
constexpr int LinearCapacity = 25;
constexpr int MaxColLimit = 25;
constexpr int MaxColStart = 12;

const char* const StackCaption = "Стек";
const char* const QueueCaption = "Очередь";
const char* const SystemCaption = "Стек № ";

// The history's texts.
const char* const DoneText = "Готово";
const char* const RepackedText = "Перепаковка";
const char* const StructureAction = "Структура: ";
const char* const StackName = "стек";
const char* const QueueName = "очередь";
const char* const SystemName = "система стеков";
const char* const ActiveAction = "Активный стек № ";
const char* const MethodAction = "Метод ";
const char* const MethodNames[] = {"поровну", "тенденции роста", "комбинированный", "адаптивный"};
const char* const TimerPrefix[] = {"", "Таймер 1: ", "Таймер 2: "};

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

// A new picture is the size of the control that shows it, all background.
void TFormCore::ClearPicture(TControl Place, TControl Picture, int FontSize)
{
    const TRect place = view_.Geometry(Place);
    TImage& image = view_.Image(Picture);
    image.SetBitmapWidth(place.Width);
    image.SetBitmapHeight(place.Height);
    TCanvas& canvas = image.Canvas();
    canvas.Font.Size = FontSize;
    canvas.Brush.SetColor(clPaleMint);
    canvas.Pen.Color = clPaleMint;
    canvas.Rectangle(0, 0, image.Width(), image.Height());
}

void TFormCore::FormCreate()
{
    random_.seed(static_cast<unsigned>(std::time(nullptr)));
    AddValue = 5;
    StructKind = skStack;
    StartWidth = view_.OuterWidth();
    AutoOn = false;
    AutoMaxCount = view_.Value(C::edMaxCol);
    AddLocked = false;
    TakeLocked = true;
    EditGuard = false;
    view_.SetEnabled(C::btnStkRead, false);
    view_.SetEnabled(C::edStkRead, false);
    view_.SetErrorText(C::edStkRead, ErrorText(DS_ERR_EMPTY));
    view_.SetMaximum(C::edMaxCol, MaxColLimit);
    SetSpinValue(C::edMaxCol, MaxColStart);
    Stack = std::make_unique<TStack>(LinearCapacity);
    Queue = std::make_unique<TQueue>(LinearCapacity);

    NewCurrentSystem(0);
    RelocMethod = 0;
    RelocScale = 500;
    ActiveStack = 0;
    std::fill(std::begin(NStkCount), std::end(NStkCount), 0);

    ClearPicture(C::ScrollBox1, C::imgStk, ChainFontSize);
    ClearPicture(C::imgNStks, C::imgNStks, MapFontSize);

    view_.SetOuterHeight(RuledHeight());
    view_.FixOuterHeight(view_.OuterHeight());

    repackings_.clear();
    repackingsDropped_ = 0;
    history_.Reset(CaptureState());
    view_.HistoryChanged();
}

// Closing releases what the window owns; the timers stop so that no tick finds them gone.
void TFormCore::FormClose()
{
    view_.StopTimer(C::Timer1);
    view_.StopTimer(C::Timer2);
    Stack.reset();
    Queue.reset();
}

void TFormCore::btnStkAddClick()
{
    const TOperation operation(*this);
    if (view_.Checked(C::chbStkRand)) {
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
    pending_.Action = "Добавить " + std::to_string(AddValue) + " " + Into();
    if (code < 0) {
        Fail(code);
        LockAddSide(code);
        return;
    }
    pending_.Outcome = DoneText;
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
    pending_.Action = "Достать " + From();
    if (code < 0) {
        Fail(code);
        LockTakeSide(code);
        return;
    }
    pending_.Outcome = std::to_string(value);

    Redraw();
    view_.SetText(C::edStkRead, std::to_string(value));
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
    if (view_.Checked(C::chbStkRand)) {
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
    if (EditGuard)
        return;
    int value = 0;
    if (ParseInt(view_.Text(C::edStkAdd), value))
        AddValue = value;
    else
        WriteEdit(C::edStkAdd, std::to_string(AddValue));
}

void TFormCore::rbStackClick()
{
    const TOperation operation(*this);
    if (view_.Checked(C::rbStack))
        ShowLinearStructure(skStack, StackCaption);
}

void TFormCore::rbQueueClick()
{
    const TOperation operation(*this);
    if (view_.Checked(C::rbQueue))
        ShowLinearStructure(skQueue, QueueCaption);
}

void TFormCore::ShowLinearStructure(int Kind, const char* Caption)
{
    pending_.Action = std::string(StructureAction) + (Kind == skStack ? StackName : QueueName);
    StructKind = Kind;
    view_.SetVisible(C::GroupBox2, false);
    ApplyHeightRule();
    view_.SetText(C::GroupBox1, Caption);
    Redraw();
    ScrollChainTo({});
    ShowCounter();
    view_.SetEnabled(C::chbAuto, true);
    Check(C::chbAuto2, false);
    ReopenSides();
}

void TFormCore::rbNStacksClick()
{
    const TOperation operation(*this);
    if (!view_.Checked(C::rbNStacks))
        return;
    pending_.Action = std::string(StructureAction) + SystemName;
    StructKind = skNStacks;
    view_.SetVisible(C::GroupBox2, true);
    ApplyHeightRule();
    view_.SetText(C::GroupBox1, SystemCaption + std::to_string(ActiveStack + 1));
    RedrawSystem();
    ScrollChainTo({});
    ShowCounter();
    AutoOn = false;
    Check(C::chbAuto, false);
    view_.SetEnabled(C::chbAuto, false);
    EnableAutoControls(false);
    ReopenSides();
}

void TFormCore::tbActiveChange()
{
    const TOperation operation(*this);
    view_.SetText(C::edActive, std::to_string(view_.Value(C::tbActive) + 1));
    ActiveStack = view_.Value(C::tbActive);
    pending_.Action = ActiveAction + std::to_string(ActiveStack + 1);
    view_.SetText(C::GroupBox1, SystemCaption + view_.Text(C::edActive));
    ShowCounter();
    RedrawSystem();
    ScrollChainTo({});
    ReopenSides();
}

// Only one system exists at a time: the old one goes before its successor is made.
void TFormCore::RelocMethodClick(int Method)
{
    const TOperation operation(*this);
    constexpr C buttons[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
    if (Method < 0 || Method >= RelocMethodCount || !view_.Checked(buttons[Method]) || RelocMethod == Method)
        return;
    pending_.Action = MethodAction + std::to_string(Method + 1);
    pending_.Outcome = MethodNames[Method];
    RelocMethod = Method;
    NewCurrentSystem(Method);
    RedrawSystem();
    ScrollChainTo({});
    std::fill(std::begin(NStkCount), std::end(NStkCount), 0);
    ShowCounter();
    ReopenSides();
}

void TFormCore::edMaxColChange() { AutoMaxCount = view_.Value(C::edMaxCol); }

void TFormCore::chbAutoClick()
{
    AutoOn = view_.Checked(C::chbAuto);
    EnableAutoControls(AutoOn);
    if (AutoOn)
        view_.StartTimer(C::Timer1, Timer1Interval);
    else
        view_.StopTimer(C::Timer1);
    Check(C::chbStkRand, true);
    SetAddReadOnly(true);
    AddValue = NextRandom() % RandomValueLimit;
    WriteEdit(C::edStkAdd, std::to_string(AddValue));
}

// At most one change a tick, an addition tried first; the removal draw happens only when no
// addition was made.
void TFormCore::Timer1Timer()
{
    const TOperation operation(*this, TSource::Timer1);
    int r = NextRandom() % view_.Maximum(C::tbInOut);
    if (r > view_.Value(C::tbInOut) && view_.Enabled(C::btnStkAdd) && CurrentCounter() < AutoMaxCount) {
        btnStkAddClick();
        return;
    }
    r = NextRandom() % view_.Maximum(C::tbTime);
    if (r > view_.Value(C::tbTime) && view_.Enabled(C::btnStkRead))
        btnStkReadClick();
}

// The tenth stack is never picked here. A full memory stops the additions: the memory itself, not
// the bar, which a method change leaves at 100 over an empty system.
void TFormCore::Timer2Timer()
{
    const TOperation operation(*this, TSource::Timer2);
    if (NextRandom() % 100 > 50)
        ActiveStack = NextRandom() % 9;
    MoveTrackBar(C::tbActive, ActiveStack);
    if (NextRandom() % 100 > 30 && view_.Enabled(C::btnStkAdd) && CurSystem->GetFreeCount() > 0) {
        btnStkAddClick();
        return;
    }
    if (view_.Enabled(C::btnStkRead))
        btnStkReadClick();
}

void TFormCore::chbAuto2Click()
{
    if (view_.Checked(C::chbAuto2))
        view_.StartTimer(C::Timer2, Timer2Interval);
    else
        view_.StopTimer(C::Timer2);
}

void TFormCore::EnableAutoControls(bool Enabled)
{
    for (C control : {C::Label5, C::Label6, C::Label7, C::edMaxCol, C::tbInOut, C::tbTime})
        view_.SetEnabled(control, Enabled);
}

int TFormCore::RuledHeight() const
{
    const TRect lower = view_.Geometry(StructKind == skNStacks ? C::GroupBox2 : C::GroupBox1);
    return lower.Top + lower.Height + HeightMargin;
}

void TFormCore::ApplyHeightRule() { view_.FixOuterHeight(RuledHeight()); }

void TFormCore::SetWidth(TControl Control, int Width)
{
    TRect rect = view_.Geometry(Control);
    rect.Width = Width;
    view_.SetGeometry(Control, rect);
}

void TFormCore::SetLeft(TControl Control, int Left)
{
    TRect rect = view_.Geometry(Control);
    rect.Left = Left;
    view_.SetGeometry(Control, rect);
}

void TFormCore::FormResize()
{
    if (StructKind == skNStacks && view_.OuterHeight() < RuledHeight())
        view_.SetOuterHeight(RuledHeight());
    const int W = view_.OuterWidth();
    if (W < StartWidth) {
        view_.SetOuterWidth(StartWidth);
        return;
    }

    const auto left = [this](C c) { return view_.Geometry(c).Left; };
    const auto width = [this](C c) { return view_.Geometry(c).Width; };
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

int TFormCore::NextRandom() { return static_cast<int>(random_() >> 1); }

void TFormCore::WriteEdit(TControl Edit, const std::string& Text)
{
    if (view_.Text(Edit) == Text)
        return;
    view_.SetText(Edit, Text);
    RaiseEvent(Edit);
}

void TFormCore::Check(TControl Box, bool Checked)
{
    if (view_.Checked(Box) == Checked)
        return;
    view_.SetChecked(Box, Checked);
    RaiseEvent(Box);
}

void TFormCore::MoveTrackBar(TControl Bar, int Position)
{
    if (view_.Value(Bar) == Position)
        return;
    view_.SetValue(Bar, Position);
    RaiseEvent(Bar);
}

// A spin edit raises its change event when its text changes.
void TFormCore::SetSpinValue(TControl Spin, int Value)
{
    const std::string before = view_.Text(Spin);
    view_.SetValue(Spin, Value);
    if (view_.Text(Spin) != before)
        RaiseEvent(Spin);
}

void TFormCore::RaiseEvent(TControl Control)
{
    switch (Control) {
    case C::edStkAdd: edStkAddChange(); break;
    case C::chbStkRand: chbStkRandClick(); break;
    case C::chbAuto: chbAutoClick(); break;
    case C::chbAuto2: chbAuto2Click(); break;
    case C::tbActive: tbActiveChange(); break;
    case C::edMaxCol: edMaxColChange(); break;
    default: break;
    }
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

void TFormCore::ShowCounter() { view_.SetText(C::edStkLen, std::to_string(CurrentCounter())); }

void TFormCore::Redraw()
{
    if (StructKind == skNStacks)
        RedrawSystem();
    else
        PaintChain(*this, StructKind, view_.Geometry(C::ScrollBox1).Width, view_.Image(C::imgStk));
}

void TFormCore::RedrawSystem()
{
    PaintChain(*this, skNStacks, view_.Geometry(C::ScrollBox1).Width, view_.Image(C::imgStk));
    PaintMemoryMap(*this, view_.Image(C::imgNStks));
}

// Each cell in use is two points of the bar; the text shows what the bar holds.
void TFormCore::ShowMemoryUse()
{
    const int free = CurSystem->GetFreeCount();
    view_.SetValue(C::prbarMem, (MemLimit - free) * 100 / MemLimit);
    view_.SetText(C::edMem, std::to_string(view_.Value(C::prbarMem)) + "%");
}

// Up to RelocScale repackings the bar shows their share; beyond it the scale follows the count.
void TFormCore::ShowRelocations()
{
    const int count = CurSystem->GetRelocCount();
    if (count > RelocScale)
        RelocScale = count;
    view_.SetValue(C::prbarReloc, count * 100 / RelocScale);
    view_.SetText(C::edReloc, std::to_string(count));
}

TSpan TFormCore::ChainBoxSpan(int Index)
{
    const int font = view_.Image(C::imgStk).Canvas().Font.Size;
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
    if (Span.Left == Span.Right)
        view_.ScrollIntoView(C::ScrollBox1, 0, 0);
    else
        view_.ScrollIntoView(C::ScrollBox1, std::max(0, Span.Left - ChainLeft), Span.Right + ChainLeft);
}

// The error text is written under EditGuard, so that the edit's handler does not take it for a
// bad number and put AddValue back over it.
void TFormCore::LockAddSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_FULL) {
        EditGuard = true;
        view_.SetErrorText(C::edStkAdd, ErrorText(Code));
        EditGuard = false;
    }
    view_.SetEnabled(C::btnStkAdd, false);
    view_.SetEnabled(C::edStkAdd, false);
    view_.SetEnabled(C::chbStkRand, false);
    AddLocked = true;
}

void TFormCore::LockTakeSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_EMPTY)
        view_.SetErrorText(C::edStkRead, ErrorText(Code));
    view_.SetEnabled(C::btnStkRead, false);
    view_.SetEnabled(C::edStkRead, false);
    TakeLocked = true;
}

void TFormCore::OpenAddSide()
{
    view_.SetEnabled(C::btnStkAdd, true);
    view_.SetEnabled(C::edStkAdd, true);
    view_.SetEnabled(C::chbStkRand, true);
    if (view_.Checked(C::chbStkRand)) {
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
    view_.SetEnabled(C::btnStkRead, true);
    view_.SetEnabled(C::edStkRead, true);
    view_.SetText(C::edStkRead, "");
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
    if (pending_.Action.empty())
        return;
    pending_.Action = TimerPrefix[static_cast<int>(pending_.Source)] + pending_.Action;
    history_.Add(std::move(pending_), CaptureState());
    pending_ = THistoryEntry{};
    view_.HistoryChanged();
}

std::string TFormCore::Into() const
{
    switch (StructKind) {
    case skStack: return "в стек";
    case skQueue: return "в очередь";
    default: return "в стек № " + std::to_string(ActiveStack + 1);
    }
}

std::string TFormCore::From() const
{
    switch (StructKind) {
    case skStack: return "из стека";
    case skQueue: return "из очереди";
    default: return "из стека № " + std::to_string(ActiveStack + 1);
    }
}

void TFormCore::Fail(int Code)
{
    pending_.Failed = true;
    const char* text = ErrorText(Code);
    pending_.Outcome = *text != '\0' ? text : std::to_string(Code);
}

void TFormCore::KeepRepacking()
{
    pending_.Outcome = RepackedText;
    pending_.Repacked = true;
    if (repackings_.size() >= static_cast<std::size_t>(RepackingLimit)) {
        repackings_.erase(repackings_.begin());
        ++repackingsDropped_;
    }
    repackings_.push_back(repackScratch_);
    view_.RepackingRecorded();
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
    view_.SetReadOnly(C::edStkAdd, ReadOnly);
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
        shown.Texts[k] = view_.Text(HistoryTexts[k]);
    for (std::size_t k = 0; k < HistoryEnabled.size(); ++k)
        if (view_.Enabled(HistoryEnabled[k]))
            shown.Enabled |= std::uint32_t{1} << k;
    for (std::size_t k = 0; k < HistoryChecked.size(); ++k)
        if (view_.Checked(HistoryChecked[k]))
            shown.Checked |= std::uint32_t{1} << k;
    for (std::size_t k = 0; k < HistoryValues.size(); ++k)
        shown.Values[k] = view_.Value(HistoryValues[k]);
    shown.AddReadOnly = AddReadOnly;
    return state;
}

// Values first: a spin edit's value rewrites its text, which the texts then put back as they were.
// An edit that showed an error shows it again as one.
void TFormCore::RestoreState(const TFormState& Saved)
{
    const TFormState state = WithTimersStopped(Saved);
    view_.StopTimer(C::Timer1);
    view_.StopTimer(C::Timer2);

    StructKind = state.StructKind;
    AddValue = state.AddValue;
    StkCount = state.StkCount;
    QueCount = state.QueCount;
    AddLocked = state.AddLocked;
    TakeLocked = state.TakeLocked;
    AutoOn = state.AutoOn;
    AutoMaxCount = state.AutoMaxCount;
    ActiveStack = state.ActiveStack;
    RelocMethod = state.RelocMethod;
    RelocScale = state.RelocScale;
    std::copy(state.NStkCount.begin(), state.NStkCount.end(), std::begin(NStkCount));
    if (Stack && state.Stack)
        Stack->RestoreState(*state.Stack);
    if (Queue && state.Queue)
        Queue->RestoreState(*state.Queue);
    if (state.System && !CurSystem->RestoreState(*state.System)) {
        NewCurrentSystem(state.System->Method);
        CurSystem->RestoreState(*state.System);
    }

    const TViewState& shown = state.View;
    for (std::size_t k = 0; k < HistoryValues.size(); ++k)
        view_.SetValue(HistoryValues[k], shown.Values[k]);
    for (std::size_t k = 0; k < HistoryTexts.size(); ++k) {
        const std::string& text = shown.Texts[k];
        const bool error = text == ErrorText(DS_ERR_EMPTY) || text == ErrorText(DS_ERR_FULL) ||
                           text == ErrorText(DS_ERR_NOMEM);
        if (error && (HistoryTexts[k] == C::edStkAdd || HistoryTexts[k] == C::edStkRead))
            view_.SetErrorText(HistoryTexts[k], text);
        else if (view_.Text(HistoryTexts[k]) != text)
            view_.SetText(HistoryTexts[k], text);
    }
    for (std::size_t k = 0; k < HistoryEnabled.size(); ++k)
        view_.SetEnabled(HistoryEnabled[k], (shown.Enabled >> k & 1) != 0);
    for (std::size_t k = 0; k < HistoryChecked.size(); ++k)
        view_.SetChecked(HistoryChecked[k], (shown.Checked >> k & 1) != 0);
    SetAddReadOnly(shown.AddReadOnly);

    view_.SetVisible(C::GroupBox2, StructKind == skNStacks);
    ApplyHeightRule();
    Redraw();
    ScrollChainTo({});
}

bool TFormCore::StepHistory(int Position)
{
    if (Position < 0 || Position > history_.Count())
        return false;
    history_.MoveTo(Position);
    RestoreState(history_.State(Position));
    view_.HistoryChanged();
    return true;
}

bool TFormCore::Undo() { return history_.CanUndo() && StepHistory(history_.Position() - 1); }

bool TFormCore::Redo() { return history_.CanRedo() && StepHistory(history_.Position() + 1); }

void TFormCore::StepTo(int Position) { StepHistory(Position); }

void TFormCore::edStkAddEnter()
{
    if (view_.Enabled(C::btnStkAdd) && view_.Enabled(C::edStkAdd))
        btnStkAddClick();
}

// A radio button the user clicks becomes the checked one of its group; the buttons' handlers
// run only for a change, as the platform's toggle events do.
void TFormCore::ChooseRadio(TControl Radio)
{
    static const std::vector<C> structures = {C::rbStack, C::rbQueue, C::rbNStacks};
    static const std::vector<C> methods = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
    if (!view_.Enabled(Radio) || view_.Checked(Radio))
        return;
    const bool isMethod = std::find(methods.begin(), methods.end(), Radio) != methods.end();
    for (C c : isMethod ? methods : structures)
        view_.SetChecked(c, c == Radio);
    switch (Radio) {
    case C::rbStack: rbStackClick(); break;
    case C::rbQueue: rbQueueClick(); break;
    case C::rbNStacks: rbNStacksClick(); break;
    case C::rbReloc0: rbReloc0Click(); break;
    case C::rbReloc1: rbReloc1Click(); break;
    case C::rbReloc2: rbReloc2Click(); break;
    case C::rbReloc3: rbReloc3Click(); break;
    default: break;
    }
}

bool TFormCore::Run(TCommand Command)
{
    using enum TCommand;
    constexpr C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
    switch (Command) {
    case Take:
        if (view_.Enabled(C::btnStkRead))
            btnStkReadClick();
        return true;
    case ShowStack: ChooseRadio(C::rbStack); return true;
    case ShowQueue: ChooseRadio(C::rbQueue); return true;
    case ShowSystem: ChooseRadio(C::rbNStacks); return true;
    case PreviousStack:
    case NextStack:
        // As the track bar's own arrow keys: one step, within its range.
        if (StructKind == skNStacks && view_.Enabled(C::tbActive)) {
            const int step = Command == NextStack ? 1 : -1;
            MoveTrackBar(C::tbActive,
                         std::clamp(view_.Value(C::tbActive) + step, 0, view_.Maximum(C::tbActive)));
        }
        return true;
    case Method0:
    case Method1:
    case Method2:
    case Method3:
        if (StructKind == skNStacks)
            ChooseRadio(methods[static_cast<int>(Command) - static_cast<int>(Method0)]);
        return true;
    case Undo: TFormCore::Undo(); return true;
    case Redo: TFormCore::Redo(); return true;
    default: return false;
    }
}

} // namespace FORM
