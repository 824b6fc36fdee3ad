/*
 * Drives the form's core through its controls, by typing, ticking, adding and taking, and then
 * checks both the model and what the view was told to show. The fixture supplies the core, the
 * view that records texts, drawing calls and scroll requests, and the helpers that act as the
 * user. Together the tests follow one rule across the stack and the queue: a side is locked by a
 * failed attempt and opened again by a success on the other side. Random values are checked by
 * replaying the same generator beside the core.
 */
#include "tests/form/FormFixture.h"

using namespace DSTRUCT;
using FORM::skQueue;

namespace {

// The generator the core uses, replayed: the next value of each of its draws, 0 … 99.
class Draws {
public:
    // The seed must be the one the core was given, and Next has to be called once for each draw
    // the core makes; one call too many or too few puts all later values out of step.
    explicit Draws(unsigned seed) : random_(seed) {}
    // The shift drops the lowest bit, so a 32-bit draw fits an int and the remainder cannot be
    // negative. The largest draw, 4294967295, becomes 2147483647 and gives 47.
    int Next() { return static_cast<int>(random_() >> 1) % 100; }

private:
    std::mt19937 random_;
};

} // namespace

TEST_F(FormTest, StartsWithOpenAddSideAndEmptyLockedTakeSide)
{
    EXPECT_TRUE(view.Enabled(C::btnStkAdd));
    EXPECT_EQ(Text(C::edStkAdd), "5");
    EXPECT_FALSE(view.At(C::edStkAdd).readOnly);
    EXPECT_FALSE(view.Enabled(C::btnStkRead));
    EXPECT_FALSE(view.Enabled(C::edStkRead));
    EXPECT_EQ(Text(C::edStkRead), "Struct is empty");
    EXPECT_EQ(view.At(C::edStkRead).errorText, "Struct is empty") << "written as an error text";
    EXPECT_EQ(core.Model().AutoMaxCount, 12);
    EXPECT_EQ(Text(C::edMaxCol), "12");
    EXPECT_EQ(view.Maximum(C::edMaxCol), 25);
    EXPECT_EQ(view.chain.Width(), 366);
    EXPECT_EQ(view.chain.Height(), 70);
    EXPECT_EQ(view.map.Width(), 360);
    EXPECT_EQ(view.map.Height(), 30);
    EXPECT_EQ(view.chain.Canvas().Font.Size, 16);
    EXPECT_EQ(view.map.Canvas().Font.Size, 8);
    ASSERT_FALSE(view.chain.Calls.empty());
    // Only the start of the last drawing call is compared: its rectangle, which covers the whole
    // 366 by 70 canvas, and its pen.
    EXPECT_EQ(view.chain.Calls.back().rfind("Rect(0,0,366,70) pen=C8FAA0/", 0), 0u) << "the empty stack";
    // The least and the greatest height are equal to the actual one, so the window cannot be
    // resized vertically.
    EXPECT_EQ(view.OuterHeight(), 299);
    EXPECT_EQ(view.MinHeight(), 299);
    EXPECT_EQ(view.MaxHeight(), 299);
    EXPECT_TRUE(view.timers.empty());
    view.SetOuterWidth(300);
    EXPECT_EQ(view.OuterWidth(), 387) << "the width it started at is the least";
}

// Every random value is the generator's next one, drawn where the handlers say.
TEST_F(FormTest, RandomValuesAreDrawnByAddsAndByCheckingTheBox)
{
    Draws draws(Seed);
    Add();
    // The add itself makes the first draw, so the 5 shown at the start is not taken from the
    // generator and the replay begins here.
    const int first = draws.Next();
    EXPECT_EQ(core.Model().Stack->Cells[0], first);
    EXPECT_EQ(Text(C::edStkAdd), std::to_string(first));
    EXPECT_EQ(Text(C::edStkRead), "") << "the take side opens empty";
    EXPECT_EQ(Text(C::edStkLen), "1");

    Tick(C::chbStkRand, false);
    EXPECT_EQ(Text(C::edStkAdd), std::to_string(first)) << "unchecking keeps the value";
    EXPECT_FALSE(view.At(C::edStkAdd).readOnly);
    Tick(C::chbStkRand, true);
    // The second draw of the replay matches, which also shows that unchecking the box used none.
    const int rolled = draws.Next();
    EXPECT_EQ(core.Model().AddValue, rolled) << "checking rolls a new value";
    EXPECT_EQ(Text(C::edStkAdd), std::to_string(rolled));
    EXPECT_TRUE(view.At(C::edStkAdd).readOnly);
}

