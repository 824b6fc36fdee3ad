#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "dstruct/Strategies.h"

using namespace DSTRUCT;

namespace {

// The product of a share and at most 50 free cells needs 59 significant bits; the reference takes
// it in long double and truncates that, the plain way of taking it exactly.
static_assert(std::numeric_limits<long double>::digits >= 59, "the reference needs an exact product");

// The rules of the system of stacks written out plainly: positions instead of pointers, one cell
// copied at a time in the order the rules give, no shortcut. It knows the four methods by number.
// Like the program, it carries only real elements when it moves a stack: the cell above the
// overflowing stack's top holds nothing.
class TReference {
public:
    TReference(int Method, std::time_t* Now) : method(Method), now(Now)
    {
        for (int k = 0; k <= StackCount; ++k)
            base[k] = k * (MemLimit / StackCount);
    }

    int Capacity(int k) const { return base[k + 1] - base[k]; }

    void Put(int i, int value)
    {
        retCode = 0;
        if (count[i] == Capacity(i) && !Relocate(i)) {
            retCode = DS_ERR_NOMEM;
            return;
        }
        memory[base[i] + count[i]] = value;
        ++count[i];
        --freeCount;
    }

    int Get(int i)
    {
        if (count[i] == 0) {
            retCode = DS_ERR_EMPTY;
            return -1;
        }
        retCode = 0;
        --count[i];
        ++freeCount;
        return memory[base[i] + count[i]];
    }

    bool Relocate(int i)
    {
        ++count[i];
        freeCount = 0;
        for (int k = 0; k < StackCount; ++k)
            freeCount += Capacity(k) - count[k];
        bool result = false;
        if (freeCount >= 0) {
            result = true;
            ++relocCount;
            int newBase[StackCount + 1];
            NewBases(newBase);
            Move(newBase, i);
        }
        --count[i];
        ++freeCount;
        return result;
    }

    // Stacks moving down in ascending order, bottom cell first; a run moving up from its highest
    // stack, top cell first; each stack attached as soon as it is copied.
    void Move(const int* newBase, int pending)
    {
        int at[StackCount + 1];
        std::copy(base, base + StackCount + 1, at);
        const auto carried = [&](int k) { return count[k] - (k == pending ? 1 : 0); };
        for (int k = 0; k < StackCount; ++k) {
            if (newBase[k] < at[k]) {
                for (int c = 0; c < carried(k); ++c)
                    memory[newBase[k] + c] = memory[at[k] + c];
                at[k] = newBase[k];
            } else if (newBase[k] > at[k]) {
                int m = k;
                while (newBase[m + 1] > at[m + 1])
                    ++m;
                for (int j = m; j >= k; --j) {
                    for (int c = carried(j) - 1; c >= 0; --c)
                        memory[newBase[j] + c] = memory[at[j] + c];
                    at[j] = newBase[j];
                }
            }
        }
        std::copy(newBase, newBase + StackCount + 1, base);
    }

    void NewBases(int* newBase)
    {
        const int F = freeCount;
        newBase[0] = 0;
        newBase[StackCount] = MemLimit;
        if (method == 0) {
            for (int k = 1; k < StackCount; ++k)
                newBase[k] = newBase[k - 1] + count[k - 1] + F / StackCount;
            return;
        }
        double sum = 0.0;
        for (int k = 0; k < StackCount; ++k) {
            growthShare[k] = count[k] < prevCount[k] ? 0.0 : static_cast<double>(count[k] - prevCount[k]);
            sum += growthShare[k];
        }
        if (sum > 0)
            for (double& share : growthShare)
                share /= sum;
        int handed = 0;
        for (int k = 1; k < StackCount; ++k) {
            int part;
            if (method == 1) {
                part = Cells(F, growthShare[k - 1]);
            } else {
                // The combined rule: the share mixed in double, its cells kept within what is left.
                const double share = (1.0 - alpha) * 0.1 + alpha * growthShare[k - 1];
                part = std::min(std::max(Cells(F, share), 0), F - handed);
            }
            handed += part;
            newBase[k] = newBase[k - 1] + count[k - 1] + part;
        }
        std::copy(count, count + StackCount, prevCount);
        if (method == 3)
            Adapt();
    }

    int Cells(int F, double share)
    {
        const int exact = static_cast<int>(static_cast<long double>(F) * static_cast<long double>(share));
        wholeProductsTruncated += exact != static_cast<int>(F * share);
        return exact;
    }

    void Adapt()
    {
        if (lastAdaptTime + 5 >= *now)
            return;
        const int delta = relocCount - lastRelocCount;
        if (delta < lastRelocDelta) {
            alpha = alpha - 0.1;
            if (alpha < 0.0)
                alpha = 0.0;
        } else if (delta > lastRelocDelta) {
            alpha = alpha + 0.1;
            if (alpha > 1.0)
                alpha = 1.0;
        }
        lastAdaptTime = *now;
        lastRelocDelta = delta;
        lastRelocCount = relocCount;
    }

