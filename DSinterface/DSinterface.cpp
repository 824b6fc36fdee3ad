#include "DSinterface/DSinterface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollBar>
#include <ctime>

#include "DSinterface/FormIcon.h"
#include "dstruct/Strategies.h"
#include "ui_DSinterface.h"
#include "vcl/qt/Fonts.h"

using namespace DSTRUCT;
using namespace VCL;

namespace {

constexpr int ChainLeft = 20;
constexpr int ChainTop = 10;
constexpr int ClipStopFrame = 51;
constexpr int FormMinWidth = 386;
constexpr int NarrowEditGain = 4; // columns given to the text of a 33-pixel edit
const char* const ClipFileName = "##_Resource_Tarsellogo-vl.avi";

// An error text is longer than its edit is wide: show its beginning, as the platform's edit does,
// and the whole text as the edit's tooltip, which the next other text clears (see ConnectHandlers).
void ShowError(QLineEdit* Edit, int Code)
{
    const QString text = QString::fromLatin1(ErrorText(Code));
    Edit->setToolTip(text);
    Edit->setText(text);
    Edit->setCursorPosition(0);
}

// In a group of radio buttons only the checked one is a tab stop; the arrow keys move within
// the group, and a click still gives the focus.
void TabStopWhenChecked(QRadioButton* Button)
{
    Button->setFocusPolicy(Button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void SetWidth(QWidget* Control, int Width) { Control->resize(Width, Control->height()); }
void SetLeft(QWidget* Control, int Left) { Control->move(Left, Control->y()); }

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    setFont(FormFont());
    ui->setupUi(this);
    setWindowIcon(FormIcon());
    Timer1.setInterval(100);
    Timer2.setInterval(50);
    // "100%" is wider than what an edit of 33 pixels leaves its text inside the frame and the inner
    // margins: the narrow edits of the system's group give up the inner margins, and the glyphs'
    // own side bearings keep the text clear of the frame.
    for (QLineEdit* edit : {ui->edMem, ui->edActive, ui->edReloc})
        edit->setTextMargins(-NarrowEditGain / 2, 0, -NarrowEditGain / 2, 0);
    ui->Animate1->Open(QString::fromLatin1(ClipFileName));
    ui->Animate1->SetStopFrame(ClipStopFrame);
    ui->Animate1->SetActive(true);
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    connect(ui->btnStkAdd, &QPushButton::clicked, this, &TForm1::btnStkAddClick);
    connect(ui->btnStkRead, &QPushButton::clicked, this, &TForm1::btnStkReadClick);
    connect(ui->chbStkRand, &QCheckBox::toggled, this, &TForm1::chbStkRandClick);
    connect(ui->edStkAdd, &QLineEdit::textChanged, this, &TForm1::edStkAddChange);
    connect(ui->rbStack, &QRadioButton::toggled, this, &TForm1::rbStackClick);
    connect(ui->rbQueue, &QRadioButton::toggled, this, &TForm1::rbQueueClick);
    connect(ui->rbNStacks, &QRadioButton::toggled, this, &TForm1::rbNStacksClick);
    connect(ui->tbActive, &QSlider::valueChanged, this, &TForm1::tbActiveChange);
    connect(ui->rbReloc0, &QRadioButton::toggled, this, &TForm1::rbReloc0Click);
    connect(ui->rbReloc1, &QRadioButton::toggled, this, &TForm1::rbReloc1Click);
    connect(ui->rbReloc2, &QRadioButton::toggled, this, &TForm1::rbReloc2Click);
    connect(ui->rbReloc3, &QRadioButton::toggled, this, &TForm1::rbReloc3Click);
    connect(ui->edMaxCol, &TCSpinEdit::Change, this, &TForm1::edMaxColChange);
    connect(ui->chbAuto, &QCheckBox::toggled, this, &TForm1::chbAutoClick);
    connect(ui->chbAuto2, &QCheckBox::toggled, this, &TForm1::chbAuto2Click);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);

    for (QLineEdit* edit : {ui->edStkAdd, ui->edStkRead})
        connect(edit, &QLineEdit::textChanged, this, [edit](const QString& text) {
            if (text != edit->toolTip())
                edit->setToolTip(QString());
        });
    for (QRadioButton* button : {ui->rbStack, ui->rbQueue, ui->rbNStacks, ui->rbReloc0, ui->rbReloc1,
                                 ui->rbReloc2, ui->rbReloc3}) {
        TabStopWhenChecked(button);
        connect(button, &QRadioButton::toggled, this, [button] { TabStopWhenChecked(button); });
    }
    // Disabling the focused button passes the focus on along the tab order. A read-only edit that
    // the focus comes to keeps its text unselected and shows its beginning; the edit selects all of
    // it first, which would scroll a long text to its end.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        auto* edit = qobject_cast<QLineEdit*>(now);
        if (edit != nullptr && edit->isReadOnly() && isAncestorOf(edit)) {
            edit->deselect();
            edit->setCursorPosition(0);
        }
    });
}

