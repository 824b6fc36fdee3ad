/*
 * Drives the form's core through its controls and checks the model together with what the view
 * shows. The SystemTest cases start on the multi-stack structure and follow counts, memory use,
 * repackings and changes of method. The FormTest and LockedSide cases start on the single stack
 * and follow the locks that a failed add or take leaves on its side. State builds up within a
 * test, so the order of slides, adds and takes decides the expected numbers.
 */
#include "dstruct/Strategies.h"
#include "tests/form/FormFixture.h"
#include <functional>

using namespace DSTRUCT;
using FORM::skNStacks;

namespace {

class SystemTest : public FormTest {
protected:
    SystemTest() { Choose(C::rbNStacks); }

    // With the memory full, a take from one stack and an add on another repacks once.
    void Repack(int n)
    {
        // The take frees one cell and the add needs it in the other, full stack, so memory is full
        // again after each round. From 5 and 5 elements the first round leaves 4 and 6, the second
        // 5 and 5; an even n therefore restores the counts.
        int from = 0;
        int to = 1;
        for (int k = 0; k < n; ++k) {
            Slide(C::tbActive, from);
            Take();
            Slide(C::tbActive, to);
            Add();
            std::swap(from, to);
        }
    }
};

} // namespace

TEST_F(SystemTest, SwitchingShowsTheGroupAndGrowsTheWindowAndBackAgain)
{
    EXPECT_EQ(core.Model().StructKind, skNStacks);
    EXPECT_TRUE(view.At(C::GroupBox2).visible);
    EXPECT_EQ(view.OuterHeight(), 548);
    EXPECT_EQ(view.MinHeight(), 548);
    EXPECT_EQ(Text(C::GroupBox1), "Стек № 1");

    Slide(C::tbActive, 2);
    Add(3);
    // The chain image keeps adding to its call list, so the last ten calls are copied now and
    // compared with the last ten after the return.
    const std::vector<std::string> chain(view.chain.Calls.end() - 10, view.chain.Calls.end());
    Choose(C::rbStack);
    EXPECT_FALSE(view.At(C::GroupBox2).visible);
    EXPECT_EQ(view.OuterHeight(), 299);
    EXPECT_EQ(Text(C::GroupBox1), "Стек");
    EXPECT_EQ(Text(C::edStkLen), "0");

    Choose(C::rbNStacks);
    EXPECT_EQ(Text(C::GroupBox1), "Стек № 3");
    EXPECT_EQ(Text(C::edStkLen), "3");
    EXPECT_EQ(std::vector<std::string>(view.chain.Calls.end() - 10, view.chain.Calls.end()), chain)
        << "the picture of stack 3 again";
}

TEST_F(SystemTest, AddsAndTakesCountPerStackAndShowMemoryUse)
{
    Slide(C::tbActive, 2);
    Add(3);
    Slide(C::tbActive, 5);
    Add();
    EXPECT_EQ(core.Model().NStkCount[2], 3);
    EXPECT_EQ(core.Model().NStkCount[5], 1);
    // Four elements read as 8%, so one element is worth 2%; the take below brings three elements
    // to 6%.
    EXPECT_EQ(view.Value(C::prbarMem), 8);
    EXPECT_EQ(Text(C::edMem), "8%");
    EXPECT_EQ(Text(C::edReloc), "0");
    Slide(C::tbActive, 2);
    EXPECT_EQ(Text(C::edStkLen), "3");
    Take();
    EXPECT_EQ(Text(C::edStkLen), "2");
    EXPECT_EQ(Text(C::edMem), "6%");
}

