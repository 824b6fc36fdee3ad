/*
 * Opens lessons through the form by file, by text, by menu command and by drop, then drives the
 * lesson window with clicks and keys and checks its widgets against the session and the form's
 * model. A lesson's operations change the form's own model and history, so the tests read results
 * from both windows. The fixture replaces two process-wide hooks, the one that tells messages and
 * the one that asks for a file, and puts them back afterwards. Playing runs on a timer, so a test
 * waits for it to finish before it reads the result.
 */
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

#include "DSinterface/ExercisesWindow.h"
#include "DSinterface/LessonWindow.h"
#include "DSinterface/SaveFile.h"
#include "form/RepackingPlayer.h"
#include "form/StateText.h"
#include "tests/window/WindowFixture.h"

namespace {

using I18N::TLanguage;

// DS_LESSONS has to be a string literal set by the build, since it is joined to the slash at
// compile time.
QString Shipped(const char* Name) { return QStringLiteral(DS_LESSONS "/") + QString::fromLatin1(Name); }

// A lesson of one language whose texts hold what looks like markup of other kinds.
constexpr const char* MarkupLesson = R"({"format": "dstructs-lesson", "version": 1, "languages": ["ru"],
  "title": {"ru": "<b>Стек</b> & очередь"},
  "steps": [{"text": {"ru": ["<b>жирный</b> и *ударение* &amp;", "", "- первый", "- второй", "", "3. третий"]},
             "question": {"ru": "<script>alert(1)</script>?"}}]})";

// The lesson window opened on a lesson, and what the window tells of a refused one kept.
class LessonWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The hooks are copied before Tell is replaced, so that TearDown can put back what was
        // there. From here on a message goes into told, where a test can count and read it.
        WindowTest::SetUp();
        saved_ = SAVE::Asker();
        SAVE::Asker().Tell = [this](QWidget*, const QString&, const QString& Text) { told << Text; };
        asked_ = LessonAsker();
    }
    void TearDown() override
    {
        // The replaced Tell holds this fixture's address and a test's own asker may hold its
        // locals, so both must be gone before the fixture is.
        SAVE::Asker() = saved_;
        LessonAsker() = asked_;
        // The language outlives the test, and other tests compare Russian texts. Changing it back
        // goes through the form, so it is done before the base class tears down.
        if (I18N::Language() != TLanguage::Russian)
            form->ChooseLanguage(TLanguage::Russian);
        WindowTest::TearDown();
    }

    TLessonWindow* Open(const char* Name)
    {
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and do not
        // compile here. Callers therefore check the returned pointer themselves.
        EXPECT_TRUE(form->OpenLesson(Shipped(Name)));
        QApplication::processEvents();
        return form->LessonWindow();
    }
    // The player's timer run until the step's operations are played.
    static bool PlayedOut(TLessonWindow& Window)
    {
        // Moving the slider shortens the timer's interval, so the wait is brief. qWaitFor keeps
        // the event loop running, which the timer needs, and gives false if the session is still
        // playing after five seconds.
        Window.sldSpeed->setValue(FORM::PlayerMaxSpeed);
        return QTest::qWaitFor([&] { return !Window.Session().Playing(); }, 5000);
    }

    QStringList told;

private:
    SAVE::TAsker saved_;
    TLessonAsker asked_;
};

// Gives UTF-8, so a label can be compared with a plain literal and a failure prints readable text.
std::string Text(const QLabel* Label) { return Label->text().toStdString(); }