void TForm1::FormCreate()
{
    random_.seed(static_cast<unsigned>(std::time(nullptr)));
    AddValue = 5;
    StructKind = skStack;
    StartWidth = OuterWidth();
    AutoOn = false;
    AutoMaxCount = ui->edMaxCol->Value();
    AddLocked = false;
    TakeLocked = true;
    EditGuard = false;
    ui->btnStkRead->setEnabled(false);
    ui->edStkRead->setEnabled(false);
    ShowError(ui->edStkRead, DS_ERR_EMPTY);
    ui->edMaxCol->SetMaxValue(25);
    ui->edMaxCol->SetValue(12);
    Stack = std::make_unique<TStack>(25);
    Queue = std::make_unique<TQueue>(25);

    CurSystem = NewSystem(0);
    RelocMethod = 0;
    RelocScale = 500;
    ActiveStack = 0;
    std::fill(std::begin(NStkCount), std::end(NStkCount), 0);

    ui->imgStk->NewBitmap(ui->ScrollBox1->width(), ui->ScrollBox1->height());
    TCanvas& chain = ui->imgStk->Image().Canvas();
    chain.Font.Size = 16;
    chain.Brush.SetColor(clPaleMint);
    chain.Pen.Color = clPaleMint;
    chain.Rectangle(0, 0, ui->imgStk->width(), ui->imgStk->height());

    ui->imgNStks->NewBitmap(ui->imgNStks->width(), ui->imgNStks->height());
    TCanvas& map = ui->imgNStks->Image().Canvas();
    map.Font.Size = 8;
    map.Brush.SetColor(clPaleMint);
    map.Pen.Color = clPaleMint;
    map.Rectangle(0, 0, ui->imgNStks->width(), ui->imgNStks->height());

    setMinimumWidth(FormMinWidth);
    SetOuterHeight(ui->GroupBox1->y() + ui->GroupBox1->height() + 30);
    ApplyHeightRule(ui->GroupBox1);
}

// Closing releases what the window owns; the timers stop so that no tick finds them gone.
void TForm1::FormClose()
{
    Timer1.stop();
    Timer2.stop();
    Stack.reset();
    Queue.reset();
}

