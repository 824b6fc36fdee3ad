/*
 * Builds the exercise window in code and keeps it in step with a session object that holds the
 * task, the typed answers and the score. A student's event on the task runs through Report, which
 * changes the session, has Render copy its state back into the widgets, and then emits Reported.
 * The solution's player takes a shorter path: its buttons and timer go through RunPlayer, which
 * redraws just the solution by ShowSolution. The widgets hold almost no state of their own, so
 * Render can be called whenever the session may have changed. The constructor has to create every
 * widget before its closing Retranslate, because that call fills and renders them all.
 */
#include "DSinterface/ExercisesWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdlib>
#include <limits>

#include "DSinterface/SaveFile.h"
#include "DSinterface/Texts.h"
#include "form/RepackingExplain.h"
#include "pictures/MemMap.h"
#include "vcl/qt/Accessible.h"
#include "vcl/qt/ImageView.h"

namespace {

using T = I18N::TText;

// Wide enough for a cell of the map to be ten pixels, as the explanation's.
constexpr int MapWidth = 560;
// F and the first cells of the ten stacks: the most fields a task asks for.
constexpr int MaxFields = DSTRUCT::StackCount + 1;
// Methods are numbered 0 to 3. With the in-order item in front, the method list has five items,
// and an item's index is one more than its method's number.
constexpr int MethodCount = 4;
constexpr int FieldWidth = 60;
constexpr int StartWidth = 640;
constexpr int StartHeight = 640;
// Told texts wrap beside their field rather than widen the window.
constexpr int ToldWidth = 320;
// These two are not ASCII, so they must be read with fromUtf8; the style sheets below are plain
// ASCII and can go through fromLatin1.
const char* const RightMark = "✓";
const char* const WrongMark = "✗";
// The marks in the colours of right and wrong that read at WCAG AA's 4.5:1 on the window's grey.
const char* const RightStyle = "color: #1b6e1b; font-weight: bold;";
const char* const WrongStyle = "color: #b00020; font-weight: bold;";
const char* const ToldStyle = "color: #b00020;";

QString FromUtf8(const std::string& Text) { return QString::fromStdString(Text); }

// The method list's first item takes the methods in order; item k the method k − 1.
int MethodItem(std::optional<int> Method) { return Method ? *Method + 1 : 0; }
// The inverse of MethodItem: item 3 gives method 2, and method 2 gives item 3 again. Item 0 gives
// no method. The two must change together, as one reads the list and the other sets it.
std::optional<int> MethodOfItem(int Item) { return Item == 0 ? std::nullopt : std::optional<int>(Item - 1); }

QLabel* WrappedLabel(QWidget* Parent)
{
    auto* label = new QLabel(Parent);
    label->setWordWrap(true);
    return label;
}

// Render runs after each key typed, and QLineEdit::setText moves the caret to the end and drops
// the undo history. Comparing first leaves the field being typed in untouched when the session
// holds the same text, so a letter can be inserted in the middle.
void SetTextKeepingCaret(QLineEdit& Edit, const QString& Text)
{
    if (Edit.text() != Text) {
        // setText emits textChanged, though not the textEdited that the answers listen to.
        // Blocking it keeps a text shown by the window from passing for one typed.
        const QSignalBlocker quiet(&Edit);
        Edit.setText(Text);
    }
}

} // namespace

