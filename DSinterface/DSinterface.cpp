#include "DSinterface/DSinterface.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUrl>
#include <iostream>

#include "DSinterface/ExercisesWindow.h"
#include "DSinterface/FormIcon.h"
#include "DSinterface/HistoryWindow.h"
#include "DSinterface/KeysWindow.h"
#include "DSinterface/LessonWindow.h"
#include "DSinterface/RepackingWindow.h"
#include "DSinterface/SaveFile.h"
#include "DSinterface/Settings.h"
#include "DSinterface/Texts.h"
#include "DSinterface/Trace.h"
#include "DSinterface/Translators.h"
#include "form/CommandState.h"
#include "form/ErrorTexts.h"
#include "form/Lesson.h"
#include "form/LogoClip.h"
#include "form/Pictures.h"
#include "ui_DSinterface.h"
#include "vcl/qt/Accessible.h"
#include "vcl/qt/Exception.h"
#include "vcl/qt/Fonts.h"

using namespace VCL;
using FORM::TCommand;
using FORM::TControl;

namespace {

constexpr int FormMinWidth = 386;
constexpr int NarrowEditGain = 4; // columns given to the text of a 33-pixel edit

QString FromUtf8(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString KeysOf(TCommand Command) { return QString::fromLatin1(FORM::CommandKeys(Command)); }

// The keys of every row of the shortcut table, to take them from an edit that would keep them.
bool IsCommandKey(const QKeyEvent& Event)
{
    const QKeySequence pressed(
        QKeyCombination(Event.modifiers() & ~Qt::KeypadModifier, Qt::Key(Event.key())));
    for (const FORM::TShortcut& shortcut : FORM::Shortcuts())
        if (FORM::IsWindowKey(shortcut.Command) &&
            QKeySequence(QString::fromLatin1(shortcut.Keys)) == pressed)
            return true;
    return false;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), core_(*this)
{
    setAcceptDrops(true);
    VCL::InstallAccessibility();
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
    ui->Animate1->SetStopFrame(FORM::LogoStopFrame);
    if (const AVI::TClipError error = ui->Animate1->Open(QString::fromLatin1(FORM::LogoClipName));
        error != AVI::TClipError::None)
        throw VCL::Exception(FORM::ClipOpenFailure(FORM::LogoClipName, error));
    ui->Animate1->SetActive(true);
    ConnectHandlers();
    ConnectCommands();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    core_.FormCreate(Form());
    created_ = true;
}

void TForm1::ConnectHandlers()
{
    using C = TControl;
    const auto clicked = [this](C control) { return [this, control] { core_.OnClicked(control); }; };
    const auto checked = [this](C control) {
        return [this, control](bool on) { core_.OnChecked(control, on); };
    };
    const auto moved = [this](C control) {
        return [this, control](int at) { core_.OnSliderMoved(control, at); };
    };
    connect(ui->btnStkAdd, &QPushButton::clicked, this, clicked(C::btnStkAdd));
    connect(ui->btnStkRead, &QPushButton::clicked, this, clicked(C::btnStkRead));
    std::vector<C> boxes = {C::chbStkRand, C::chbAuto, C::chbAuto2};
    boxes.insert(boxes.end(), std::begin(FORM::StructureRadios), std::end(FORM::StructureRadios));
    boxes.insert(boxes.end(), std::begin(FORM::MethodRadios), std::end(FORM::MethodRadios));
    for (C box : boxes)
        connect(static_cast<QAbstractButton*>(Widget(box)), &QAbstractButton::toggled, this, checked(box));
    for (C bar : {C::tbActive, C::tbInOut, C::tbTime})
        connect(static_cast<QAbstractSlider*>(Widget(bar)), &QAbstractSlider::valueChanged, this, moved(bar));
    connect(ui->edStkAdd, &QLineEdit::textChanged, this,
            [this](const QString& text) { core_.OnTextTyped(C::edStkAdd, text.toStdString()); });
    connect(ui->edMaxCol, &TCSpinEdit::Change, this,
            [this] { core_.OnTextTyped(C::edMaxCol, ui->edMaxCol->text().toStdString()); });
    connect(&Timer1, &QTimer::timeout, this, [this] { core_.OnTimer(C::Timer1); });
    connect(&Timer2, &QTimer::timeout, this, [this] { core_.OnTimer(C::Timer2); });
    connect(&playerTimer_, &QTimer::timeout, this, [this] { core_.OnPlayerTimer(); });

    // Disabling the focused button passes the focus on along the tab order. A read-only edit that
    // the focus comes to keeps its text unselected and shows its beginning; the edit selects all of
    // it first, which would scroll a long text to its end. Its caret is moved once the focus has
    // been announced: a caret that moves first makes Orca take the edit as focused already and
    // say nothing of it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        auto* edit = qobject_cast<QLineEdit*>(now);
        if (edit != nullptr && edit->isReadOnly() && isAncestorOf(edit))
            QTimer::singleShot(0, edit, [edit] {
                if (edit->hasFocus()) {
                    edit->deselect();
                    edit->setCursorPosition(0);
                }
            });
    });
}