void TForm1::btnStkAddClick()
{
    if (ui->chbStkRand->isChecked()) {
        AddValue = NextRandom() % 100;
        ui->edStkAdd->setText(QString::number(AddValue));
    }

    int code = 0;
    if (StructKind == skNStacks) {
        CurSystem->Put(ActiveStack, AddValue);
        code = TakeCode(*CurSystem);
    } else if (TStack* linear = LinearStructure()) {
        linear->Put(AddValue);
        code = TakeCode(*linear);
    } else {
        return;
    }
    if (code < 0) {
        LockAddSide(code);
        return;
    }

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

void TForm1::btnStkReadClick()
{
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
    if (code < 0) {
        LockTakeSide(code);
        return;
    }

    Redraw();
    ui->edStkRead->setText(QString::number(value));
    if (CheckCurrent() == 0 && AddLocked)
        OpenAddSide();
    --CurrentCounter();
    ShowCounter();
    ScrollChainTo(ChainBoxSpan(StructKind == skQueue ? 0 : CurrentCounter() - 1));
    if (StructKind == skNStacks)
        ShowMemoryUse();
}

void TForm1::chbStkRandClick()
{
    if (ui->chbStkRand->isChecked()) {
        ui->edStkAdd->setReadOnly(true);
        AddValue = NextRandom() % 100;
        ui->edStkAdd->setText(QString::number(AddValue));
    } else {
        ui->edStkAdd->setReadOnly(false);
    }
}

// A bad number is put back at once; that write raises this handler again, which then succeeds.
void TForm1::edStkAddChange()
{
    if (EditGuard)
        return;
    bool ok = false;
    const int value = ui->edStkAdd->text().toInt(&ok);
    if (ok)
        AddValue = value;
    else
        ui->edStkAdd->setText(QString::number(AddValue));
}

void TForm1::rbStackClick()
{
    if (ui->rbStack->isChecked())
        ShowLinearStructure(skStack, QStringLiteral("Стек"));
}

void TForm1::rbQueueClick()
{
    if (ui->rbQueue->isChecked())
        ShowLinearStructure(skQueue, QStringLiteral("Очередь"));
}

void TForm1::ShowLinearStructure(int Kind, const QString& Caption)
{
    StructKind = Kind;
    ui->GroupBox2->hide();
    ApplyHeightRule(ui->GroupBox1);
    ui->GroupBox1->setTitle(Caption);
    Redraw();
    ScrollChainTo({});
    ShowCounter();
    ui->chbAuto->setEnabled(true);
    ui->chbAuto2->setChecked(false);
    ReopenSides();
}

void TForm1::rbNStacksClick()
{
    if (!ui->rbNStacks->isChecked())
        return;
    StructKind = skNStacks;
    ui->GroupBox2->show();
    ApplyHeightRule(ui->GroupBox2);
    ui->GroupBox1->setTitle(QStringLiteral("Стек № %1").arg(ActiveStack + 1));
    RedrawSystem();
    ScrollChainTo({});
    ShowCounter();
    AutoOn = false;
    ui->chbAuto->setChecked(false);
    ui->chbAuto->setEnabled(false);
    EnableAutoControls(false);
    ReopenSides();
}

void TForm1::tbActiveChange()
{
    ui->edActive->setText(QString::number(ui->tbActive->value() + 1));
    ActiveStack = ui->tbActive->value();
    ui->GroupBox1->setTitle(QStringLiteral("Стек № ") + ui->edActive->text());
    ShowCounter();
    RedrawSystem();
    ScrollChainTo({});
    ReopenSides();
}

// Only one system exists at a time: the old one goes before its successor is made.
void TForm1::RelocMethodClick(int Method)
{
    const QRadioButton* buttons[] = {ui->rbReloc0, ui->rbReloc1, ui->rbReloc2, ui->rbReloc3};
    if (!buttons[Method]->isChecked() || RelocMethod == Method)
        return;
    RelocMethod = Method;
    CurSystem.reset();
    CurSystem = NewSystem(Method);
    RedrawSystem();
    ScrollChainTo({});
    std::fill(std::begin(NStkCount), std::end(NStkCount), 0);
    ShowCounter();
    ReopenSides();
}

void TForm1::edMaxColChange() { AutoMaxCount = ui->edMaxCol->Value(); }

void TForm1::chbAutoClick()
{
    AutoOn = ui->chbAuto->isChecked();
    EnableAutoControls(AutoOn);
    if (AutoOn)
        Timer1.start();
    else
        Timer1.stop();
    ui->chbStkRand->setChecked(true);
    ui->edStkAdd->setReadOnly(true);
    AddValue = NextRandom() % 100;
    ui->edStkAdd->setText(QString::number(AddValue));
}

// At most one change a tick, an addition tried first; the removal draw happens only when no
// addition was made.
void TForm1::Timer1Timer()
{
    int r = NextRandom() % ui->tbInOut->maximum();
    if (r > ui->tbInOut->value() && ui->btnStkAdd->isEnabled() && CurrentCounter() < AutoMaxCount) {
        btnStkAddClick();
        return;
    }
    r = NextRandom() % ui->tbTime->maximum();
    if (r > ui->tbTime->value() && ui->btnStkRead->isEnabled())
        btnStkReadClick();
}

// The tenth stack is never picked here. A full memory stops the additions: the memory itself, not
// the bar, which a method change leaves at 100 over an empty system.
void TForm1::Timer2Timer()
{
    if (NextRandom() % 100 > 50)
        ActiveStack = NextRandom() % 9;
    ui->tbActive->setValue(ActiveStack);
    if (NextRandom() % 100 > 30 && ui->btnStkAdd->isEnabled() && CurSystem->GetFreeCount() > 0) {
        btnStkAddClick();
        return;
    }
    if (ui->btnStkRead->isEnabled())
        btnStkReadClick();
}

void TForm1::EnableAutoControls(bool Enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ui->Label5, ui->Label6, ui->Label7, ui->edMaxCol,
                                                            ui->tbInOut, ui->tbTime})
        control->setEnabled(Enabled);
}

