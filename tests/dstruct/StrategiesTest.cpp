/*
 * Checks how the repacking strategies divide the free cells among the stacks: the truncating
 * product, the growth shares, their mix with the equal split, and the adaptive movement of Alpha.
 * The tests push elements until a stack has no room, which makes the system repack, and then
 * compare bases, capacities and the strategy's own fields with values worked out by hand. Where
 * time matters it comes from a settable clock, so the intervals between repackings are exact and
 * nothing waits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/dstruct/SystemProbe.h"

using namespace DSTRUCT;
using namespace probe;

namespace {

struct TruncCase {
    const char* name;
    int F;
    double share;
    int cells;
};

// Doubles such as 0.6 lie just below their decimal value; the product must not round up.
const TruncCase TruncCases[] = {
    {"FortyTimesSixTenthsIs23", 40, 0.6, 23},   {"FortyTimesThreeTenthsIs11", 40, 0.3, 11},
    {"FortyTimesOneTenthIs4", 40, 0.1, 4},      {"TenTimesSevenTenthsIs6", 10, 0.7, 6},
    {"ThreeTimesOneThirdIs0", 3, 1.0 / 3.0, 0}, {"FiftyTimesTwoHundredthsIs1", 50, 0.02, 1},
    {"SevenTimesAHalfIs3", 7, 0.5, 3},          {"AWholeShareIsEveryCell", 44, 1.0, 44},
    {"NoCellsGiveNothing", 0, 0.6, 0},          {"NoShareGivesNothing", 50, 0.0, 0},
};

void PrintTo(const TruncCase& c, std::ostream* os) { *os << c.name; }

class TruncatedShare : public testing::TestWithParam<TruncCase> {};

} // namespace

TEST_P(TruncatedShare, IsTheExactProductCutToWholeCells)
{
    const TruncCase& c = GetParam();
    // In double arithmetic 40 × 0.6 rounds to 24.0, but the double 0.6 lies below six tenths, so
    // the exact product is under 24 and gives 23 cells. The double 0.1 lies slightly above a
    // tenth, so 40 × 0.1 does give 4.
    EXPECT_EQ(TruncShare(c.F, c.share), c.cells);
}

INSTANTIATE_TEST_SUITE_P(, TruncatedShare, testing::ValuesIn(TruncCases),
                         [](const testing::TestParamInfo<TruncCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold just letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(GrowthTrend, GivesTheOnlyGrowingStackEverythingThenKeepsItAtItsElements)
{
    TSuperMultiStack s;
    // The sixth push finds stack 0 full at 5 cells and repacks. No other stack has grown, so stack
    // 0 gets 6 + 44 = 50 cells.
    ASSERT_EQ(PushMany(s, 0, 6, 1), 0);
    EXPECT_EQ(s.RelocCount, 1);
    EXPECT_EQ(Bases(s), (std::vector<int>{0, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    EXPECT_EQ(AttachedAt(s), Bases(s));
    EXPECT_EQ(s.GrowthShare[0], 1.0);
    EXPECT_EQ(std::vector<int>(s.PrevCount, s.PrevCount + StackCount),
              (std::vector<int>{6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.FreeCount, 44);

    // Stack 1 has no cells, so a single push repacks again. Stack 0 has not grown since PrevCount
    // recorded 6 and keeps 6 cells; stack 1 gets its element plus the 43 free cells.
    s.Put(1, 70);
    EXPECT_EQ(s.RetCode, 0);
    EXPECT_EQ(s.RelocCount, 2);
    EXPECT_EQ(Bases(s), (std::vector<int>{0, 6, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    EXPECT_EQ(Capacities(s), (std::vector<int>{6, 44, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Contents(s, 0), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Contents(s, 1), std::vector<int>{70});
    EXPECT_EQ(s.FreeCount, 43);
}

TEST(GrowthTrend, LosesTheCellsCutByTruncationToStackNine)
{
    TSuperMultiStack s;
    // Stacks 1 and 2 are filled first and stay within their initial 5 cells, so the one repacking
    // comes with the sixth push onto stack 0, at 6, 3 and 1 elements.
    ASSERT_EQ(PushMany(s, 1, 3, 10), 0);
    ASSERT_EQ(PushMany(s, 2, 1, 20), 0);
    ASSERT_EQ(PushMany(s, 0, 6, 0), 0);
    EXPECT_EQ(s.RelocCount, 1);
    EXPECT_EQ(s.FreeCount, 40);
    EXPECT_EQ(s.GrowthShare[0], 0.6);
    EXPECT_EQ(s.GrowthShare[1], 0.3);
    EXPECT_EQ(s.GrowthShare[2], 0.1);
    // The 40 free cells are cut to 23, 11 and 4; with the elements that makes 29, 14 and 5. The 2
    // cells left over go to the last stack, so the capacities still add up to 50.
    EXPECT_EQ(Capacities(s), (std::vector<int>{29, 14, 5, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(Bases(s), (std::vector<int>{0, 29, 43, 48, 48, 48, 48, 48, 48, 48, 50}));
    EXPECT_EQ(Contents(s, 1), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(Contents(s, 2), std::vector<int>{20});
}

TEST(GrowthTrend, CountsAShrunkStackAsOneThatDidNotGrow)
{
    TSuperMultiStack s;
    ASSERT_EQ(PushMany(s, 0, 6, 1), 0);
    // Stack 0 falls from the 6 elements recorded at the last repacking to 3. The change of −3 has
    // to count as no growth, leaving stack 1 with the whole share.
    for (int n = 0; n < 3; ++n)
        s.Get(0);
    s.Put(1, 70);
    EXPECT_EQ(s.RelocCount, 2);
    EXPECT_EQ(s.GrowthShare[0], 0.0);
    EXPECT_EQ(s.GrowthShare[1], 1.0);
    EXPECT_EQ(Bases(s), (std::vector<int>{0, 3, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    EXPECT_EQ(Contents(s, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.PrevCount[0], 3);
}

TEST(CombinedScheme, MixesTheEqualAndTheGrowthShareUnderAlpha)
{
    TComplexMultiStack s;
    s.Alpha = 0.5;
    // Stack 0 has all the growth, so its share is 0.5 × 0.1 + 0.5 × 1 = 0.55. The cut parts use 24
    // + 9 × 2 = 42 of the 44 free cells, and the last stack gets the other 2 as well.
    ASSERT_EQ(PushMany(s, 0, 6, 1), 0);
    // Stack 0: trunc(44 × 0.55) = 24 free cells; stacks 1 … 8: trunc(44 × 0.05) = 2 each.
    EXPECT_EQ(Bases(s), (std::vector<int>{0, 30, 32, 34, 36, 38, 40, 42, 44, 46, 50}));
    EXPECT_EQ(s.Alpha, 0.5);
}

namespace {

// The combined scheme at its two ends must repack exactly like the scheme it reduces to.
struct EndCase {
    const char* name;
    double alpha;
    // A plain function pointer, so a lambda must return exactly this type; the one that makes a
    // derived system therefore spells out its return type.
    std::unique_ptr<TMultiStack> (*reference)();
};

const EndCase EndCases[] = {
    {"AlphaZeroSharesEqually", 0.0, [] { return std::make_unique<TMultiStack>(); }},
    {"AlphaOneFollowsTheGrowthTrend", 1.0,
     []() -> std::unique_ptr<TMultiStack> { return std::make_unique<TSuperMultiStack>(); }},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class CombinedSchemeAtItsEnds : public testing::TestWithParam<EndCase> {};

} // namespace

TEST_P(CombinedSchemeAtItsEnds, RepacksLikeTheSchemeItReducesTo)
{
    TComplexMultiStack s;
    s.Alpha = GetParam().alpha;
    auto reference = GetParam().reference();
    std::mt19937 rng(7);
    for (int op = 0; op < 20000; ++op) {
        const int k = static_cast<int>(rng() % StackCount);
        const int v = static_cast<int>(rng());
        if (rng() % 3 != 0) {
            s.Put(k, v);
            reference->Put(k, v);
        } else {
            s.Get(k);
            reference->Get(k);
        }
        ASSERT_EQ(s.RetCode, reference->RetCode) << "operation " << op;
        ASSERT_EQ(Bases(s), Bases(*reference)) << "operation " << op;
        // Cleared on both sides, so that the next comparison sees what the next operation reports.
        s.RetCode = reference->RetCode = 0;
    }
    // Without enough repackings the two systems could agree while hardly using their strategies.
    EXPECT_GT(s.RelocCount, 100);
}

INSTANTIATE_TEST_SUITE_P(, CombinedSchemeAtItsEnds, testing::ValuesIn(EndCases),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

class FakeClock {
public:
    explicit FakeClock(std::time_t start) : now_(std::make_shared<std::time_t>(start)) {}
    TAdaptMultiStack::TClock Clock() const
    {
        // The lambda shares ownership of the time, so systems built earlier see a later Set.
        return [now = now_] { return *now; };
    }
    void Set(std::time_t t) { *now_ = t; }

private:
    std::shared_ptr<std::time_t> now_;
};

// One repacking and the adaptive state expected after it. At second 6 the fourth repacking gives a
// delta of 4 − 1 = 3, above the previous 1, so Alpha rises to 0.2. At second 20 the delta is 6 − 4
// = 2, below 3, so Alpha falls to 0.1.
struct AdaptStep {
    int second; // after the start, when the repacking happens
    double alpha; // what the repacking leaves
    int lastDelta;
    int lastCount;
    int lastTime; // after the start
};

// Repackings 1 … 6 of the timing example, one row each.
const AdaptStep TimingExample[] = {
    {0, 0.1, 1, 1, 0}, {3, 0.1, 1, 1, 0}, {5, 0.1, 1, 1, 0},
    {6, 0.2, 3, 4, 6}, {8, 0.2, 3, 4, 6}, {20, 0.1, 2, 6, 20},
};

struct Start {
    const char* name;
    std::time_t t;
};

// The second start reaches INT32_MAX at second 3, so the updates at seconds 6 and 20 record times
// that a 32-bit integer cannot hold.
const Start Starts[] = {
    {"InOurTime", 1'700'000'000},
    {"AcrossTheEndOf32BitTime", std::time_t{INT32_MAX} - 3},
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class AdaptiveTiming : public testing::TestWithParam<Start> {};

} // namespace

TEST_P(AdaptiveTiming, MovesAlphaOnlyAtRepackingsMoreThanFiveSecondsApart)
{
    const std::time_t t = GetParam().t;
    FakeClock clock(t);
    TAdaptMultiStack s(clock.Clock());
    int value = 0;
    // The rows build on each other and run in order on one system. At second 5 Alpha must still
    // stand, since the interval has to exceed 5 seconds.
    for (size_t n = 0; n < std::size(TimingExample); ++n) {
        const AdaptStep& step = TimingExample[n];
        clock.Set(t + step.second);
        ForceRepack(s, value);
        ASSERT_EQ(s.RelocCount, static_cast<int>(n) + 1);
        if (n == 0) {
            // The first repacking is computed with the Alpha it found: 0, the equal split.
            EXPECT_EQ(Bases(s), (std::vector<int>{0, 10, 14, 18, 22, 26, 30, 34, 38, 42, 50}));
        }
        EXPECT_DOUBLE_EQ(s.Alpha, step.alpha) << "repacking " << n + 1;
        EXPECT_EQ(s.LastRelocDelta, step.lastDelta) << "repacking " << n + 1;
        EXPECT_EQ(s.LastRelocCount, step.lastCount) << "repacking " << n + 1;
        EXPECT_EQ(s.LastAdaptTime, t + step.lastTime) << "repacking " << n + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(, AdaptiveTiming, testing::ValuesIn(Starts),
                         [](const testing::TestParamInfo<Start>& info) {
                             return std::string(info.param.name);
                         });

TEST(Adaptive, KeepsAlphaOnAnEqualDeltaButStillRecordsTheUpdate)
{
    const std::time_t t = 1'000'000;
    FakeClock clock(t);
    TAdaptMultiStack s(clock.Clock());
    int value = 0;
    ForceRepack(s, value);
    ASSERT_EQ(s.LastRelocDelta, 1);
    clock.Set(t + 6);
    ForceRepack(s, value);
    // One repacking since the last update gives the same delta of 1, so Alpha stays while the
    // count and the time move on.
    EXPECT_EQ(s.Alpha, 0.1);
    EXPECT_EQ(s.LastRelocDelta, 1);
    EXPECT_EQ(s.LastRelocCount, 2);
    EXPECT_EQ(s.LastAdaptTime, t + 6);
}

TEST(Adaptive, ClimbsToOneAndFallsToZeroInPlainDoubleSteps)
{
    FakeClock clock(1'000'000);
    std::time_t now = 1'000'000;
    TAdaptMultiStack s(clock.Clock());
    int value = 0;
    // An update whose interval holds `delta` repackings: delta − 1 of them within the
    // period, the last one 6 seconds after the previous update.
    const auto update = [&](int delta) {
        for (int n = 1; n < delta; ++n)
            ForceRepack(s, value);
        now += 6;
        clock.Set(now);
        ForceRepack(s, value);
        // A failed ASSERT leaves the lambda but not the test that calls it.
        ASSERT_EQ(s.LastRelocDelta, delta);
    };

    for (int delta = 1; delta <= 10; ++delta)
        update(delta);
    // Ten rising deltas add 0.1 ten times, and rounding leaves the sum just below 1.
    EXPECT_EQ(s.Alpha, 0.9999999999999999);
    // Another full step would pass 1, so Alpha is held there.
    update(11);
    EXPECT_EQ(s.Alpha, 1.0);
    update(12);
    EXPECT_EQ(s.Alpha, 1.0);

    // From 11 after 12 down to 2, the deltas fall ten times. Subtracting 0.1 each time leaves a
    // tiny positive remainder, and the next step is held at 0.
    for (int delta = 11; delta >= 2; --delta)
        update(delta);
    EXPECT_GT(s.Alpha, 0.0);
    EXPECT_LT(s.Alpha, 1e-15);
    update(1);
    EXPECT_EQ(s.Alpha, 0.0);
}