// The keys work wherever the focus is in the program's windows, except in a dialog that waits for
// an answer. Edits would keep some of them for themselves (Ctrl+Z undoes typing, Ctrl+E goes to
// the end of the line): the program's commands come first.
void TForm1::ConnectCommands()
{
    for (const FORM::TShortcut& row : FORM::Shortcuts()) {
        if (!FORM::IsWindowKey(row.Command))
            continue;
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
    connect(ui->edStkAdd, &QLineEdit::returnPressed, this, [this] { core_.OnEnter(TControl::edStkAdd); });

    ShowPictureHints();
    for (QWidget* picture : {static_cast<QWidget*>(ui->ScrollBox1), static_cast<QWidget*>(ui->imgStk),
                             static_cast<QWidget*>(ui->imgNStks)}) {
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
    if (!FORM::CommandEnabled(core_, Command))
        return;
    const FORM::TAct& act = FORM::CommandRow(Command).Act;
    switch (act.Kind) {
    case FORM::TActKind::Open: Open(act.Companion); break;
    case FORM::TActKind::Save: {
        const QWidget* front = QApplication::activeWindow();
        const FORM::TFrontWindow window =
            front != nullptr && front == historyWindow_     ? FORM::TFrontWindow::History
            : front != nullptr && front == repackingWindow_ ? FORM::TFrontWindow::Repacking
                                                            : FORM::TFrontWindow::Main;
        Save(FORM::SaveTargetOf(act.Saved, window));
        break;
    }
    case FORM::TActKind::Language: ChooseLanguage(act.Language); break;
    case FORM::TActKind::OpenLesson:
        if (const QString path = LessonAsker()(this); !path.isEmpty())
            OpenLesson(path);
        break;
    default: break;
    }
}

void TForm1::Open(FORM::TCompanion Companion)
{
    switch (Companion) {
    case FORM::TCompanion::Repacking: ShowRepackingWindow(); break;
    case FORM::TCompanion::History: ShowHistoryWindow(); break;
    case FORM::TCompanion::Keys: ShowKeysWindow(); break;
    case FORM::TCompanion::Exercises: ShowExercisesWindow(); break;
    }
}

void TForm1::Save(FORM::TSaved What)
{
    switch (What) {
    case FORM::TSaved::Chain: SaveChain(); break;
    case FORM::TSaved::MemoryMap: SaveMemoryMap(); break;
    case FORM::TSaved::BeforeAfter: repackingWindow_->SaveBeforeAfter(); break;
    case FORM::TSaved::History: historyWindow_->SaveCsv(); break;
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
        action->setEnabled(FORM::CommandEnabled(core_, command));
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    return menu;
}

QMenu* TForm1::ContextMenu(QWidget* Parent)
{
    QMenu* menu = CommandMenu(Parent);
    menu->addSeparator();
    QMenu* languages = menu->addMenu(Tr(I18N::TText::LanguageMenu));
    languages->setObjectName(QStringLiteral("LanguageMenu"));
    for (const FORM::TCommandRow& row : FORM::CommandTable()) {
        if (row.Act.Kind != FORM::TActKind::Language)
            continue;
        const FORM::TLanguage language = row.Act.Language;
        QAction* action = languages->addAction(Tr(row.Caption) + QLatin1Char('\t') + KeysOf(row.Command));
        action->setCheckable(true);
        action->setChecked(language == I18N::Language());
        connect(action, &QAction::triggered, this, [this, language] { ChooseLanguage(language); });
    }
    return menu;
}

// The session goes on: the core keeps its state and says its texts again; the form's captions,
// Qt's own texts and the companions' are taken again from the translators and the catalogue.
void TForm1::ChooseLanguage(I18N::TLanguage Language)
{
    if (Language == I18N::Language())
        return;
    SETTINGS::RememberLanguage(Language);
    core_.ChangeLanguage(Language);
    if (TTranslators* translators = TTranslators::Installed())
        translators->Use(Language);
    Retranslate();
}

// The form's own texts come back from uic in the form's state: the core's texts are put over them
// again. Nothing here is the user's, so no signal reaches the core.
void TForm1::Retranslate()
{
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QWidget* w : findChildren<QWidget*>())
        quiet.push_back(std::make_unique<QSignalBlocker>(w));
    ui->retranslateUi(this);
    quiet.clear();
    FORM::TShownChanges texts;
    texts.Fields.fill(FORM::sfText | FORM::sfDescription);
    showing_ = true;
    for (int c = 0; c < FORM::ControlCount; ++c)
        if (c != static_cast<int>(TControl::Timer1) && c != static_cast<int>(TControl::Timer2))
            ShowControl(static_cast<TControl>(c), core_.Shown().At(static_cast<TControl>(c)),
                        texts.Fields[c]);
    showing_ = false;
    ShowPictureHints();
    if (repackingWindow_ != nullptr)
        repackingWindow_->Retranslate();
    if (historyWindow_ != nullptr)
        historyWindow_->Retranslate();
    if (keysWindow_ != nullptr)
        keysWindow_->Retranslate();
    if (exercisesWindow_ != nullptr)
        exercisesWindow_->Retranslate();
    if (lessonWindow_ != nullptr)
        lessonWindow_->Retranslate();
}

void TForm1::ShowPictureHints()
{
    for (QWidget* picture : {static_cast<QWidget*>(ui->ScrollBox1), static_cast<QWidget*>(ui->imgStk),
                             static_cast<QWidget*>(ui->imgNStks)})
        picture->setToolTip(QString::fromStdString(
            FORM::PictureHint(picture == ui->imgNStks ? FORM::TControl::imgNStks : FORM::TControl::imgStk)));
}

void TForm1::ShowCommandMenu()
{
    QMenu* menu = ContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

namespace {

// Esc closes a companion window, as it closes a dialog; the focus goes back to the main window.
void CloseOnEscape(QWidget* Window)
{
    auto* escape = new QShortcut(QKeySequence(QString::fromLatin1(FORM::CloseKey)), Window);
    QObject::connect(escape, &QShortcut::activated, Window, [Window] {
        Window->close();
        if (QWidget* main = Window->parentWidget())
            main->activateWindow();
    });
}

void Bring(QWidget* Window)
{
    Window->show();
    Window->raise();
    Window->activateWindow();
}

} // namespace

// The windows are the form's children, so they close with it, and windows of their own.
TRepackingWindow* TForm1::ShowRepackingWindow()
{
    if (repackingWindow_ == nullptr) {
        repackingWindow_ = new TRepackingWindow(core_, this);
        CloseOnEscape(repackingWindow_);
    }
    // Opened, it starts at its player: Space plays the moves, the arrows step through them.
    const bool opening = !repackingWindow_->isVisible();
    repackingWindow_->Show(false);
    Bring(repackingWindow_);
    if (opening)
        repackingWindow_->FocusPlayer();
    return repackingWindow_;
}

TKeysWindow* TForm1::ShowKeysWindow()
{
    if (keysWindow_ == nullptr) {
        keysWindow_ = new TKeysWindow(this);
        CloseOnEscape(keysWindow_);
    }
    Bring(keysWindow_);
    keysWindow_->Table->setFocus();
    return keysWindow_;
}

// Each run starts its exercises from a seed of its own; a typed seed gives a task again.
TExercisesWindow* TForm1::ShowExercisesWindow()
{
    const bool opening = exercisesWindow_ == nullptr || !exercisesWindow_->isVisible();
    if (exercisesWindow_ == nullptr) {
        exercisesWindow_ = new TExercisesWindow(QRandomGenerator::global()->generate(), this);
        CloseOnEscape(exercisesWindow_);
        connect(exercisesWindow_, &TExercisesWindow::GoOnRequested, this, &TForm1::GoOnFromExercise);
        connect(exercisesWindow_, &TExercisesWindow::Reported, this, [this] {
            if (lessonWindow_ != nullptr)
                lessonWindow_->ExerciseReported(exercisesWindow_->Session().Exercise());
        });
    }
    Bring(exercisesWindow_);
    if (opening)
        exercisesWindow_->FocusTask();
    return exercisesWindow_;
}

void TForm1::GoOnFromExercise()
{
    if (const std::optional<FORM::TModel> state = exercisesWindow_->Session().GoOn(core_.Model()))
        core_.StartFrom(*state);
    exercisesWindow_->Render();
    exercisesWindow_->Announce();
    exercisesWindow_->FocusTask();
}

void TForm1::ShowLessonExercise()
{
    const std::optional<FORM::TExerciseTask>& task = lessonWindow_->Session().Task();
    if (!task)
        return;
    ShowExercisesWindow();
    exercisesWindow_->StartTask(*task);
}

std::optional<std::string> TForm1::ReadFileTold(const QString& Path)
{
    std::string reason;
    const std::string path = Path.toStdString();
    std::optional<std::string> text = ReadLessonFile(path, reason);
    if (!text) {
        const std::string told =
            I18N::Text(I18N::TText::LessonCannotOpen, {{"file", path}, {"reason", reason}});
        std::cerr << told << '\n';
        SAVE::Asker().Tell(this, Tr(I18N::TText::LessonRefused), FromUtf8(told));
    }
    return text;
}

bool TForm1::OpenLesson(const QString& Path)
{
    const std::optional<std::string> text = ReadFileTold(Path);
    return text && OpenLessonText(*text, Path);
}

bool TForm1::OpenLessonText(const std::string& Text, const QString& Name)
{
    const FORM::TLessonRead read = FORM::ReadLesson(Text);
    const std::string name = QFileInfo(Name).fileName().toStdString();
    QStringList faults;
    for (const FORM::TLessonFault& fault : read.Faults) {
        const std::string message = fault.Message(name, I18N::Language());
        std::cerr << message << '\n';
        if (!fault.Warning)
            faults << FromUtf8(message);
    }
    if (!read) {
        TraceLine(QStringLiteral("lesson refused"));
        SAVE::Asker().Tell(this, Tr(I18N::TText::LessonRefused), faults.join(QLatin1Char('\n')));
        return false;
    }
    // The lesson before goes, its player stopped first so that no tick of it plays on the window.
    if (lessonWindow_ != nullptr) {
        lessonWindow_->close();
        lessonWindow_->deleteLater();
    }
    lessonWindow_ = new TLessonWindow(*read.Value, core_, this);
    CloseOnEscape(lessonWindow_);
    connect(lessonWindow_, &TLessonWindow::ExerciseRequested, this, &TForm1::ShowLessonExercise);
    TraceLine(QStringLiteral("lesson %1 steps %2")
                  .arg(FromUtf8(read.Value->Title[static_cast<std::size_t>(I18N::Language())]))
                  .arg(read.Value->Steps.size()));
    Bring(lessonWindow_);
    lessonWindow_->btnNext->setFocus();
    return true;
}

bool TForm1::OpenDocument(const std::string& Text, const QString& Name)
{
    if (FORM::SharedKindOf(Text) == FORM::TSharedKind::State)
        return OpenSharedState(Text, Name);
    return OpenLessonText(Text, Name);
}

bool TForm1::OpenSharedState(const std::string& /*Text*/, const QString& /*Name*/) { return false; }

// A file dragged from a file manager; its text is read when it is dropped.
void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    if (const std::optional<std::string> text = ReadFileTold(path))
        OpenDocument(*text, path);
}

THistoryWindow* TForm1::ShowHistoryWindow()
{
    if (historyWindow_ == nullptr) {
        historyWindow_ = new THistoryWindow(core_, this);
        CloseOnEscape(historyWindow_);
        connect(historyWindow_, &THistoryWindow::ExplainRequested, this, [this](int Record) {
            ShowRepackingWindow();
            core_.OnShowRepacking(Record);
        });
    }
    historyWindow_->Refresh();
    Bring(historyWindow_);
    return historyWindow_;
}

QString TForm1::SaveChain()
{
    TBitmapImage& shown = ui->imgStk->Image();
    const FORM::TPictureSize size{shown.Width(), shown.Height(), shown.Canvas().Font.Size};
    const int view = core_.Shown().At(TControl::ScrollBox1).Rect.Width;
    const std::string name = FORM::SuggestedFileName(core_.Model(), FORM::TSaved::Chain);
    return SAVE::SavePicture(this, Tr(I18N::TText::SaveChainTitle), name, [this, size, view](TImage& Image) {
        FORM::DrawChain(core_.Model(), view, size, Image);
        TraceLine(QStringLiteral("picture %1x%2").arg(Image.Width()).arg(Image.Height()));
    });
}

QString TForm1::SaveMemoryMap()
{
    TBitmapImage& shown = ui->imgNStks->Image();
    const FORM::TPictureSize size{shown.Width(), shown.Height(), shown.Canvas().Font.Size};
    const std::string name = FORM::SuggestedFileName(core_.Model(), FORM::TSaved::MemoryMap);
    return SAVE::SavePicture(this, Tr(I18N::TText::SaveMapTitle), name, [this, size](TImage& Image) {
        FORM::DrawMemoryMap(core_.Model(), size, Image);
        TraceLine(QStringLiteral("picture %1x%2").arg(Image.Width()).arg(Image.Height()));
    });
}

QWidget* TForm1::Widget(TControl Control) const
{
    const int index = static_cast<int>(Control);
    return index >= 0 && index < FORM::ControlCount ? widgets_[index] : nullptr;
}

QTimer& TForm1::Timer(TControl Control) { return Control == TControl::Timer2 ? Timer2 : Timer1; }

FORM::TShownState TForm1::Form() const
{
    FORM::TShownState form;
    for (int c = 0; c < FORM::ControlCount; ++c) {
        const QWidget* w = widgets_[c];
        if (w == nullptr)
            continue;
        FORM::TControlShown& shown = form.Controls[static_cast<std::size_t>(c)];
        shown.Enabled = w->isEnabled();
        shown.Visible = !w->isHidden();
        shown.TabStop = (w->focusPolicy() & Qt::TabFocus) != 0;
        shown.Rect = {w->x(), w->y(), w->width(), w->height()};
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            shown.Text = edit->text().toStdString();
            shown.ReadOnly = edit->isReadOnly();
        } else if (const auto* spin = qobject_cast<const TCSpinEdit*>(w)) {
            shown.Text = spin->text().toStdString();
            shown.Value = spin->Value();
            shown.Minimum = spin->MinValue();
            shown.Maximum = spin->MaxValue();
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            shown.Text = box->title().toStdString();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            shown.Checked = button->isChecked();
        } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(w)) {
            shown.Value = slider->value();
            shown.Minimum = slider->minimum();
            shown.Maximum = slider->maximum();
        } else if (const auto* bar = qobject_cast<const TProgressBar*>(w)) {
            shown.Value = bar->value();
            shown.Minimum = bar->minimum();
            shown.Maximum = bar->maximum();
        }
    }
    form.At(TControl::Timer1).Enabled = false;
    form.At(TControl::Timer2).Enabled = false;
    form.OuterWidth = OuterWidth();
    form.OuterHeight = OuterHeight();
    return form;
}