TEST_F(FormTest, TypedValueIsAddedAndBadTextPutsBackTheLastValidNumber)
{
    TypeValue("17");
    // The list covers words, an empty text, lone signs, trailing characters, a number too large
    // for a 32-bit int, and a space after a digit.
    for (const char* bad : {"abc", "", "-", "+", "4x", "99999999999", "1 "}) {
        Type(bad);
        EXPECT_EQ(Text(C::edStkAdd), "17") << "after typing '" << bad << "'";
        EXPECT_EQ(core.Model().AddValue, 17);
    }
    Add();
    EXPECT_EQ(core.Model().Stack->Cells[0], 17) << "the last valid number is added";
    Type("-1");
    Add(2);
    EXPECT_EQ(core.Model().Stack->Cells[1], -1);
    EXPECT_EQ(core.Model().Stack->Cells[2], -1);
    EXPECT_FALSE(view.At(C::edStkAdd).readOnly) << "a typed value stays for the next add";
    // Both -1 values come off and leave 17 alone in the stack, hence the length of 1 below.
    Take(2);
    EXPECT_EQ(Text(C::edStkRead), "-1");
    EXPECT_TRUE(view.Enabled(C::btnStkRead)) << "a taken -1 is no failure";
    EXPECT_EQ(Text(C::edStkLen), "1");
}

TEST_F(FormTest, FullStackLocksTheAddSideWithoutChangingAnythingElseUntilATake)
{
    TypeValue("7");
    Add(25);
    EXPECT_TRUE(view.Enabled(C::btnStkAdd)) << "a side is locked only by a failed attempt";
    // Taken after the stack is filled, so that the refused add can be shown to draw nothing.
    const auto calls = view.chain.Calls.size();

    Add();
    EXPECT_EQ(Text(C::edStkAdd), "Struct is full");
    EXPECT_EQ(view.At(C::edStkAdd).errorText, "Struct is full");
    EXPECT_EQ(core.Model().AddValue, 7) << "the error text is not read back as a number";
    for (C c : {C::btnStkAdd, C::edStkAdd, C::chbStkRand})
        EXPECT_FALSE(view.Enabled(c));
    EXPECT_TRUE(core.Model().AddLocked);
    EXPECT_EQ(Text(C::edStkLen), "25");
    EXPECT_EQ(view.chain.Calls.size(), calls) << "no redraw";

    Take();
    // The value taken is shown on its own side, while the add side gets back its 7 from the model
    // and not from the error text.
    EXPECT_EQ(Text(C::edStkRead), "7");
    EXPECT_TRUE(view.Enabled(C::btnStkAdd));
    EXPECT_EQ(Text(C::edStkAdd), "7") << "the value that failed comes back";
    EXPECT_EQ(view.At(C::edStkAdd).errorText, "");
    EXPECT_FALSE(view.At(C::edStkAdd).readOnly);
    EXPECT_EQ(Text(C::edStkLen), "24");
}

TEST_F(FormTest, EmptyTakeLocksTheTakeSideAndAnAddReopensIt)
{
    Add();
    Take();
    EXPECT_TRUE(view.Enabled(C::btnStkRead)) << "the last element leaves the take side open";
    // The stack was already empty before this second take, so this is the attempt that fails and
    // locks the side.
    Take();
    EXPECT_EQ(Text(C::edStkRead), "Struct is empty");
    EXPECT_EQ(view.At(C::edStkRead).errorText, "Struct is empty") << "written as an error text";
    EXPECT_FALSE(view.Enabled(C::btnStkRead));
    EXPECT_FALSE(view.Enabled(C::edStkRead));
    EXPECT_EQ(Text(C::edStkLen), "0");
    Add();
    EXPECT_TRUE(view.Enabled(C::btnStkRead));
    EXPECT_EQ(Text(C::edStkRead), "");
}