TEST_F(SystemTest, FullMemoryShowsHundredThenNoMemoryAndAFailedTakeChangesOnlyTheTakeSide)
{
    Add(6);
    EXPECT_EQ(Text(C::edReloc), "1") << "the sixth add repacks";
    EXPECT_EQ(view.Value(C::prbarReloc), 0) << "1 of 500 repackings truncates to 0";
    EXPECT_EQ(Text(C::edStkLen), "6");
    // Empties the first stack again, so that the fill starts from an empty system.
    Take(6);
    FillSystem();
    EXPECT_EQ(view.Value(C::prbarMem), 100);
    EXPECT_EQ(Text(C::edMem), "100%");
    // The count is no longer 0 after the sixth add, so the refused add is checked against this
    // saved text.
    const std::string repackings = Text(C::edReloc);
    Add();
    EXPECT_EQ(Text(C::edStkAdd), "No memory avaible");
    EXPECT_FALSE(view.Enabled(C::btnStkAdd));
    EXPECT_EQ(view.Value(C::prbarMem), 100);
    EXPECT_EQ(Text(C::edReloc), repackings);

    Slide(C::tbActive, 9);
    // The fill left five elements here; taking them brings 100% down to 90%, and the next take
    // fails on the empty stack.
    Take(5);
    Take();
    EXPECT_EQ(Text(C::edStkRead), "Struct is empty");
    EXPECT_FALSE(view.Enabled(C::btnStkRead));
    EXPECT_TRUE(core.Model().TakeLocked);
    EXPECT_EQ(Text(C::edMem), "90%") << "a failed take leaves the memory display";
    EXPECT_EQ(core.Model().NStkCount[9], 0);
}

TEST_F(SystemTest, RepackingBarFollowsItsScaleWhichOnlyGrows)
{
    FillSystem();
    EXPECT_EQ(Text(C::edReloc), "0") << "filling every stack to its share repacks nothing";
    Repack(250);
    EXPECT_EQ(Text(C::edReloc), "250");
    // 250 repackings on the scale of 500 give 50. The next 251 make 501, which passes the scale,
    // so the scale becomes 501 and the bar reads 100.
    EXPECT_EQ(view.Value(C::prbarReloc), 50);
    Repack(251);
    EXPECT_EQ(Text(C::edReloc), "501");
    EXPECT_EQ(core.Model().RelocScale, 501);
    EXPECT_EQ(view.Value(C::prbarReloc), 100);
    Choose(C::rbReloc2);
    Add();
    EXPECT_EQ(Text(C::edReloc), "0");
    EXPECT_EQ(core.Model().RelocScale, 501);
}

TEST_F(SystemTest, MethodChangeMakesANewEmptySystemOfItsClassAndKeepsTheBars)
{
    struct Case {
        C button;
        int method;
        bool (*isClass)(TMultiRoot*);
    };
    // The order matters: rbReloc0 comes last, so it is the method in use when it is checked once
    // more after the loop. Its class test is a negative one, that the system is no
    // TSuperMultiStack.
    const Case cases[] = {
        {C::rbReloc1, 1, [](TMultiRoot* s) { return dynamic_cast<TSuperMultiStack*>(s) != nullptr; }},
        {C::rbReloc2, 2, [](TMultiRoot* s) { return dynamic_cast<TComplexMultiStack*>(s) != nullptr; }},
        {C::rbReloc3, 3, [](TMultiRoot* s) { return dynamic_cast<TAdaptMultiStack*>(s) != nullptr; }},
        {C::rbReloc0, 0, [](TMultiRoot* s) { return dynamic_cast<TSuperMultiStack*>(s) == nullptr; }},
    };
    for (const Case& c : cases) {
        Slide(C::tbActive, 1);
        Add(3);
        const std::string memory = Text(C::edMem);
        Choose(c.button);
        EXPECT_EQ(core.Model().RelocMethod, c.method);
        EXPECT_TRUE(c.isClass(FORM::SystemOf(*core.Model().System).get())) << "method " << c.method;
        EXPECT_EQ(core.Model().NStkCount[1], 0);
        EXPECT_EQ(Text(C::edStkLen), "0");
        EXPECT_EQ(Text(C::edMem), memory) << "kept until the next add";
        Add();
        EXPECT_EQ(Text(C::edMem), "2%");
        // Leaves the new system empty, so the three adds of the next round start from nothing.
        Take();
    }

    Add(3);
    // A replaced system would show as another address and as a lost count of three.
    const DSTRUCT::TSystemState* before = core.Model().System.get();
    core.OnChecked(FORM::TControl::rbReloc0, true);
    EXPECT_EQ(core.Model().System.get(), before) << "the method in use changes nothing";
    EXPECT_EQ(core.Model().NStkCount[1], 3);
}

TEST_F(SystemTest, TenthStackIsShownAsTen)
{
    Slide(C::tbActive, 9);
    EXPECT_EQ(Text(C::edActive), "10");
    EXPECT_EQ(core.Model().ActiveStack, 9);
    EXPECT_EQ(Text(C::GroupBox1), "Стек № 10");
}