void TForm1::Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes)
{
    showing_ = true;
    for (int c = 0; c < FORM::ControlCount; ++c) {
        const auto control = static_cast<TControl>(c);
        if (const std::uint16_t fields = Changes.Of(control))
            ShowControl(control, State.At(control), fields);
    }
    if (Changes.OuterSize || Changes.FixedHeight)
        ShowWindowSize(State);
    if (Changes.Scroll)
        ShowScroll(State.Scroll);
    if (Changes.Announcement)
        VCL::Announce(this, FromUtf8(State.Announcement.Text));
    showing_ = false;
    // A window manager may have given the window another size than the one asked for.
    if (Changes.OuterSize || Changes.FixedHeight)
        core_.OnResized(OuterWidth(), OuterHeight());

    if (Changes.Repackings)
        TraceLine(QStringLiteral("repackings %1").arg(core_.Repackings().size()));
    if (Changes.History) {
        const FORM::THistory& history = core_.History();
        TraceLine(QStringLiteral("history %1/%2 %3")
                      .arg(history.Position())
                      .arg(history.Count())
                      .arg(FromUtf8(State.At(TControl::edStkLen).Text)));
    }
    if ((Changes.History || Changes.Repackings) && historyWindow_ != nullptr)
        historyWindow_->Refresh();
    if (Changes.Player) {
        if (const int interval = State.Companions.Player.TimerInterval())
            playerTimer_.start(interval);
        else
            playerTimer_.stop();
    }
    if ((Changes.Player || Changes.Explanation) && repackingWindow_ != nullptr)
        repackingWindow_->Show(Changes.Explanation);
}

