#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include "dstruct/Queue.h"
#include "dstruct/State.h"
#include "dstruct/Strategies.h"

using namespace DSTRUCT;

namespace {

TSystemState Saved(const TMultiRoot& s)
{
    TSystemState state;
    s.SaveState(state);
    return state;
}

TLinearState Saved(const TStack& s)
{
    TLinearState state;
    s.SaveState(state);
    return state;
}

// One random push or pop on a random stack; pushes outnumber pops so that repackings happen and
// the memory fills up, and the clock moves on so that the adaptive method updates Alpha.
struct RandomSteps {
    explicit RandomSteps(unsigned seed) : random(seed) {}
    int Step(TMultiRoot& s)
    {
        const int i = static_cast<int>(random() % StackCount);
        int result = 0;
        if (random() % 3 != 0) {
            s.Put(i, static_cast<int>(random() % 1000));
        } else {
            result = s.Get(i);
        }
        const int code = s.RetCode;
        s.RetCode = 0;
        return result * 1000 + code;
    }
    std::mt19937 random;
};

class SystemState : public testing::TestWithParam<int> {};

} // namespace

// A system restored from a state, even one that had led a different life, behaves from then on
// exactly as the system the state was saved from: the same results, the same states. Anything
// the strategies keep and the state misses (the growth since the last repacking, Alpha, the
// adaptive clock) would make the two part ways at a later repacking.
TEST_P(SystemState, RestoredSystemGoesOnAsTheOriginal)
{
    const int method = GetParam();
    std::time_t now = 1000;
    const auto clock = [&now] { return now; };
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto original = NewSystem(method, clock);
        auto other = NewSystem(method, clock);
        RandomSteps steps(seed);
        RandomSteps elsewhere(seed + 100);
        const int before = 10 + static_cast<int>(seed * 7 % 60);
        for (int k = 0; k < before; ++k, now += 2) {
            steps.Step(*original);
            elsewhere.Step(*other);
        }
        const TSystemState state = Saved(*original);
        ASSERT_TRUE(other->RestoreState(state));
        ASSERT_EQ(Saved(*other), state);

        for (int k = 0; k < 300; ++k, now += 2) {
            RandomSteps same = steps;
            ASSERT_EQ(steps.Step(*original), same.Step(*other)) << "seed " << seed << " step " << k;
            ASSERT_EQ(Saved(*other), Saved(*original)) << "seed " << seed << " step " << k;
        }
        EXPECT_GT(original->GetRelocCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, SystemState, testing::Range(0, RelocMethodCount));

TEST(SystemStateOfAnotherMethod, IsRefusedAndChangesNothing)
{
    auto growth = NewSystem(1);
    growth->Put(3, 7);
    const TSystemState growthState = Saved(*growth);
    for (int method : {0, 2, 3}) {
        auto system = NewSystem(method);
        system->Put(0, 1);
        const TSystemState before = Saved(*system);
        EXPECT_FALSE(system->RestoreState(growthState)) << method;
        EXPECT_EQ(Saved(*system), before) << method;
    }
}

TEST(SavedSystemState, KeepsOnlyTheElementsAndTheStrategysOwnFields)
{
    auto adaptive = NewSystem(3, [] { return std::time_t{5000000000}; });
    for (int k = 0; k < 7; ++k)
        adaptive->Put(2, 40 + k);
    const TSystemState state = Saved(*adaptive);
    EXPECT_EQ(state.Method, 3);
    EXPECT_EQ(state.Count[2], 7);
    EXPECT_EQ(state.Memory[state.Base[2] + 6], 46);
    EXPECT_EQ(state.RelocCount, 1);
    EXPECT_EQ(state.LastAdaptTime, 5000000000); // past 2038
    EXPECT_EQ(state.PrevCount[2], 6);
    // Cells outside the stacks' elements read 0, whatever the memory held.
    EXPECT_EQ(state.Memory[state.Base[3]], 0);
}

// A queue that has wrapped round its buffer, restored into a queue of another size and content,
// gives the same elements in the same order and wraps on as the original.
TEST(LinearState, RestoredQueueGoesOnAsTheOriginal)
{
    TQueue original(25);
    for (int k = 0; k < 25; ++k)
        original.Put(k);
    for (int k = 0; k < 10; ++k)
        original.Get();
    for (int k = 0; k < 5; ++k)
        original.Put(100 + k);
    const TLinearState state = Saved(original);
    EXPECT_EQ(state.Head, 10);
    EXPECT_EQ(state.Top, 4);
    ASSERT_EQ(state.Cells.size(), 20u);
    EXPECT_EQ(state.Cells.front(), 10);
    EXPECT_EQ(state.Cells.back(), 104);

    TQueue copy(3);
    copy.Put(9);
    copy.RestoreState(state);
    EXPECT_EQ(Saved(copy), state);
    for (int k = 0; k < 8; ++k) {
        original.Put(200 + k);
        copy.Put(200 + k);
        ASSERT_EQ(copy.RetCode, original.RetCode);
    }
    while (!original.IsEmpty()) {
        ASSERT_EQ(copy.Get(), original.Get());
        ASSERT_EQ(Saved(copy), Saved(original));
    }
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(LinearState, RestoredStackHoldsTheSameElementsAndIsFullAtTheSamePoint)
{
    TStack original(25);
    for (int k = 0; k < 24; ++k)
        original.Put(k * 3);
    TStack copy(25);
    copy.Put(1);
    copy.RestoreState(Saved(original));
    copy.Put(5);
    copy.Put(6);
    EXPECT_EQ(copy.RetCode, DS_ERR_FULL);
    EXPECT_EQ(copy.Get(), 5);
    EXPECT_EQ(copy.Get(), 69);
    EXPECT_EQ(copy.DataCount, 23);
}