void TForm1::chbAuto2Click()
{
    if (ui->chbAuto2->isChecked())
        Timer2.start();
    else
        Timer2.stop();
}

void TForm1::FormResize()
{
    const QGroupBox* lower = ui->GroupBox2;
    if (StructKind == skNStacks && OuterHeight() < lower->y() + lower->height() + 30)
        SetOuterHeight(lower->y() + lower->height() + 30);
    const int W = OuterWidth();
    if (W < StartWidth) {
        SetOuterWidth(StartWidth);
        return;
    }

    Ui::TForm1& f = *ui;
    SetWidth(f.GroupBox1, W - 2 * f.GroupBox1->x() - 7);
    SetLeft(f.Panel1, f.GroupBox1->width() - f.Panel1->width());
    SetWidth(f.ScrollBox1, f.GroupBox1->width() - 2 * f.ScrollBox1->x());
    SetWidth(f.GroupBox2, W - 2 * f.GroupBox2->x() - 7);
    SetLeft(f.edMem, f.GroupBox2->width() - f.edMem->width() - 5);
    SetWidth(f.prbarMem, f.GroupBox2->width() - f.prbarMem->x() - f.edMem->width() - 13);
    SetLeft(f.edActive, f.GroupBox2->width() - f.edActive->width() - 5);
    SetWidth(f.tbActive, f.GroupBox2->width() - f.tbActive->x() - f.edActive->width() - 7);
    SetWidth(f.Bevel3, f.GroupBox2->width() - 2 * f.Bevel3->x());
    f.imgNStks->Image().SetBitmapWidth(f.GroupBox2->width() - 2 * f.imgNStks->x());
    SetLeft(f.edReloc, f.GroupBox2->width() - f.edReloc->width() - 5);
    SetWidth(f.prbarReloc, f.GroupBox2->width() - f.prbarReloc->x() - f.edReloc->width() - 13);
    SetWidth(f.GroupBox4, f.GroupBox2->width() - 2 * f.GroupBox4->x());
    SetWidth(f.GroupBox3, W - 2 * f.GroupBox3->x() - 7);
    SetWidth(f.GroupBox5, f.GroupBox2->width() - 2 * f.GroupBox5->x());
    SetLeft(f.edMaxCol, f.GroupBox5->width() - f.edMaxCol->width() - 5);
    SetLeft(f.Label5, f.GroupBox5->width() - f.edMaxCol->width() - f.Label5->width() - 7);
    SetLeft(f.Label7, (f.GroupBox5->width() - 2 * f.GroupBox5->x()) / 2 + 5);
    SetLeft(f.tbTime, f.Label7->x());
    SetWidth(f.tbTime, (f.GroupBox5->width() - 2 * f.GroupBox5->x() - 10) / 2);
    SetWidth(f.tbInOut, f.tbTime->width());

    Redraw();
}

