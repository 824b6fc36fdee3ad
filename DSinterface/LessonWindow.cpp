/*
 * Ties a lesson session to its widgets, in both directions. Clicks on Back, Next and the player,
 * the speed slider, the shortcuts and the timer's ticks go through Report, which runs the
 * session's call, then Render, and for some of them Announce. Render takes one snapshot from
 * session_.Shown, writes it to the widgets and starts or stops PlayerTimer, whose tick comes back
 * through Report. The window itself remembers just the step and language its documents were filled
 * for. The free functions fill a document from a lesson's blocks, read a lesson's file up to a
 * limit and keep the replaceable file asker.
 */
#include "DSinterface/LessonWindow.h"

#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "DSinterface/Texts.h"
#include "DSinterface/Trace.h"
#include "form/RepackingPlayer.h"
#include "vcl/qt/Accessible.h"

namespace {

using T = I18N::TText;

constexpr int StartWidth = 560;
constexpr int StartHeight = 620;
// The question takes a few lines; the step's text the room left.
constexpr int QuestionLines = 4;
const char* const ToldStyle = "color: #b00020;";
// Between paragraphs, as the blank line between them in the lesson's file: half a line.
constexpr qreal ParagraphGap = 0.5;

QString FromUtf8(const std::string& Text) { return QString::fromStdString(Text); }

// A label whose text is shown as it is: a lesson's title may hold "<b>", which is four characters.
QLabel* PlainLabel(QWidget* Parent)
{
    auto* label = new QLabel(Parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QTextEdit* TextView(QWidget* Parent)
{
    auto* view = new QTextEdit(Parent);
    // setReadOnly replaces the interaction flags with its own, so it has to come before the flags
    // set below, or reading by the keyboard would be lost.
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    // Read by the keyboard too, so that a screen reader's user can go through it line by line.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setTabChangesFocus(true);
    return view;
}

} // namespace

// Works through one cursor that stays at the document's end. Neighbouring Item blocks share one
// bullet list, and a block of another kind ends it: Item, Item, a paragraph, Item gives two lists,
// of two bullets and of one.
void FillLessonDocument(QTextDocument& Document, const FORM::TLessonText& Text)
{
    Document.clear();
    QTextCursor cursor(&Document);
    QTextList* list = nullptr;
    bool first = true;
    for (const FORM::TLessonBlock& block : Text.Blocks) {
        // A cleared document still has one empty block, which the first lesson block fills;
        // opening another would leave a blank line on top. The default formats keep the indent,
        // margin and list of the block before from passing to the new one.
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (block.Kind == FORM::TLessonBlock::TKind::Item) {
            // createList takes the cursor's block into the new list itself, so only the items
            // after it are added by hand.
            if (list == nullptr) {
                QTextListFormat format;
                format.setStyle(QTextListFormat::ListDisc);
                list = cursor.createList(format);
            } else {
                list->add(cursor.block());
            }
        } else {
            list = nullptr;
            QTextBlockFormat format;
            // A numbered item keeps the number its author wrote, which a list of the document
            // would count again from 1.
            if (block.Kind == FORM::TLessonBlock::TKind::NumberedItem) {
                format.setIndent(1);
                cursor.setBlockFormat(format);
                cursor.insertText(QString::number(block.Number) + QStringLiteral(". "), QTextCharFormat());
            } else {
                // The gap is a margin above the paragraph, so the first one starts at the top
                // edge. With a line spacing of 20 pixels it is 10.
                if (!first)
                    format.setTopMargin(ParagraphGap * QFontMetricsF(Document.defaultFont()).lineSpacing());
                cursor.setBlockFormat(format);
            }
        }
        // Each span brings its whole character format, so emphasis ends with its span and does not
        // run into the next.
        for (const FORM::TLessonSpan& span : block.Spans) {
            QTextCharFormat format;
            format.setFontItalic(span.Emphasis);
            cursor.insertText(FromUtf8(span.Text), format);
        }
        first = false;
    }
}

// Reason is written only when none is returned. An empty file is no failure: it gives an empty
// string.
std::optional<std::string> ReadLessonFile(const std::string& Path, std::string& Reason)
{
    std::ifstream file(Path, std::ios::binary);
    if (!file) {
        Reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string text(FORM::LessonFileLimit + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the stream's eof and fail bits set, which
    // is the usual case and not an error; hence the test of bad() alone below. gcount says how
    // much arrived: a file of 300 bytes leaves a text of 300, without the zeros the buffer was
    // filled with.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad()) {
        Reason = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

// One asker for the whole program, made at the first call and returned by reference, so assigning
// to the result replaces the dialog for every later call. The dialog's words are looked up when it
// is opened, in the language of that moment.
TLessonAsker& LessonAsker()
{
    static TLessonAsker asker = [](QWidget* Parent) {
        return QFileDialog::getOpenFileName(Parent, Tr(T::LessonOpenTitle), QString(), Tr(T::LessonFilter),
                                            nullptr, QFileDialog::DontUseNativeDialog);
    };
    return asker;
}

// The widgets are made without their words, then connected; the session starts last, and
// Retranslate fills everything in. Render writes to nearly all the widgets, so a new one must
// exist before that final call.
TLessonWindow::TLessonWindow(FORM::TLesson Lesson, FORM::TFormCore& Core, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(Core), session_(std::move(Lesson))
{
    setObjectName(QStringLiteral("LessonWindow"));
    resize(StartWidth, StartHeight);
    auto* layout = new QVBoxLayout(this);

    lblTitle = PlainLabel(this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    layout->addWidget(lblTitle);
    lblStep = PlainLabel(this);
    layout->addWidget(lblStep);
    lblStateTold = PlainLabel(this);
    lblStateTold->setStyleSheet(QString::fromLatin1(ToldStyle));
    layout->addWidget(lblStateTold);
    txtText = TextView(this);
    layout->addWidget(txtText, 1);
    lblQuestion = PlainLabel(this);
    lblQuestion->setFont(bold);
    layout->addWidget(lblQuestion);
    txtQuestion = TextView(this);
    txtQuestion->setFixedHeight(txtQuestion->fontMetrics().lineSpacing() * QuestionLines);
    lblQuestion->setBuddy(txtQuestion);
    layout->addWidget(txtQuestion);

    lblOperations = PlainLabel(this);
    layout->addWidget(lblOperations);
    lstOperations = new QListWidget(this);
    // Eight lines of the list's font, twice the question's four; a longer list scrolls.
    lstOperations->setFixedHeight(lstOperations->fontMetrics().lineSpacing() * QuestionLines * 2);
    lblOperations->setBuddy(lstOperations);
    layout->addWidget(lstOperations);
    auto* player = new QHBoxLayout;
    btnPlay = new QPushButton(this);
    btnStep = new QPushButton(this);
    btnReplay = new QPushButton(this);
    lblSpeed = PlainLabel(this);
    // PlainLabel wraps its text; here that is undone, so that the slider's name stays on one line
    // beside it.
    lblSpeed->setWordWrap(false);
    sldSpeed = new QSlider(Qt::Horizontal, this);
    sldSpeed->setRange(FORM::PlayerMinSpeed, FORM::PlayerMaxSpeed);
    sldSpeed->setPageStep(1);
    sldSpeed->setTickPosition(QSlider::TicksBelow);
    lblSpeed->setBuddy(sldSpeed);
    for (QWidget* w :
         {static_cast<QWidget*>(btnPlay), static_cast<QWidget*>(btnStep), static_cast<QWidget*>(btnReplay),
          static_cast<QWidget*>(lblSpeed), static_cast<QWidget*>(sldSpeed)})
        player->addWidget(w);
    layout->addLayout(player);

    auto* exercise = new QHBoxLayout;
    lblExercise = PlainLabel(this);
    btnExercise = new QPushButton(this);
    exercise->addWidget(lblExercise, 1);
    exercise->addWidget(btnExercise);
    layout->addLayout(exercise);
    lblScore = PlainLabel(this);
    layout->addWidget(lblScore);

    auto* steps = new QHBoxLayout;
    btnBack = new QPushButton(this);
    btnNext = new QPushButton(this);
    btnNext->setDefault(true);
    steps->addWidget(btnBack);
    steps->addStretch(1);
    steps->addWidget(btnNext);
    layout->addLayout(steps);

    // The second argument of Report says whether the result is also announced. Moving between
    // steps and stepping one operation are; play, replay, speed and the timer's ticks are not, so
    // a playing lesson does not speak at each tick.
    connect(btnBack, &QPushButton::clicked, this, [this] { Report([this] { session_.Back(core_); }, true); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Report([this] { session_.Next(core_); }, true); });
    connect(btnPlay, &QPushButton::clicked, this,
            [this] { Report([this] { session_.TogglePlay(); }, false); });
    connect(btnStep, &QPushButton::clicked, this,
            [this] { Report([this] { session_.StepOperation(core_); }, true); });
    connect(btnReplay, &QPushButton::clicked, this,
            [this] { Report([this] { session_.Replay(core_); }, false); });
    connect(sldSpeed, &QSlider::valueChanged, this,
            [this](int Level) { Report([&] { session_.SetSpeed(Level); }, false); });
    connect(btnExercise, &QPushButton::clicked, this, &TLessonWindow::ExerciseRequested);
    connect(&PlayerTimer, &QTimer::timeout, this,
            [this] { Report([this] { session_.Tick(core_); }, false); });
    // The browsers' keys for back and forward, wherever the focus is in the window.
    using TStep = bool (FORM::TLessonSession::*)(FORM::TFormCore&);
    for (const auto& [keys, step] :
         {std::pair{QKeyCombination(Qt::ALT, Qt::Key_Left), &FORM::TLessonSession::Back},
          std::pair{QKeyCombination(Qt::ALT, Qt::Key_Right), &FORM::TLessonSession::Next}}) {
        // Render disables the Back and Next buttons but not these shortcuts, so the session also
        // gets the call when there is no step to go to. The bool it returns is dropped: Report
        // shows whatever state came of it.
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        // A copy in a plain variable, as a structured binding cannot be captured by a lambda
        // before C++20. It is captured by value because the connection outlives the loop.
        const TStep go = step;
        connect(shortcut, &QShortcut::activated, this,
                [this, go] { Report([&] { (session_.*go)(core_); }, true); });
    }

    // The session has to be started before the first Render, which shows the step the session is
    // on.
    session_.Start(core_);
    Retranslate();
}

// The event runs first, so that Render shows its effect and Announce tells the state already on
// the screen. The template can be defined here, as it is private and its callers are all in this
// source file.
template <typename TEvent>
void TLessonWindow::Report(TEvent&& Event, bool Told)
{
    Event();
    Render();
    if (Told)
        Announce();
}

void TLessonWindow::Announce() { VCL::Announce(this, FromUtf8(session_.Announcement())); }

// When Record answers false the window is neither drawn again nor announced, so reports that
// change nothing in the lesson pass in silence.
void TLessonWindow::ExerciseReported(const FORM::TExercise& Exercise)
{
    if (session_.Record(Exercise)) {
        Render();
        Announce();
    }
}

void TLessonWindow::Retranslate()
{
    lblQuestion->setText(Tr(T::LessonQuestion));
    lblOperations->setText(Tr(T::LessonOperations));
    lblSpeed->setText(Tr(T::LessonSpeed));
    btnStep->setText(Tr(T::LessonStepOperation));
    btnReplay->setText(Tr(T::LessonReplay));
    btnExercise->setText(Tr(T::LessonOpenExercise));
    btnBack->setText(Tr(T::LessonBack));
    btnNext->setText(Tr(T::LessonNext));
    // A label is no name to Qt's accessibility of an edit, a list or a slider: each is named as
    // its label.
    txtText->setAccessibleName(Tr(T::LessonText));
    txtQuestion->setAccessibleName(lblQuestion->text());
    lstOperations->setAccessibleName(lblOperations->text());
    sldSpeed->setAccessibleName(lblSpeed->text());
    // With no language remembered, Render fills the documents again even if the step is the same.
    // The play button's words are not set above, since they depend on whether the lesson is
    // playing, and Render chooses them.
    shownLanguage_.reset();
    Render();
}

// May be called at any time after the constructor's Start, as often as wanted. Labels and buttons
// are simply written again; the documents, the list's rows, the slider and the timer are touched
// only on a difference, because resetting them would disturb the reader or the playing.
void TLessonWindow::Render()
{
    const I18N::TLanguage language = I18N::Language();
    const FORM::TLessonShown shown = session_.Shown(language);
    setWindowTitle(FromUtf8(I18N::Text(T::LessonWindowTitle, language, {{"title", shown.Title}})));
    lblTitle->setText(FromUtf8(shown.Title));
    lblStep->setText(FromUtf8(shown.StepOf));
    lblStateTold->setText(FromUtf8(shown.StateTold));
    lblStateTold->setVisible(!shown.StateTold.empty());
    // Filling a document drops the reader's place and selection. Ticks and speed changes keep the
    // step, so they pass this by, and the text stays where it was scrolled. Without a question the
    // old one stays in its document, hidden below.
    if (shownStep_ != shown.Step || shownLanguage_ != language) {
        shownStep_ = shown.Step;
        shownLanguage_ = language;
        FillLessonDocument(*txtText->document(), shown.Text);
        if (shown.Question)
            FillLessonDocument(*txtQuestion->document(), *shown.Question);
        txtText->moveCursor(QTextCursor::Start);
    }
    lblQuestion->setVisible(shown.Question.has_value());
    txtQuestion->setVisible(shown.Question.has_value());

    const bool operations = !shown.Operations.empty();
    lblOperations->setVisible(operations);
    lstOperations->setVisible(operations);
    for (QWidget* w :
         {static_cast<QWidget*>(btnPlay), static_cast<QWidget*>(btnStep), static_cast<QWidget*>(btnReplay),
          static_cast<QWidget*>(lblSpeed), static_cast<QWidget*>(sldSpeed)})
        w->setVisible(operations);
    const int count = static_cast<int>(shown.Operations.size());
    // Rows are made again only when their number changes; a step with as many operations reuses
    // them, and the loop below overwrites every text.
    if (lstOperations->count() != count) {
        lstOperations->clear();
        for (int k = 0; k < count; ++k)
            lstOperations->addItem(QString());
    }
    for (int k = 0; k < count; ++k) {
        const std::string& words = shown.Operations[static_cast<std::size_t>(k)];
        // Played counts the operations done, so it is also the index of the next one. With 2 of 4
        // played, rows 0 and 1 are marked done, row 2 next, and row 3 shows its bare words.
        const std::string item =
            k < shown.Played    ? I18N::Text(T::LessonOperationDone, language, {{"words", words}})
            : k == shown.Played ? I18N::Text(T::LessonOperationNext, language, {{"words", words}})
                                : words;
        lstOperations->item(k)->setText(FromUtf8(item));
    }
    // Once all are played no row is next, and the last stays current: 4 of 4 gives min(4, 3) = 3.
    if (count > 0)
        lstOperations->setCurrentRow(std::min(shown.Played, count - 1));
    btnPlay->setText(Tr(shown.Playing ? T::LessonPause : T::LessonPlay));
    // While playing the button is Pause, and must work even if CanPlay is false.
    btnPlay->setEnabled(shown.Playing || shown.CanPlay);
    btnStep->setEnabled(shown.CanStep);
    btnReplay->setEnabled(shown.CanReplay);
    if (sldSpeed->value() != shown.Speed) {
        // Without the blocker setValue would emit valueChanged, and so call SetSpeed and a second
        // Render from inside this one.
        const QSignalBlocker quiet(sldSpeed);
        sldSpeed->setValue(shown.Speed);
    }

    lblExercise->setText(FromUtf8(shown.Exercise));
    lblExercise->setVisible(shown.HasExercise);
    btnExercise->setVisible(shown.HasExercise);
    btnExercise->setEnabled(shown.CanOpenExercise);
    lblScore->setText(FromUtf8(shown.Score.empty() ? shown.Status : shown.Score + "\n" + shown.Status));
    btnBack->setEnabled(shown.CanBack);
    btnNext->setEnabled(shown.CanNext);

    TraceLine(QStringLiteral("lesson step %1/%2 played %3/%4")
                  .arg(shown.Step + 1)
                  .arg(shown.StepCount)
                  .arg(shown.Played)
                  .arg(count));
    // An interval of 0 means no ticks are wanted. A running timer with the right interval is left
    // alone, since start() begins its wait anew and each Render in between would put the next tick
    // off.
    if (const int interval = session_.TimerInterval()) {
        if (!PlayerTimer.isActive() || PlayerTimer.interval() != interval)
            PlayerTimer.start(interval);
    } else {
        PlayerTimer.stop();
    }
}

// A lesson put away stops playing on the window.
void TLessonWindow::hideEvent(QHideEvent* event)
{
    // Stopping the timer alone would not do: the session would still be playing, and a later
    // Render could start the timer again.
    session_.Pause();
    PlayerTimer.stop();
    QWidget::hideEvent(event);
}
