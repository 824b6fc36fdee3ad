#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DSinterface/ExercisesWindow.h"
#include "DSinterface/SaveFile.h"
#include "form/Commands.h"
#include "pictures/MemMap.h"
#include "tests/window/WindowFixture.h"

namespace {

constexpr const char* TaskSeed = "2026";

// The exercises opened by their key, on the task of a known seed.
class ExercisesWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->activateWindow();
        ui().edStkAdd->setFocus();
        QTest::keyClick(ui().edStkAdd, Qt::Key_F9);
        QApplication::processEvents();
        window = form->ExercisesWindow();
        ASSERT_NE(window, nullptr);
        TypeSeed(TaskSeed);
    }

    void TypeSeed(const char* Seed)
    {
        window->edSeed->clear();
        QTest::keyClicks(window->edSeed, QString::fromLatin1(Seed));
        QTest::keyClick(window->edSeed, Qt::Key_Return);
    }
    // A kind picked by keys, as a closed list takes its arrows.
    void PickKind(FORM::TExerciseKind Kind)
    {
        QTest::keyClick(window->cbKind, Qt::Key_Home);
        for (int k = 0; k < static_cast<int>(Kind); ++k)
            QTest::keyClick(window->cbKind, Qt::Key_Down);
    }
    // A method picked by keys: the list's first item takes them in order, item k + 1 method k.
    void PickMethod(int Method)
    {
        QTest::keyClick(window->cbMethod, Qt::Key_Home);
        for (int k = 0; k <= Method; ++k)
            QTest::keyClick(window->cbMethod, Qt::Key_Down);
    }
    void TypeField(int Field, const std::string& Text)
    {
        QLineEdit* edit = window->Fields[static_cast<std::size_t>(Field)].Edit;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(Text));
    }
    FORM::TSessionShown Shown() const { return window->Session().Shown(); }
    const FORM::TExerciseSolution& Solution() const { return window->Session().Exercise().Solution(); }
    // What a screen reader was last told from the window.
    QString Announced() const
    {
        const auto* announcer = window->findChild<QWidget*>(QStringLiteral("accessibleAnnouncer"));
        return announcer != nullptr ? announcer->accessibleName() : QString();
    }

    TExercisesWindow* window = nullptr;
};

std::string Text(const QLabel* Label) { return Label->text().toStdString(); }

TEST_F(ExercisesWindowTest, F9AndTheMenuOpenTheWindowAndEscClosesIt)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Упражнения"));
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->Fields[0].Edit) << "a task starts at its first field";
    QTest::keyClick(window->Fields[0].Edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());

    std::unique_ptr<QMenu> menu(form->CommandMenu(form.get()));
    const QString caption = QString::fromUtf8(FORM::CommandCaption(FORM::TCommand::ShowExercises));
    QAction* open = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(caption))
            open = action;
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form->ExercisesWindow(), window) << "the same window, its session kept";
    EXPECT_EQ(window->edSeed->text(), QString::fromLatin1(TaskSeed));
}

// Each kind shows its question, givens and fields as the session says, each field named by its
// label to a screen reader, and only the controls its answer takes.
TEST_F(ExercisesWindowTest, EachKindShowsTheSessionsTaskAndFields)
{
    using enum FORM::TExerciseKind;
    for (const FORM::TExerciseKind kind : {Bases, Moves, Next}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PickKind(kind);
        ASSERT_EQ(window->Session().Exercise().Task().Kind, kind);
        const FORM::TSessionShown shown = Shown();
        EXPECT_EQ(Text(window->lblQuestion), shown.Question);
        EXPECT_EQ(Text(window->lblGivens).substr(0, shown.Givens.front().size()), shown.Givens.front());
        for (std::size_t i = 0; i < window->Fields.size(); ++i) {
            const TExercisesWindow::TFieldRow& row = window->Fields[i];
            ASSERT_EQ(row.Edit->isVisibleTo(window), i < shown.Fields.size()) << i;
            if (i < shown.Fields.size()) {
                EXPECT_EQ(row.Edit->accessibleName().toStdString(), shown.Fields[i].Name);
                EXPECT_EQ(Text(row.Name), shown.Fields[i].Name);
                EXPECT_EQ(row.Edit->text().toStdString(), shown.Fields[i].Text);
            }
        }
        EXPECT_EQ(window->imgMap->isVisibleTo(window), kind == Bases);
        EXPECT_EQ(window->Extra.Edit->isVisibleTo(window), kind == Moves);
        EXPECT_EQ(window->cbOutcome->isVisibleTo(window), kind == Next);
        if (kind != Bases) {
            EXPECT_EQ(Text(kind == Next ? window->Outcome.Name : window->Extra.Name), shown.Extra.Name);
        }
        if (kind == Next) {
            EXPECT_EQ(window->cbOutcome->count(), static_cast<int>(shown.Outcomes.size()));
            EXPECT_EQ(window->cbOutcome->accessibleName().toStdString(), shown.Extra.Name);
            EXPECT_EQ(window->cbOutcome->currentIndex(), -1) << "no outcome picked yet";
            QTest::keyClick(window->cbOutcome, Qt::Key_Down);
            EXPECT_EQ(Shown().Extra.Text, shown.Outcomes.front()) << "the outcome picked by the keys";
            EXPECT_EQ(window->cbOutcome->currentText().toStdString(), Shown().Extra.Text);
        }
        if (kind == Moves) {
            QTest::keyClicks(window->Extra.Edit, QStringLiteral("12"));
            EXPECT_EQ(Shown().Extra.Text, "12");
        }
    }
}