TEST_F(LessonWindowTest, AShippedLessonOpensAtItsFirstStepWithItsState)
{
    TLessonWindow* window = Open("ten-stacks.json");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Урок — Десять стеков и равное распределение"));
    EXPECT_EQ(Text(window->lblStep), "Шаг 1 из 4");
    EXPECT_EQ(form->Core().Model().StructKind, skNStacks) << "the step's state";
    // The counts start from zero, so index 1 is the second stack.
    EXPECT_EQ(form->Core().Model().NStkCount[1], 2);
    EXPECT_TRUE(
        window->txtText->toPlainText().startsWith(QString::fromUtf8("Десять стеков делят одну память")));
    EXPECT_TRUE(window->txtQuestion->isVisibleTo(window));
    EXPECT_FALSE(window->lstOperations->isVisibleTo(window)) << "the first step has no operations";
    EXPECT_FALSE(window->btnBack->isEnabled());
    EXPECT_TRUE(window->btnNext->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->btnNext);
    EXPECT_EQ(Text(window->lblScore), "Баллы урока: 0 из 100\nУрок не завершён");
    EXPECT_TRUE(told.isEmpty());

    // Escape only hides the window; the pointer stays valid for the check that follows.
    QTest::keyClick(window->btnNext, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Next plays the step's operations on the window at the speed set, each marked as it is played;
// Alt+Left and Alt+Right step through the lesson.
TEST_F(LessonWindowTest, StepsPlayTheirOperationsAndTheKeysStepThroughTheLesson)
{
    TLessonWindow* window = Open("ten-stacks.json");
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->btnNext, Qt::LeftButton);
    EXPECT_EQ(Text(window->lblStep), "Шаг 2 из 4");
    EXPECT_TRUE(window->PlayerTimer.isActive());
    // The timer starts at the default speed's interval. PlayedOut then sets the slider to the
    // maximum, and the interval is checked again below.
    EXPECT_EQ(window->PlayerTimer.interval(), FORM::TRepackingPlayer::IntervalOf(FORM::PlayerDefaultSpeed));
    EXPECT_EQ(window->btnPlay->text(), QString::fromUtf8("Пауза"));
    ASSERT_EQ(window->lstOperations->count(), 5);
    EXPECT_EQ(window->lstOperations->item(0)->text(), QString::fromUtf8("Добавить 7 в стек № 1 — следующее"));
    ASSERT_TRUE(PlayedOut(*window));
    EXPECT_EQ(window->PlayerTimer.interval(), FORM::TRepackingPlayer::IntervalOf(FORM::PlayerMaxSpeed));
    EXPECT_FALSE(window->PlayerTimer.isActive());
    EXPECT_EQ(window->lstOperations->item(4)->text(), QString::fromUtf8("Добавить 7 в стек № 1 — выполнено"));
    EXPECT_EQ(form->Core().Model().NStkCount[0], 5);
    EXPECT_EQ(form->Core().History().Count(), 5) << "the history holds them as the student's own";
    EXPECT_EQ(window->btnPlay->text(), QString::fromUtf8("Играть"));
    // With all five operations played there is nothing left to play, so the button reads as it
    // does at rest and is disabled, while a replay is possible.
    EXPECT_FALSE(window->btnPlay->isEnabled());
    EXPECT_TRUE(window->btnReplay->isEnabled());

    // The key goes to the list, not to the window, to show that the shortcut works while another
    // widget could use the arrows itself.
    QTest::keyClick(window->lstOperations, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Text(window->lblStep), "Шаг 3 из 4");
    ASSERT_TRUE(PlayedOut(*window));
    EXPECT_EQ(form->Core().Model().System->RelocCount, 1) << "the sixth push repacks";
    QTest::keyClick(window->lstOperations, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Text(window->lblStep), "Шаг 2 из 4");
    EXPECT_FALSE(window->PlayerTimer.isActive()) << "Back leaves the operations to the player";
    // Plays a single operation by hand, without the timer, so the session counts one as played.
    QTest::mouseClick(window->btnStep, Qt::LeftButton);
    EXPECT_EQ(window->Session().Played(), 1);
    EXPECT_EQ(form->Core().Model().NStkCount[0], 7);

    QTest::mouseClick(window->btnPlay, Qt::LeftButton);
    EXPECT_TRUE(window->PlayerTimer.isActive());
    // Sent while the timer is running, so that closing has something to stop.
    QTest::keyClick(window->btnPlay, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->PlayerTimer.isActive()) << "a lesson put away stops playing";
    EXPECT_FALSE(window->Session().Playing());
}

// Nothing a lesson holds is read as markup: a tag is shown as it is written, stressed words are
// emphasis, and a list is a list of the document.
TEST_F(LessonWindowTest, TheStepsTextIsBuiltFromItsBlocksAndShowsTagsAsText)
{
    ASSERT_TRUE(form->OpenLessonText(MarkupLesson, QStringLiteral("markup.json")));
    TLessonWindow* window = form->LessonWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblTitle->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->lblTitle->text(), QString::fromUtf8("<b>Стек</b> & очередь"));
    const QTextDocument& text = *window->txtText->document();
    // The six strings make four blocks: the paragraph, two list items and the line that begins
    // with "3.". The empty strings only separate them.
    ASSERT_EQ(text.blockCount(), 4);
    const QTextBlock first = text.firstBlock();
    EXPECT_EQ(first.text(), QString::fromUtf8("<b>жирный</b> и ударение &amp;"));
    QStringList italic;
    // A fragment is a run of text in one format, so the stressed word comes out as a fragment of
    // its own, without its asterisks. No fragment may be bold, which would mean that the <b> tag
    // had been obeyed.
    for (QTextBlock::iterator it = first.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().fontItalic())
            italic << fragment.text();
        EXPECT_NE(fragment.charFormat().fontWeight(), QFont::Bold);
    }
    EXPECT_EQ(italic, QStringList{QString::fromUtf8("ударение")});
    const QTextBlock item = first.next();
    ASSERT_NE(item.textList(), nullptr);
    EXPECT_EQ(item.textList()->count(), 2);
    EXPECT_EQ(item.text(), QString::fromUtf8("первый"));
    // Both items belong to the same list object; two lists of one item each would look alike but
    // fail here.
    EXPECT_EQ(item.next().textList(), item.textList());
    EXPECT_EQ(item.next().next().text(), QString::fromUtf8("3. третий")) << "the number as written";
    EXPECT_EQ(window->txtQuestion->toPlainText(), QString::fromUtf8("<script>alert(1)</script>?"));
}

