/*
 * Tests the allocators that stacklab compares, and the code that runs them and sums up their
 * costs. One parameterised test replays streams of pushes and pops against plain vectors for each
 * method of the program and of the references. The others check single runs, the simulated clock,
 * the averaging over hand-written records and the repeatability of RunLab. Most of the numbers
 * rest on ten stacks sharing 50 cells, five to a stack at the start.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "dstruct/Strategies.h"
#include "tools/stacklab/Lab.h"
#include "tools/stacklab/ProgramMethods.h"
#include "tools/stacklab/References.h"

namespace STACKLAB {

// Names the method in test names and failure messages instead of dumping its bytes.
void PrintTo(const TMethod& Method, std::ostream* Out) { *Out << Method.Id; }

} // namespace STACKLAB

using namespace STACKLAB;

namespace {

// The program's methods come first, then the references, which are moved out of the temporary
// list.
std::vector<TMethod> AllMethods()
{
    std::vector<TMethod> methods = ProgramMethods();
    for (TMethod& m : ReferenceMethods())
        methods.push_back(std::move(m));
    return methods;
}

class EveryMethod : public testing::TestWithParam<TMethod> {};

// Replays a few runs of every workload against a plain model of ten stacks: the regions must
// stay ordered and hold their elements, each stack must keep its values in push order, and
// a method that repacks must refuse a push only when all 50 cells are in use.
TEST_P(EveryMethod, KeepsEveryStackIntactAndRefusesOnlyWhenItMust)
{
    const TMethod& method = GetParam();
    // Only the fixed partitions keep their borders, so only they may refuse a push while cells are
    // free elsewhere.
    const bool repacks = method.Id != "fixed";
    for (std::size_t w = 0; w < Workloads().size(); ++w) {
        for (int run = 0; run < 8; ++run) {
            auto allocator = method.Make();
            std::vector<std::vector<int>> model(10);
            // The method is not part of the seed, so all methods face the same operations for a
            // given workload and run.
            TOpStream stream(Workloads()[w], 10, MixSeed(7, w, run));
            int held = 0;
            for (int i = 0; i < 400; ++i) {
                const TOp op = stream.Next();
                auto& stack = model[op.Stack];
                if (op.Push) {
                    // Worked out before the push, since a repacking may move the bases. Stack 9
                    // has no neighbour above it, so its region ends at 50.
                    const bool roomInRegion = allocator->Base(op.Stack) + allocator->Count(op.Stack) <
                                              (op.Stack == 9 ? 50 : allocator->Base(op.Stack + 1));
                    // The operation's number serves as the value, so no value occurs twice in a
                    // run and a misplaced element shows up.
                    const bool accepted = allocator->Push(op.Stack, i);
                    // With 49 cells in use a repacking method has to accept even if the stack's
                    // own region is full; with 50 it has to refuse.
                    ASSERT_EQ(accepted, repacks ? held < 50 : roomInRegion)
                        << Workloads()[w].Id << " run " << run << " op " << i;
                    if (accepted) {
                        stack.push_back(i);
                        ++held;
                    }
                } else {
                    // A pop from an empty stack must report failure; the model then stays as it
                    // is, and the checks below show whether the allocator did too.
                    ASSERT_EQ(allocator->Pop(op.Stack), !stack.empty());
                    if (!stack.empty()) {
                        stack.pop_back();
                        --held;
                    }
                }
                // Checked after each operation, refused ones included, so a failure points at the
                // very step that broke the layout.
                ASSERT_EQ(allocator->Base(0), 0);
                for (int k = 0; k < 10; ++k) {
                    const int next = k == 9 ? 50 : allocator->Base(k + 1);
                    ASSERT_LE(allocator->Base(k) + allocator->Count(k), next);
                    ASSERT_EQ(allocator->Contents(k), model[k])
                        << Workloads()[w].Id << " run " << run << " op " << i << " stack " << k;
                }
            }
        }
    }
}

// GoogleTest allows no hyphens in test names, so knuth-g becomes knuthg. Ids must still differ
// once such characters are gone.
INSTANTIATE_TEST_SUITE_P(Lab, EveryMethod, testing::ValuesIn(AllMethods()), [](const auto& info) {
    std::string name;
    for (char c : info.param.Id)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
});

TEST(RunOnce, PushesOnlyRunEndsAtTheFirstRefusalWithTheFillCurveComplete)
{
    TProgramAllocator equal(0);
    // 50 accepted pushes and the refused one that ends the run make 51 operations. The last entry
    // of the curve equals the total, so that refusal must not move any cells.
    const TRunRecord full = RunOnce(equal, Workloads()[0], 42);
    EXPECT_EQ(full.PushesAccepted, 50);
    EXPECT_EQ(full.PushesBeforeRefusal, 50);
    EXPECT_EQ(full.PushesRefused, 1);
    EXPECT_EQ(full.Operations, 51);
    EXPECT_EQ(full.MovedAtFill.back(), full.Moved);
    EXPECT_GT(full.Moved, 0);
    for (std::size_t f = 1; f < full.MovedAtFill.size(); ++f)
        EXPECT_GE(full.MovedAtFill[f], full.MovedAtFill[f - 1]);

    // Fixed partitions move nothing, so the highest fill they reach costs 0. The next entry is -1,
    // the mark of a fill never reached.
    TFixedPartitions fixed(EqualBases(10, 50), 50);
    const TRunRecord early = RunOnce(fixed, Workloads()[0], 42);
    EXPECT_LT(early.PushesAccepted, 50);
    EXPECT_EQ(early.PushesBeforeRefusal, early.PushesAccepted);
    EXPECT_EQ(early.MovedAtFill[early.PushesAccepted], 0);
    EXPECT_EQ(early.MovedAtFill[early.PushesAccepted + 1], -1);
}

TEST(RunOnce, MixedRunGoesOnPastRefusalsAndCountsPushesOnlyBeforeTheFirst)
{
    TProgramAllocator trend(1);
    const TRunRecord r = RunOnce(trend, Workloads()[2], 5);
    EXPECT_EQ(r.Operations, 1000);
    // Without a refusal the next comparison would mean nothing. Pushes accepted after the first
    // refusal make the two counts differ.
    ASSERT_GT(r.PushesRefused, 0);
    EXPECT_LT(r.PushesBeforeRefusal, r.PushesAccepted);
    EXPECT_EQ(r.Repackings, trend.Repackings());
}

// The adaptive method reads the time at a repacking; 205 operations at 50 ms put the sixth
// push onto stack 0, the first repacking, in second 10 of the simulated clock.
TEST(ProgramAllocator, AdaptiveClockAdvancesFiftyMillisecondsPerOperation)
{
    TProgramAllocator adaptive(3);
    // These pops fail on empty stacks but still advance the clock: 200 times 50 ms is 10 seconds.
    // The six pushes add less than a second, so the repacking falls in second 10.
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(adaptive.Pop(i % 10));
    for (int v = 0; v < 6; ++v)
        ASSERT_TRUE(adaptive.Push(0, v));
    // Casting to a reference throws if the allocator holds another type, so a wrong method number
    // fails the test.
    const auto& system = dynamic_cast<DSTRUCT::TAdaptMultiStack&>(adaptive.Raw());
    EXPECT_EQ(system.RelocCount, 1);
    EXPECT_EQ(system.LastAdaptTime, TProgramAllocator::ClockStart + 10);
}

TEST(Summarize, AveragesTheFillCostOverTheRunsThatReachedIt)
{
    // In MovedAtFill the index is the number of cells in use and the value the moves made up to
    // then. Run b never got beyond two cells, hence its two entries of -1.
    TRunRecord a;
    a.Operations = 6;
    a.PushesAccepted = 4;
    a.PushesBeforeRefusal = 4;
    a.Moved = 6;
    a.Repackings = 2;
    a.MovedAtFill = {0, 0, 1, 3, 6};
    TRunRecord b;
    b.Operations = 4;
    b.PushesAccepted = 2;
    b.PushesBeforeRefusal = 1;
    b.Moved = 1;
    b.Repackings = 1;
    b.MovedAtFill = {0, 0, 1, -1, -1};

    // Totals are divided by totals: (6 + 1) moves over (4 + 2) pushes is 7/6, whereas averaging
    // the runs' own ratios, 1.5 and 0.5, would give 1. In the same way 3 repackings in 10
    // operations are 300 per 1000. Pushes before refusal are averaged by run, (4 + 1) / 2 = 2.5.
    const TSummary s = Summarize({a, b}, 4);
    EXPECT_EQ(s.Runs, 2);
    EXPECT_DOUBLE_EQ(s.MovedPerPush, 7.0 / 6.0);
    EXPECT_DOUBLE_EQ(s.RepackingsPer1000, 300.0);
    EXPECT_DOUBLE_EQ(s.PushesBeforeRefusal, 2.5);
    EXPECT_DOUBLE_EQ(s.Curve[2].Mean, 1.0);
    EXPECT_EQ(s.Curve[2].Reached, 2);
    // Only run a reached three cells, so its 3 is the mean; counting b's -1 as a cost would give
    // 1.
    EXPECT_DOUBLE_EQ(s.Curve[3].Mean, 3.0);
    EXPECT_EQ(s.Curve[3].Reached, 1);
    // 70 % of four cells is 2.8: the fill that counts is three cells.
    EXPECT_EQ(&CostAtPercent(s, 70), &s.Curve[3]);
    EXPECT_EQ(&CostAtPercent(s, 100), &s.Curve[4]);
}

TEST(RunLab, SameSeedGivesTheSameNumbersAndEachWorkloadKeepsItsOwnStream)
{
    const std::vector<TMethod> methods = ReferenceMethods();
    const TLabResult all = RunLab(methods, {0, 1, 2, 3, 4}, 30, 9);
    // Summaries follow the list asked for, so workload 3 is at index 3 in the full result and at
    // index 0 here. The values are compared exactly, as the same operations must give the same
    // arithmetic.
    const TLabResult one = RunLab(methods, {3}, 30, 9);
    const TLabResult other = RunLab(methods, {3}, 30, 10);
    for (std::size_t m = 0; m < methods.size(); ++m)
        EXPECT_EQ(all.Summaries[3][m].MovedPerPush, one.Summaries[0][m].MovedPerPush);
    // One method is enough here, since one that never moves a cell would show 0 for any seed.
    EXPECT_NE(one.Summaries[0][0].MovedPerPush, other.Summaries[0][0].MovedPerPush);
}

} // namespace
