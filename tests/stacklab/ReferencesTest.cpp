#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "tools/stacklab/Lab.h"
#include "tools/stacklab/References.h"

using namespace STACKLAB;

namespace {

struct TTrace {
    const char* Name;
    std::vector<int> InitialBases;
    std::vector<int> Pushes; // stacks numbered from 1, as in the book
    std::vector<long> MovesPerPush;
    std::vector<int> FinalBases;
};

void PrintTo(const TTrace& Case, std::ostream* Out) { *Out << Case.Name; }

class ShiftByOneTrace : public testing::TestWithParam<TTrace> {};

// Knuth's exercise sequence on four stacks in ten cells, traced by hand push by push.
TEST_P(ShiftByOneTrace, MovesEachPushAsTracedByHand)
{
    const TTrace& t = GetParam();
    TShiftByOne stacks(t.InitialBases, 10);
    std::vector<long> moves;
    for (int s : t.Pushes) {
        std::vector<int> bases, counts;
        for (int k = 0; k < 4; ++k) {
            bases.push_back(stacks.Base(k));
            counts.push_back(stacks.Count(k));
        }
        ASSERT_TRUE(stacks.Push(s - 1, s));
        moves.push_back(CellsMoved(bases, counts, stacks));
    }
    EXPECT_EQ(moves, t.MovesPerPush);
    std::vector<int> bases;
    for (int k = 0; k < 4; ++k)
        bases.push_back(stacks.Base(k));
    EXPECT_EQ(bases, t.FinalBases);
    EXPECT_EQ(stacks.Contents(0), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(stacks.Contents(1), (std::vector<int>{2, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(KnuthExercises, ShiftByOneTrace,
                         testing::Values(TTrace{"Exercise9AllFreeSpaceAtTheLastStackCosts16",
                                                {0, 0, 0, 0},
                                                {1, 1, 4, 2, 3, 1, 2, 4, 2, 1},
                                                {0, 0, 0, 1, 1, 3, 2, 0, 3, 6},
                                                {0, 4, 7, 8}},
                                         TTrace{"Exercise11TwoFreeCellsPerStackCosts11",
                                                {0, 2, 4, 6},
                                                {1, 1, 4, 2, 3, 1, 2, 4, 2, 1},
                                                {0, 0, 0, 0, 0, 1, 1, 0, 3, 6},
                                                {0, 4, 7, 8}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// With all free space at the last stack and pushes only, the pushed stack's successors are
// always packed tight, so each push moves every element above it: the total is the number of
// pairs j < k with a_j > a_k, whatever the sequence.
TEST(ShiftByOne, TotalMovesCountThePairsOfALaterPushOntoALowerStack)
{
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        TRandom random(seed);
        TShiftByOne stacks(std::vector<int>(7, 0), 30);
        std::vector<int> pushed;
        long moved = 0;
        for (int j = 0; j < 30; ++j) {
            const int s = random.Below(7);
            std::vector<int> bases, counts;
            for (int k = 0; k < 7; ++k) {
                bases.push_back(stacks.Base(k));
                counts.push_back(stacks.Count(k));
            }
            ASSERT_TRUE(stacks.Push(s, j));
            moved += CellsMoved(bases, counts, stacks);
            pushed.push_back(s);
        }
        long pairs = 0;
        for (std::size_t k = 0; k < pushed.size(); ++k)
            for (std::size_t j = 0; j < k; ++j)
                pairs += pushed[j] > pushed[k];
        EXPECT_EQ(moved, pairs) << "seed " << seed;
        EXPECT_FALSE(stacks.Push(0, 99));
    }
}

// Room only below: the stacks up to the full one shift down, and a full memory refuses.
TEST(ShiftByOne, ShiftsDownWhenNoStackAboveHasRoomAndRefusesWhenNoneHas)
{
    TShiftByOne stacks({0, 2, 3}, 4);
    ASSERT_TRUE(stacks.Push(2, 20));
    ASSERT_TRUE(stacks.Push(1, 10));
    ASSERT_TRUE(stacks.Push(1, 11));
    EXPECT_EQ(stacks.Base(1), 1);
    ASSERT_TRUE(stacks.Push(2, 21));
    EXPECT_EQ(stacks.Base(1), 0);
    EXPECT_EQ(stacks.Base(2), 2);
    EXPECT_EQ(stacks.Contents(1), (std::vector<int>{10, 11}));
    EXPECT_EQ(stacks.Contents(2), (std::vector<int>{20, 21}));
    EXPECT_EQ(stacks.Repackings(), 2);

    EXPECT_FALSE(stacks.Push(0, 1));
    EXPECT_EQ(stacks.Base(1), 0);
    EXPECT_EQ(stacks.Repackings(), 2);
    EXPECT_EQ(stacks.Count(0), 0);
}

// Knuth's analysis of the simplest method: starting with all space at the last stack, n
// stacks and m pushes cost ½(1 − 1/n)·C(m, 2) moves on average, 551.25 for n = 10, m = 50.
// The total of one run has a standard deviation of about 59 moves; 20000 runs bring the
// standard error near 0.42, and the mean must lie within four standard errors (about ±1.7),
// which a correct method misses with odds of about 1 in 16000 for a random seed.
TEST(ShiftByOne, ExpectedCostOfPushesOnlyMatchesKnuthsFormula)
{
    const int runs = 20000;
    const TWorkload& pushesOnly = Workloads()[0];
    double sum = 0.0;
    double squares = 0.0;
    for (int r = 0; r < runs; ++r) {
        TShiftByOne stacks(std::vector<int>(10, 0), 50);
        const TRunRecord record = RunOnce(stacks, pushesOnly, MixSeed(2024, 0, r));
        ASSERT_EQ(record.PushesAccepted, 50);
        sum += static_cast<double>(record.Moved);
        squares += static_cast<double>(record.Moved) * static_cast<double>(record.Moved);
    }
    const double mean = sum / runs;
    const double sd = std::sqrt((squares - sum * mean) / (runs - 1));
    const double tolerance = 4.0 * sd / std::sqrt(static_cast<double>(runs));
    const double expected = 0.5 * (1.0 - 1.0 / 10) * (50.0 * 49.0 / 2.0);
    EXPECT_DOUBLE_EQ(expected, 551.25);
    EXPECT_NEAR(mean, expected, tolerance) << "sd " << sd;
    EXPECT_LT(tolerance, 2.5);
}

// Four stacks in 20 cells, computed by hand from Algorithm G: alpha = 0.1·free/n and
// beta = 0.9·free/growth, with whole cells taken from the running total.
TEST(KnuthG, SharesTheFreeCellsByGrowthSinceTheLastRepacking)
{
    TKnuthG stacks(EqualBases(4, 20), 20);
    auto bases = [&] {
        return std::vector<int>{stacks.Base(0), stacks.Base(1), stacks.Base(2), stacks.Base(3)};
    };
    auto counts = [&] {
        return std::vector<int>{stacks.Count(0), stacks.Count(1), stacks.Count(2), stacks.Count(3)};
    };
    ASSERT_EQ(bases(), (std::vector<int>{0, 5, 10, 15}));
    for (int v : {10, 11})
        ASSERT_TRUE(stacks.Push(1, v));
    for (int v = 0; v < 5; ++v)
        ASSERT_TRUE(stacks.Push(0, v));
    EXPECT_EQ(stacks.Repackings(), 0);

    // free 12, growth 6 and 2: alpha 0.3, beta 1.35; sigma 8.4, 11.4, 11.7.
    auto before = bases();
    auto held = counts();
    ASSERT_TRUE(stacks.Push(0, 5));
    EXPECT_EQ(bases(), (std::vector<int>{0, 14, 19, 19}));
    EXPECT_EQ(CellsMoved(before, held, stacks), 2);

    // free 8; stack 0 has not grown since, stack 1 by 4: alpha 0.2, beta 1.8; sigma 0.2, 7.6, 7.8.
    for (int v : {12, 13, 14})
        ASSERT_TRUE(stacks.Push(1, v));
    before = bases();
    held = counts();
    ASSERT_TRUE(stacks.Push(1, 15));
    EXPECT_EQ(bases(), (std::vector<int>{0, 6, 19, 19}));
    EXPECT_EQ(CellsMoved(before, held, stacks), 5);
    EXPECT_EQ(stacks.Repackings(), 2);
    EXPECT_EQ(stacks.Contents(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(stacks.Contents(1), (std::vector<int>{10, 11, 12, 13, 14, 15}));
}

TEST(FixedPartitions, RefusesAPushOntoAFullPartitionWhateverIsFreeElsewhere)
{
    TFixedPartitions stacks(EqualBases(10, 50), 50);
    for (int v = 0; v < 5; ++v)
        ASSERT_TRUE(stacks.Push(3, v));
    EXPECT_FALSE(stacks.Push(3, 5));
    EXPECT_EQ(stacks.Count(3), 5);
    EXPECT_TRUE(stacks.Push(4, 0));
    EXPECT_EQ(stacks.Repackings(), 0);
}

} // namespace