TExercisesWindow::TExercisesWindow(std::uint32_t Seed, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(Seed)
{
    setObjectName(QStringLiteral("ExercisesWindow"));
    resize(StartWidth, StartHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A task with its solution is taller than a small screen: the window scrolls rather than
    // leave the buttons out of reach.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The texts wrap at the window's width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields inside take the focus; the area itself is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);

    auto* choices = new QGridLayout;
    lblSeed = new QLabel(body);
    edSeed = new QLineEdit(body);
    // For 32 bits digits10 is 9, so ten characters fit, as the largest value 4294967295 needs. The
    // length does not bound the value, since 9999999999 fits as well; the text goes to the session
    // as typed.
    edSeed->setMaxLength(std::numeric_limits<std::uint32_t>::digits10 + 1);
    edSeed->setFixedWidth(2 * FieldWidth);
    lblSeed->setBuddy(edSeed);
    lblKind = new QLabel(body);
    cbKind = new QComboBox(body);
    lblKind->setBuddy(cbKind);
    lblMethod = new QLabel(body);
    cbMethod = new QComboBox(body);
    lblMethod->setBuddy(cbMethod);
    choices->addWidget(lblSeed, 0, 0);
    choices->addWidget(edSeed, 0, 1, Qt::AlignLeft);
    choices->addWidget(lblKind, 1, 0);
    choices->addWidget(cbKind, 1, 1, Qt::AlignLeft);
    choices->addWidget(lblMethod, 2, 0);
    choices->addWidget(cbMethod, 2, 1, Qt::AlignLeft);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);
    lblSeedTold = WrappedLabel(body);
    lblSeedTold->setStyleSheet(QString::fromLatin1(ToldStyle));
    layout->addWidget(lblSeedTold);

    lblQuestion = WrappedLabel(body);
    QFont bold = lblQuestion->font();
    bold.setBold(true);
    lblQuestion->setFont(bold);
    layout->addWidget(lblQuestion);
    lblGivens = WrappedLabel(body);
    layout->addWidget(lblGivens);
    lblTry = new QLabel(body);
    layout->addWidget(lblTry);

    answers_ = new QWidget(body);
    auto* grid = new QGridLayout(answers_);
    grid->setContentsMargins(0, 0, 0, 0);
    // The outcome (kind Next) comes first, as the question asks for it first; then the fields, then
    // the cells moved (kind Moves).
    cbOutcome = new QComboBox(answers_);
    // Makes one row of the answer grid. Without a Field it creates the row's own line edit; with
    // one, as for cbOutcome, Edit stays null, and code handling such a row must not touch it.
    const auto makeRow = [this, grid](int Row, QWidget* Field) {
        TFieldRow row;
        row.Name = new QLabel(answers_);
        if (Field == nullptr) {
            row.Edit = new QLineEdit(answers_);
            row.Edit->setFixedWidth(FieldWidth);
            Field = row.Edit;
        }
        // Field is by now either the widget passed in or the new edit, so the buddy and the
        // placing in the grid serve both cases.
        row.Name->setBuddy(Field);
        row.Mark = new QLabel(answers_);
        row.Told = WrappedLabel(answers_);
        row.Told->setStyleSheet(QString::fromLatin1(ToldStyle));
        row.Told->setMaximumWidth(ToldWidth);
        grid->addWidget(row.Name, Row, 0);
        grid->addWidget(Field, Row, 1, Qt::AlignLeft);
        grid->addWidget(row.Mark, Row, 2);
        grid->addWidget(row.Told, Row, 3);
        return row;
    };
    // Outcome takes grid row 0, the fields rows 1 to MaxFields and Extra the row after them. With
    // ten stacks that is rows 1 to 11 and 12. All are made once; Render shows the ones a task
    // needs and hides the others.
    Outcome = makeRow(0, cbOutcome);
    for (int i = 0; i < MaxFields; ++i)
        Fields.push_back(makeRow(i + 1, nullptr));
    Extra = makeRow(MaxFields + 1, nullptr);
    // The told texts are held to their width: the room left goes past them, not between the
    // fields and their marks.
    grid->setColumnStretch(4, 1);
    layout->addWidget(answers_);

    imgMap = new VCL::TImageView(body);
    imgMap->Image().SetBitmapWidth(MapWidth);
    imgMap->Image().SetBitmapHeight(FORM::ExplainMapHeight);
    // The widget is as large as its bitmap, so a pointer position in the widget is also a pixel of
    // the map. PointerAt relies on this and does no scaling.
    imgMap->setFixedSize(MapWidth, FORM::ExplainMapHeight);
    // An image takes no focus by default, and without focus the arrow keys would not reach the
    // event filter installed below.
    imgMap->setFocusPolicy(Qt::StrongFocus);
    imgMap->setCursor(Qt::SizeHorCursor);
    imgMap->installEventFilter(this);
    layout->addWidget(imgMap, 0, Qt::AlignLeft);

    lblMisconception = WrappedLabel(body);
    lblMisconception->setFont(bold);
    layout->addWidget(lblMisconception);
    lblExplanation = WrappedLabel(body);
    layout->addWidget(lblExplanation);
    lblHint = WrappedLabel(body);
    layout->addWidget(lblHint);

    solution_ = new QWidget(body);
    auto* solution = new QVBoxLayout(solution_);
    solution->setContentsMargins(0, 0, 0, 0);
    lblSolution = new QLabel(solution_);
    imgSolution = new VCL::TImageView(solution_);
    imgSolution->Image().SetBitmapWidth(MapWidth);
    imgSolution->Image().SetBitmapHeight(FORM::ExplainMapHeight);
    imgSolution->setFixedSize(MapWidth, FORM::ExplainMapHeight);
    lblSolutionStep = WrappedLabel(solution_);
    auto* player = new QHBoxLayout;
    btnBack = new QPushButton(solution_);
    btnPlay = new QPushButton(solution_);
    btnForward = new QPushButton(solution_);
    player->addWidget(btnBack);
    player->addWidget(btnPlay);
    player->addWidget(btnForward);
    player->addStretch(1);
    solution->addWidget(lblSolution);
    solution->addWidget(imgSolution, 0, Qt::AlignLeft);
    solution->addWidget(lblSolutionStep);
    solution->addLayout(player);
    layout->addWidget(solution_);

    layout->addStretch(1);
    // The buttons and the score stay in view below the task, however far it is scrolled.
    auto* buttonsMargins = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    btnCheck = new QPushButton(this);
    btnCheck->setDefault(true);
    btnHint = new QPushButton(this);
    btnShow = new QPushButton(this);
    btnGoOn = new QPushButton(this);
    btnNew = new QPushButton(this);
    for (QPushButton* button : {btnCheck, btnHint, btnShow, btnGoOn, btnNew})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttonsMargins->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    lblScore = WrappedLabel(this);
    btnSave = new QPushButton(this);
    bottom->addWidget(lblScore, 1);
    bottom->addWidget(btnSave);
    buttonsMargins->addLayout(bottom);
    // The buttons lie outside the scrolled body, so they copy its margins to line up with the task
    // above them.
    buttonsMargins->setContentsMargins(layout->contentsMargins());
    outer->addLayout(buttonsMargins);

    // The index is captured by value because the handler outlives the loop. It is the position the
    // session knows the field by, so Fields must keep this order. Typed text is reported with
    // false, so that a screen reader is not interrupted at each key.
    for (int i = 0; i < MaxFields; ++i)
        connect(
            Fields[static_cast<std::size_t>(i)].Edit, &QLineEdit::textEdited, this,
            [this, i](const QString& Text) { Report([&] { session_.Type(i, Text.toStdString()); }, false); });
    connect(Extra.Edit, &QLineEdit::textEdited, this,
            [this](const QString& Text) { Report([&] { session_.TypeExtra(Text.toStdString()); }, false); });
    // The activated signal comes from the student's choice and not from setCurrentIndex, so Render
    // cannot set it off. The item's index is cast to the enumeration, so the outcomes must be
    // listed in the order of its values.
    connect(cbOutcome, &QComboBox::activated, this, [this](int Outcome) {
        Report([&] { session_.ChooseOutcome(static_cast<FORM::TOutcome>(Outcome)); }, false);
    });
    // The seed is taken on Enter, not at each key. Until then the text is the field's alone, and a
    // Render with no refusal to show puts the task's seed back.
    connect(edSeed, &QLineEdit::returnPressed, this,
            [this] { Report([this] { session_.TypeSeed(edSeed->text().toStdString()); }, true); });
    connect(cbKind, &QComboBox::activated, this, [this](int Kind) {
        Report([&] { session_.ChooseKind(static_cast<FORM::TExerciseKind>(Kind)); }, true);
    });
    connect(cbMethod, &QComboBox::activated, this,
            [this](int Item) { Report([&] { session_.ChooseMethod(MethodOfItem(Item)); }, true); });
    // Enter in a field checks the answer, as the default button would in a dialog.
    connect(Extra.Edit, &QLineEdit::returnPressed, btnCheck, &QPushButton::click);
    // QPushButton::click does nothing on a disabled button, so Enter is ignored once Render has
    // disabled btnCheck.
    for (TFieldRow& row : Fields)
        connect(row.Edit, &QLineEdit::returnPressed, btnCheck, &QPushButton::click);
    connect(btnCheck, &QPushButton::clicked, this, [this] { Report([this] { session_.Check(); }, true); });
    connect(btnHint, &QPushButton::clicked, this, [this] { Report([this] { session_.AskHint(); }, true); });
    connect(btnShow, &QPushButton::clicked, this,
            [this] { Report([this] { session_.ShowSolution(); }, true); });
    // The focus is moved after Report, because FocusTask goes by which fields are visible and
    // Render settles that for the new task.
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Report([this] { session_.NewTask(); }, true);
        FocusTask();
    });
    // This press goes straight out as a signal: the session is not told of it here, and Reported
    // is not emitted.
    connect(btnGoOn, &QPushButton::clicked, this, &TExercisesWindow::GoOnRequested);
    connect(btnSave, &QPushButton::clicked, this, &TExercisesWindow::SaveScore);
    // The player's commands capture nothing, which is what lets each lambda convert to the plain
    // function pointer RunPlayer takes.
    connect(btnBack, &QPushButton::clicked, this,
            [this] { RunPlayer([](FORM::TRepackingPlayer& P) { P.StepBack(); }); });
    connect(btnPlay, &QPushButton::clicked, this,
            [this] { RunPlayer([](FORM::TRepackingPlayer& P) { P.TogglePlay(); }); });
    connect(btnForward, &QPushButton::clicked, this,
            [this] { RunPlayer([](FORM::TRepackingPlayer& P) { P.StepForward(); }); });
    connect(&playerTimer_, &QTimer::timeout, this,
            [this] { RunPlayer([](FORM::TRepackingPlayer& P) { P.Tick(); }); });

    // Must stay last: it sets the texts and renders, and so touches all the widgets made above.
    Retranslate();
}

