/*
 * Sends timer ticks to the core by hand, so no test waits for a real timer, and checks the model,
 * the controls and the timers the view holds. Timer1 works on the stack or the queue under two
 * sliders and a maximum count; Timer2 works on the system of stacks. The AutoTest helpers set the
 * sliders and send the ticks. One parameterized test replaces the random source to pin the limits
 * of a Timer2 tick, and a long seeded run at the end compares the window's counters with the
 * structures.
 */
#include <ostream>
#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "tests/form/FormFixture.h"

using namespace DSTRUCT;

namespace {

class AutoTest : public FormTest {
protected:
    // The box comes first, because checking it is what enables both sliders. A tick adds on a draw
    // above inOut and takes on a draw above time, so 40 switches an operation off and 1 makes it
    // frequent.
    void StartAuto(int inOut, int time)
    {
        Tick(C::chbAuto, true);
        Slide(C::tbInOut, inOut);
        Slide(C::tbTime, time);
    }
    void Ticks1(int n)
    {
        for (int k = 0; k < n; ++k)
            core.Tick(FORM::TControl::Timer1);
    }
    void Ticks2(int n)
    {
        for (int k = 0; k < n; ++k)
            core.Tick(FORM::TControl::Timer2);
    }
};

} // namespace

TEST_F(AutoTest, CheckingTheBoxStartsTimer1AndEnablesItsControlsAndUncheckingUndoesIt)
{
    TypeValue("77");
    StartAuto(20, 20);
    EXPECT_TRUE(core.Model().AutoOn);
    EXPECT_EQ(view.timers.at(C::Timer1), 100);
    for (C c : {C::Label5, C::Label6, C::Label7, C::edMaxCol, C::tbInOut, C::tbTime})
        EXPECT_TRUE(view.Enabled(c));
    EXPECT_TRUE(view.Checked(C::chbStkRand));
    EXPECT_TRUE(view.At(C::edStkAdd).readOnly);

    // With the random box cleared and 77 typed, unchecking the automatic mode has something to
    // undo: it must check chbStkRand again and replace the 77.
    Tick(C::chbStkRand, false);
    Type("77");
    Tick(C::chbAuto, false);
    EXPECT_EQ(view.timers.count(C::Timer1), 0u);
    EXPECT_FALSE(view.Enabled(C::tbInOut));
    EXPECT_TRUE(view.Checked(C::chbStkRand));
    EXPECT_NE(core.Model().AddValue, 77) << "a new random value";
    EXPECT_EQ(Text(C::edStkAdd), std::to_string(core.Model().AddValue));
}

// Bars at 39 tell "r > position" from "r ≥ position": r is at most 39.
TEST_F(AutoTest, BarsAtTheirLastPlacesStopTheirOperation)
{
    struct Case {
        const char* name;
        int inOut;
        int time;
        int startCount;
        int expectedCount;
    };
    const Case cases[] = {
        {"adding bar at 39 never adds", 39, 40, 0, 0},
        {"adding bar at 40 never adds", 40, 40, 0, 0},
        {"taking bar at 39 never takes", 40, 39, 3, 3},
        {"adding bar at 1 fills to the maximum count and stops", 1, 40, 0, 12},
    };
    for (const Case& c : cases) {
        // The rows share one window, so a row starts from the count the one before it left: the
        // third adds 3 to an empty stack, and the fourth takes those 3 out again.
        while (core.Model().StkCount > c.startCount)
            Take();
        while (core.Model().StkCount < c.startCount)
            Add();
        StartAuto(c.inOut, c.time);
        // So many ticks give the draw 39 time to come up, which a comparison with ≥ would let
        // through.
        Ticks1(800);
        EXPECT_EQ(core.Model().StkCount, c.expectedCount) << c.name;
    }
}

