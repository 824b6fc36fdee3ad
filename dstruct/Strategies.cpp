#include "dstruct/Strategies.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace DSTRUCT {

namespace {

// The double product can round up onto a whole number that the exact product lies just below
// (40 × 0.6 gives 24.0, the exact value is 23.99…): that cell must not be handed out. The
// rounding error of a product is itself a double, and fma yields it exactly, so the exact
// product is known without an extended-precision type, which not every compiler has.
int TruncShareExactly(double product, double f, double Share)
{
    const double whole = std::trunc(product);
    if (product == whole && product != 0.0) {
        const double error = std::fma(f, Share, -product);
        if (product > 0.0 && error < 0.0)
            return static_cast<int>(whole) - 1;
        if (product < 0.0 && error > 0.0)
            return static_cast<int>(whole) + 1;
    }
    return static_cast<int>(whole);
}

// Rounding is monotonic and whole numbers are doubles, so a product that is not a whole number
// lies between the same two whole numbers as the exact one: only a whole product needs fma.
// Within the range of int, the conversion truncates as trunc does.
inline int TruncShareFast(int F, double Share)
{
    constexpr double IntRange = 2147483647.0;
    const double f = F;
    const double product = f * Share;
    if (std::fabs(product) < IntRange) {
        const int whole = static_cast<int>(product);
        if (whole != product || whole == 0)
            return whole;
    }
    return TruncShareExactly(product, f, Share);
}

// The counts of stacks 0 … 9, read once: the strategies read them three times, and each read
// through Stacks would have to be repeated after every store into Bases.
struct TCounts {
    explicit TCounts(const TMultiStack& System)
    {
        for (int k = 0; k < StackCount; ++k)
            of[k] = System.Stacks[k]->DataCount;
    }
    int of[StackCount];
};

// A stack that did not grow gets the share 0.0 without a division: 0.0 / sum is 0.0 anyway.
void GrowthShares(const TCounts& counts, const int* prevCount, double* shares)
{
    double sum = 0.0;
    for (int k = 0; k < StackCount; ++k) {
        const int grown = counts.of[k] - prevCount[k];
        shares[k] = grown < 0 ? 0.0 : static_cast<double>(grown);
        sum += shares[k];
    }
    if (sum > 0.0) {
        for (int k = 0; k < StackCount; ++k)
            if (shares[k] != 0.0)
                shares[k] /= sum;
    }
}

// Stacks 0 … 8 receive their elements plus their part of the F free cells; stack 9 receives
// its elements plus whatever is left, the cells lost to truncation included. Shares that add
// up to a hair over 1 after rounding must not hand out more than F, or the regions would no
// longer hold their elements: the running total is kept within F. With no free cell every part
// is 0 whatever the share, and the shares are not multiplied out.
template <typename PartOf>
void FillBases(TMultiStack& System, const TCounts& counts, int** Bases, PartOf partOf)
{
    const int F = std::max(System.FreeCount, 0);
    int* base = System.Memory;
    Bases[0] = base;
    if (F == 0) {
        for (int k = 1; k < StackCount; ++k)
            Bases[k] = base += counts.of[k - 1];
    } else {
        int handed = 0;
        for (int k = 1; k < StackCount; ++k) {
            const int part = std::clamp(partOf(k - 1, F), 0, F - handed);
            handed += part;
            Bases[k] = base += counts.of[k - 1] + part;
        }
    }
    Bases[StackCount] = System.Stacks[StackCount]->Mem;
}

void RecordCounts(TSuperMultiStack& System, const TCounts& counts)
{
    std::copy(std::begin(counts.of), std::end(counts.of), System.PrevCount);
}

} // namespace

int TruncShare(int F, double Share) { return TruncShareFast(F, Share); }

TSuperMultiStack::TSuperMultiStack() : PrevCount{}, GrowthShare{} {}

void TSuperMultiStack::CalcGrowthShares(double* Shares) { GrowthShares(TCounts(*this), PrevCount, Shares); }

void TSuperMultiStack::SetNewBases(int** Bases)
{
    const TCounts counts(*this);
    GrowthShares(counts, PrevCount, GrowthShare);
    FillBases(*this, counts, Bases, [this](int k, int F) { return TruncShareFast(F, GrowthShare[k]); });
    RecordCounts(*this, counts);
}

TComplexMultiStack::TComplexMultiStack() : Alpha(0.0) {}

// With Alpha 0 the share is 0.1, slightly above a tenth as a double, so each stack gets
// exactly ⌊F/10⌋ as in the equal split; with Alpha 1 it is the growth trend's share.
void TComplexMultiStack::SetNewBases(int** Bases)
{
    const TCounts counts(*this);
    GrowthShares(counts, PrevCount, GrowthShare);
    const double equal = (1.0 - Alpha) * 0.1;
    FillBases(*this, counts, Bases, [this, equal](int k, int F) {
        const double share = equal + Alpha * GrowthShare[k];
        return TruncShareFast(F, share);
    });
    RecordCounts(*this, counts);
}

TAdaptMultiStack::TAdaptMultiStack(TClock Clock)
    : AlphaStep(0.1),
      AdaptPeriod(5),
      LastAdaptTime(0),
      LastRelocCount(0),
      LastRelocDelta(0),
      clock_(Clock ? std::move(Clock) : TClock([] { return std::time(nullptr); }))
{
}

void TAdaptMultiStack::SetNewBases(int** Bases)
{
    TComplexMultiStack::SetNewBases(Bases);
    const std::time_t now = clock_();
    if (LastAdaptTime + AdaptPeriod >= now)
        return;
    const int delta = RelocCount - LastRelocCount;
    if (delta < LastRelocDelta) {
        Alpha = Alpha - AlphaStep;
        if (Alpha < 0.0)
            Alpha = 0.0;
    } else if (delta > LastRelocDelta) {
        Alpha = Alpha + AlphaStep;
        if (Alpha > 1.0)
            Alpha = 1.0;
    }
    LastAdaptTime = now;
    LastRelocDelta = delta;
    LastRelocCount = RelocCount;
}

std::unique_ptr<TMultiStack> NewSystem(int Method, TAdaptMultiStack::TClock Clock)
{
    switch (Method) {
    case 1: return std::make_unique<TSuperMultiStack>();
    case 2: return std::make_unique<TComplexMultiStack>();
    case 3:
        return Clock ? std::make_unique<TAdaptMultiStack>(std::move(Clock))
                     : std::make_unique<TAdaptMultiStack>();
    default: return std::make_unique<TMultiStack>();
    }
}

} // namespace DSTRUCT
