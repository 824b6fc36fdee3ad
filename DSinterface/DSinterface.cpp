#include "DSinterface/DSinterface.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>

#include "DSinterface/FormIcon.h"
#include "DSinterface/HistoryWindow.h"
#include "DSinterface/LogoClip.h"
#include "DSinterface/RepackingWindow.h"
#include "DSinterface/SaveFile.h"
#include "DSinterface/Trace.h"
#include "form/CommandState.h"
#include "form/Pictures.h"
#include "ui_DSinterface.h"
#include "vcl/qt/Fonts.h"

using namespace VCL;
using FORM::TCommand;
using FORM::TControl;

namespace {

constexpr int ClipStopFrame = 51;
constexpr int FormMinWidth = 386;
constexpr int NarrowEditGain = 4; // columns given to the text of a 33-pixel edit
const char* const ClipFileName = DS_LOGO_CLIP_NAME;

// In a group of radio buttons only the checked one is a tab stop; the arrow keys move within
// the group, and a click still gives the focus.
void TabStopWhenChecked(QRadioButton* Button)
{
    Button->setFocusPolicy(Button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

QString FromUtf8(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

const char* const SaveChainTitle = "Сохранить цепочку";
const char* const SaveMapTitle = "Сохранить карту памяти";
QString KeysOf(TCommand Command) { return QString::fromLatin1(FORM::CommandKeys(Command)); }

// The keys of every row of the shortcut table, to take them from an edit that would keep them.
bool IsCommandKey(const QKeyEvent& Event)
{
    const QKeySequence pressed(
        QKeyCombination(Event.modifiers() & ~Qt::KeypadModifier, Qt::Key(Event.key())));
    for (const FORM::TShortcut& shortcut : FORM::Shortcuts())
        if (QKeySequence(QString::fromLatin1(shortcut.Keys)) == pressed)
            return true;
    return false;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), core_(*this)
{
    setFont(FormFont());
    ui->setupUi(this);
    setWindowIcon(FormIcon());
    frameExtents_ = new TFrameExtents(this);
    connect(frameExtents_, &TFrameExtents::Changed, this,
            [this] { FitToFrame(frameExtents_->Margins(), frameExtents_->SizedByManager()); });
    Timer1.setInterval(FORM::Timer1Interval);
    Timer2.setInterval(FORM::Timer2Interval);
    for (int c = 0; c < FORM::ControlCount; ++c)
        widgets_[c] = findChild<QWidget*>(QString::fromLatin1(FORM::ControlName(static_cast<TControl>(c))));
    // "100%" is wider than what an edit of 33 pixels leaves its text inside the frame and the inner
    // margins: the narrow edits of the system's group give up the inner margins, and the glyphs'
    // own side bearings keep the text clear of the frame.
    for (QLineEdit* edit : {ui->edMem, ui->edActive, ui->edReloc})
        edit->setTextMargins(-NarrowEditGain / 2, 0, -NarrowEditGain / 2, 0);
    setMinimumWidth(FormMinWidth);
    ui->Animate1->SetStopFrame(ClipStopFrame);
    ui->Animate1->Open(QString::fromLatin1(ClipFileName));
    ui->Animate1->SetActive(true);
    ConnectHandlers();
    ConnectCommands();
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

    for (QRadioButton* button :
         {ui->rbStack, ui->rbQueue, ui->rbNStacks, ui->rbReloc0, ui->rbReloc1, ui->rbReloc2, ui->rbReloc3}) {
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

// The keys work wherever the focus is in the program's windows, except in a dialog that waits for
// an answer. Edits would keep some of them for themselves (Ctrl+Z undoes typing, Ctrl+E goes to
// the end of the line): the program's commands come first.
void TForm1::ConnectCommands()
{
    for (const FORM::TShortcut& row : FORM::Shortcuts()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(row.Keys)), this);
        shortcut->setContext(Qt::ApplicationShortcut);
        const TCommand command = row.Command;
        connect(shortcut, &QShortcut::activated, this, [this, command] {
            if (QApplication::activeModalWidget() == nullptr)
                RunCommand(command);
        });
        shortcuts_.push_back(shortcut);
    }
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    connect(ui->edStkAdd, &QLineEdit::returnPressed, this, [this] { core_.edStkAddEnter(); });

    for (QWidget* picture : {static_cast<QWidget*>(ui->ScrollBox1), static_cast<QWidget*>(ui->imgStk),
                             static_cast<QWidget*>(ui->imgNStks)}) {
        picture->setToolTip(QString::fromStdString(
            FORM::PictureHint(picture == ui->imgNStks ? FORM::TControl::imgNStks : FORM::TControl::imgStk)));
        picture->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(picture, &QWidget::customContextMenuRequested, this, &TForm1::ShowCommandMenu);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsCommandKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::RunCommand(TCommand Command)
{
    if (FORM::IsCoreCommand(Command)) {
        core_.Run(Command);
        return;
    }
    switch (Command) {
    case TCommand::ExplainRepacking: ShowRepackingWindow(); break;
    case TCommand::ShowHistory: ShowHistoryWindow(); break;
    // Ctrl+S saves what the active window shows.
    case TCommand::SaveChain:
        if (historyWindow_ != nullptr && QApplication::activeWindow() == historyWindow_)
            historyWindow_->SaveCsv();
        else if (repackingWindow_ != nullptr && QApplication::activeWindow() == repackingWindow_)
            repackingWindow_->SaveBeforeAfter();
        else
            SaveChain();
        break;
    case TCommand::SaveMemoryMap:
        if (core_.StructKind == skNStacks)
            SaveMemoryMap();
        break;
    default: break;
    }
}

QMenu* TForm1::CommandMenu(QWidget* Parent)
{
    auto* menu = new QMenu(Parent);
    for (TCommand command : FORM::MenuCommands()) {
        if (FORM::StartsMenuGroup(command))
            menu->addSeparator();
        QAction* action = menu->addAction(QString::fromUtf8(FORM::CommandCaption(command)) +
                                          QLatin1Char('\t') + KeysOf(command));
        action->setEnabled(FORM::CommandEnabled(core_, *this, command));
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    return menu;
}

void TForm1::ShowCommandMenu()
{
    QMenu* menu = CommandMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

// The windows are the form's children, so they close with it, and windows of their own.
TRepackingWindow* TForm1::ShowRepackingWindow()
{
    if (repackingWindow_ == nullptr)
        repackingWindow_ = new TRepackingWindow(core_, this);
    repackingWindow_->Refresh();
    repackingWindow_->show();
    repackingWindow_->raise();
    repackingWindow_->activateWindow();
    return repackingWindow_;
}

THistoryWindow* TForm1::ShowHistoryWindow()
{
    if (historyWindow_ == nullptr)
        historyWindow_ = new THistoryWindow(core_, this);
    historyWindow_->Refresh();
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
    return historyWindow_;
}

QString TForm1::SaveChain()
{
    TBitmapImage& shown = ui->imgStk->Image();
    const FORM::TPictureSize size{shown.Width(), shown.Height(), shown.Canvas().Font.Size};
    const int view = Geometry(TControl::ScrollBox1).Width;
    return SAVE::SavePicture(this, QString::fromUtf8(SaveChainTitle), [this, size, view](TImage& Image) {
        FORM::DrawChain(core_, view, size, Image);
        TraceLine(QStringLiteral("picture %1x%2").arg(Image.Width()).arg(Image.Height()));
    });
}

QString TForm1::SaveMemoryMap()
{
    TBitmapImage& shown = ui->imgNStks->Image();
    const FORM::TPictureSize size{shown.Width(), shown.Height(), shown.Canvas().Font.Size};
    return SAVE::SavePicture(this, QString::fromUtf8(SaveMapTitle), [this, size](TImage& Image) {
        FORM::DrawMemoryMap(core_, size, Image);
        TraceLine(QStringLiteral("picture %1x%2").arg(Image.Width()).arg(Image.Height()));
    });
}

void TForm1::HistoryChanged()
{
    const FORM::THistory& history = core_.History();
    TraceLine(QStringLiteral("history %1/%2 %3")
                  .arg(history.Position())
                  .arg(history.Count())
                  .arg(ui->edStkLen->text()));
    if (historyWindow_ != nullptr)
        historyWindow_->Refresh();
    if (repackingWindow_ != nullptr)
        repackingWindow_->Refresh();
}

void TForm1::RepackingRecorded()
{
    TraceLine(QStringLiteral("repackings %1").arg(core_.Repackings().size()));
    if (repackingWindow_ != nullptr)
        repackingWindow_->Refresh();
}

QWidget* TForm1::Widget(TControl Control) const
{
    const int index = static_cast<int>(Control);
    return index >= 0 && index < FORM::ControlCount ? widgets_[index] : nullptr;
}

QTimer& TForm1::Timer(TControl Control) { return Control == TControl::Timer2 ? Timer2 : Timer1; }

std::string TForm1::Text(TControl Control) const
{
    QWidget* w = Widget(Control);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text().toStdString();
    if (auto* spin = qobject_cast<TCSpinEdit*>(w))
        return spin->text().toStdString();
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title().toStdString();
    return {};
}

// A text other than the error text that the edit's tooltip holds takes the tooltip away.
void TForm1::SetText(TControl Control, const std::string& Text)
{
    QWidget* w = Widget(Control);
    const QString text = FromUtf8(Text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const QSignalBlocker quiet(edit);
        if (text != edit->toolTip())
            edit->setToolTip(QString());
        edit->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        box->setTitle(text);
    }
}

// An error text is longer than its edit is wide: show its beginning, as the platform's edit does,
// and the whole text as the edit's tooltip.
void TForm1::SetErrorText(TControl Control, const std::string& Text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Widget(Control))) {
        const QSignalBlocker quiet(edit);
        edit->setToolTip(FromUtf8(Text));
        edit->setText(FromUtf8(Text));
        edit->setCursorPosition(0);
    }
}

void TForm1::SetReadOnly(TControl Control, bool ReadOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Widget(Control)))
        edit->setReadOnly(ReadOnly);
}

bool TForm1::Enabled(TControl Control) const
{
    const QWidget* w = Widget(Control);
    return w != nullptr && w->isEnabled();
}

void TForm1::SetEnabled(TControl Control, bool Enabled)
{
    if (QWidget* w = Widget(Control))
        w->setEnabled(Enabled);
}

bool TForm1::Checked(TControl Control) const
{
    const auto* button = qobject_cast<QAbstractButton*>(Widget(Control));
    return button != nullptr && button->isChecked();
}

void TForm1::SetChecked(TControl Control, bool Checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(Widget(Control))) {
        const QSignalBlocker quiet(button);
        button->setChecked(Checked);
    }
}

void TForm1::SetVisible(TControl Control, bool Visible)
{
    if (QWidget* w = Widget(Control))
        w->setVisible(Visible);
}

int TForm1::Value(TControl Control) const
{
    QWidget* w = Widget(Control);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        return slider->value();
    if (auto* bar = qobject_cast<TProgressBar*>(w))
        return bar->value();
    if (auto* spin = qobject_cast<TCSpinEdit*>(w))
        return spin->Value();
    return 0;
}

void TForm1::SetValue(TControl Control, int Value)
{
    QWidget* w = Widget(Control);
    const QSignalBlocker quiet(w);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        slider->setValue(Value);
    else if (auto* bar = qobject_cast<TProgressBar*>(w))
        bar->setValue(Value);
    else if (auto* spin = qobject_cast<TCSpinEdit*>(w))
        spin->SetValue(Value);
}

int TForm1::Maximum(TControl Control) const
{
    QWidget* w = Widget(Control);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        return slider->maximum();
    if (auto* bar = qobject_cast<TProgressBar*>(w))
        return bar->maximum();
    if (auto* spin = qobject_cast<TCSpinEdit*>(w))
        return spin->MaxValue();
    return 0;
}

void TForm1::SetMaximum(TControl Control, int Maximum)
{
    QWidget* w = Widget(Control);
    const QSignalBlocker quiet(w);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        slider->setMaximum(Maximum);
    else if (auto* bar = qobject_cast<TProgressBar*>(w))
        bar->setMaximum(Maximum);
    else if (auto* spin = qobject_cast<TCSpinEdit*>(w))
        spin->SetMaxValue(Maximum);
}

FORM::TRect TForm1::Geometry(TControl Control) const
{
    const QWidget* w = Widget(Control);
    if (w == nullptr)
        return {};
    return {w->x(), w->y(), w->width(), w->height()};
}

void TForm1::SetGeometry(TControl Control, const FORM::TRect& Rect)
{
    if (QWidget* w = Widget(Control))
        w->setGeometry(Rect.Left, Rect.Top, Rect.Width, Rect.Height);
}

void TForm1::FixOuterHeight(int Height)
{
    const int client = Height - frame_.top() - frame_.bottom();
    setMinimumHeight(client);
    setMaximumHeight(client);
}

VCL::TImage& TForm1::Image(TControl Control)
{
    return (Control == TControl::imgNStks ? ui->imgNStks : ui->imgStk)->Image();
}

void TForm1::StartTimer(TControl Control, int Interval) { Timer(Control).start(Interval); }
void TForm1::StopTimer(TControl Control) { Timer(Control).stop(); }

void TForm1::ScrollIntoView(TControl, int Left, int Right)
{
    QScrollBar* bar = ui->ScrollBox1->horizontalScrollBar();
    const int view = ui->ScrollBox1->viewport()->width();
    int x = bar->value();
    if (Right > x + view)
        x = Right - view;
    if (Left < x)
        x = Left;
    bar->setValue(x);
}

int TForm1::OuterWidth() const { return width() + frame_.left() + frame_.right(); }
int TForm1::OuterHeight() const { return height() + frame_.top() + frame_.bottom(); }

void TForm1::SetOuterHeight(int Height) { resize(width(), Height - frame_.top() - frame_.bottom()); }
void TForm1::SetOuterWidth(int Width) { resize(Width - frame_.left() - frame_.right(), height()); }

// While the window manager sizes the window, its frame and the constraints stay those of the
// normal state: new constraints would make it give up the maximised state. When it gives that state
// up, by the user's restore or on its own when a switch of structure changes the height, the window
// goes back to its place and width from before; the height is the rule's.
void TForm1::FitToFrame(const QMargins& Frame, bool SizedByManager)
{
    const bool leftManagerSizing = sizedByManager_ && !SizedByManager;
    sizedByManager_ = SizedByManager;
    if (SizedByManager)
        return;
    if (Frame != frame_) {
        const int outerWidth = OuterWidth();
        frame_ = Frame;
        setMinimumWidth(FormMinWidth - frame_.left() - frame_.right());
        FixOuterHeight(core_.RuledHeight());
        SetOuterWidth(outerWidth);
    }
    // Kept as the outer frame, so that a frame reported in between does not shift the width.
    if (leftManagerSizing && normalOuter_.isValid())
        setGeometry(QRect(normalOuter_.topLeft() + QPoint(frame_.left(), frame_.top()),
                          QSize(normalOuter_.width() - frame_.left() - frame_.right(), minimumHeight())));
    if (centrePending_ && !frame_.isNull()) {
        centrePending_ = false;
        Centre();
    }
}

// The outer frame is centred. Qt places a frame by the margins it has seen itself, none before the
// window is mapped, so the client area is placed inside the frame this window knows.
void TForm1::Centre()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint frameCorner(area.x() + (area.width() - OuterWidth()) / 2,
                             area.y() + (area.height() - OuterHeight()) / 2);
    setGeometry(QRect(frameCorner + QPoint(frame_.left(), frame_.top()), size()));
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

// The frame is asked for before the window is mapped, so the window appears at its size and in
// the centre. A window manager that answers later, or starts after the window, reports the frame
// as a change; that first report centres the window once more.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    frameExtents_->Request();
    FitToFrame(frameExtents_->Margins(), frameExtents_->SizedByManager());
    Centre();
    centrePending_ = frame_.isNull();
}

// Qt reports the new state before the geometry that the window manager gives with it.
void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    constexpr Qt::WindowStates sizedByManager = Qt::WindowMaximized | Qt::WindowFullScreen;
    const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
    if ((windowState() & sizedByManager) != 0 && (change->oldState() & sizedByManager) == 0)
        normalOuter_ = QRect(geometry().topLeft() - QPoint(frame_.left(), frame_.top()),
                             QSize(OuterWidth(), OuterHeight()));
}
