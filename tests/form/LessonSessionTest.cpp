/*
 * Drives a lesson session against the form core and its recording view, from lesson text to score.
 * A lesson comes from a shipped file or from JSON built around a state the window has just
 * written, and goes through the lesson reader into a session. The session is then started or
 * resumed, moved with Next, Back and GoTo, and ticked until its operations run out; exercises are
 * answered from their own solutions before they are recorded. The checks compare the session's
 * answers with the core's model and history, which both sides share. The language belongs to the
 * process, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "form/LessonSession.h"
#include "form/RepackingPlayer.h"
#include "form/StateText.h"
#include "tests/form/FormFixture.h"

namespace {

using FORM::TExerciseKind;
using FORM::TLessonSession;
using FORM::TLessonStatus;
using FORM::TTaskResult;
using I18N::TLanguage;
using T = I18N::TText;

// A file that does not open gives an empty text rather than an error, so the failure shows up
// later, in the lesson reader.
std::string FileText(const std::filesystem::path& Path)
{
    // Binary mode keeps the bytes as they are stored, with no line ending translated on the way to
    // the reader.
    std::ifstream file(Path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A refused text fails the test with its first fault but does not end it: the caller goes on with
// an empty lesson, since a fatal assertion cannot be used in a function that returns a value.
FORM::TLesson LessonOf(const std::string& Text)
{
    FORM::TLessonRead read = FORM::ReadLesson(Text);
    EXPECT_TRUE(read) << (read.Faults.empty() ? "" : read.Faults[0].Message("lesson", TLanguage::English));
    return read ? *read.Value : FORM::TLesson{};
}

// The step's task answered as the program's own solution has it.
void AnswerRight(FORM::TExerciseSession& Session)
{
    const FORM::TExerciseSolution& s = Session.Exercise().Solution();
    const FORM::TExerciseTask& task = Session.Exercise().Task();
    switch (task.Kind) {
    // Field 0 takes the free cells and field k + 1 the first cell of stack k, so three stacks fill
    // fields 0 to 3.
    case TExerciseKind::Bases:
        Session.Type(0, std::to_string(s.FreeCells));
        for (std::size_t k = 0; k < s.FirstCells.size(); ++k)
            Session.Type(static_cast<int>(k) + 1, std::to_string(s.FirstCells[k]));
        break;
    // The order starts at field 0 here; the number of cells moved has an entry of its own outside
    // the numbered fields.
    case TExerciseKind::Moves:
        for (std::size_t i = 0; i < s.Order.size(); ++i)
            Session.Type(static_cast<int>(i), std::to_string(s.Order[i]));
        Session.TypeExtra(std::to_string(s.CellsMoved));
        break;
    // The outcome is a choice, not a typed field, and the fields 0, 1 and 2 are the taken value,
    // the head and the tail in that order.
    case TExerciseKind::Next:
        Session.ChooseOutcome(s.Outcome);
        Session.Type(0, std::to_string(s.Taken));
        Session.Type(1, std::to_string(s.Head));
        Session.Type(2, std::to_string(s.Tail));
        break;
    }
    // One check after all the entries are in: callers expect the result of a first try, which a
    // check of a half-filled answer would spoil.
    Session.Check();
}

// A state starts the window in the session's language, which is the process's.
struct LanguageKept {
    // Read when the object is made and set again when it is destroyed, so a test that stops at a
    // failed assertion restores the language too.
    TLanguage before = I18N::Language();
    ~LanguageKept() { I18N::SetLanguage(before); }
};

// Google Test makes a new fixture object for each test, so the helpers below work on a window no
// earlier test has touched.
class LessonSession : public FormTest {
protected:
    // The window's state now as a lesson's step carries it.
    std::string StateNow() const { return FORM::WriteStateText(core.Model(), TLanguage::Russian); }

    // A lesson of three steps: a state, operations on it, and a step with neither; its exercises as
    // Exercises (JSON members for steps 2 and 3, or empty).
    std::string ThreeSteps(const std::string& State, const std::string& Exercise1 = {},
                           const std::string& Exercise2 = {}) const
    {
        // State and the exercises are spliced in as raw JSON, so they must be whole valid values;
        // an empty exercise leaves the member out altogether. The operations mix Russian and
        // English on purpose of the reading: either wording is understood whatever language the
        // lesson is shown in. Step 2 has no state, so its operations run on whatever the window
        // holds.
        return R"({"format": "dstructs-lesson", "version": 1, "languages": ["ru", "en"],
          "title": {"ru": "Три шага", "en": "Three steps"},
          "steps": [
            {"text": {"ru": "Первый", "en": "First"}, "state": )" +
               State + R"(},
            {"text": {"ru": "Второй", "en": "Second"},
             "operations": ["Добавить 41 в стек № 2", "Add 42 to stack No. 2", "Take from stack No. 2"])" +
               (Exercise1.empty() ? "" : ", \"exercise\": " + Exercise1) + R"(},
            {"text": {"ru": "Третий", "en": "Third"})" +
               (Exercise2.empty() ? "" : ", \"exercise\": " + Exercise2) + R"(}
          ]})";
    }

    // The system shown with Stack (from 0) full and active: the next push onto it repacks.
    std::string SystemWithFullStack(int Stack = 0)
    {
        // The structure is chosen before its slider is moved and the value typed before the adds,
        // because each add uses the stack and value set by then. Five pushes of 7 fill the stack.
        Choose(C::rbNStacks);
        Slide(C::tbActive, Stack);
        TypeValue("7");
        Add(5);
        return StateNow();
    }

    // As a member of the derived fixture it is made after the base and destroyed before it, so the
    // language is restored while the base still exists.
    LanguageKept kept;
};

// Every shipped lesson, in each language: every state applies, every operation is played through the
// window and recorded by its history in the lesson's words, every exercise is solved right by its
// solution and counted, and the lesson ends passed with the full score.
TEST_F(LessonSession, TheShippedLessonsRunThroughStepByStepInBothLanguages)
{
    // Counts the entries visited, so that an empty folder cannot let the test pass with nothing
    // run.
    int lessons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DS_LESSONS)) {
        const std::string name = entry.path().filename().string();
        for (TLanguage language : {TLanguage::Russian, TLanguage::English}) {
            SCOPED_TRACE(name + (language == TLanguage::Russian ? " ru" : " en"));
            // The language is changed before the session starts, since the state applied by the
            // start is expected to keep the window in it.
            core.ChangeLanguage(language);
            TLessonSession session(LessonOf(FileText(entry.path())));
            ASSERT_GT(session.StepCount(), 0);
            EXPECT_EQ(session.Result().Status, TLessonStatus::NotAttempted);
            session.Start(core);
            for (int step = 0; step < session.StepCount(); ++step) {
                // Start has already entered step 0, so Next is called from step 1 on; calling it
                // at once would skip the first step's checks.
                if (step > 0) {
                    ASSERT_TRUE(session.Next(core));
                }
                FORM::TLessonShown shown = session.Shown(language);
                EXPECT_EQ(shown.TextLanguage, language);
                EXPECT_EQ(shown.StepOf, I18N::Text(T::LessonStepOf, language,
                                                   {{"step", std::to_string(step + 1)},
                                                    {"count", std::to_string(session.StepCount())}}));
                EXPECT_FALSE(shown.Title.empty());
                EXPECT_FALSE(FORM::PlainText(shown.Text).empty());
                EXPECT_TRUE(shown.StateTold.empty()) << shown.StateTold;
                const FORM::TLessonStep& lessonStep = session.Lesson().Steps[static_cast<std::size_t>(step)];
                if (lessonStep.State) {
                    FORM::TStateTextRead state = FORM::ReadStateText(*lessonStep.State, core.Model());
                    ASSERT_TRUE(state);
                    // The state text may name another language than the one the window runs in.
                    // Setting it here, and writing both models out in one language, leaves only
                    // the contents to compare.
                    state.Value->Language = language;
                    EXPECT_EQ(FORM::WriteStateText(core.Model(), language),
                              FORM::WriteStateText(*state.Value, language));
                }
                // Entering a step, by Start or by Next, sets the player going exactly when the
                // step has operations.
                EXPECT_EQ(session.Playing(), !lessonStep.Operations.empty());
                for (const FORM::TSaid& operation : lessonStep.Operations) {
                    ASSERT_TRUE(session.Tick(core));
                    const FORM::THistory& history = core.History();
                    // The position is the number of entries in effect, so the latest is at
                    // position - 1; without this guard an empty history would be read at -1.
                    ASSERT_GT(history.Position(), 0);
                    // The comparison uses the action's language-neutral form, so one lesson
                    // operation matches in both runs.
                    EXPECT_EQ(history.Entry(history.Position() - 1).ActionSaid, operation)
                        << history.Entry(history.Position() - 1).Action;
                    EXPECT_FALSE(history.Entry(history.Position() - 1).Failed)
                        << history.Entry(history.Position() - 1).Outcome;
                }
                EXPECT_FALSE(session.Playing());
                // A tick with nothing left returns false and plays nothing, which is what ends the
                // bare ticking loops in the later tests.
                EXPECT_FALSE(session.Tick(core));
                if (lessonStep.Exercise) {
                    ASSERT_TRUE(session.Task());
                    ASSERT_NE(session.Exercise(), nullptr);
                    EXPECT_TRUE(session.Shown(language).CanOpenExercise);
                    AnswerRight(*session.Exercise());
                    // Recording comes after the answer is checked: an exercise still open would be
                    // refused here.
                    EXPECT_TRUE(session.RecordExercise());
                    EXPECT_EQ(session.ExerciseResult(step), TTaskResult::FirstTry);
                }
                EXPECT_EQ(core.Model().Language, language);
            }
            EXPECT_FALSE(session.Next(core));
            const FORM::TLessonResult result = session.Result();
            EXPECT_EQ(result.Status, TLessonStatus::Passed);
            EXPECT_EQ(result.Raw, FORM::LessonScoreMax);
        }
        ++lessons;
    }
    // The number is fixed, so adding or removing a lesson in the folder means changing it here.
    EXPECT_EQ(lessons, 4);
}

TEST_F(LessonSession, StepsGoBackAndOnWithinTheirBoundsAndOnlyAStateMovesTheWindow)
{
    const std::string start = SystemWithFullStack();
    // Moves the window away from the several stacks just saved; otherwise a start that applied no
    // state would pass the next check.
    Choose(C::rbStack);
    TLessonSession session(LessonOf(ThreeSteps(start)));
    session.Start(core);
    EXPECT_EQ(core.Model().StructKind, FORM::skNStacks) << "the first step's state";
    EXPECT_EQ(core.History().Count(), 0) << "a state starts the history afresh";
    EXPECT_FALSE(session.Back(core));
    // Three steps are numbered 0 to 2, so -1 and 3 lie just outside each end; a refused move must
    // leave the step where it was.
    EXPECT_FALSE(session.GoTo(-1, core));
    EXPECT_FALSE(session.GoTo(3, core));
    EXPECT_EQ(session.Step(), 0);
    EXPECT_FALSE(session.Shown().CanBack);

    ASSERT_TRUE(session.Next(core));
    EXPECT_TRUE(session.Playing()) << "Next plays the step's operations";
    // Plays all three operations, so the model kept next differs from the first step's state and
    // can show whether later moves disturb it.
    while (session.Tick(core)) {}
    const FORM::TModel played = core.Model();
    ASSERT_TRUE(session.Next(core));
    EXPECT_EQ(core.Model(), played) << "a step without a state leaves the window as it is";
    EXPECT_FALSE(session.Shown().CanNext);
    EXPECT_FALSE(session.Next(core));
    EXPECT_EQ(session.Step(), 2);

    ASSERT_TRUE(session.Back(core));
    EXPECT_FALSE(session.Playing()) << "Back leaves the operations to the player";
    EXPECT_EQ(session.Played(), 0);
    // Going back to step 2 undoes nothing: it has no state to apply, so the results of its
    // operations stay in the window although its played count is 0 again.
    EXPECT_EQ(core.Model(), played);
    // Step 1 does have a state, so returning to it drops those results and gives the saved text
    // back exactly.
    ASSERT_TRUE(session.GoTo(0, core));
    EXPECT_EQ(FORM::WriteStateText(core.Model(), TLanguage::Russian), start);
}

TEST_F(LessonSession, ThePlayerTicksAtItsSpeedAndStepsPausesAndReplays)
{
    const std::string start = SystemWithFullStack();
    TLessonSession session(LessonOf(ThreeSteps(start)));
    session.Start(core);
    EXPECT_EQ(session.TimerInterval(), 0) << "the first step has no operations";
    // Play on a step without operations has no effect, so no timer would be left running for
    // nothing.
    session.Play();
    EXPECT_FALSE(session.Playing());
    ASSERT_TRUE(session.Next(core));
    EXPECT_EQ(session.TimerInterval(), FORM::TRepackingPlayer::IntervalOf(FORM::PlayerDefaultSpeed));
    // A speed past either end is brought to the nearest limit, not refused, and the timer interval
    // follows the speed in force.
    session.SetSpeed(FORM::PlayerMaxSpeed + 3);
    EXPECT_EQ(session.Speed(), FORM::PlayerMaxSpeed);
    EXPECT_EQ(session.TimerInterval(), FORM::TRepackingPlayer::IntervalOf(FORM::PlayerMaxSpeed));
    session.SetSpeed(FORM::PlayerMinSpeed - 1);
    EXPECT_EQ(session.Speed(), FORM::PlayerMinSpeed);

    // This is the fixture's Tick, which sets a check box; the session's Tick below plays an
    // operation. With the random value on, adding exactly 41 needs the box cleared first.
    Tick(C::chbStkRand, true);
    ASSERT_TRUE(session.Tick(core));
    EXPECT_EQ(session.Played(), 1);
    EXPECT_EQ(core.History().Entry(core.History().Position() - 1).Action, "Добавить 41 в стек № 2")
        << "the random value unchecked, as the student would";
    EXPECT_FALSE(core.Model().At(C::chbStkRand).Checked);
    // Stacks are counted from 0 in the model and from 1 in the wording, so stack No. 2 is index 1.
    // It was empty, because the helper filled stack 0.
    EXPECT_EQ(core.Model().ActiveStack, 1) << "the stack chosen on its slider";
    EXPECT_EQ(core.Model().NStkCount[1], 1);
    EXPECT_EQ(session.Announcement(TLanguage::English), "Operation 1 of 3: Add 41 to stack No. 2");
    session.TogglePlay();
    // An interval of 0 stands for a stopped timer; a tick that still arrives while paused is
    // refused and leaves the played count at 1.
    EXPECT_EQ(session.TimerInterval(), 0);
    EXPECT_FALSE(session.Tick(core));
    EXPECT_EQ(session.Played(), 1);
    // A single step works while paused and leaves the player paused. It pushes 42, so the count
    // goes from 1 to 2.
    ASSERT_TRUE(session.StepOperation(core));
    EXPECT_FALSE(session.Playing());
    EXPECT_EQ(core.Model().NStkCount[1], 2);
    FORM::TLessonShown shown = session.Shown(TLanguage::Russian);
    // The second and third operations were written in English in the lesson, yet all three are
    // told in the language asked for.
    EXPECT_EQ(shown.Operations, (std::vector<std::string>{"Добавить 41 в стек № 2", "Добавить 42 в стек № 2",
                                                          "Достать из стека № 2"}));
    EXPECT_EQ(shown.Played, 2);
    EXPECT_TRUE(shown.CanReplay);
    session.Play();
    ASSERT_TRUE(session.Tick(core));
    EXPECT_EQ(core.Model().NStkCount[1], 1);
    // The take removes the latest push, 42, and the count falls from 2 to 1, with 41 left.
    EXPECT_EQ(core.Shown().At(C::edStkRead).Text, "42");
    EXPECT_FALSE(session.Playing()) << "the player pauses after the last";
    EXPECT_FALSE(session.StepOperation(core));
    EXPECT_FALSE(session.Shown().CanPlay);

    const int entries = core.History().Count();
    session.Replay(core);
    EXPECT_TRUE(session.Playing());
    EXPECT_EQ(session.Played(), 0);
    EXPECT_EQ(core.Model().NStkCount[1], 1) << "a step without a state replays on the window as it is";
    while (session.Tick(core)) {}
    // With no state to apply, the replay adds its entries to the existing history instead of
    // starting it afresh.
    EXPECT_GT(core.History().Count(), entries);
}

TEST_F(LessonSession, AStateTheWindowRefusesLeavesItAsItWasAndIsTold)
{
    Choose(C::rbQueue);
    Add(3);
    // Model and history are both kept for comparison, since an accepted state would replace the
    // one and empty the other.
    const FORM::TModel before = core.Model();
    const int entries = core.History().Count();
    FORM::TLesson lesson;
    lesson.Speaks = {true, true};
    lesson.Title = {"Урок", "A lesson"};
    lesson.Steps.resize(1);
    lesson.Steps[0].Text = {FORM::ReadLessonMarkup("Текст"), FORM::ReadLessonMarkup("Text")};
    // The text has a valid header and nothing else, so the refusal comes when the state is applied
    // at the start of the session.
    lesson.Steps[0].State = R"({"format": "dstructs-state", "version": 1})";
    TLessonSession session(lesson);
    session.Start(core);
    EXPECT_EQ(core.Model(), before);
    EXPECT_EQ(core.History().Count(), entries);
    const FORM::TLessonShown shown = session.Shown(TLanguage::English);
    EXPECT_NE(shown.StateTold.find("The step's state is refused"), std::string::npos) << shown.StateTold;
    // The reason shown in the lesson is also part of the announcement, so it is not left to the
    // visible text alone.
    EXPECT_NE(session.Announcement(TLanguage::English).find(shown.StateTold), std::string::npos);
}

// A lesson made by hand without a step still has one to stand on.
TEST_F(LessonSession, ALessonWithoutStepsStandsOnAnEmptyOne)
{
    TLessonSession session{FORM::TLesson{}};
    session.Start(core);
    EXPECT_EQ(session.StepCount(), 1);
    EXPECT_FALSE(session.Next(core));
    EXPECT_TRUE(session.Shown().Text.Blocks.empty());
    // After a leading 1 a place holds the number of steps, the current step and the furthest step
    // reached, both from 0, and then one mark for each exercise. With no exercise the last part is
    // empty.
    EXPECT_EQ(session.Place(), "1;1;0;0;");
}

TEST_F(LessonSession, ALessonInOneLanguageIsShownInItWhateverTheWindowSpeaks)
{
    TLessonSession session(LessonOf(R"({"format": "dstructs-lesson", "version": 1, "languages": ["en"],
      "title": {"en": "English only"}, "steps": [{"text": {"en": "A *stack*."}, "question": {"en": "Why?"}}]})"));
    session.Start(core);
    const FORM::TLessonShown shown = session.Shown(TLanguage::Russian);
    EXPECT_EQ(shown.TextLanguage, TLanguage::English);
    EXPECT_EQ(shown.Title, "English only");
    EXPECT_EQ(FORM::PlainText(shown.Text), "A stack.");
    ASSERT_TRUE(shown.Question);
    // The step counter is the window's own wording and stays Russian, while title and text fall
    // back to the lesson's language.
    EXPECT_EQ(shown.StepOf, "Шаг 1 из 1");
    EXPECT_TRUE(shown.Score.empty());
    // With no exercises there is nothing to pass or fail: reaching the last step completes the
    // lesson and the raw score is absent, not 0.
    EXPECT_EQ(session.Result().Status, TLessonStatus::Completed) << "its only step is its last";
    EXPECT_FALSE(session.Result().Raw);
}

// A fixed state's task is the push onto the active stack of the state, solved by its solution; a
// state whose push makes no repacking gives none, and says so.
TEST_F(LessonSession, AFixedStatesExerciseIsThePushOnItsStateAndCanBeSolved)
{
    const std::string full = SystemWithFullStack(2);
    // The full state has to be saved first: this take leaves stack 2 with four of its five values,
    // so the next push fits without repacking.
    Take();
    const std::string notFull = StateNow();
    const std::string bases = R"({"kind": 1, "state": )" + full + "}";
    TLessonSession session(LessonOf(ThreeSteps(full, bases, R"({"kind": 1, "state": )" + notFull + "}")));
    session.Start(core);
    ASSERT_TRUE(session.Next(core));
    ASSERT_TRUE(session.Task());
    const FORM::TExerciseTask& task = *session.Task();
    EXPECT_EQ(task.Kind, TExerciseKind::Bases);
    // The task takes its stack and value from the state: the slider position 2, from 0, and the 7
    // typed by the helper.
    EXPECT_EQ(task.Stack, 2);
    EXPECT_EQ(task.Value, 7);
    EXPECT_EQ(task.System.Count[2], 5);
    ASSERT_NE(session.Exercise(), nullptr);
    EXPECT_TRUE(session.Exercise()->Exercise().Solution().Repacked);
    // The task exists but has not been finished, so there is no result to keep yet.
    EXPECT_FALSE(session.RecordExercise()) << "an open task records nothing";
    AnswerRight(*session.Exercise());
    EXPECT_TRUE(session.RecordExercise());
    EXPECT_EQ(session.ExerciseResult(1), TTaskResult::FirstTry);
    EXPECT_EQ(session.Shown(TLanguage::English).Exercise, "The step's exercise: at the first try");

    ASSERT_TRUE(session.Next(core));
    // The step still has an exercise, but no task can be made from its state, so it cannot be
    // opened and the reason is shown in its place.
    EXPECT_FALSE(session.Task());
    EXPECT_EQ(session.Exercise(), nullptr);
    const FORM::TLessonShown shown = session.Shown(TLanguage::English);
    EXPECT_TRUE(shown.HasExercise);
    EXPECT_FALSE(shown.CanOpenExercise);
    EXPECT_EQ(shown.Exercise, I18N::Text(T::LessonExerciseNoRepacking, TLanguage::English));
}

TEST_F(LessonSession, TheKindNextOnAFixedStateIsThePushOntoTheStructureShown)
{
    Choose(C::rbQueue);
    TypeValue("9");
    Add(2);
    const std::string queue = StateNow();
    // The same queue serves as the window's state and the exercise's own, and the task must
    // describe a queue with its two values.
    TLessonSession session(LessonOf(ThreeSteps(queue, R"({"kind": 3, "state": )" + queue + "}")));
    session.Start(core);
    ASSERT_TRUE(session.Next(core));
    ASSERT_TRUE(session.Task());
    EXPECT_EQ(session.Task()->Structure, FORM::TNextStructure::Queue);
    EXPECT_EQ(session.Task()->Linear.DataCount, 2);
    AnswerRight(*session.Exercise());
    EXPECT_EQ(session.Exercise()->Exercise().Result(), TTaskResult::FirstTry);
    EXPECT_TRUE(session.RecordExercise());
}

// Only the step's own task, finished, and its first end count.
TEST_F(LessonSession, AnExerciseRecordsTheFirstEndOfTheStepsOwnTask)
{
    TLessonSession session(
        LessonOf(ThreeSteps(SystemWithFullStack(), R"({"kind": 2, "method": 3, "seed": 77})")));
    session.Start(core);
    ASSERT_TRUE(session.Next(core));
    ASSERT_TRUE(session.Task());
    EXPECT_EQ(session.Task()->Kind, TExerciseKind::Moves);
    // The lesson counts methods from 1 and the task from 0, so method 3 in the JSON becomes 2
    // here; the seed passes unchanged.
    EXPECT_EQ(session.Task()->Method, 2);
    EXPECT_EQ(session.Task()->Seed, 77U);

    // Kind and method match the step's task and only the seed differs, 78 against 77, which is
    // enough for a refusal.
    FORM::TExercise other(FORM::MakeTask(TExerciseKind::Moves, 2, 78));
    other.Show();
    EXPECT_FALSE(session.Record(other)) << "another task";
    // A separate exercise built from an equal task is accepted: the task is what is matched, not
    // the session's own exercise object.
    FORM::TExercise same(*session.Task());
    same.Show();
    EXPECT_TRUE(session.Record(same));
    EXPECT_EQ(session.ExerciseResult(1), TTaskResult::Shown);
    // Answering right after the solution was shown cannot improve the result, so the score stays
    // at 0.
    AnswerRight(*session.Exercise());
    EXPECT_FALSE(session.RecordExercise()) << "a second end";
    EXPECT_EQ(session.ExerciseResult(1), TTaskResult::Shown);
    EXPECT_EQ(session.Result().Raw, 0);
}

// The status and the score as the ends of two exercises and the steps reached give them.
TEST_F(LessonSession, TheResultFollowsTheRuleOfTheDocs)
{
    const std::string lesson = ThreeSteps(SystemWithFullStack(), R"({"kind": 1, "method": 1, "seed": 1})",
                                          R"({"kind": 3, "method": 1, "seed": 2})");
    // In the marks f earns 2 points, h 1, and s or - none, out of 2 for each exercise: fh is 3 of
    // 4, or 75. A score of 50 passes and 25 fails, but an unanswered exercise or a last step not
    // yet reached leaves the lesson incomplete whatever the score. The final case stands on step 0
    // and still passes, because the furthest step counts.
    struct Case {
        const char* Place;
        TLessonStatus Status;
        int Raw;
    } cases[] = {
        {"1;3;2;2;ff", TLessonStatus::Passed, 100},     {"1;3;2;2;fh", TLessonStatus::Passed, 75},
        {"1;3;2;2;hh", TLessonStatus::Passed, 50},      {"1;3;2;2;hs", TLessonStatus::Failed, 25},
        {"1;3;2;2;ss", TLessonStatus::Failed, 0},       {"1;3;2;2;f-", TLessonStatus::Incomplete, 50},
        {"1;3;1;1;ff", TLessonStatus::Incomplete, 100}, {"1;3;0;2;ff", TLessonStatus::Passed, 100},
    };
    for (const Case& c : cases) {
        TLessonSession session(LessonOf(lesson));
        // Resume takes the place of Start on a new session, and the place read back must equal the
        // one given.
        ASSERT_TRUE(session.Resume(c.Place, core)) << c.Place;
        EXPECT_EQ(session.Result().Status, c.Status) << c.Place;
        EXPECT_EQ(session.Result().Raw, c.Raw) << c.Place;
        EXPECT_EQ(session.Place(), c.Place);
    }
    // A third of a point's share is rounded: 1 point of 6 is 17.
    FORM::TLesson three = LessonOf(lesson);
    // A third exercise makes 6 points in all, so hss gives 100 / 6 = 16.67, which tells rounding
    // from cutting off.
    three.Steps[0].Exercise = FORM::TLessonExercise{1, 1, 3, std::nullopt};
    TLessonSession thirds(three);
    ASSERT_TRUE(thirds.Resume("1;3;2;2;hss", core));
    EXPECT_EQ(thirds.Result().Raw, 17);
    EXPECT_EQ(thirds.Result().Status, TLessonStatus::Failed);

    for (TLessonStatus status : {TLessonStatus::NotAttempted, TLessonStatus::Incomplete,
                                 TLessonStatus::Completed, TLessonStatus::Passed, TLessonStatus::Failed})
        EXPECT_NE(FORM::ScormStatus(status), nullptr);
    EXPECT_STREQ(FORM::ScormStatus(TLessonStatus::NotAttempted), "not attempted");
    EXPECT_STREQ(FORM::ScormStatus(TLessonStatus::Passed), "passed");
}

// A place taken goes on at its step, with the window as the lesson has it there and the ends kept.
TEST_F(LessonSession, APlaceGoesOnWhereTheStudentWasInAnotherWindow)
{
    const std::filesystem::path tenStacks = std::filesystem::path(DS_LESSONS) / "ten-stacks.json";
    TLessonSession session(LessonOf(FileText(tenStacks)));
    session.Start(core);
    // Three moves lead from step 0 to step 3, the last of four, with each step's operations played
    // out before the next move.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(session.Next(core));
        while (session.Tick(core)) {}
    }
    AnswerRight(*session.Exercise());
    ASSERT_TRUE(session.RecordExercise());
    // Going back parts the two step numbers: the place now has step 2 as current and 3 as the
    // furthest reached.
    ASSERT_TRUE(session.Back(core));
    const std::string place = session.Place();
    EXPECT_EQ(place, "1;4;2;3;f");

    RecordingView otherView;
    FORM::TFormCore other(otherView);
    // View and core refer to each other, so the view gets its pointer once the core exists and
    // before the form is created.
    otherView.core = &other;
    other.FormCreate(otherView.Form());
    other.FormResize();
    TLessonSession again(LessonOf(FileText(tenStacks)));
    ASSERT_TRUE(again.Resume(place, other));
    EXPECT_EQ(again.Step(), 2);
    EXPECT_EQ(again.ExerciseResult(3), TTaskResult::FirstTry);
    EXPECT_FALSE(again.Playing());
    EXPECT_EQ(again.Place(), place);
    ASSERT_NE(other.Model().System, nullptr);
    // Before its step's one push: the state of step 1 with the five pushes of step 2.
    EXPECT_EQ(other.Model().NStkCount[0], 5);
    EXPECT_EQ(other.Model().System->RelocCount, 0);
    // The mark and the furthest step came over with the place, so the new session is passed
    // without reaching the last step again.
    EXPECT_EQ(again.Result().Status, TLessonStatus::Passed);
}

TEST_F(LessonSession, AHostilePlaceIsRefusedAndChangesNothing)
{
    TLessonSession session(
        LessonOf(ThreeSteps(SystemWithFullStack(), R"({"kind": 1, "method": 1, "seed": 1})")));
    session.Start(core);
    ASSERT_TRUE(session.Next(core));
    const std::string place = session.Place();
    // The lesson has one exercise, still open, hence the single - at the end; the cases below are
    // variations of this text.
    ASSERT_EQ(place, "1;3;1;1;-");
    const FORM::TModel before = core.Model();
    // The cases cover a wrong leading number, a step count other than 3, a step past the last, a
    // current step beyond the furthest, too few, too many or unknown marks, an extra field, and
    // numbers with a sign, a blank or padding zeros. The text with a zero byte needs its length of
    // 10, nine characters and the zero, or the string would end before it. The last two exceed the
    // length limit.
    const std::string cases[] = {
        "",
        "1",
        "2;3;1;1;-",
        "1;4;1;1;-",
        "1;3;3;3;-",
        "1;3;2;1;-",
        "1;3;1;1;",
        "1;3;1;1;--",
        "1;3;1;1;x",
        "1;3;1;1;-;",
        "1;3;+1;1;-",
        "1;3;-1;1;-",
        "1;3; 1;1;-",
        "1;3;0001;1;-",
        std::string("1;3;1;1;-\0", 10),
        std::string(FORM::LessonPlaceLimit + 1, '1'),
        "1;3;1;1;-" + std::string(FORM::LessonPlaceLimit, ' '),
    };
    for (const std::string& hostile : cases) {
        EXPECT_FALSE(session.Resume(hostile, core)) << hostile.substr(0, 20);
        // Checked after every case, so a place that was partly taken before being refused would be
        // noticed at once.
        EXPECT_EQ(session.Place(), place);
        EXPECT_EQ(core.Model(), before);
        EXPECT_EQ(session.Announcement(TLanguage::English),
                  I18N::Text(T::LessonPlaceRefused, TLanguage::English));
    }
    EXPECT_LE(session.Place().size(), FORM::LessonPlaceLimit);
}

} // namespace