// ↑ and ↓ choose a stack on the map, ← and → move its first cell, which its field shows; a drag
// moves the boundary nearest to where it starts.
TEST_F(ExercisesWindowTest, TheMapsKeysAndADragMoveAStacksFirstCell)
{
    const int start = std::stoi(Shown().Fields[3].Text);
    window->imgMap->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(window->imgMap, key);
    EXPECT_EQ(Shown().SelectedStack, 1);
    QTest::keyClick(window->imgMap, Qt::Key_Down);
    QTest::keyClick(window->imgMap, Qt::Key_Right);
    QTest::keyClick(window->imgMap, Qt::Key_Right);
    EXPECT_EQ(window->Fields[3].Edit->text(), QString::number(start + 2)) << "stack 3's field";
    EXPECT_NE(window->imgMap->accessibleDescription().indexOf(QString::number(start + 2)), -1);
    QTest::keyClick(window->imgMap, Qt::Key_Left);
    EXPECT_EQ(window->Fields[3].Edit->text(), QString::number(start + 1));

    const int width = window->imgMap->width();
    const auto edges = DSTRUCT::MemMapEdges(window->Session().ProposedLayout(), width);
    const int y = window->imgMap->height() / 2;
    const int from = edges[5];
    const QString before = window->Fields[6].Edit->text();
    QTest::mousePress(window->imgMap, Qt::LeftButton, {}, QPoint(from + 1, y));
    EXPECT_EQ(Shown().SelectedStack, 5);
    QMouseEvent move(QEvent::MouseMove, QPointF(from - 30, y),
                     window->imgMap->mapToGlobal(QPointF(from - 30, y)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window->imgMap, &move);
    QTest::mouseRelease(window->imgMap, Qt::LeftButton, {}, QPoint(from - 30, y));
    EXPECT_LT(window->Fields[6].Edit->text().toInt(), before.toInt()) << "dragged to the left";
    EXPECT_EQ(window->Fields[6].Edit->text().toStdString(), Shown().Fields[6].Text);
    const int cellWidth = width / DSTRUCT::MemLimit;
    EXPECT_LE(std::abs(DSTRUCT::MemMapEdges(window->Session().ProposedLayout(), width)[5] - (from - 30)),
              cellWidth / 2 + 1)
        << "the boundary where the pointer left it";
}

// A check marks each field, tells a screen reader the marks and the explanation, and on a wrong
// answer offers the hint; Enter in a field checks.
TEST_F(ExercisesWindowTest, CheckMarksTheStudentsOwnFieldsAndAnnouncesThem)
{
    TypeField(0, std::to_string(Solution().FreeCells));
    for (int stack = 0; stack < DSTRUCT::StackCount; ++stack)
        TypeField(stack + 1, std::to_string(Solution().FirstCells[static_cast<std::size_t>(stack)]));
    TypeField(2, std::to_string(Solution().FirstCells[1] + 1));
    EXPECT_EQ(Shown().Fields[2].Text, std::to_string(Solution().FirstCells[1] + 1));
    EXPECT_TRUE(window->Fields[2].Mark->text().isEmpty()) << "nothing marked before a check";
    QTest::keyClick(window->Fields[2].Edit, Qt::Key_Return);

    EXPECT_EQ(window->Fields[0].Mark->text(), QString::fromUtf8("✓"));
    EXPECT_EQ(window->Fields[2].Mark->text(), QString::fromUtf8("✗"));
    EXPECT_EQ(window->Fields[3].Mark->text(), QString::fromUtf8("✓"));
    EXPECT_EQ(window->Fields[2].Edit->accessibleDescription(), QString::fromUtf8("неверно"));
    EXPECT_EQ(window->Fields[2].Mark->accessibleName(), QString::fromUtf8("неверно"));
    EXPECT_EQ(window->Fields[0].Edit->accessibleDescription(), QString::fromUtf8("верно"));
    EXPECT_FALSE(Shown().Explanation.empty());
    EXPECT_EQ(Text(window->lblExplanation), Shown().Explanation);
    EXPECT_TRUE(window->lblExplanation->isVisibleTo(window));
    EXPECT_EQ(Announced().toStdString(), window->Session().Announcement());
    EXPECT_NE(Announced().indexOf(QString::fromStdString(Shown().Explanation)), -1);

    ASSERT_TRUE(window->btnHint->isEnabled());
    EXPECT_FALSE(window->lblHint->isVisibleTo(window));
    window->btnHint->click();
    EXPECT_TRUE(window->lblHint->isVisibleTo(window));
    EXPECT_EQ(Text(window->lblHint), Shown().Hint);
    EXPECT_EQ(Announced().toStdString(), Shown().Hint);
    EXPECT_FALSE(window->btnHint->isEnabled());
    EXPECT_FALSE(window->btnGoOn->isEnabled()) << "the task is open";

    // A field that holds no number is told beside it and nothing is marked.
    TypeField(4, "x");
    window->btnCheck->click();
    EXPECT_EQ(Text(window->Fields[4].Told), Shown().Fields[4].Told);
    EXPECT_FALSE(Shown().Fields[4].Told.empty());
    EXPECT_TRUE(window->Fields[2].Mark->text().isEmpty());
}

// A typical wrong answer, typed and checked by keys, is named by its misconception's sentence
// beside the answer and to a screen reader, in either language.
TEST_F(ExercisesWindowTest, ATypicalWrongAnswerIsNamedByItsMisconception)
{
    using enum FORM::TExerciseKind;
    const struct {
        const char* name;
        FORM::TExerciseKind kind;
        int method;
        const char* seed;
        std::vector<std::string> fields; // kind Next: the value taken
        int outcome; // kind Next: the outcome's place in the list
        const char* russian;
        const char* english;
        // clang-format off
    } cases[] = {
        // The combined scheme, seed 1: F is 19, the bases right.
        {"ThePendingElementNotCountedInF", Bases, 2, "1",
         {"20", "1", "2", "7", "8", "17", "19", "22", "25", "29", "36"}, -1,
         "Похоже, не посчитано добавляемое значение: его ячейка занята ещё до перепаковки, "
         "так что F на 1 меньше.",
         "It looks as if the value being added was not counted: its cell is taken before the repacking, "
         "so F is 1 less."},
        // Equal shares, seed 2026: the first cells 1 5 11 15 18 20 28 32 36 40, one less but stack 1's.
        {"CellsCountedFromZero", Bases, 0, "2026",
         {"28", "1", "4", "10", "14", "17", "19", "27", "31", "35", "39"}, -1,
         "Похоже, ячейки отсчитаны с 0, а они нумеруются с 1, как сказано под таблицей.",
         "It looks as if the cells were counted from 0, but they are numbered from 1, "
         "as the line under the table says."},
        // Growth trends, seed 7: the first cells 1 1 2 6 21 33 33 35 36 45 with F = 27.
        {"AGrowthShareRoundedInsteadOfTruncated", Bases, 1, "7",
         {"27", "1", "1", "2", "6", "22", "35", "35", "37", "38", "48"}, -1,
         "Похоже, доля округлена, а дробная часть отбрасывается: стек получает ⌊F × доля⌋.",
         "It looks as if a share was rounded, but the fraction is dropped: a stack receives ⌊F × share⌋."},
        // Equal shares, seed 11: a push to a full stack of the system, which repacks.
        {"AFullStackOfTheSystemTakenForOneOnItsOwn", Next, 0, "11", {""}, static_cast<int>(FORM::TOutcome::Full),
         "Похоже, стек системы принят за отдельный: когда он полон, а в памяти есть свободные ячейки, "
         "память перепаковывается.",
         "It looks as if a stack of the system was taken for a stack on its own: when it is full and the "
         "memory has free cells, the memory is repacked."},
    };
    // clang-format on
    for (const I18N::TLanguage language : {I18N::TLanguage::Russian, I18N::TLanguage::English}) {
        form->ChooseLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            PickKind(c.kind);
            PickMethod(c.method);
            TypeSeed(c.seed);
            ASSERT_EQ(window->Session().Exercise().Task().Seed, std::stoul(c.seed));
            for (int k = 0; k <= c.outcome; ++k)
                QTest::keyClick(window->cbOutcome, Qt::Key_Down);
            for (std::size_t i = 0; i < c.fields.size(); ++i)
                TypeField(static_cast<int>(i), c.fields[i]);
            QTest::keyClick(window->Fields[0].Edit, Qt::Key_Return);
            const std::string said = language == I18N::TLanguage::Russian ? c.russian : c.english;
            EXPECT_EQ(Text(window->lblMisconception), said);
            EXPECT_TRUE(window->lblMisconception->isVisibleTo(window));
            EXPECT_NE(Announced().toStdString().find(said), std::string::npos) << Announced().toStdString();
        }
    }
    form->ChooseLanguage(I18N::TLanguage::Russian);
}