    int method;
    std::time_t* now;
    int memory[MemLimit] = {};
    int base[StackCount + 1];
    int count[StackCount] = {};
    int freeCount = MemLimit;
    int relocCount = 0;
    int retCode = 0;
    int prevCount[StackCount] = {};
    double growthShare[StackCount] = {};
    double alpha = 0.0;
    std::time_t lastAdaptTime = 0;
    int lastRelocCount = 0;
    int lastRelocDelta = 0;
    int wholeProductsTruncated = 0; // products that a double would have rounded up to a whole number
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field the rules give, and all fifty cells, elements or not. Returns what differs.
std::string Differences(const TMultiStack& s, const TReference& r)
{
    std::ostringstream out;
    for (int c = 0; c < MemLimit; ++c)
        if (s.Memory[c] != r.memory[c])
            out << "cell " << c << " holds " << s.Memory[c] << ", expected " << r.memory[c] << "; ";
    for (int k = 0; k <= StackCount; ++k) {
        if (s.NewBase[k] - s.Memory != r.base[k])
            out << "base " << k << " at " << s.NewBase[k] - s.Memory << ", expected " << r.base[k] << "; ";
        if (s.Stacks[k]->Mem - s.Memory != r.base[k])
            out << "stack " << k << " attached at " << s.Stacks[k]->Mem - s.Memory << "; ";
    }
    for (int k = 0; k < StackCount; ++k) {
        const TStack& st = *s.Stacks[k];
        if (st.MemSize != r.Capacity(k) || st.DataCount != r.count[k] || st.Top != r.count[k] - 1)
            out << "stack " << k << " holds " << st.DataCount << " in " << st.MemSize << " cells, top "
                << st.Top << ", expected " << r.count[k] << " in " << r.Capacity(k) << "; ";
    }
    if (s.FreeCount != r.freeCount || s.RelocCount != r.relocCount || s.RetCode != r.retCode)
        out << "FreeCount, RelocCount, RetCode " << s.FreeCount << ", " << s.RelocCount << ", " << s.RetCode
            << ", expected " << r.freeCount << ", " << r.relocCount << ", " << r.retCode << "; ";
    if (const auto* growth = dynamic_cast<const TSuperMultiStack*>(&s)) {
        for (int k = 0; k < StackCount; ++k) {
            if (!SameBits(growth->GrowthShare[k], r.growthShare[k]))
                out << "GrowthShare " << k << " is " << growth->GrowthShare[k] << "; ";
            if (growth->PrevCount[k] != r.prevCount[k])
                out << "PrevCount " << k << " is " << growth->PrevCount[k] << "; ";
        }
    }
    if (const auto* combined = dynamic_cast<const TComplexMultiStack*>(&s))
        if (!SameBits(combined->Alpha, r.alpha))
            out << "Alpha is " << combined->Alpha << ", expected " << r.alpha << "; ";
    if (const auto* adaptive = dynamic_cast<const TAdaptMultiStack*>(&s))
        if (adaptive->LastAdaptTime != r.lastAdaptTime || adaptive->LastRelocCount != r.lastRelocCount ||
            adaptive->LastRelocDelta != r.lastRelocDelta)
            out << "the adaptive method's record differs; ";
    return out.str();
}

class EveryMethodAgainstThePlainRules : public testing::TestWithParam<int> {};

const char* const MethodNames[RelocMethodCount] = {"EqualShare", "GrowthTrend", "Combined", "Adaptive"};

} // namespace

// Random pushes and pops, in phases that fill the memory and drain it again, favour one stack or
// none, and let the clock run at different speeds; after each operation the whole state of the
// system must be the reference's, bit for bit.
TEST_P(EveryMethodAgainstThePlainRules, GivesTheSameStateAfterEveryOperation)
{
    constexpr int OperationCount = 150'000;
    const int method = GetParam();
    std::time_t now = 2'000'000'000;
    const auto system = NewSystem(method, [&now] { return now; });
    TMultiStack& s = *system;
    TReference reference(method, &now);
    // The cells start with the same stale values, so cells that hold no element are compared too.
    for (int c = 0; c < MemLimit; ++c)
        s.Memory[c] = reference.memory[c] = -1000 - c;

    std::mt19937 rng(100 + static_cast<unsigned>(method));
    double pushChance = 0.5;
    int hot = -1, tickEvery = 50, refused = 0;
    for (int op = 0; op < OperationCount; ++op) {
        if (op % 1500 == 0) {
            pushChance = std::array{0.3, 0.5, 0.55, 0.7, 0.85}[rng() % 5];
            hot = rng() % 3 == 0 ? -1 : static_cast<int>(rng() % StackCount);
            tickEvery = std::array{5, 50, 400}[rng() % 3];
        }
        if (rng() % tickEvery == 0)
            now += rng() % 4;
        const int k = hot >= 0 && rng() % 10 < 6 ? hot : static_cast<int>(rng() % StackCount);
        if (std::uniform_real_distribution<>(0.0, 1.0)(rng) < pushChance) {
            const int value = static_cast<int>(rng());
            s.Put(k, value);
            reference.Put(k, value);
            refused += reference.retCode == DS_ERR_NOMEM;
        } else {
            const int taken = s.Get(k);
            ASSERT_EQ(taken, reference.Get(k)) << "operation " << op << ": take from stack " << k;
        }
        const std::string differences = Differences(s, reference);
        ASSERT_TRUE(differences.empty())
            << "after operation " << op << " on stack " << k << ": " << differences;
        // The window clears the code after every operation; now and then leave it, as the rules allow.
        if (rng() % 4 != 0)
            s.RetCode = reference.retCode = 0;
    }

    // The run is only worth its time if it reached the cases that matter.
    EXPECT_GT(reference.relocCount, 5'000);
    EXPECT_GT(refused, 100);
    if (method == 1) {
        EXPECT_GT(reference.wholeProductsTruncated, 0) << "no product needed the exact truncation";
    }
    if (method == 3) {
        EXPECT_GT(reference.lastRelocCount, 0) << "Alpha was never updated";
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryMethodAgainstThePlainRules, testing::Range(0, RelocMethodCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(MethodNames[info.param]);
                         });