// The template's body is in this source file, so it can be used only here, which is enough for a
// private method. Event is called before Report returns, so lambdas that capture locals by
// reference are sound.
template <typename TEvent>
void TExercisesWindow::Report(TEvent&& Event, bool Told)
{
    // The order matters. Render needs the changed session, and whoever listens to Reported finds
    // the window already showing the new state.
    Event();
    Render();
    if (Told)
        Announce();
    emit Reported();
}

// The task comes from the program, not from the student, so this path renders and announces by
// itself and does not emit Reported.
void TExercisesWindow::StartTask(const FORM::TExerciseTask& Task)
{
    session_.SetTask(Task);
    Render();
    Announce();
    FocusTask();
}

void TExercisesWindow::Announce() { VCL::Announce(this, FromUtf8(session_.Announcement())); }

void TExercisesWindow::FocusTask()
{
    // isVisibleTo asks whether the list would show if the window did. isVisible would be false
    // while the window is still hidden, and the focus would then go to a field the task does not
    // use.
    if (cbOutcome->isVisibleTo(this))
        cbOutcome->setFocus();
    else
        Fields.front().Edit->setFocus();
}

void TExercisesWindow::FillChoices()
{
    // Which item is current is Render's, from the session.
    const QSignalBlocker quietKind(cbKind);
    const QSignalBlocker quietMethod(cbMethod);
    // Clearing and refilling leaves item 0 current whatever the session has chosen, so a Render
    // must follow. Retranslate, the one caller, ends with it.
    cbKind->clear();
    // Items stand in the order of TExerciseKind's values, because the index is cast to the kind
    // when chosen and the kind back to the index in Render. Reordering one without the other would
    // pick the wrong kind.
    for (T text : {T::ExerciseKindBases, T::ExerciseKindMoves, T::ExerciseKindNext})
        cbKind->addItem(Tr(text));
    cbMethod->clear();
    cbMethod->addItem(Tr(T::ExerciseInOrder));
    for (int m = 0; m < MethodCount; ++m)
        cbMethod->addItem(FromUtf8(FORM::MethodName(m, I18N::Language())));
}