TEST_F(AutoTest, LoweringTheMaximumMakesTheTicksOnlyTakeAndAboveTheCapacityTheyReachFull)
{
    StartAuto(1, 40);
    Ticks1(400);
    ASSERT_EQ(core.Model().StkCount, 12);
    TypeMaxCount("5");
    ASSERT_EQ(core.Model().AutoMaxCount, 5);
    // Both bars now stand at 1, but a count of 12 against a maximum of 5 bars the adds, so the
    // count can only stay or fall. At 5 the maximum is still reached, so the next change is the
    // take to 4 that ends the loop.
    Slide(C::tbTime, 1);
    int previous = core.Model().StkCount;
    while (core.Model().StkCount >= 5) {
        Ticks1(1);
        ASSERT_LE(core.Model().StkCount, previous);
        previous = core.Model().StkCount;
    }
    EXPECT_EQ(core.Model().StkCount, 4);

    // A maximum of 30 lies above the 25 values the stack can hold, so the ticks go on adding until
    // one meets the full stack, which brings the message and disables the button.
    TypeMaxCount("30");
    Slide(C::tbTime, 40);
    Ticks1(800);
    EXPECT_EQ(core.Model().StkCount, 25);
    EXPECT_EQ(Text(C::edStkAdd), "Struct is full");
    EXPECT_FALSE(view.Enabled(C::btnStkAdd));
    Slide(C::tbTime, 1);
    // Ends at the first take, before a later tick can fill the stack again.
    for (int k = 0; k < 400 && core.Model().StkCount == 25; ++k)
        Ticks1(1);
    ASSERT_LT(core.Model().StkCount, 25);
    EXPECT_TRUE(view.Enabled(C::btnStkAdd)) << "a take reopens the add side";
    TypeMaxCount("x");
    EXPECT_EQ(core.Model().AutoMaxCount, 1) << "a text that is not a number";
}

// Each tick acts on the structure shown, against that structure's own counter.
TEST_F(AutoTest, Timer1CountsAgainstTheCounterOfTheStructureShown)
{
    StartAuto(1, 40);
    Ticks1(400);
    ASSERT_EQ(core.Model().StkCount, 12);
    // The stack is at its maximum already, so ticks that went by StkCount would leave the queue
    // empty.
    Choose(C::rbQueue);
    EXPECT_EQ(view.timers.count(C::Timer1), 1u) << "switching between the two leaves it running";
    Ticks1(400);
    EXPECT_EQ(core.Model().QueCount, 12);
    EXPECT_EQ(core.Model().StkCount, 12);
}

TEST_F(AutoTest, SwitchingToTheSystemTurnsTheStackModeOffAndBackLeavesItOff)
{
    StartAuto(20, 20);
    Choose(C::rbNStacks);
    EXPECT_FALSE(core.Model().AutoOn);
    EXPECT_FALSE(view.Checked(C::chbAuto));
    EXPECT_FALSE(view.Enabled(C::chbAuto));
    EXPECT_EQ(view.timers.count(C::Timer1), 0u);
    EXPECT_FALSE(view.Enabled(C::edMaxCol));

    Tick(C::chbAuto2, true);
    EXPECT_EQ(view.timers.at(C::Timer2), 50);
    Choose(C::rbStack);
    EXPECT_TRUE(view.Enabled(C::chbAuto));
    EXPECT_FALSE(view.Checked(C::chbAuto));
    EXPECT_FALSE(view.Checked(C::chbAuto2));
    EXPECT_EQ(view.timers.count(C::Timer2), 0u);
}

TEST_F(AutoTest, SystemDynamicsNeverPicksTheTenthStackAndOnlyTakesWhenMemoryIsFull)
{
    Choose(C::rbNStacks);
    for (int k = 0; k < 3000; ++k) {
        // Read before the tick, since a take within it would free a cell.
        const bool full = core.Model().System->FreeCount == 0;
        const int before = SystemTotal();
        Ticks2(1);
        ASSERT_NE(core.Model().ActiveStack, 9);
        ASSERT_EQ(core.Model().ActiveStack, view.Value(C::tbActive));
        ASSERT_EQ(Text(C::edActive), std::to_string(core.Model().ActiveStack + 1)) << "tbActiveChange ran";
        if (full) {
            ASSERT_LE(SystemTotal(), before) << "tick " << k;
        }
        ASSERT_TRUE(view.Enabled(C::btnStkAdd)) << "no add is tried without a free cell";
    }
    EXPECT_GT(core.Model().System->RelocCount, 0);
}

// The ticks never pick the tenth stack, but one the user chose stays active on a tick that draws
// no other stack.
TEST_F(AutoTest, UserChosenTenthStackStaysOnQuietTicks)
{
    Choose(C::rbNStacks);
    Slide(C::tbActive, 9);
    bool stayed = false;
    // Ends at the first tick that moves off index 9, as the ticks cannot bring it back.
    for (int k = 0; k < 50 && core.Model().ActiveStack == 9; ++k) {
        Ticks2(1);
        stayed = stayed || core.Model().ActiveStack == 9;
    }
    EXPECT_TRUE(stayed);
}