// The solution plays on the window's own map of the explanation; "Go on" hands the task's true
// result to the main window, which until then keeps its own state, and the next task starts.
TEST_F(ExercisesWindowTest, TheSolutionPlaysAndGoOnTakesItsResultIntoTheMainWindow)
{
    const FORM::TModel before = form->Core().Model();
    TypeField(0, "7");
    window->btnCheck->click();
    EXPECT_TRUE(form->Core().Model() == before) << "a task leaves the window's structures alone";
    EXPECT_FALSE(window->btnGoOn->isEnabled());

    window->btnShow->click();
    EXPECT_TRUE(window->btnGoOn->isEnabled());
    EXPECT_FALSE(window->btnCheck->isEnabled());
    EXPECT_TRUE(window->Fields[0].Edit->isReadOnly());
    ASSERT_TRUE(window->Session().SolutionExplained().has_value());
    EXPECT_TRUE(window->imgSolution->isVisibleTo(window));
    EXPECT_EQ(window->btnPlay->text(), QString::fromUtf8("❚❚ Пауза"));
    window->btnPlay->click();
    window->btnForward->click();
    EXPECT_EQ(window->Session().Player().Step(), 1);
    EXPECT_EQ(Text(window->lblSolutionStep), window->Session().SolutionExplained()->StepText(1));
    EXPECT_TRUE(form->Core().Model() == before);

    const DSTRUCT::TSystemState after = Solution().SystemAfter;
    const std::uint32_t seed = window->Session().Exercise().Task().Seed;
    window->btnGoOn->click();
    const FORM::TModel& model = form->Core().Model();
    EXPECT_EQ(model.StructKind, skNStacks);
    ASSERT_NE(model.System, nullptr);
    EXPECT_TRUE(*model.System == after);
    EXPECT_TRUE(ui().rbNStacks->isChecked()) << "the main window shows the system";
    EXPECT_NE(window->Session().Exercise().Task().Seed, seed) << "on to the next task";
    EXPECT_EQ(window->edSeed->text(), QString::number(window->Session().Exercise().Task().Seed));
    EXPECT_FALSE(window->btnGoOn->isEnabled());
    EXPECT_FALSE(window->imgSolution->isVisibleTo(window));
    EXPECT_EQ(Text(window->lblScore), window->Session().Score().Summary());
}