int TForm1::NextRandom() { return static_cast<int>(random_() >> 1); }

DSTRUCT::TStack* TForm1::LinearStructure() const
{
    switch (StructKind) {
    case skStack: return Stack.get();
    case skQueue: return Queue.get();
    default: return nullptr;
    }
}

// Every code belongs to the operation just made, so it is cleared as soon as it is read.
int TForm1::TakeCode(TDataCom& Structure)
{
    const int code = Structure.RetCode;
    Structure.RetCode = 0;
    return code;
}

int TForm1::CheckCurrent() const
{
    if (StructKind == skNStacks)
        return CurSystem->Check(ActiveStack);
    TStack* linear = LinearStructure();
    return linear != nullptr ? linear->Check() : 1;
}

int& TForm1::CurrentCounter()
{
    switch (StructKind) {
    case skStack: return StkCount;
    case skQueue: return QueCount;
    default: return NStkCount[ActiveStack];
    }
}

void TForm1::ShowCounter() { ui->edStkLen->setText(QString::number(CurrentCounter())); }

void TForm1::Redraw()
{
    TImage& image = ui->imgStk->Image();
    const int view = ui->ScrollBox1->width();
    switch (StructKind) {
    case skStack:
        if (Stack)
            Stack->Print(ChainLeft, ChainTop, view, image, clCellGreen, clTopCoral, clFrameBlue, clPaleMint);
        break;
    case skQueue:
        if (Queue)
            Queue->Print(ChainLeft, ChainTop, view, image, clCellGreen, clTopCoral, clFrameBlue, clPaleMint);
        break;
    case skNStacks: RedrawSystem(); break;
    default: break;
    }
}

void TForm1::RedrawSystem()
{
    CurSystem->PrintStack(ActiveStack, ChainLeft, ChainTop, ui->ScrollBox1->width(), ui->imgStk->Image(),
                          clCellGreen, clTopCoral, clFrameBlue, clPaleMint);
    CurSystem->PrintMemMap(ActiveStack, ui->imgNStks->Image(), clFrameBlue, clActiveLime, clCellGreen,
                           clPaleMint);
}

VCL::TSpan TForm1::ChainBoxSpan(int Index)
{
    const int font = ui->imgStk->Image().Canvas().Font.Size;
    switch (StructKind) {
    case skStack: return Stack ? Stack->BoxSpan(Index, ChainLeft, font) : VCL::TSpan{};
    case skQueue: return Queue ? Queue->BoxSpan(Index, ChainLeft, font) : VCL::TSpan{};
    case skNStacks: return CurSystem->StackBoxSpan(ActiveStack, Index, ChainLeft, font);
    default: return {};
    }
}

// Scrolls as little as brings the span into view, with the chain's own margin on either side;
// an empty span scrolls to the start.
void TForm1::ScrollChainTo(VCL::TSpan Span)
{
    QScrollBar* bar = ui->ScrollBox1->horizontalScrollBar();
    const int view = ui->ScrollBox1->viewport()->width();
    int x = bar->value();
    if (Span.Right + ChainLeft > x + view)
        x = Span.Right + ChainLeft - view;
    if (Span.Left - ChainLeft < x)
        x = Span.Left - ChainLeft;
    bar->setValue(x);
}