// A side locked on one structure opens again where the structure in use permits it.
TEST_F(FormTest, LockedSidesReopenWhenTheStructureInUsePermitsThem)
{
    // More adds than the stack can hold, so the last one fails and locks the add side.
    Add(26);
    ASSERT_EQ(Text(C::edStkAdd), "Struct is full");
    Choose(C::rbQueue);
    Take();
    ASSERT_EQ(Text(C::edStkRead), "Struct is empty");
    EXPECT_TRUE(view.Enabled(C::btnStkAdd)) << "the queue has room";
    Add();
    EXPECT_EQ(core.Model().Queue->DataCount, 1);
    EXPECT_TRUE(view.Enabled(C::btnStkRead));
    // The first take removes the only element, the second fails and locks the side.
    Take(2);
    ASSERT_FALSE(view.Enabled(C::btnStkRead));
    Choose(C::rbStack);
    EXPECT_TRUE(view.Enabled(C::btnStkRead)) << "the stack holds elements";
    EXPECT_EQ(Text(C::edStkRead), "");
    EXPECT_FALSE(core.Model().AddLocked);
}

namespace {

using C = FORM::TControl;

// Each row locks a side, then switches to a structure (or a stack) that does not permit it either.
struct StaysLocked {
    const char* name;
    // Takes the base class because LockedSide, which has this struct as its parameter, is declared
    // only afterwards.
    std::function<void(FormTest&)> lockAndSwitch;
    C button;
    const char* text; // what the side's edit still shows
};

// The row lambdas are not members of the fixture, so the using declarations give them public
// access to its helpers.
class LockedSide : public FormTest, public testing::WithParamInterface<StaysLocked> {
public:
    using FormTest::Add;
    using FormTest::Choose;
    using FormTest::FillSystem;
    using FormTest::Slide;
    using FormTest::Take;
};

const StaysLocked StaysLockedRows[] = {
    {"AddOnAFullStackThenAFullQueue",
     [](FormTest& t) {
         // The cast holds because the test passes itself, a LockedSide. The queue is filled before
         // the stack, so the last switch meets a queue that is already full.
         auto& w = static_cast<LockedSide&>(t);
         w.Choose(C::rbQueue);
         w.Add(26);
         w.Choose(C::rbStack);
         w.Add(26);
         w.Choose(C::rbQueue);
     },
     C::btnStkAdd, "Struct is full"},
    {"TakeOnAnEmptyQueueThenAnEmptyStack",
     [](FormTest& t) {
         auto& w = static_cast<LockedSide&>(t);
         w.Choose(C::rbQueue);
         w.Take();
         w.Choose(C::rbStack);
     },
     C::btnStkRead, "Struct is empty"},
    {"TakeOnAnEmptyStackThenTheEmptySystem",
     [](FormTest& t) {
         auto& w = static_cast<LockedSide&>(t);
         w.Take();
         w.Choose(C::rbNStacks);
     },
     C::btnStkRead, "Struct is empty"},
    {"AddOnAFullMemoryThenAnotherStack",
     [](FormTest& t) {
         // The system is full as a whole, so moving to stack 7 finds no free cell either and the
         // lock must stay.
         auto& w = static_cast<LockedSide&>(t);
         w.Choose(C::rbNStacks);
         w.FillSystem();
         w.Add();
         w.Slide(C::tbActive, 7);
     },
     C::btnStkAdd, "No memory avaible"},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its bytes.
void PrintTo(const StaysLocked& row, std::ostream* os) { *os << row.name; }

} // namespace

TEST_P(LockedSide, StaysLockedWhereTheStructureInUseDoesNotPermitIt)
{
    GetParam().lockAndSwitch(*this);
    EXPECT_FALSE(view.Enabled(GetParam().button));
    const C edit = GetParam().button == C::btnStkAdd ? C::edStkAdd : C::edStkRead;
    EXPECT_FALSE(view.Enabled(edit));
    EXPECT_EQ(Text(edit), GetParam().text);
    EXPECT_EQ(GetParam().button == C::btnStkAdd ? core.Model().AddLocked : core.Model().TakeLocked, true);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, LockedSide, testing::ValuesIn(StaysLockedRows),
                         [](const testing::TestParamInfo<StaysLocked>& info) {
                             return std::string(info.param.name);
                         });