// A task given whole (a lesson's) shows its own kind, method and seed in the choices, and they are
// what the session goes on from: the seed's Enter gives the task again, a new task keeps its kind.
TEST_F(ExercisesWindowTest, ATaskGivenWholeShowsItsKindMethodAndSeed)
{
    using enum FORM::TExerciseKind;
    const struct {
        const char* name;
        FORM::TExerciseKind kind;
        int method;
        std::uint32_t seed;
        // The choices the window stands on before.
        FORM::TExerciseKind before;
        int methodBefore; // −1: in order
    } cases[] = {
        {"ANextTaskOverBasesInOrder", Next, 1, 25, Bases, -1},
        {"ABasesTaskOverMovesByAnotherMethod", Bases, 3, 4, Moves, 0},
        {"AMovesTaskOverTheSameMethod", Moves, 2, 2026, Next, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PickKind(c.before);
        if (c.methodBefore >= 0)
            PickMethod(c.methodBefore);
        else
            QTest::keyClick(window->cbMethod, Qt::Key_Home);
        TypeSeed("77");
        const FORM::TExerciseTask task = FORM::MakeTask(c.kind, c.method, c.seed);
        window->StartTask(task);
        ASSERT_TRUE(window->Session().Exercise().Task() == task);
        EXPECT_EQ(window->cbKind->currentIndex(), static_cast<int>(c.kind));
        EXPECT_EQ(window->cbMethod->currentIndex(), c.method + 1) << "item k + 1 is method k";
        EXPECT_EQ(window->edSeed->text(), QString::number(c.seed));

        QTest::keyClick(window->edSeed, Qt::Key_Return);
        EXPECT_TRUE(window->Session().Exercise().Task() == task) << "the seed shown gives the task again";
        window->btnNew->click();
        EXPECT_EQ(window->Session().Exercise().Task().Kind, c.kind);
        EXPECT_EQ(window->Session().Exercise().Task().Method, c.method);
        EXPECT_EQ(window->cbKind->currentIndex(), static_cast<int>(c.kind));
        EXPECT_EQ(window->cbMethod->currentIndex(), c.method + 1);
    }
}

// Ctrl+S with the exercises in front saves their score as CSV, as with the history in front it
// saves the history; with them closed it saves the chain again.
TEST_F(ExercisesWindowTest, CtrlSInTheExercisesSavesTheScore)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("score.csv"));
    QStringList offered;
    const SAVE::TAsker saved = SAVE::Asker();
    SAVE::Asker().AskPath = [&](QWidget*, const QString&, const QStringList&, QString&,
                                const QString& Offered) {
        offered << QFileInfo(Offered).fileName();
        return offered.size() == 1 ? path : QString();
    };
    window->btnShow->click();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->Fields[0].Edit, Qt::Key_S, Qt::ControlModifier);
    window->close();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(ui().edStkAdd, Qt::Key_S, Qt::ControlModifier);
    SAVE::Asker() = saved;
    EXPECT_EQ(offered.join(QLatin1Char('|')).toStdString(), "упражнения.csv|стек.png");
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray::fromStdString(window->Session().Csv()));
}