// An error text is longer than its edit is wide: the edit shows its beginning, as the platform's
// edit does, and the whole text as its tooltip until the next text.
void TForm1::ShowControl(TControl Control, const FORM::TControlShown& Shown, std::uint16_t Fields)
{
    using namespace FORM;
    if (Control == TControl::Timer1 || Control == TControl::Timer2) {
        if (Shown.Enabled)
            Timer(Control).start(Shown.Value);
        else
            Timer(Control).stop();
        return;
    }
    QWidget* w = Widget(Control);
    if (w == nullptr)
        return;
    const QSignalBlocker quiet(w);
    const QString text = FromUtf8(Shown.Text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (Fields & sfText) {
            edit->setToolTip(Shown.ErrorText ? text : QString());
            edit->setText(text);
            if (Shown.ErrorText)
                edit->setCursorPosition(0);
        }
        if (Fields & sfReadOnly)
            edit->setReadOnly(Shown.ReadOnly);
    } else if (auto* spin = qobject_cast<TCSpinEdit*>(w)) {
        if (Fields & sfRange) {
            spin->SetMinValue(Shown.Minimum);
            spin->SetMaxValue(Shown.Maximum);
        }
        if ((Fields & (sfText | sfValue)) && spin->text() != text)
            spin->SetText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (Fields & sfText)
            box->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (Fields & sfChecked)
            button->setChecked(Shown.Checked);
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        if (Fields & sfRange)
            slider->setRange(Shown.Minimum, Shown.Maximum);
        if (Fields & sfValue)
            slider->setValue(Shown.Value);
    } else if (auto* bar = qobject_cast<TProgressBar*>(w)) {
        if (Fields & sfRange) {
            bar->setMinimum(Shown.Minimum);
            bar->setMaximum(Shown.Maximum);
        }
        if (Fields & sfValue)
            bar->setValue(Shown.Value);
    }
    if (Fields & sfEnabled)
        w->setEnabled(Shown.Enabled);
    if (Fields & sfVisible)
        w->setVisible(Shown.Visible);
    // A button that is no tab stop still takes the focus from a click.
    if (Fields & sfTabStop)
        w->setFocusPolicy(Shown.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
    if (Fields & sfRect)
        w->setGeometry(Shown.Rect.Left, Shown.Rect.Top, Shown.Rect.Width, Shown.Rect.Height);
    if (Fields & sfDescription) {
        w->setAccessibleDescription(FromUtf8(Shown.Description));
        // The chain's scroll box is what takes the focus: a screen reader reads it there.
        if (Control == TControl::imgStk)
            ui->ScrollBox1->setAccessibleDescription(FromUtf8(Shown.Description));
    }
}

void TForm1::ShowWindowSize(const FORM::TShownState& State)
{
    if (State.FixedHeight > 0) {
        const int client = State.FixedHeight - frame_.top() - frame_.bottom();
        setMinimumHeight(client);
        setMaximumHeight(client);
    }
    resize(State.OuterWidth - frame_.left() - frame_.right(),
           State.OuterHeight - frame_.top() - frame_.bottom());
}

VCL::TImage& TForm1::Image(TControl Control)
{
    return (Control == TControl::imgNStks ? ui->imgNStks : ui->imgStk)->Image();
}

void TForm1::ShowScroll(const FORM::TScrollRequest& Scroll)
{
    QScrollBar* bar = ui->ScrollBox1->horizontalScrollBar();
    const int view = ui->ScrollBox1->viewport()->width();
    int x = bar->value();
    if (Scroll.Right > x + view)
        x = Scroll.Right - view;
    if (Scroll.Left < x)
        x = Scroll.Left;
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
        frame_ = Frame;
        setMinimumWidth(FormMinWidth - frame_.left() - frame_.right());
        showing_ = true;
        ShowWindowSize(core_.Shown());
        showing_ = false;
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
    if (created_ && !showing_)
        core_.OnResized(OuterWidth(), OuterHeight());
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
    // The first layout pass, at the size the window is shown at.
    FormResize();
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