TEST_F(LessonWindowTest, TheExerciseButtonOpensTheStepsTaskAndItsEndCountsForTheLesson)
{
    TLessonWindow* window = Open("growth-trend.json");
    ASSERT_NE(window, nullptr);
    // Goes forward until Next is disabled, which is the last step. The exercise button has to stay
    // hidden on each step before it.
    while (window->btnNext->isEnabled()) {
        EXPECT_FALSE(window->btnExercise->isVisibleTo(window));
        QTest::mouseClick(window->btnNext, Qt::LeftButton);
    }
    ASSERT_TRUE(window->btnExercise->isVisibleTo(window));
    EXPECT_EQ(Text(window->lblExercise), "Упражнение шага ещё не решено");
    QTest::mouseClick(window->btnExercise, Qt::LeftButton);
    TExercisesWindow* exercises = form->ExercisesWindow();
    ASSERT_NE(exercises, nullptr);
    EXPECT_TRUE(exercises->isVisible());
    ASSERT_TRUE(window->Session().Task());
    // The exercises window must have been given this step's task, not one of its own; otherwise
    // its result could not count for the lesson.
    EXPECT_TRUE(exercises->Session().Exercise().Task() == *window->Session().Task());

    const FORM::TExerciseSolution& solution = exercises->Session().Exercise().Solution();
    // The answers are put in the order of the window's fields: the number of free cells first,
    // then the first cells in turn.
    std::vector<int> answer{solution.FreeCells};
    answer.insert(answer.end(), solution.FirstCells.begin(), solution.FirstCells.end());
    for (std::size_t i = 0; i < answer.size(); ++i) {
        QLineEdit* edit = exercises->Fields[i].Edit;
        // Selects what the field holds, so that the typed digits replace it instead of being added
        // to it.
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(answer[i]));
    }
    QTest::mouseClick(exercises->btnCheck, Qt::LeftButton);
    // One check with the right answers is a first attempt. It brings the full 100 points and
    // passes the lesson, and the lesson window shows it without being reopened.
    EXPECT_EQ(Text(window->lblExercise), "Упражнение шага: с первой попытки");
    EXPECT_EQ(Text(window->lblScore), "Баллы урока: 100 из 100\nУрок сдан");
    EXPECT_EQ(window->Session().Result().Status, FORM::TLessonStatus::Passed);
}

