/*
 * Drives each repacking strategy through a long random run of pushes and pops and compares it
 * after every operation with a model of ten plain vectors. The test predicts from the model
 * whether an operation must succeed, be refused or repack, applies it to both sides, and then lets
 * Violation compare the entire state. Fixed seeds and a clock the test advances itself keep the
 * runs repeatable. Counters gathered on the way prove at the end that the run reached refusals,
 * repackings and, for the adaptive strategy, changes of Alpha.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dstruct/SystemProbe.h"

using namespace DSTRUCT;

namespace {

constexpr int OperationCount = 300'000;

// Everything that must hold between any two operations, checked against ten plain vectors.
// Returns what is wrong, or an empty string.
std::string Violation(const TMultiStack& s, const std::array<std::vector<int>, StackCount>& model, int total)
{
    std::ostringstream out;
    if (s.NewBase[0] != s.Memory)
        out << "base 0 is not position 0; ";
    if (s.NewBase[StackCount] != s.Memory + MemLimit)
        out << "the last base is not position 50; ";
    // One more stack follows the real ones. It has no cells and sits just past the memory, so it
    // must never hold anything or move.
    const TStack& marker = *s.Stacks[StackCount];
    if (marker.Mem != s.Memory + MemLimit || marker.MemSize != 0 || marker.DataCount != 0)
        out << "the end marker moved or changed; ";
    int capacities = 0;
    for (int k = 0; k < StackCount; ++k) {
        const TStack& st = *s.Stacks[k];
        const auto& expected = model[k];
        if (s.NewBase[k] > s.NewBase[k + 1])
            out << "bases " << k << " and " << k + 1 << " descend; ";
        if (st.Mem != s.NewBase[k] || st.MemSize != s.NewBase[k + 1] - s.NewBase[k])
            out << "stack " << k << " is not attached at its base; ";
        if (st.DataCount != static_cast<int>(expected.size()) || st.DataCount > st.MemSize ||
            st.Top != st.DataCount - 1) {
            // Added here as well, because the continue below skips the usual addition and the sum
            // would then report a second, false error.
            capacities += st.MemSize;
            out << "stack " << k << " counts " << st.DataCount << " in " << st.MemSize << " cells, expected "
                << expected.size() << "; ";
            // With a wrong count the element loop could read beyond the stack's cells or the end
            // of the vector.
            continue;
        }
        for (int j = 0; j < st.DataCount; ++j)
            if (st.Mem[j] != expected[j]) {
                out << "stack " << k << " element " << j << " is " << st.Mem[j] << ", expected "
                    << expected[j] << "; ";
                // The first difference is enough; one bad shift would otherwise list every later
                // element.
                break;
            }
        capacities += st.MemSize;
    }
    if (capacities != MemLimit)
        out << "capacities add up to " << capacities << "; ";
    if (s.FreeCount != MemLimit - total)
        out << "FreeCount " << s.FreeCount << ", expected " << MemLimit - total << "; ";
    if (s.IsFull() != (total == MemLimit ? 1 : 0))
        out << "IsFull disagrees; ";
    return out.str();
}

struct RandomMethod {
    const char* name;
    unsigned seed;
    // The pointer is shared, so a system that keeps it sees each step the test makes on the clock.
    // The other strategies ignore it.
    std::unique_ptr<TMultiStack> (*make)(std::shared_ptr<std::time_t> now);
};

const RandomMethod RandomMethods[] = {
    {"EqualShare", 11, [](std::shared_ptr<std::time_t>) { return NewSystem(0); }},
    {"GrowthTrend", 12, [](std::shared_ptr<std::time_t>) { return NewSystem(1); }},
    {"Combined", 13, [](std::shared_ptr<std::time_t>) { return NewSystem(2); }},
    {"AdaptiveOnAFakeClock", 14,
     [](std::shared_ptr<std::time_t> now) { return NewSystem(3, [now] { return *now; }); }},
};

void PrintTo(const RandomMethod& m, std::ostream* os) { *os << m.name; }

class RandomPushesAndPops : public testing::TestWithParam<RandomMethod> {};

} // namespace

// Phases change how often pushes come and whether one hot stack takes most of them, so the
// memory fills up and drains again and the strategies see both even and lopsided growth.
TEST_P(RandomPushesAndPops, KeepEveryStackIntactAndTheMemoryConsistent)
{
    auto now = std::make_shared<std::time_t>(2'000'000'000);
    auto system = GetParam().make(now);
    TMultiStack& s = *system;
    // Both casts give null for a strategy of another type, which switches off the Alpha checks
    // that do not apply to it.
    auto* adaptive = dynamic_cast<TAdaptMultiStack*>(&s);
    auto* combined = dynamic_cast<TComplexMultiStack*>(&s);

    std::mt19937 rng(GetParam().seed);
    std::array<std::vector<int>, StackCount> model;
    int total = 0, refused = 0, relocations = 0, alphaMoves = 0;
    double pushChance = 0.5;
    int hot = -1;
    double lastAlpha = 0.0;

    for (int op = 0; op < OperationCount; ++op) {
        // The phase is drawn at operation 0 too, so the starting values above are replaced before
        // use. The run has 300000 / 2000 = 150 phases.
        if (op % 2000 == 0) {
            pushChance = std::array{0.3, 0.5, 0.6, 0.75}[rng() % 4];
            hot = rng() % 3 == 0 ? -1 : static_cast<int>(rng() % StackCount);
        }
        // About one operation in fifty moves the clock, by 0 to 3, so long stretches of operations
        // see the same time.
        if (rng() % 50 == 0)
            *now += rng() % 4;
        // A hot stack is chosen outright 7 times in 10, and the even draw can also hit it, so with
        // ten stacks it gets about 73 % of the operations.
        const int k = hot >= 0 && rng() % 10 < 7 ? hot : static_cast<int>(rng() % StackCount);
        const auto bases = probe::Bases(s);
        const int relocBefore = s.RelocCount;

        if (std::uniform_real_distribution<>(0.0, 1.0)(rng) < pushChance) {
            const int value = static_cast<int>(rng());
            // Must be read before the Put, which may repack and give the stack more cells.
            const bool stackFull = s.Stacks[k]->DataCount == s.Stacks[k]->MemSize;
            s.Put(k, value);
            // The total still excludes this push. Only a full memory may refuse it; a full stack
            // with free cells elsewhere must be repacked instead.
            if (total == MemLimit) {
                ASSERT_EQ(s.RetCode, DS_ERR_NOMEM) << "operation " << op;
                ASSERT_EQ(probe::Bases(s), bases) << "operation " << op;
                ++refused;
            } else {
                ASSERT_EQ(s.RetCode, 0) << "operation " << op << ": push onto stack " << k;
                model[k].push_back(value);
                ++total;
            }
            // A full stack alone is not enough: when the whole memory is full the push is refused
            // and no repacking may be counted.
            const bool repacked = stackFull && s.RetCode == 0;
            ASSERT_EQ(s.RelocCount, relocBefore + (repacked ? 1 : 0)) << "operation " << op;
            if (!repacked) {
                ASSERT_EQ(probe::Bases(s), bases) << "operation " << op;
            }
            relocations += repacked;
        } else {
            const int value = s.Get(k);
            // The model decides, not the returned value, since a random element may itself be -1.
            if (model[k].empty()) {
                ASSERT_EQ(value, -1);
                ASSERT_EQ(s.RetCode, DS_ERR_EMPTY) << "operation " << op;
            } else {
                ASSERT_EQ(s.RetCode, 0) << "operation " << op;
                ASSERT_EQ(value, model[k].back()) << "operation " << op;
                model[k].pop_back();
                --total;
            }
            // Taking an element never repacks, whether or not it succeeds.
            ASSERT_EQ(s.RelocCount, relocBefore) << "operation " << op;
            ASSERT_EQ(probe::Bases(s), bases) << "operation " << op;
        }
        // Cleared so that a second failure in a row has to set its code again.
        s.RetCode = 0;

        const std::string wrong = Violation(s, model, total);
        ASSERT_TRUE(wrong.empty()) << "after operation " << op << ": " << wrong;
        if (combined != nullptr) {
            ASSERT_GE(combined->Alpha, 0.0);
            ASSERT_LE(combined->Alpha, 1.0);
            if (adaptive == nullptr) {
                // Without the adaptive part Alpha has to stay at 0 for the whole run.
                ASSERT_EQ(combined->Alpha, 0.0);
            }
            alphaMoves += combined->Alpha != lastAlpha;
            lastAlpha = combined->Alpha;
        }
    }

    // The run is only worth its time if it reached the cases that matter.
    EXPECT_GT(relocations, 1000);
    // Phases with a push chance of 0.6 or 0.75 are what fill the memory and cause refusals.
    EXPECT_GT(refused, 100);
    if (adaptive != nullptr) {
        EXPECT_GT(alphaMoves, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(, RandomPushesAndPops, testing::ValuesIn(RandomMethods),
                         [](const testing::TestParamInfo<RandomMethod>& info) {
                             return std::string(info.param.name);
                         });