// A seed that is no number is told beside the seed's field and the task stays.
TEST_F(ExercisesWindowTest, ASeedThatIsNoNumberIsTold)
{
    const std::string question = Shown().Question;
    TypeSeed("12a");
    EXPECT_TRUE(window->lblSeedTold->isVisibleTo(window));
    EXPECT_EQ(Text(window->lblSeedTold), Shown().SeedTold);
    EXPECT_EQ(window->edSeed->text(), QString::fromLatin1("12a")) << "the student's text kept to mend";
    EXPECT_EQ(Shown().Question, question);
    TypeSeed("77");
    EXPECT_FALSE(window->lblSeedTold->isVisibleTo(window));
    EXPECT_EQ(window->Session().Exercise().Task().Seed, 77U);
}

// A change of language says the task, the marks and every control's text again in the new one.
TEST_F(ExercisesWindowTest, TheWindowSpeaksTheLanguageChosen)
{
    TypeField(0, "1");
    window->btnCheck->click();
    form->ChooseLanguage(I18N::TLanguage::English);
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1("Exercises"));
    EXPECT_EQ(window->btnCheck->text(), QString::fromLatin1("Check"));
    EXPECT_EQ(window->cbMethod->itemText(0), QString::fromLatin1("in order"));
    EXPECT_EQ(window->edSeed->accessibleName(), QString::fromLatin1("Task seed:"));
    const FORM::TSessionShown english = window->Session().Shown(I18N::TLanguage::English);
    EXPECT_EQ(Text(window->lblQuestion), english.Question);
    EXPECT_EQ(window->Fields[1].Edit->accessibleName().toStdString(), english.Fields[1].Name);
    EXPECT_EQ(Text(window->lblExplanation), english.Explanation);
    EXPECT_EQ(window->Fields[0].Mark->accessibleName(), QString::fromLatin1("wrong"));
    form->ChooseLanguage(I18N::TLanguage::Russian);
    EXPECT_EQ(window->btnCheck->text(), QString::fromUtf8("Проверить"));
    EXPECT_EQ(Text(window->lblQuestion), window->Session().Shown(I18N::TLanguage::Russian).Question);
}

} // namespace