void TExercisesWindow::Retranslate()
{
    setWindowTitle(Tr(T::CommandExercises));
    lblSeed->setText(Tr(T::ExerciseSeed));
    lblKind->setText(Tr(T::ExerciseKindLabel));
    lblMethod->setText(Tr(T::ExerciseMethodLabel));
    FillChoices();
    // A label is no name to Qt's accessibility of an edit or a list: each is named as its label.
    edSeed->setAccessibleName(lblSeed->text());
    cbKind->setAccessibleName(lblKind->text());
    cbMethod->setAccessibleName(lblMethod->text());
    imgMap->setAccessibleName(Tr(T::ExerciseMap));
    lblSolution->setText(Tr(T::ExerciseSolution));
    imgSolution->setAccessibleName(lblSolution->text());
    btnBack->setText(Tr(T::StepBack));
    btnForward->setText(Tr(T::StepForward));
    btnCheck->setText(Tr(T::ExerciseCheck));
    btnHint->setText(Tr(T::ExerciseHint));
    btnShow->setText(Tr(T::ExerciseShow));
    btnGoOn->setText(Tr(T::ExerciseGoOn));
    btnNew->setText(Tr(T::ExerciseNew));
    btnSave->setText(Tr(T::ExerciseSaveScore));
    // The question, the marks and the hints are worded by the session or by Render, so they change
    // language here. The play button is named in ShowSolution, since its word depends on whether
    // the player runs.
    Render();
}

