/*
 * Drives the system of ten stacks sharing fifty cells through its public fields and calls,
 * checking the layout of a new system, the bases and copied elements after one repacking, and the
 * operations that must fail. The helpers read positions as offsets into Memory, so a base is
 * compared both as NewBase records it and as the stack's own Mem pointer has it. Failure tests
 * take a Snapshot, run the refused call and compare. RetCode stays out of the Snapshot and is
 * reset by hand between calls, so that each call has to set its own code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include "tests/dstruct/SystemProbe.h"

using namespace DSTRUCT;
using namespace probe;

namespace {

// Eleven positions for ten stacks: the last, 50, is the end marker, which closes the region of
// stack 9.
const std::vector<int> EqualSplit = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};

std::string MethodName(const testing::TestParamInfo<Method>& info) { return info.param.name; }

class EveryNewSystem : public testing::TestWithParam<Method> {};

} // namespace

TEST_P(EveryNewSystem, StartsAtTheEqualSplitWithTenEmptyStacksOfFiveCells)
{
    auto s = GetParam().make();
    EXPECT_EQ(Bases(*s), EqualSplit);
    EXPECT_EQ(AttachedAt(*s), EqualSplit);
    // Capacities leaves the end marker out, hence ten values here against eleven bases.
    EXPECT_EQ(Capacities(*s), std::vector<int>(StackCount, 5));
    for (int k = 0; k < StackCount; ++k) {
        EXPECT_EQ(s->IsEmpty(k), 1);
        EXPECT_EQ(s->Check(k), 0);
        EXPECT_EQ(s->Stacks[k]->Top, -1);
    }
    EXPECT_EQ(s->Stacks[StackCount]->MemSize, 0);
    EXPECT_EQ(s->GetFreeCount(), 50);
    EXPECT_EQ(s->IsFull(), 0);
    EXPECT_EQ(s->GetRelocCount(), 0);
    EXPECT_EQ(s->RetCode, 0);
    EXPECT_EQ(s->DefaultStack, 0);
}

INSTANTIATE_TEST_SUITE_P(, EveryNewSystem, testing::ValuesIn(AllMethods), MethodName);

TEST(EqualShare, RepacksOnlyAtTheSixthPushOntoOneStack)
{
    TMultiStack s;
    EXPECT_EQ(PushMany(s, 0, 5, 1), 0);
    EXPECT_EQ(s.RelocCount, 0);
    EXPECT_EQ(s.FreeCount, 45);

    s.Put(0, 6);
    EXPECT_EQ(s.RetCode, 0);
    EXPECT_EQ(s.RelocCount, 1);
    // The pending push is counted first: 50 - 6 leaves 44 free, and 44 / 10 gives each stack 4
    // cells beyond its elements. Stack 1 thus starts at 6 + 4 = 10 and each later one 4 further
    // on. The last stack ends at 50 whatever the division leaves, so it gets 4 + 4 = 8.
    EXPECT_EQ(Bases(s), (std::vector<int>{0, 10, 14, 18, 22, 26, 30, 34, 38, 42, 50}));
    EXPECT_EQ(AttachedAt(s), Bases(s));
    EXPECT_EQ(Capacities(s), (std::vector<int>{10, 4, 4, 4, 4, 4, 4, 4, 4, 8}));
    EXPECT_EQ(Contents(s, 0), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s.Stacks[0]->Top, 5);
    EXPECT_EQ(s.FreeCount, 44);
    EXPECT_EQ(s.GetFreeCount(), 44);
}

namespace {

// Elements are pushed onto a new system (no stack beyond its 5 cells), then one push onto a
// full stack repacks. Each layout makes a wrong copying order overwrite some element first.
struct RepackCase {
    const char* name;
    // Elements per stack before the overflowing push; at most 5 each, or the setup itself would
    // repack.
    std::array<int, StackCount> counts;
    int overflowing;
    std::vector<int> bases;
};

// The bases follow from the counts with the pending element included. In the second case 50 - 21 =
// 29 free cells give 2 per stack, so stack 1 moves from 5 to 8 and lands on 8 to 12; copied before
// stack 2, it would overwrite that stack's cells 10 to 12. In the third, stack 9 moves from 45
// down to 38 and would overwrite stack 8's cells 40 to 42 if it went first. In the last, the share
// is 0 and only the pending element widens stack 2.
const RepackCase RepackCases[] = {
    {"StacksOneToThreeMoveUpAsOneRunWhileFiveToNineMoveDown",
     {5, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     0,
     {0, 8, 12, 16, 20, 24, 28, 32, 36, 40, 50}},
    {"AFullRunMovingUpIsCopiedFromItsHighestStack",
     {5, 5, 5, 5, 0, 0, 0, 0, 0, 0},
     0,
     {0, 8, 15, 22, 29, 31, 33, 35, 37, 39, 50}},
    {"FullStacksMovingDownAreCopiedLowestFirst",
     {0, 0, 0, 0, 0, 5, 5, 5, 5, 5},
     9,
     {0, 2, 4, 6, 8, 10, 17, 24, 31, 38, 50}},
    {"TheOneFreeCellGoesToTheOverflowingStack",
     {5, 5, 5, 5, 5, 5, 5, 4, 5, 5},
     2,
     {0, 5, 10, 16, 21, 26, 31, 36, 40, 45, 50}},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const RepackCase& c, std::ostream* os) { *os << c.name; }

class Repacking : public testing::TestWithParam<RepackCase> {};

} // namespace

TEST_P(Repacking, MovesEveryStackWithItsElementsInOrder)
{
    const RepackCase& c = GetParam();
    TMultiStack s;
    std::array<std::vector<int>, StackCount> model;
    int total = 0;
    for (int k = 0; k < StackCount; ++k) {
        // The value 100 * k + j tells the stack and the place it came from, so a misplaced copy
        // shows where it belongs.
        ASSERT_EQ(PushMany(s, k, c.counts[k], 100 * k), 0);
        for (int j = 0; j < c.counts[k]; ++j)
            model[k].push_back(100 * k + j);
        total += c.counts[k];
    }
    // Makes sure that the push below causes the first repacking, so that the old bases are the
    // equal split.
    ASSERT_EQ(s.RelocCount, 0);

    s.Put(c.overflowing, -7);
    model[c.overflowing].push_back(-7);
    ++total;

    EXPECT_EQ(s.RetCode, 0);
    EXPECT_EQ(s.RelocCount, 1);
    EXPECT_EQ(Bases(s), c.bases);
    EXPECT_EQ(AttachedAt(s), c.bases);
    for (int k = 0; k < StackCount; ++k) {
        EXPECT_EQ(Contents(s, k), model[k]) << "stack " << k;
        // Top is an index within the stack, so an empty stack must have -1 after the move as well.
        EXPECT_EQ(s.Stacks[k]->Top, s.Stacks[k]->DataCount - 1) << "stack " << k;
    }
    EXPECT_EQ(s.FreeCount, 50 - total);
    EXPECT_EQ(s.GetFreeCount(), 50 - total);
    EXPECT_EQ(s.IsFull(), total == 50 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, Repacking, testing::ValuesIn(RepackCases),
                         [](const testing::TestParamInfo<RepackCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// Everything a failed operation must leave alone.
struct Snapshot {
    // All fifty cells are kept, including those that hold no element, so a stray write anywhere in
    // Memory is noticed.
    std::array<int, MemLimit> memory;
    std::vector<int> bases, attached, capacities, counts, tops;
    int freeCount, relocCount;

    explicit Snapshot(const TMultiStack& s)
        : bases(Bases(s)),
          attached(AttachedAt(s)),
          capacities(Capacities(s)),
          freeCount(s.FreeCount),
          relocCount(s.RelocCount)
    {
        std::copy(s.Memory, s.Memory + MemLimit, memory.begin());
        for (int k = 0; k <= StackCount; ++k) {
            counts.push_back(s.Stacks[k]->DataCount);
            tops.push_back(s.Stacks[k]->Top);
        }
    }
    // Compares member by member, so a field added above joins the check but must also be filled in
    // the constructor.
    bool operator==(const Snapshot&) const = default;
};

} // namespace

// Every stack is full at the equal split here, so no repacking has happened and a refused push
// must leave RelocCount at 0.
TEST(FullMemory, RefusesAPushOntoEveryStackAndChangesNothing)
{
    TMultiStack s;
    for (int k = 0; k < StackCount; ++k)
        ASSERT_EQ(PushMany(s, k, 5, 10 * k), 0);
    ASSERT_EQ(s.IsFull(), 1);
    const Snapshot before(s);
    for (int k = 0; k < StackCount; ++k) {
        s.Put(k, 1);
        EXPECT_EQ(s.RetCode, DS_ERR_NOMEM) << "stack " << k;
        s.RetCode = 0;
        EXPECT_TRUE(Snapshot(s) == before) << "stack " << k;
    }
}

TEST(FullMemory, AfterRepackingsRefusesAPushWithoutTouchingTheBases)
{
    TMultiStack s;
    // Stack 3 ends up with all fifty cells, which leaves the other nine with no elements and no
    // capacity. The loop below therefore also pushes onto stacks that are empty and full at once.
    ASSERT_EQ(PushMany(s, 3, 50, 0), 0);
    ASSERT_GT(s.RelocCount, 0);
    ASSERT_EQ(s.FreeCount, 0);
    const Snapshot before(s);
    for (int k = 0; k < StackCount; ++k) {
        s.Put(k, 1);
        EXPECT_EQ(s.RetCode, DS_ERR_NOMEM) << "stack " << k;
        s.RetCode = 0;
        EXPECT_TRUE(Snapshot(s) == before) << "stack " << k;
    }
}

TEST(SystemGet, FromAnEmptyStackFailsAndTheNextSuccessClearsTheCode)
{
    TMultiStack s;
    EXPECT_EQ(s.Get(4), -1);
    EXPECT_EQ(s.RetCode, DS_ERR_EMPTY);
    EXPECT_EQ(s.FreeCount, 50);
    // The failure is reported by the system alone; the stack's own code stays 0.
    EXPECT_EQ(s.Stacks[4]->RetCode, 0);

    // -1 is also what a failed Get returns, so storing it shows that only RetCode tells a real
    // element from a failure.
    s.Put(4, -1);
    EXPECT_EQ(s.RetCode, 0);

    s.Get(5);
    ASSERT_EQ(s.RetCode, DS_ERR_EMPTY);
    EXPECT_EQ(s.Get(4), -1);
    EXPECT_EQ(s.RetCode, 0);
    EXPECT_EQ(s.FreeCount, 50);
}

TEST(SystemGet, WithoutAStackNumberTakesFromStackZero)
{
    TMultiStack s;
    s.Put(1, 8);
    s.Put(0, 7);
    EXPECT_EQ(s.Get(), 7);
    EXPECT_EQ(s.RetCode, 0);
    EXPECT_EQ(Contents(s, 1), std::vector<int>{8});
    // Stack 1 still holds an element, but the call does not fall back on it.
    EXPECT_EQ(s.Get(), -1);
    EXPECT_EQ(s.RetCode, DS_ERR_EMPTY);
}

namespace {

class StackNumberOutsideTheSystem : public testing::TestWithParam<int> {};

} // namespace

TEST_P(StackNumberOutsideTheSystem, FailsWithNoMemoryAndTouchesNothing)
{
    const int i = GetParam();
    TMultiStack s;
    // Gives the cells without elements a known value before the snapshot is taken.
    std::fill(s.Memory, s.Memory + MemLimit, 0x5A5A);
    // The sixth push repacks, which moves stack 9 to position 42 with 8 cells; the two pushes
    // below then fill it up to position 49.
    ASSERT_EQ(PushMany(s, 0, 6, 0), 0);
    ASSERT_EQ(PushMany(s, 9, 3, 50), 0);
    // Stack 9 gets a full region: a write past it would land on position 50 and beyond.
    ASSERT_EQ(PushMany(s, 9, s.Stacks[9]->MemSize - 3, 60), 0);
    const Snapshot before(s);
    // Kept separately because Snapshot does not include DefaultStack.
    const int defaultStack = s.DefaultStack;

    s.Put(i, 5);
    EXPECT_EQ(s.RetCode, DS_ERR_NOMEM);
    s.RetCode = 0;
    EXPECT_EQ(s.Get(i), -1);
    EXPECT_EQ(s.RetCode, DS_ERR_NOMEM);
    s.RetCode = 0;
    EXPECT_EQ(s.IsEmpty(i), 1);
    EXPECT_EQ(s.Check(i), 1);
    EXPECT_FALSE(s.Relocate(i));
    EXPECT_TRUE(Snapshot(s) == before);
    EXPECT_EQ(s.DefaultStack, defaultStack);
}

// 10 is the hard case: Stacks[10] exists as the end marker, yet it must not be accepted as a
// stack. The two extremes catch a range check that overflows, as i + 1 would for INT_MAX.
INSTANTIATE_TEST_SUITE_P(, StackNumberOutsideTheSystem, testing::Values(-1, 10, 11, INT_MIN, INT_MAX),
                         [](const testing::TestParamInfo<int>& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign has to be spelled out.
                             switch (info.param) {
                             case -1: return std::string("MinusOne");
                             case 10: return std::string("TheEndMarker");
                             case 11: return std::string("PastTheEndMarker");
                             case INT_MIN: return std::string("MostNegative");
                             default: return std::string("Largest");
                             }
                         });