TEST_F(FormTest, QueueGivesValuesBackInOrderAcrossTheWrapWithItsOwnCounter)
{
    Choose(C::rbQueue);
    ASSERT_EQ(core.Model().StructKind, skQueue);
    EXPECT_EQ(Text(C::GroupBox1), "Очередь");
    Tick(C::chbStkRand, false);
    // The queue has 25 cells, so these adds fill cells 0 to 24 and the next one has room only
    // after a take.
    for (int v = 1; v <= 25; ++v) {
        Type(std::to_string(v));
        Add();
    }
    Take();
    EXPECT_EQ(Text(C::edStkRead), "1");
    Type("26");
    Add();
    EXPECT_EQ(core.Model().Queue->Top, 0) << "the tail wrapped to cell 0";
    // The 25 values left are 2 to 26. The last of them sits in cell 0, so the head has to wrap as
    // well for the order to hold.
    for (int v = 2; v <= 26; ++v) {
        Take();
        EXPECT_EQ(Text(C::edStkRead), std::to_string(v));
    }
    EXPECT_EQ(core.Model().QueCount, 0);
    // The stack's count stays at 0 throughout, so the queue's operations do not touch it.
    EXPECT_EQ(core.Model().StkCount, 0);
}

// The box that changed is the one the view is asked to show, with 20 columns of margin; a new
// structure starts at the left.
TEST_F(FormTest, TheChangedBoxIsScrolledIntoView)
{
    // The left edge is held at 0, because a box near the start would otherwise ask for a negative
    // column.
    const auto expectAsked = [this](VCL::TSpan box, const char* what) {
        EXPECT_EQ(view.scrolled.Left, std::max(0, box.Left - 20)) << what;
        EXPECT_EQ(view.scrolled.Right, box.Right + 20) << what;
    };
    TypeValue("42");
    Add(12);
    // Positions count from 0, so the twelfth element is 11, and after one take the top is 10.
    expectAsked(FORM::StackOf(*core.Model().Stack)->BoxSpan(11, 20, 16), "the stack's new top");
    Take();
    expectAsked(FORM::StackOf(*core.Model().Stack)->BoxSpan(10, 20, 16), "the top after a take");

    Choose(C::rbQueue);
    EXPECT_EQ(view.scrolled.Right, 0) << "a switch starts at the left";
    Add(3);
    expectAsked(FORM::QueueOf(*core.Model().Queue)->BoxSpan(2, 20, 16), "the tail");
    Take();
    // The head is position 0 again after the take, so positions count from the current head.
    expectAsked(FORM::QueueOf(*core.Model().Queue)->BoxSpan(0, 20, 16), "the head after a take");

    Choose(C::rbNStacks);
    EXPECT_EQ(view.scrolled.Right, 0);
    Add(4);
    // The first argument is the stack and the second the position in it: four adds to stack 0 put
    // its top at 3.
    expectAsked(FORM::SystemOf(*core.Model().System)->StackBoxSpan(0, 3, 20, 16), "the active stack's top");
    Slide(C::tbActive, 1);
    EXPECT_EQ(view.scrolled.Right, 0) << "another stack starts at the left";
}

TEST_F(FormTest, ClosingStopsTheTimersAndReleasesTheStackAndTheQueue)
{
    // There are no timers at the start, so without this tick the check for none left would pass
    // even if closing stopped nothing.
    Tick(C::chbAuto, true);
    core.FormClose();
    EXPECT_TRUE(view.timers.empty());
    EXPECT_EQ(core.Model().Stack, nullptr);
    EXPECT_EQ(core.Model().Queue, nullptr);
}