// Editable tells the two sorts of row apart. False is for Outcome, which has no Edit: its text is
// then left to Render, and the description goes to cbOutcome.
void TExercisesWindow::ShowFieldRow(TFieldRow& Row, const FORM::TSessionField& Field, bool Editable)
{
    const QString name = FromUtf8(Field.Name);
    Row.Name->setText(name);
    if (Editable) {
        SetTextKeepingCaret(*Row.Edit, FromUtf8(Field.Text));
        Row.Edit->setAccessibleName(name);
    }
    const bool marked = Field.Mark != FORM::TMark::None;
    const bool right = Field.Mark == FORM::TMark::Right;
    Row.Mark->setText(marked ? QString::fromUtf8(right ? RightMark : WrongMark) : QString());
    // An unmarked row gets the wrong mark's style too, which does not show, as its text is empty.
    Row.Mark->setStyleSheet(QString::fromLatin1(right ? RightStyle : WrongStyle));
    // The mark is a bare symbol, so a word stands for it in speech. The description below is the
    // told text alone when there is no mark, the word alone when nothing is told, and otherwise
    // both with a colon between.
    const QString said = marked ? Tr(right ? T::ExerciseMarkRight : T::ExerciseMarkWrong) : QString();
    Row.Mark->setAccessibleName(said);
    Row.Told->setText(FromUtf8(Field.Told));
    // A screen reader on the field hears its mark and what is told of it.
    const QString description = said.isEmpty()               ? Row.Told->text()
                                : Row.Told->text().isEmpty() ? said
                                                             : said + QStringLiteral(": ") + Row.Told->text();
    (Editable ? static_cast<QWidget*>(Row.Edit) : cbOutcome)->setAccessibleDescription(description);
}

