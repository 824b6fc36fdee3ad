#pragma once

#include <vector>

#include "tools/stacklab/Allocator.h"

namespace STACKLAB {

// Stacks in one memory, stack k in cells Bases[k] … Bases[k+1]−1, growing upward.
// Subclasses decide what happens when a full stack must take one more element.
class TSequentialStacks : public TAllocator {
public:
    TSequentialStacks(std::vector<int> InitialBases, int Cells);

    int StackCount() const override { return static_cast<int>(Counts.size()); }
    int CellCount() const override { return static_cast<int>(Memory.size()); }
    bool Push(int Stack, int Value) override;
    bool Pop(int Stack) override;
    int Base(int Stack) const override { return Bases[Stack]; }
    int Count(int Stack) const override { return Counts[Stack]; }
    int Repackings() const override { return RepackCount; }
    std::vector<int> Contents(int Stack) const override;

protected:
    // Called when Stack is full; true when it has a free cell afterwards.
    virtual bool MakeRoom(int Stack) = 0;
    // Places every stack at NewBases; the moves are what the bases say, the copying order is free.
    void MoveTo(const std::vector<int>& NewBases);
    int Capacity(int Stack) const { return Bases[Stack + 1] - Bases[Stack]; }

    std::vector<int> Bases; // StackCount()+1 entries, the last one = CellCount()
    std::vector<int> Counts;
    std::vector<int> Memory;
    int RepackCount = 0;
};

// Knuth, TAOCP Vol. 1, 2.2.2, Algorithm G: a tenth of the free cells shared equally,
// nine tenths in proportion to each stack's growth since the last repacking.
class TKnuthG : public TSequentialStacks {
public:
    TKnuthG(std::vector<int> InitialBases, int Cells);

protected:
    bool MakeRoom(int Stack) override;

private:
    std::vector<int> oldCounts_;
};

// The simplest method of the same section: shift by one cell toward the first stack above
// that has room, or failing that the nearest one below.
class TShiftByOne : public TSequentialStacks {
public:
    TShiftByOne(std::vector<int> InitialBases, int Cells);

protected:
    bool MakeRoom(int Stack) override;
};

// Fixed regions, never repacked.
class TFixedPartitions : public TSequentialStacks {
public:
    TFixedPartitions(std::vector<int> InitialBases, int Cells);

protected:
    bool MakeRoom(int) override { return false; }
};

// Bases floor(k·Cells/Stacks), k = 0 … Stacks−1.
std::vector<int> EqualBases(int Stacks, int Cells);

// The three references on ten stacks in 50 cells, as the lab compares them.
std::vector<TMethod> ReferenceMethods();

} // namespace STACKLAB