TEST_F(LessonWindowTest, TheWindowFollowsAChangeOfLanguage)
{
    TLessonWindow* window = Open("ten-stacks.json");
    ASSERT_NE(window, nullptr);
    // Moves on to the second step first, so that the change of language can be seen to keep the
    // place in the lesson.
    QTest::mouseClick(window->btnNext, Qt::LeftButton);
    form->ChooseLanguage(TLanguage::English);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lesson — Ten stacks and the equal share"));
    EXPECT_EQ(Text(window->lblStep), "Step 2 of 4");
    EXPECT_TRUE(window->txtText->toPlainText().startsWith(QStringLiteral("Let us add five elements")));
    EXPECT_EQ(window->btnNext->text(), QStringLiteral("Next"));
    EXPECT_EQ(window->lstOperations->accessibleName(), QStringLiteral("The step's operations"));
    // Only the beginning is compared, because the text ends with the operation's status and the
    // player may have moved on.
    EXPECT_TRUE(window->lstOperations->item(0)->text().startsWith(QStringLiteral("Add 7 to stack No. 1")));
    EXPECT_EQ(form->Core().Model().Language, TLanguage::English);
}

// A lesson the reader refuses is told with its faults, and the window stays as it was.
TEST_F(LessonWindowTest, ARefusedLessonIsToldAndChangesNothing)
{
    // The program starts with the stack, so after this switch a model reset by the refused lesson
    // would differ from the copy.
    form->RunCommand(FORM::TCommand::ShowQueue);
    const FORM::TModel before = form->Core().Model();
    std::string broken = MarkupLesson;
    // The text replaced is 12 characters long and stands on the first line of the lesson, hence
    // the 1 in the message expected below. The field put in, a number for the author, is what the
    // reader must name.
    broken.replace(broken.find("\"version\": 1"), 12, "\"version\": 1, \"author\": 2");
    // The name is given with its folder, but the message has to begin with the file name alone.
    EXPECT_FALSE(form->OpenLessonText(broken, QStringLiteral("/tmp/broken.json")));
    EXPECT_EQ(form->LessonWindow(), nullptr);
    EXPECT_EQ(form->Core().Model(), before);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("broken.json:1:"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("author"))) << told[0].toStdString();

    // A file that cannot be read is told as well, this time with its full path, and adds a second
    // message to the first.
    EXPECT_FALSE(form->OpenLesson(QStringLiteral("/nonexistent/lesson.json")));
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains(QStringLiteral("/nonexistent/lesson.json")));
    EXPECT_EQ(form->Core().Model(), before);
}

// The menu's command asks for the file; a file dropped on the window is opened by its format.
TEST_F(LessonWindowTest, TheCommandAndADropOpenALesson)
{
    QString asked;
    // The hook reads asked by reference, so the test changes the answer between two commands. An
    // empty string stands for a cancelled dialog.
    LessonAsker() = [&](QWidget*) { return asked; };
    form->RunCommand(FORM::TCommand::OpenLesson);
    EXPECT_EQ(form->LessonWindow(), nullptr) << "a cancelled dialog opens nothing";
    asked = Shipped("stack-and-queue.json");
    form->RunCommand(FORM::TCommand::OpenLesson);
    ASSERT_NE(form->LessonWindow(), nullptr);
    EXPECT_EQ(form->LessonWindow()->Session().Lesson().Title[0], "Стек и очередь");

    // Builds the drop by hand with one local file. The cast to QObject is needed because event()
    // is public there and protected in QWidget; the call is virtual, so the window's own handler
    // still runs.
    const auto drop = [this](const QString& Path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Path)});
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the window: the application passes on only drops of a drag it runs.
        static_cast<QObject*>(form.get())->event(&event);
        QApplication::processEvents();
    };
    drop(Shipped("growth-trend.json"));
    ASSERT_NE(form->LessonWindow(), nullptr);
    EXPECT_EQ(form->LessonWindow()->Session().StepCount(), 4);
    EXPECT_EQ(form->LessonWindow()->Session().Lesson().Title[1], "The growth trend and its lost cell");

    QTemporaryDir folder;
    const QString state = folder.filePath(QStringLiteral("state.json"));
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(FORM::WriteStateText(form->Core().Model(), TLanguage::Russian)));
    // Closed before the drop, so that what was written has left the buffer when the window reads
    // the file.
    file.close();
    TLessonWindow* lesson = form->LessonWindow();
    // Both kinds of file end in .json, so the name cannot tell them apart. The lesson window has
    // to stay the same object, and no message may appear.
    drop(state);
    EXPECT_EQ(form->LessonWindow(), lesson) << "a state is no lesson";
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

} // namespace