void TExercisesWindow::Render()
{
    const FORM::TSessionShown shown = session_.Shown();
    const FORM::TExerciseTask& task = session_.Exercise().Task();
    // A refused seed stays in its field, to be mended.
    if (shown.SeedTold.empty())
        SetTextKeepingCaret(*edSeed, QString::number(task.Seed));
    lblSeedTold->setText(FromUtf8(shown.SeedTold));
    lblSeedTold->setVisible(!shown.SeedTold.empty());
    {
        const QSignalBlocker quietKind(cbKind);
        const QSignalBlocker quietMethod(cbMethod);
        cbKind->setCurrentIndex(static_cast<int>(session_.Kind()));
        // With no method set this picks item 0, in order; with method 2 it picks item 3.
        cbMethod->setCurrentIndex(MethodItem(session_.Method()));
    }
    lblQuestion->setText(FromUtf8(shown.Question));
    QStringList givens;
    for (const std::string& line : shown.Givens)
        givens << FromUtf8(line);
    lblGivens->setText(givens.join(QLatin1Char('\n')));
    lblTry->setText(FromUtf8(I18N::Text(T::ExerciseTry, {{"try", std::to_string(shown.Try)}})));

    // Answers can be edited just as long as they can be checked. Afterwards the edits become
    // read-only rather than disabled, so they can still be focused, read and copied.
    const bool open = shown.CanCheck;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        TFieldRow& row = Fields[i];
        // The rows are fixed and the task's fields fill them from the top: with three fields, rows
        // 0 to 2 show and the rest are hidden. Fields beyond MaxFields would have no row.
        const bool used = i < shown.Fields.size();
        for (QWidget* w : std::initializer_list<QWidget*>{row.Name, row.Edit, row.Mark, row.Told})
            w->setVisible(used);
        if (used)
            ShowFieldRow(row, shown.Fields[i], true);
        row.Edit->setReadOnly(!open);
    }
    // Kinds Next and Moves both use shown.Extra, the first through the list and the second through
    // a line edit, so at most one of the two rows is visible.
    const bool next = task.Kind == FORM::TExerciseKind::Next;
    const bool moves = task.Kind == FORM::TExerciseKind::Moves;
    for (QWidget* w : std::initializer_list<QWidget*>{Extra.Name, Extra.Edit, Extra.Mark, Extra.Told})
        w->setVisible(moves);
    Extra.Edit->setReadOnly(!open);
    for (QWidget* w : std::initializer_list<QWidget*>{Outcome.Name, cbOutcome, Outcome.Mark, Outcome.Told})
        w->setVisible(next);
    if (next) {
        const QSignalBlocker quiet(cbOutcome);
        // The list is rebuilt only when the number of outcomes changes, as on first use. Otherwise
        // the items are renamed in place, which is enough for a change of language.
        if (cbOutcome->count() != static_cast<int>(shown.Outcomes.size()))
            cbOutcome->clear();
        for (std::size_t o = 0; o < shown.Outcomes.size(); ++o) {
            if (static_cast<int>(o) < cbOutcome->count())
                cbOutcome->setItemText(static_cast<int>(o), FromUtf8(shown.Outcomes[o]));
            else
                cbOutcome->addItem(FromUtf8(shown.Outcomes[o]));
        }
        // The choice is found by its wording, so the items must have been renamed first. A text
        // that matches no outcome gives −1, which leaves the list with nothing picked.
        cbOutcome->setCurrentIndex(cbOutcome->findText(FromUtf8(shown.Extra.Text)));
        cbOutcome->setAccessibleName(FromUtf8(shown.Extra.Name));
        // A combo box has no read-only state, so it is disabled instead.
        cbOutcome->setEnabled(open);
        ShowFieldRow(Outcome, shown.Extra, false);
    }
    if (moves)
        ShowFieldRow(Extra, shown.Extra, true);

    const bool bases = task.Kind == FORM::TExerciseKind::Bases;
    imgMap->setVisible(bases);
    if (bases) {
        session_.DrawProposal(imgMap->Image());
        // Negative when no stack is selected. Stacks count from 0 here but from 1 in the spoken
        // text, and field 0 is F, so stack 2 is told as stack 3 and its cell read from Fields[3].
        const int stack = shown.SelectedStack;
        imgMap->setAccessibleDescription(
            stack < 0
                ? QString()
                : FromUtf8(I18N::Text(T::ExerciseMapStack,
                                      {{"stack", std::to_string(stack + 1)},
                                       {"cell", shown.Fields[static_cast<std::size_t>(stack + 1)].Text}})));
    }

    lblMisconception->setText(FromUtf8(shown.Misconception));
    // An empty label would still take up room in the layout, so those with nothing to say are
    // hidden.
    lblMisconception->setVisible(!shown.Misconception.empty());
    lblExplanation->setText(FromUtf8(shown.Explanation));
    lblExplanation->setVisible(!shown.Explanation.empty());
    lblHint->setText(FromUtf8(shown.Hint));
    lblHint->setVisible(!shown.Hint.empty());
    ShowSolution();

    btnCheck->setEnabled(shown.CanCheck);
    btnHint->setEnabled(shown.CanHint);
    btnShow->setEnabled(shown.CanShow);
    btnGoOn->setEnabled(shown.CanGoOn);
    lblScore->setText(FromUtf8(shown.Score));
}

