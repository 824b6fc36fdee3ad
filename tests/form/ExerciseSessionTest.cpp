/*
 * Drives an exercise session through the events a window would send it, and reads back what it
 * shows, announces and scores. A test usually takes the right answer from the session's own
 * solution, spoils it where a mistake is wanted, types it into the numbered fields and calls
 * Check. Checking fills marks, explanation and result, which later steps such as the hint or going
 * on depend on. The first tests also carry a finished task's state into the form and compare the
 * models. Others cover moving boundaries by key and pointer, seeds, languages and screen reader
 * texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dstruct/Strategies.h"
#include "form/ExerciseSession.h"
#include "form/StateText.h"
#include "tests/form/FormFixture.h"
#include "tests/pictures/RecordingImage.h"

namespace {

using DSTRUCT::MemLimit;
using DSTRUCT::StackCount;
using FORM::TExerciseKind;
using FORM::TExerciseSession;
using FORM::TMark;
using FORM::TTaskResult;
using I18N::TLanguage;

// A fixed seed gives the same tasks on each run, so the answers derived from them are repeatable.
constexpr std::uint32_t SessionSeed = 4242;
// The pictures under comparison are drawn at this one size, since the recorded calls hold
// coordinates.
constexpr int MapWidth = 460;
constexpr int MapHeight = 30;

// A session of the kind Bases under the equal share, its fields filled with Answer.
TExerciseSession BasesSession(int Method = DSTRUCT::EqualShareMethod)
{
    // No kind is chosen here, so the tests rely on a new session starting with the task that asks
    // for F and the first cells.
    TExerciseSession session(SessionSeed);
    session.ChooseMethod(Method);
    return session;
}

// The position in Answer is the field's index: entry 0 goes to F and entry k to the k-th stack
// counted from 1. Fields beyond the end of Answer keep their text.
void TypeAnswer(TExerciseSession& session, const std::vector<int>& Answer)
{
    for (std::size_t i = 0; i < Answer.size(); ++i)
        session.Type(static_cast<int>(i), std::to_string(Answer[i]));
}

// F, then the first cells, as the program's own strategy gives them.
std::vector<int> RightBases(const TExerciseSession& session)
{
    std::vector<int> answer{session.Exercise().Solution().FreeCells};
    for (int cell : session.Exercise().Solution().FirstCells)
        answer.push_back(cell);
    return answer;
}

// First cells 1, 6, 11, … 46: every boundary five cells from its neighbours.
void TypeEvenBases(TExerciseSession& session)
{
    // Stack k, counted from 0, sits in field k + 1, because field 0 belongs to F and is left as it
    // was.
    for (int k = 0; k < StackCount; ++k)
        session.Type(k + 1, std::to_string(1 + 5 * k));
}

// Gathers the marks in field order, so that a whole row can be compared at once and a stray mark
// on another field is caught.
std::vector<TMark> Marks(const FORM::TSessionShown& shown)
{
    std::vector<TMark> marks;
    for (const FORM::TSessionField& field : shown.Fields)
        marks.push_back(field.Mark);
    return marks;
}

class ExerciseSessionWindow : public FormTest {};

TEST_F(ExerciseSessionWindow, AWholeTaskIsWorkedByEventsAndTheWindowGoesOnFromItsTrueResult)
{
    TExerciseSession session = BasesSession(DSTRUCT::GrowthTrendMethod);
    // A copy, so that the later comparison can tell whether working on the task changed the form's
    // model.
    const FORM::TModel before = core.Model();
    std::vector<int> wrong = RightBases(session);
    // Spoiling F alone must leave the first cells marked right, which the expected row below
    // spells out.
    wrong[0] += 1;
    TypeAnswer(session, wrong);
    EXPECT_FALSE(session.Shown().CanHint) << "no hint before a wrong try";

    session.Check();
    FORM::TSessionShown shown = session.Shown(TLanguage::English);
    std::vector<TMark> expected(StackCount + 1, TMark::Right);
    expected[0] = TMark::Wrong;
    EXPECT_EQ(Marks(shown), expected);
    EXPECT_FALSE(shown.Explanation.empty());
    // Tries are counted from 1, so one wrong check moves the session on to try 2.
    EXPECT_EQ(shown.Try, 2);
    EXPECT_TRUE(shown.CanHint);
    EXPECT_TRUE(shown.Hint.empty()) << "the hint waits until it is asked for";
    EXPECT_FALSE(session.GoOn(core.Model())) << "an open task gives no state to go on from";

    session.AskHint();
    shown = session.Shown(TLanguage::English);
    // The hint has to quote the number that was typed, which ties it to this mistake and not to
    // the task in general.
    EXPECT_NE(shown.Hint.find(std::to_string(wrong[0])), std::string::npos) << shown.Hint;
    EXPECT_FALSE(shown.CanHint);

    // The fields still hold the same wrong answer. A second wrong try ends the task and opens the
    // solution, so it is scored as Shown.
    session.Check();
    shown = session.Shown(TLanguage::English);
    EXPECT_TRUE(shown.SolutionShown);
    EXPECT_TRUE(shown.CanGoOn);
    EXPECT_FALSE(shown.CanCheck);
    ASSERT_EQ(session.Score().Count(TTaskResult::Shown), 1);
    const auto explained = session.SolutionExplained(TLanguage::English);
    ASSERT_TRUE(explained);
    EXPECT_TRUE(session.Player().Playing());
    EXPECT_EQ(session.Player().StepCount(), explained->StepCount());
    EXPECT_EQ(core.Model(), before) << "a task leaves the window's structures alone";

    // Copied before going on, because GoOn also moves the session to its next task, whose solution
    // would be a different one.
    const DSTRUCT::TSystemState after = session.Exercise().Solution().SystemAfter;
    const auto state = session.GoOn(core.Model());
    ASSERT_TRUE(state);
    // Writing the state as text and reading it back runs it through the reader's checks. An equal
    // result means nothing was lost or rejected on the way.
    const FORM::TStateTextRead read =
        FORM::ReadStateText(FORM::WriteStateText(*state, state->Language), core.Model());
    ASSERT_TRUE(read) << read.Error.Message(TLanguage::English);
    EXPECT_EQ(*read.Value, *state) << "a state the window can reach, its controls agreeing with it";
    core.StartFrom(*state);
    const FORM::TModel now = core.Model();
    EXPECT_EQ(now.StructKind, FORM::skNStacks);
    ASSERT_TRUE(now.System);
    EXPECT_EQ(*now.System, after);
    EXPECT_EQ(view.Text(C::edReloc), std::to_string(after.RelocCount));
    EXPECT_TRUE(view.Checked(C::rbReloc1));
    // Positions count from 0, so 1 is the second task.
    EXPECT_EQ(session.Position(), 1);
}

TEST_F(ExerciseSessionWindow, ATaskOfAQueueGoesOnWithTheQueueShown)
{
    TExerciseSession session(SessionSeed);
    session.ChooseKind(TExerciseKind::Next);
    // Tasks of this kind may be about other structures than a queue, so tasks are skipped until a
    // queue comes up. With the fixed seed the number skipped is the same on each run.
    while (session.Exercise().Task().Structure != FORM::TNextStructure::Queue)
        session.NewTask();
    // Giving up ends the task without an answer, which is enough for GoOn to return a state.
    session.ShowSolution();
    const DSTRUCT::TLinearState after = session.Exercise().Solution().LinearAfter;
    const auto state = session.GoOn(core.Model());
    ASSERT_TRUE(state);
    const FORM::TStateTextRead read =
        FORM::ReadStateText(FORM::WriteStateText(*state, state->Language), core.Model());
    ASSERT_TRUE(read) << read.Error.Message(TLanguage::Russian);
    EXPECT_EQ(*read.Value, *state);
    core.StartFrom(*state);
    ASSERT_TRUE(core.Model().Queue);
    EXPECT_EQ(*core.Model().Queue, after);
    EXPECT_EQ(core.Model().StructKind, FORM::skQueue);
    EXPECT_TRUE(view.Checked(C::rbQueue));
    EXPECT_EQ(view.Text(C::edStkLen), std::to_string(state->Queue->DataCount));
}

TEST(ExerciseSession, TheRightAnswerAfterTheHintCountsAsAfterHint)
{
    TExerciseSession session = BasesSession();
    const std::vector<int> right = RightBases(session);
    std::vector<int> wrong = right;
    // Field 5 is the fifth stack's first cell; one cell too far is still a number that can be
    // graded, so the check counts as a wrong try.
    wrong[5] += 1;
    TypeAnswer(session, wrong);
    session.Check();
    session.AskHint();
    TypeAnswer(session, right);
    session.Check();
    // The right answer on the second try keeps the solution closed, and the result records that
    // the hint was used.
    EXPECT_EQ(session.Exercise().Result(), TTaskResult::AfterHint);
    EXPECT_FALSE(session.Shown().SolutionShown);
    EXPECT_EQ(session.Score().Count(TTaskResult::AfterHint), 1);
}

TEST(ExerciseSession, BadFieldsAreToldAndNothingIsGraded)
{
    // Each case spoils one field of an otherwise right answer, so what is told can come from that
    // field alone.
    struct TCase {
        const char* name;
        int field;
        const char* text;
    };
    const TCase cases[] = {
        {"a field that holds no number", 3, "abc"},
        {"a cell outside 1 to 50", 4, "51"},
        {"a first cell below the stack before", 6, "2"},
    };
    for (const TCase& c : cases) {
        TExerciseSession session = BasesSession();
        TypeAnswer(session, RightBases(session));
        session.Type(c.field, c.text);
        session.Check();
        const FORM::TSessionShown shown = session.Shown(TLanguage::English);
        EXPECT_FALSE(shown.Fields[static_cast<std::size_t>(c.field)].Told.empty()) << c.name;
        // The whole row must stay unmarked, including the fields that hold right numbers: one
        // unreadable field stops the grading of all.
        EXPECT_EQ(Marks(shown), std::vector<TMark>(StackCount + 1, TMark::None)) << c.name;
        EXPECT_EQ(shown.Try, 1) << c.name << ": a told answer is no try";
        EXPECT_NE(session.Announcement(TLanguage::English)
                      .find(shown.Fields[static_cast<std::size_t>(c.field)].Name),
                  std::string::npos)
            << c.name << ": the field told is named to a screen reader";
    }
}

TEST(ExerciseSession, TheArrowKeysMoveABoundaryOneCellAndNeverPastANeighbourOrOutOfTheMemory)
{
    struct TCase {
        const char* name;
        int stack; // from 0
        int step; // −1 left, +1 right
        int moved; // presses that move before one is refused
        int last; // the first cell it ends at
        const char* typed = nullptr; // the stack's field as typed before, when not 1 + 5 × stack
    };
    // With first cells at 1 + 5 × stack, stack 2 starts at 11 between 6 and 16, so five presses
    // either way reach a neighbour's cell and the sixth is refused. The last stack goes from 46 to
    // 50 in four. Typed as 3, stack 2 is already below its neighbour's 6: it may climb 13 cells to
    // 16 but not go lower.
    const TCase cases[] = {
        {"the first stack cannot leave cell 1", 0, -1, 0, 1},
        {"a stack moves left up to the first cell of the stack before", 2, -1, 5, 6},
        {"a stack moves right up to the first cell of the stack after", 2, +1, 5, 16},
        {"the last stack moves right up to cell 50", StackCount - 1, +1, 4, MemLimit},
        {"a stack typed below the stack before moves back towards it", 2, +1, 13, 16, "3"},
        {"a stack typed below the stack before moves no further from it", 2, -1, 0, 3, "3"},
    };
    for (const TCase& c : cases) {
        TExerciseSession session = BasesSession();
        TypeEvenBases(session);
        if (c.typed != nullptr)
            session.Type(c.stack + 1, c.typed);
        // The stack is selected after its field is typed, and MoveBoundary works on the selected
        // stack; without a selection it refuses, as the end of this test shows.
        session.SelectStack(c.stack);
        for (int n = 0; n < c.moved; ++n)
            EXPECT_TRUE(session.MoveBoundary(c.step)) << c.name << ", press " << n + 1;
        EXPECT_FALSE(session.MoveBoundary(c.step)) << c.name;
        const FORM::TSessionShown shown = session.Shown();
        // Read after the refused press, so this also shows that a refusal leaves the field
        // unchanged.
        EXPECT_EQ(shown.Fields[static_cast<std::size_t>(c.stack) + 1].Text, std::to_string(c.last)) << c.name;
        EXPECT_EQ(shown.SelectedStack, c.stack);
    }
    TExerciseSession none = BasesSession();
    EXPECT_FALSE(none.MoveBoundary(+1)) << "no stack selected";
}

// The column where the proposal's picture starts the frame of Stack.
int FrameLeft(const TExerciseSession& session, int Stack)
{
    RecordingImage image(MapWidth, MapHeight);
    session.DrawProposal(image);
    // Frames are recognised among the recorded calls by their clear brush and counted from 0. The
    // counter grows on a matching call alone, since the second condition is skipped otherwise. The
    // number after the opening bracket is the left column; −1 means that fewer frames were drawn.
    int frames = 0;
    for (const std::string& call : image.Calls)
        if (call.find("brush=clear") != std::string::npos && frames++ == Stack)
            return std::stoi(call.substr(call.find('(') + 1));
    return -1;
}

TEST(ExerciseSession, ADraggedBoundaryTakesTheCellTheMapDrawsNearestThePointer)
{
    struct TCase {
        const char* name;
        int x;
        int cell;
    };
    constexpr int Stack = 4; // first cell 21, between 16 and 26
    TExerciseSession drawn = BasesSession();
    TypeEvenBases(drawn);
    // Cell 19 is typed to learn from the picture itself where its boundary is drawn, so the test
    // need not repeat the map's scaling.
    drawn.Type(Stack + 1, "19");
    const int at19 = FrameLeft(drawn, Stack);
    // The stack dragged may go from 16 to 26, its neighbours' first cells, so a pointer at or
    // beyond an edge of the map stops there. One pixel short of cell 19's column is still nearest
    // to 19, so the pointer is rounded and not cut down.
    const TCase cases[] = {
        {"left of the map: the stack before's first cell", -30, 16},
        {"the map's left edge: the stack before's first cell", 0, 16},
        {"where the map draws cell 19's boundary", at19, 19},
        {"a pixel short of it still", at19 - 1, 19},
        {"the map's right edge: the stack after's first cell", MapWidth, 26},
        {"right of the map: the stack after's first cell", MapWidth + 30, 26},
    };
    for (const TCase& c : cases) {
        // A fresh session per case starts the boundary at 21 again, so no drag depends on the one
        // before.
        TExerciseSession session = BasesSession();
        TypeEvenBases(session);
        session.DragBoundary(Stack, c.x, MapWidth);
        EXPECT_EQ(session.Shown().Fields[Stack + 1].Text, std::to_string(c.cell)) << c.name;
    }
    // The first and the last region of the map: the pointer on either edge of the whole map.
    TExerciseSession last = BasesSession();
    TypeEvenBases(last);
    // The last stack has no stack after it, so the memory's last cell is its limit. Stack 1 can go
    // down to cell 1, where stack 0 starts.
    last.DragBoundary(StackCount - 1, MapWidth, MapWidth);
    EXPECT_EQ(last.Shown().Fields[StackCount].Text, std::to_string(MemLimit));
    last.DragBoundary(1, 0, MapWidth);
    EXPECT_EQ(last.Shown().Fields[2].Text, "1");
}

TEST(ExerciseSession, TheRightBasesAreDrawnAsTheExplanationDrawsTheMapAfterTheRepacking)
{
    TExerciseSession session = BasesSession(DSTRUCT::CombinedMethod);
    TypeAnswer(session, RightBases(session));
    // The task's own stack is selected so that both pictures have the same stack to highlight. The
    // recordings must then agree call for call, in order as well as in content.
    session.SelectStack(session.Exercise().Task().Stack);
    RecordingImage proposed(MapWidth, MapHeight);
    session.DrawProposal(proposed);
    RecordingImage after(MapWidth, MapHeight);
    FORM::TRepackingExplain(session.Exercise().Solution().Repacking).DrawAfter(after);
    EXPECT_EQ(proposed.Calls, after.Calls);
}

TEST(ExerciseSession, TheNumberShownWithATaskTypedAsTheSeedGivesThatTaskAgain)
{
    TExerciseSession first(SessionSeed);
    // A task past the first, its number beyond what an int holds.
    do
        first.NewTask();
    while (first.Exercise().Task().Seed <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()));
    const FORM::TExerciseTask& shown = first.Exercise().Task();
    // This session starts from another seed, and the method is chosen by hand because the typed
    // number stands for the seed alone. The spaces around the number must be accepted.
    TExerciseSession again(1);
    again.ChooseMethod(shown.Method);
    ASSERT_TRUE(again.TypeSeed(" " + std::to_string(shown.Seed) + " "));
    EXPECT_EQ(again.Exercise().Task().Seed, shown.Seed);
    EXPECT_EQ(again.Exercise().Task().System, shown.System);
    EXPECT_EQ(again.Exercise().Question(TLanguage::English), first.Exercise().Question(TLanguage::English));

    // The class given one seed takes the same tasks in order, the methods easy to hard.
    TExerciseSession one(1);
    // Different starting seeds show that the typed one replaces them completely. A leading plus is
    // accepted, and the second task uses the second method in the order from easy to hard.
    TExerciseSession other(2);
    ASSERT_TRUE(one.TypeSeed("777"));
    ASSERT_TRUE(other.TypeSeed("+777"));
    one.NewTask();
    other.NewTask();
    EXPECT_EQ(one.Exercise().Task().System, other.Exercise().Task().System);
    EXPECT_EQ(one.Exercise().Task().Method, FORM::MethodAt(1));
}

// A task given whole becomes the session's kind, method and seed: typed again, its seed gives it
// again, and the next task is the next of that seed's session.
TEST(ExerciseSession, ATaskGivenWholeIsTheSessionsKindMethodAndSeedFromThenOn)
{
    // The session begins with a seed, method and kind that differ from the given task's, so the
    // getters below can match only if SetTask replaced them.
    TExerciseSession session(5);
    session.ChooseMethod(0);
    const FORM::TExerciseTask task = FORM::MakeTask(TExerciseKind::Moves, 2, 99);
    session.SetTask(task);
    EXPECT_EQ(session.Kind(), TExerciseKind::Moves);
    EXPECT_EQ(session.Method(), 2);
    EXPECT_EQ(session.Seed(), 99U);
    session.NewTask();
    // The given task counts as position 0 of seed 99, so the next one is made from the seed
    // derived for position 1.
    EXPECT_TRUE(session.Exercise().Task() == FORM::MakeTask(TExerciseKind::Moves, 2, FORM::TaskSeed(99, 1)));
    ASSERT_TRUE(session.TypeSeed("99"));
    EXPECT_TRUE(session.Exercise().Task() == task);
}

TEST(ExerciseSession, ATypedSeedThatIsNoNumberIsToldAndTheSessionStays)
{
    // A word, a negative number, one more than the largest 32-bit unsigned value, and nothing at
    // all.
    for (const char* text : {"seven", "-1", "4294967296", ""}) {
        TExerciseSession session(777);
        // Moving to position 1 first makes a wrongful restart visible, since accepting a seed
        // would put the session back at 0.
        session.NewTask();
        EXPECT_FALSE(session.TypeSeed(text)) << text;
        EXPECT_EQ(session.Seed(), 777u) << text;
        EXPECT_EQ(session.Position(), 1) << text;
        for (TLanguage l : {TLanguage::Russian, TLanguage::English}) {
            // The message must name the largest seed allowed, in both languages.
            EXPECT_NE(session.Shown(l).SeedTold.find("4294967295"), std::string::npos) << text;
            EXPECT_EQ(session.Announcement(l), session.Shown(l).SeedTold) << text;
        }
    }
}

TEST(ExerciseSession, EveryTextIsMadeInTheLanguageAskedForWhenItIsShown)
{
    TExerciseSession session = BasesSession();
    std::vector<int> wrong = RightBases(session);
    // Starts at 2 because field 0 is F and field 1 holds cell 1: lowering that to 0 would leave
    // the range 1 to 50, and the answer would be told as bad instead of graded.
    for (std::size_t i = 2; i < wrong.size(); ++i)
        --wrong[i]; // counted from 0, the first stack's at 1 still
    TypeAnswer(session, wrong);
    session.Check();
    session.AskHint();
    // Both are made from the same state with no step in between, so a difference between them can
    // come from the language alone.
    const FORM::TSessionShown ru = session.Shown(TLanguage::Russian);
    const FORM::TSessionShown en = session.Shown(TLanguage::English);
    EXPECT_EQ(ru.Question, session.Exercise().Question(TLanguage::Russian));
    EXPECT_EQ(en.Question, session.Exercise().Question(TLanguage::English));
    for (const auto& [russian, english] :
         {std::pair{ru.Misconception, en.Misconception}, std::pair{ru.Explanation, en.Explanation},
          std::pair{ru.Hint, en.Hint}, std::pair{ru.Fields[1].Name, en.Fields[1].Name}}) {
        EXPECT_FALSE(russian.empty());
        EXPECT_FALSE(english.empty());
        EXPECT_NE(russian, english);
    }
    // After a hint is asked for, the announcement is the hint by itself, without the marks read
    // out before.
    EXPECT_EQ(session.Announcement(TLanguage::English), en.Hint);
    EXPECT_EQ(TExerciseSession::SuggestedFileName(TLanguage::English), "exercises");
    EXPECT_EQ(TExerciseSession::SuggestedFileName(TLanguage::Russian), "упражнения");
}

TEST(ExerciseSession, AScreenReaderIsToldTheMarksTheReasonAndAtTheEndTheScore)
{
    TExerciseSession session = BasesSession();
    std::vector<int> wrong = RightBases(session);
    for (std::size_t i = 2; i < wrong.size(); ++i)
        --wrong[i];
    TypeAnswer(session, wrong);
    session.Check();
    const FORM::TSessionShown shown = session.Shown(TLanguage::English);
    const std::string said = session.Announcement(TLanguage::English);
    EXPECT_NE(said.find(shown.Misconception), std::string::npos) << said;
    EXPECT_NE(said.find(shown.Explanation), std::string::npos) << said;
    EXPECT_NE(said.find(shown.Fields[2].Name), std::string::npos) << said;
    EXPECT_EQ(said.find(shown.Score), std::string::npos) << "no score while the task is open";

    // The second try is right and closes the task, so from here on the announcement carries the
    // score as well.
    TypeAnswer(session, RightBases(session));
    session.Check();
    const std::string right = session.Announcement(TLanguage::Russian);
    EXPECT_NE(right.find("Верно"), std::string::npos) << right;
    EXPECT_NE(right.find(session.Score().Summary(TLanguage::Russian)), std::string::npos) << right;

    session.NewTask();
    session.ShowSolution();
    const std::string gaveUp = session.Announcement(TLanguage::English);
    EXPECT_NE(gaveUp.find(session.Score().Summary(TLanguage::English)), std::string::npos) << gaveUp;
    // Two tasks are finished, one right on the second try and one given up, so neither counts as
    // right at the first.
    EXPECT_NE(session.Score().Summary(TLanguage::English).find("0 of 2"), std::string::npos)
        << session.Score().Summary(TLanguage::English);
}

TEST(ExerciseSession, AnswersOfTheOtherKindsAreReadFromTheirFields)
{
    TExerciseSession moves(SessionSeed);
    moves.ChooseKind(TExerciseKind::Moves);
    const FORM::TExerciseSolution& s = moves.Exercise().Solution();
    // Order may be shorter than the row of fields. The fields past its end stay blank, and the
    // answer must still be accepted.
    for (std::size_t i = 0; i < s.Order.size(); ++i)
        moves.Type(static_cast<int>(i), std::to_string(s.Order[i]));
    moves.TypeExtra(std::to_string(s.CellsMoved));
    moves.Check();
    EXPECT_EQ(moves.Exercise().Result(), TTaskResult::FirstTry)
        << "the order's blank fields at its end are no positions";

    TExerciseSession next(SessionSeed);
    next.ChooseKind(TExerciseKind::Next);
    // Checking without an outcome is told and not graded, which is why the full answer below can
    // still count as FirstTry.
    next.Check();
    EXPECT_FALSE(next.Shown(TLanguage::English).Extra.Told.empty()) << "no outcome picked";
    const FORM::TExerciseSolution& n = next.Exercise().Solution();
    next.ChooseOutcome(n.Outcome);
    next.Type(0, std::to_string(n.Taken));
    // Three fields mean the task also asks for the head and the tail; otherwise the value taken is
    // all that is typed.
    if (next.Shown().Fields.size() == 3) {
        next.Type(1, std::to_string(n.Head));
        next.Type(2, std::to_string(n.Tail));
    }
    next.Check();
    EXPECT_EQ(next.Exercise().Result(), TTaskResult::FirstTry);
    EXPECT_EQ(next.Shown(TLanguage::English).Extra.Text,
              FORM::TExercise::OutcomeName(n.Outcome, TLanguage::English));
}

} // namespace
