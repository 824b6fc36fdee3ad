#include "dstruct/Strategies.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace DSTRUCT {

// The double product can round up onto a whole number that the exact product lies just below
// (40 × 0.6 gives 24.0, the exact value is 23.99…): that cell must not be handed out. The
// rounding error of a product is itself a double, and fma yields it exactly, so the exact
// product is known without an extended-precision type, which not every compiler has.
int TruncShare(int F, double Share)
{
    const double f = F;
    const double product = f * Share;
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

namespace {

// Stacks 0 … 8 receive their elements plus their part of the F free cells; stack 9 receives
// its elements plus whatever is left, the cells lost to truncation included. Shares that add
// up to a hair over 1 after rounding must not hand out more than F, or the regions would no
// longer hold their elements: the running total is kept within F.
template <typename PartOf>
void FillBases(TMultiStack& System, int** Bases, PartOf partOf)
{
    const int F = std::max(System.FreeCount, 0);
    int handed = 0;
    Bases[0] = System.Memory;
    for (int k = 1; k < StackCount; ++k) {
        const int part = std::clamp(partOf(k - 1, F), 0, F - handed);
        handed += part;
        Bases[k] = Bases[k - 1] + System.Stacks[k - 1]->DataCount + part;
    }
    Bases[StackCount] = System.Stacks[StackCount]->Mem;
}

void RecordCounts(TSuperMultiStack& System)
{
    for (int k = 0; k < StackCount; ++k)
        System.PrevCount[k] = System.Stacks[k]->DataCount;
}

} // namespace

TSuperMultiStack::TSuperMultiStack() : PrevCount{}, GrowthShare{} {}

void TSuperMultiStack::CalcGrowthShares(double* Shares)
{
    double sum = 0.0;
    for (int k = 0; k < StackCount; ++k) {
        const int grown = Stacks[k]->DataCount - PrevCount[k];
        Shares[k] = grown < 0 ? 0.0 : static_cast<double>(grown);
        sum += Shares[k];
    }
    if (sum > 0.0) {
        for (int k = 0; k < StackCount; ++k)
            Shares[k] /= sum;
    }
}

void TSuperMultiStack::SetNewBases(int** Bases)
{
    CalcGrowthShares(GrowthShare);
    FillBases(*this, Bases, [this](int k, int F) { return TruncShare(F, GrowthShare[k]); });
    RecordCounts(*this);
}

TComplexMultiStack::TComplexMultiStack() : Alpha(0.0) {}

// With Alpha 0 the share is 0.1, slightly above a tenth as a double, so each stack gets
// exactly ⌊F/10⌋ as in the equal split; with Alpha 1 it is the growth trend's share.
void TComplexMultiStack::SetNewBases(int** Bases)
{
    CalcGrowthShares(GrowthShare);
    FillBases(*this, Bases, [this](int k, int F) {
        const double share = (1.0 - Alpha) * 0.1 + Alpha * GrowthShare[k];
        return TruncShare(F, share);
    });
    RecordCounts(*this);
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
