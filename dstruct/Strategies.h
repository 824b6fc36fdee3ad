#pragma once

#include <ctime>
#include <functional>
#include <memory>

#include "dstruct/MultiStack.h"

namespace DSTRUCT {

// Growth trend: free cells in proportion to each stack's growth since the last repacking.
class TSuperMultiStack : public TMultiStack {
public:
    TSuperMultiStack();
    ~TSuperMultiStack() override = default;
    void SetNewBases(int** Bases) override;
    // The growth fractions of the ten stacks since the last repacking into Shares, adding up to 1
    // (all 0 when none grew); with a record given, also each stack's growth into it.
    void CalcGrowthShares(double* Shares);
    void SaveState(TSystemState& State) const override;
    bool RestoreState(const TSystemState& State) override;

    int PrevCount[StackCount];
    double GrowthShare[StackCount];
};

// Combined scheme: (1 − Alpha) of an equal share plus Alpha of the growth share.
class TComplexMultiStack : public TSuperMultiStack {
public:
    TComplexMultiStack();
    ~TComplexMultiStack() override = default;
    void SetNewBases(int** Bases) override;
    void SaveState(TSystemState& State) const override;
    bool RestoreState(const TSystemState& State) override;

    double Alpha;
};

// What a new adaptive system starts with: Alpha moves by AdaptAlphaStep at an update, and only at
// a repacking more than AdaptPeriodSeconds after the last update.
constexpr double AdaptAlphaStep = 0.1;
constexpr int AdaptPeriodSeconds = 5;

// Combined scheme whose Alpha follows how often repackings happen.
class TAdaptMultiStack : public TComplexMultiStack {
public:
    using TClock = std::function<std::time_t()>;
    explicit TAdaptMultiStack(TClock Clock = [] { return std::time(nullptr); });
    ~TAdaptMultiStack() override = default;
    void SetNewBases(int** Bases) override;
    void SaveState(TSystemState& State) const override;
    bool RestoreState(const TSystemState& State) override;

    double AlphaStep;
    int AdaptPeriod;
    std::time_t LastAdaptTime; // 64 bits, so the method keeps working after 2038
    int LastRelocCount;
    int LastRelocDelta;

private:
    TClock clock_;
};

// The methods of sharing out free cells, numbered as the window offers them: 0 equal share
// (EqualShareMethod), 1 growth trend, 2 combined, 3 adaptive.
constexpr int GrowthTrendMethod = 1;
constexpr int CombinedMethod = 2;
constexpr int AdaptiveMethod = 3;
constexpr int RelocMethodCount = 4;

// The one place that makes a system for a method number; a number outside 0 … RelocMethodCount−1
// gives the equal share. Clock drives the adaptive method (the wall clock when empty).
std::unique_ptr<TMultiStack> NewSystem(int Method, TAdaptMultiStack::TClock Clock = {});

// Free cells given to a stack: trunc(F × share) with the product taken exactly.
int TruncShare(int F, double Share);

} // namespace DSTRUCT