// Each cell in use is two points of the bar; the text shows what the bar holds.
void TForm1::ShowMemoryUse()
{
    const int free = CurSystem->GetFreeCount();
    ui->prbarMem->setValue((MemLimit - free) * 100 / MemLimit);
    ui->edMem->setText(QString::number(ui->prbarMem->value()) + "%");
}

// Up to RelocScale repackings the bar shows their share; beyond it the scale follows the count.
void TForm1::ShowRelocations()
{
    const int count = CurSystem->GetRelocCount();
    if (count > RelocScale)
        RelocScale = count;
    ui->prbarReloc->setValue(count * 100 / RelocScale);
    ui->edReloc->setText(QString::number(count));
}

// The error text is written under EditGuard, so that the edit's handler does not take it for a
// bad number and put AddValue back over it.
void TForm1::LockAddSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_FULL) {
        EditGuard = true;
        ShowError(ui->edStkAdd, Code);
        EditGuard = false;
    }
    ui->btnStkAdd->setEnabled(false);
    ui->edStkAdd->setEnabled(false);
    ui->chbStkRand->setEnabled(false);
    AddLocked = true;
}

void TForm1::LockTakeSide(int Code)
{
    if (Code == DS_ERR_NOMEM || Code == DS_ERR_EMPTY)
        ShowError(ui->edStkRead, Code);
    ui->btnStkRead->setEnabled(false);
    ui->edStkRead->setEnabled(false);
    TakeLocked = true;
}

void TForm1::OpenAddSide()
{
    ui->btnStkAdd->setEnabled(true);
    ui->edStkAdd->setEnabled(true);
    ui->chbStkRand->setEnabled(true);
    if (ui->chbStkRand->isChecked()) {
        ui->edStkAdd->setReadOnly(true);
        AddValue = NextRandom() % 100;
    } else {
        ui->edStkAdd->setReadOnly(false);
    }
    ui->edStkAdd->setText(QString::number(AddValue));
    AddLocked = false;
}

void TForm1::OpenTakeSide()
{
    ui->btnStkRead->setEnabled(true);
    ui->edStkRead->setEnabled(true);
    ui->edStkRead->setText(QString());
    TakeLocked = false;
}

// A side locked by a failed attempt on one structure must not stay locked when the structure
// now in use permits the operation: for the system, room means a free cell anywhere.
void TForm1::ReopenSides()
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

void TForm1::ApplyHeightRule(const QGroupBox* Lower)
{
    const int height = Lower->y() + Lower->height() + 30 - (frameGeometry().height() - this->height());
    setMinimumHeight(height);
    setMaximumHeight(height);
}

int TForm1::OuterWidth() const { return frameGeometry().width(); }
int TForm1::OuterHeight() const { return frameGeometry().height(); }

void TForm1::SetOuterHeight(int Height) { resize(width(), Height - (OuterHeight() - height())); }
void TForm1::SetOuterWidth(int Width) { resize(Width - (OuterWidth() - width()), height()); }

// The frame is known only once a window manager has framed the window; the client area then
// gets what remains of the outer sizes.
void TForm1::FitToFrame()
{
    const QSize frame = frameGeometry().size() - size();
    if (frame == frame_)
        return;
    const QSize outer = size() + frame_;
    frame_ = frame;
    setMinimumWidth(FormMinWidth - frame.width());
    ApplyHeightRule(StructKind == skNStacks ? ui->GroupBox2 : ui->GroupBox1);
    SetOuterWidth(outer.width());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// A window manager reports the frame some time after the window is mapped, and no event says
// when: the window looks on the events that follow framing and, for its first seconds, on a timer.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - QPoint(OuterWidth() / 2, OuterHeight() / 2));
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, [this, watch, looks = 0]() mutable {
            FitToFrame();
            if (++looks == 20)
                watch->deleteLater();
        });
        watch->start(250);
    }
    FitToFrame();
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        FitToFrame();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitToFrame();
}
