#include "dstruct/Strategies.h"

#include "dstruct/Repacking.h"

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
inline int TruncProduct(double product, double f, double Share)
{
    constexpr double IntRange = 2147483647.0;
    if (std::fabs(product) < IntRange) {
        const int whole = static_cast<int>(product);
        if (whole != product || whole == 0)
            return whole;
    }
    return TruncShareExactly(product, f, Share);
}

inline int TruncShareFast(int F, double Share)
{
    const double f = F;
    return TruncProduct(f * Share, f, Share);
}

// What the strategies tell a record of the repacking. Each strategy is one template for both
// kinds, so the numbers recorded are the numbers used, and without a record nothing is added.
struct TNoShareRecord {
    static constexpr bool On = false;
    void Free(int) {}
    void Alpha(double) {}
    void Part(int, double, double, double, int) {}
};

class TShareRecord {
public:
    static constexpr bool On = true;
    TShareRecord(TRepacking& Record, int Method) : record_(Record) { record_.Method = Method; }

    void Free(int F) { record_.FreeCells = F; }
    void Alpha(double alpha) { record_.Alpha = record_.AlphaAfter = alpha; }

    void Part(int k, double share, double f, double product, int received)
    {
        TStackRepacking& s = record_.Stacks[k];
        s.Share = share;
        s.ExactPart = product;
        s.ExactPartError = std::fma(f, share, -product);
        s.Received = received;
    }

private:
    TRepacking& record_;
};

// Runs body with the record the system asks for, or with none.
template <typename Body>
void WithRecord(const TMultiStack& System, int Method, Body&& body)
{
    if (TRepacking* record = System.RepackingRecord()) {
        TShareRecord on(*record, Method);
        body(on);
    } else {
        TNoShareRecord none;
        body(none);
    }
}

// The counts of stacks 0 … 9, read once: the strategies read them twice once the shares are
// made, and each read through Stacks would have to be repeated after every store into Bases.
struct TCounts {
    explicit TCounts(const TMultiStack& System)
    {
        for (int k = 0; k < StackCount; ++k)
            of[k] = System.Stacks[k]->DataCount;
    }
    int of[StackCount];
};

// Stacks 0 … 8 receive their elements plus their part of the F free cells; stack 9 receives
// its elements plus whatever is left, the cells lost to truncation included. Shares that add
// up to a hair over 1 after rounding must not hand out more than F, or the regions would no
// longer hold their elements: the running total is kept within F. With no free cell every part
// is 0 whatever the share, and the shares are not multiplied out.
template <typename ShareOf, typename Record>
void FillBases(TMultiStack& System, const TCounts& counts, int** Bases, ShareOf shareOf, Record& record)
{
    const int F = std::max(System.FreeCount, 0);
    const double f = F;
    record.Free(F);
    int* base = System.Memory;
    Bases[0] = base;
    int handed = 0;
    if (F == 0) {
        for (int k = 1; k < StackCount; ++k) {
            Bases[k] = base += counts.of[k - 1];
            if constexpr (Record::On)
                record.Part(k - 1, shareOf(k - 1), f, 0.0, 0);
        }
    } else {
        for (int k = 1; k < StackCount; ++k) {
            const double share = shareOf(k - 1);
            const double product = f * share;
            const int part = std::clamp(TruncProduct(product, f, share), 0, F - handed);
            record.Part(k - 1, share, f, product, part);
            handed += part;
            Bases[k] = base += counts.of[k - 1] + part;
        }
    }
    // Stack 9 takes the rest; the share its rule would give it is recorded beside the rest.
    if constexpr (Record::On) {
        const double share = shareOf(StackCount - 1);
        record.Part(StackCount - 1, share, f, f * share, F - handed);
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

// A stack that did not grow gets the share 0.0 without a division: 0.0 / sum is 0.0 anyway.
// While a repacking is recorded, its record is told each stack's growth: these are the numbers
// the shares are made of.
void TSuperMultiStack::CalcGrowthShares(double* Shares)
{
    TRepacking* const record = RepackingRecord();
    double sum = 0.0;
    for (int k = 0; k < StackCount; ++k) {
        const int grown = std::max(Stacks[k]->DataCount - PrevCount[k], 0);
        Shares[k] = static_cast<double>(grown);
        if (record != nullptr)
            record->Stacks[k].Growth = grown;
        sum += Shares[k];
    }
    if (sum > 0.0) {
        for (int k = 0; k < StackCount; ++k)
            if (Shares[k] != 0.0)
                Shares[k] /= sum;
    }
}

void TSuperMultiStack::SetNewBases(int** Bases)
{
    WithRecord(*this, GrowthTrendMethod, [&](auto& record) {
        CalcGrowthShares(GrowthShare);
        const TCounts counts(*this);
        const auto shareOf = [this](int k) { return GrowthShare[k]; };
        FillBases(*this, counts, Bases, shareOf, record);
        RecordCounts(*this, counts);
    });
}

TComplexMultiStack::TComplexMultiStack() : Alpha(0.0) {}

// With Alpha 0 the share is 0.1, slightly above a tenth as a double, so each stack gets
// exactly ⌊F/10⌋ as in the equal split; with Alpha 1 it is the growth trend's share.
void TComplexMultiStack::SetNewBases(int** Bases)
{
    WithRecord(*this, CombinedMethod, [&](auto& record) {
        CalcGrowthShares(GrowthShare);
        const TCounts counts(*this);
        record.Alpha(Alpha);
        const double equal = (1.0 - Alpha) * 0.1;
        const auto shareOf = [this, equal](int k) { return equal + Alpha * GrowthShare[k]; };
        FillBases(*this, counts, Bases, shareOf, record);
        RecordCounts(*this, counts);
    });
}

TAdaptMultiStack::TAdaptMultiStack(TClock Clock)
    : AlphaStep(AdaptAlphaStep),
      AdaptPeriod(AdaptPeriodSeconds),
      LastAdaptTime(0),
      LastRelocCount(0),
      LastRelocDelta(0),
      clock_(Clock ? std::move(Clock) : TClock([] { return std::time(nullptr); }))
{
}

void TAdaptMultiStack::SetNewBases(int** Bases)
{
    TComplexMultiStack::SetNewBases(Bases);
    TRepacking* record = RepackingRecord();
    if (record != nullptr)
        record->Method = AdaptiveMethod;
    const std::time_t now = clock_();
    const int delta = RelocCount - LastRelocCount;
    if (record != nullptr) {
        record->AdaptSeconds = static_cast<long long>(now) - LastAdaptTime;
        record->FirstAdapt = LastAdaptTime == 0;
        record->RelocDelta = delta;
        record->LastRelocDelta = LastRelocDelta;
        record->AdaptPeriod = AdaptPeriod;
    }
    if (LastAdaptTime + AdaptPeriod >= now)
        return;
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
    if (record != nullptr) {
        record->AlphaAfter = Alpha;
        record->AlphaUpdated = true;
    }
}

std::unique_ptr<TMultiStack> NewSystem(int Method, TAdaptMultiStack::TClock Clock)
{
    switch (Method) {
    case GrowthTrendMethod: return std::make_unique<TSuperMultiStack>();
    case CombinedMethod: return std::make_unique<TComplexMultiStack>();
    case AdaptiveMethod:
        return Clock ? std::make_unique<TAdaptMultiStack>(std::move(Clock))
                     : std::make_unique<TAdaptMultiStack>();
    default: return std::make_unique<TMultiStack>();
    }
}

} // namespace DSTRUCT