namespace {

// The draws of a tick, given: above 50 the next one picks the active stack; then above 30 it adds,
// otherwise it takes. Every draw after those is 0.
struct Timer2Draws {
    const char* name;
    std::vector<int> draws;
    int active;
    int count; // of the active stack after the tick
    int total; // of all stacks: 2, in stack 1, before it
};

// Stack 1 starts with 2 values. The draws 50 and 30 stand on their limits, so the tick keeps the
// stack and takes: 2 becomes 1. With 31 it adds: 2 becomes 3. After 51 the draw 13 picks index 4,
// which is empty, so the add leaves 1 there and 3 in all.
const Timer2Draws Timer2DrawRows[] = {
    {"FiftyKeepsTheStackAndThirtyTakes", {50, 30}, 1, 1, 1},
    {"FiftyKeepsTheStackAndThirtyOneAdds", {50, 31}, 1, 3, 3},
    {"FiftyOneMovesToTheStackDrawn", {51, 13, 31}, 4, 1, 3},
};

class Timer2Tick : public AutoTest, public testing::WithParamInterface<Timer2Draws> {};

void PrintTo(const Timer2Draws& row, std::ostream* os) { *os << row.name; }

} // namespace

TEST_P(Timer2Tick, AddsOnADrawAboveThirtyAndTakesOtherwise)
{
    Choose(C::rbNStacks);
    Slide(C::tbActive, 1);
    Add(2);
    Tick(C::chbAuto2, true);
    const std::vector<int>& draws = GetParam().draws;
    std::size_t next = 0;
    // Put in after the setup, so that the adds above do not use up the listed draws.
    core.UseRandom([&] { return next < draws.size() ? draws[next++] : 0; });
    core.OnTimer(C::Timer2);
    EXPECT_EQ(next, draws.size()) << "draws made";
    EXPECT_EQ(core.Model().ActiveStack, GetParam().active);
    EXPECT_EQ(core.Model().NStkCount[GetParam().active], GetParam().count);
    EXPECT_EQ(SystemTotal(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Rows, Timer2Tick, testing::ValuesIn(Timer2DrawRows),
                         [](const testing::TestParamInfo<Timer2Draws>& info) {
                             return std::string(info.param.name);
                         });

// A method change keeps the bar at 100 over an empty system; the ticks go by the free cells.
TEST_F(AutoTest, SystemDynamicsGoesOnAfterAMethodChangeAtAFullMemory)
{
    Choose(C::rbNStacks);
    FillSystem();
    Tick(C::chbAuto2, true);
    Choose(C::rbReloc1);
    ASSERT_EQ(view.Value(C::prbarMem), 100);
    Ticks2(20);
    EXPECT_GT(SystemTotal(), 0) << "the ticks add to the new, empty system";
    EXPECT_LT(view.Value(C::prbarMem), 100);
}

// Every handler that the user or a timer can reach, in random order; the window's counters must
// keep telling the truth about the structures.
TEST_F(AutoTest, SoakOfBothTimersWithRandomSwitches)
{
    std::mt19937 chooser(7);
    const C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
    for (int round = 0; round < 20000; ++round) {
        const unsigned pick = chooser() % 1000;
        // Picks 3 and 4 act on the system; with the stack or the queue shown they fall through to
        // the last branch and move the sliders, as 6 to 19 do. Picks from 20 up just tick.
        const bool system = core.Model().StructKind == FORM::skNStacks;
        if (pick == 0)
            Choose(C::rbStack);
        else if (pick == 1)
            Choose(C::rbQueue);
        else if (pick == 2)
            Choose(C::rbNStacks);
        else if (pick == 3 && system)
            Choose(methods[chooser() % 4]);
        else if (pick == 4 && system)
            Slide(C::tbActive, static_cast<int>(chooser() % 10));
        else if (pick == 5 && !system)
            Tick(C::chbAuto, !view.Checked(C::chbAuto));
        else if (pick < 20 && !system) {
            Slide(C::tbInOut, 1 + static_cast<int>(chooser() % 40));
            Slide(C::tbTime, 1 + static_cast<int>(chooser() % 40));
        }
        // Empties the recorded drawing calls now and then, so that 20000 rounds do not pile them
        // up.
        if (pick % 64 == 0) {
            view.chain.Calls.clear();
            view.map.Calls.clear();
        }
        // Asked again, because the branches above may have switched the structure since system was
        // read.
        if (core.Model().StructKind == FORM::skNStacks)
            core.Tick(FORM::TControl::Timer2);
        else
            core.Tick(FORM::TControl::Timer1);
    }
    EXPECT_EQ(core.Model().StkCount, core.Model().Stack->DataCount);
    EXPECT_EQ(core.Model().QueCount, core.Model().Queue->DataCount);
    const auto system = FORM::SystemOf(*core.Model().System);
    for (int i = 0; i < StackCount; ++i)
        EXPECT_EQ(core.Model().NStkCount[i], system->Stacks[i]->DataCount) << "stack " << i;
}