// Kept apart from Render so that the player can redraw its frame without refreshing the whole task
// at each tick.
void TExercisesWindow::ShowSolution()
{
    const std::optional<FORM::TRepackingExplain> explain = session_.SolutionExplained();
    solution_->setVisible(explain.has_value());
    const FORM::TRepackingPlayer& player = session_.Player();
    // The interval is asked for again on each call, and 0 stops the timer. Without a solution it
    // is 0 as well, so the timer does not go on ticking for a hidden player. Starting a running
    // timer begins its interval anew, so a Render during play delays the next frame.
    if (const int interval = explain ? player.TimerInterval() : 0)
        playerTimer_.start(interval);
    else
        playerTimer_.stop();
    if (!explain)
        return;
    explain->DrawFrame(player.Step(), imgSolution->Image());
    lblSolutionStep->setText(FromUtf8(explain->StepText(player.Step())));
    imgSolution->setAccessibleDescription(lblSolutionStep->text());
    // Back is closed at step 0 and forward at the end, so the buttons do not ask for a step
    // outside the solution.
    btnBack->setEnabled(player.Step() > 0);
    btnForward->setEnabled(!player.AtEnd());
    btnPlay->setText(Tr(player.Playing() ? T::Pause : T::Play));
}

// Passes by Report on purpose of its effect: a player's step is no answer, so nothing is announced
// and Reported is not emitted. A tick shows its frame and sets the timer for the next one here.
void TExercisesWindow::RunPlayer(void (*Command)(FORM::TRepackingPlayer&))
{
    Command(session_.Player());
    ShowSolution();
}

// The map's keys: ↑ and ↓ choose the stack, ← and → move its first cell; the pointer drags the
// boundary nearest to where it is pressed.
bool TExercisesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the map alone; events of other objects go on to the base class.
    if (watched != imgMap)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int selected = session_.Shown().SelectedStack;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        // Returning true ends the event here. Passed on, an arrow key would reach the scroll area
        // and scroll the task while the boundary moves.
        case Qt::Key_Left: Report([this] { session_.MoveBoundary(-1); }, false); return true;
        case Qt::Key_Right: Report([this] { session_.MoveBoundary(1); }, false); return true;
        // With −1 for no selection, Up gives max(−2, 0) = 0 and Down gives −1 + 1 = 0, so either
        // key begins at the first stack.
        case Qt::Key_Up: Report([&] { session_.SelectStack(std::max(selected - 1, 0)); }, false); return true;
        case Qt::Key_Down: Report([&] { session_.SelectStack(selected + 1); }, false); return true;
        default: break;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            PointerAt(static_cast<QMouseEvent*>(event)->position().toPoint().x(), true);
            return true;
        }
        break;
    case QEvent::MouseMove:
        // In a move event button() is no button at all; the ones held down are in buttons().
        if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) {
            PointerAt(static_cast<QMouseEvent*>(event)->position().toPoint().x(), false);
            return true;
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// A press chooses the boundary nearest to X, while a move keeps the stack the session has
// selected. A drag that passes over another boundary therefore does not switch to it.
void TExercisesWindow::PointerAt(int X, bool Pressed)
{
    const int width = imgMap->Image().Width();
    int stack = session_.Shown().SelectedStack;
    if (Pressed) {
        // The edges are computed for the bitmap's own width, so they are in the same pixels as X.
        const auto edges = DSTRUCT::MemMapEdges(session_.ProposedLayout(), width);
        // Starting at the largest int lets the first boundary win in any case. With edges 100, 100
        // and 200, X = 105 ties at distance 5 and takes stack 1, while X = 95 stays with stack 0.
        // Midway between different edges, as X = 105 between 100 and 110, the left one is kept.
        int nearest = std::numeric_limits<int>::max();
        for (int k = 0; k < DSTRUCT::StackCount; ++k)
            // Of boundaries drawn at one place, the pointer right of it takes the last stack, which
            // can move right, and left of it the first.
            if (const int edge = edges[static_cast<std::size_t>(k)], distance = std::abs(edge - X);
                distance < nearest || (distance == nearest && X >= edge)) {
                nearest = distance;
                stack = k;
            }
    }
    // A press has found a stack by now, so this turns away only a move made with none selected;
    // nothing is then reported.
    if (stack >= 0)
        Report([&] { session_.DragBoundary(stack, X, width); }, false);
}

// Saving reads the session without changing it, so it does not go through Report. The result of
// SaveCsv is handed to the caller, and the button's connection discards it.
QString TExercisesWindow::SaveScore()
{
    return SAVE::SaveCsv(this, Tr(T::ExerciseSaveTitle), FORM::TExerciseSession::SuggestedFileName(),
                         session_.Csv());
}
