#pragma once

#include "dstruct/MultiRoot.h"
#include "dstruct/Stack.h"

namespace DSTRUCT {

// The method numbers, as the window offers them; the other three are in Strategies.h.
constexpr int EqualShareMethod = 0;

// Ten stacks in the shared memory, each in its own contiguous region, regions in stack order.
// A push onto a full stack repacks the memory when a free cell exists anywhere; how the free
// cells are shared out is the strategy SetNewBases (here: in equal parts).
class TMultiStack : public TMultiRoot {
public:
    TMultiStack();
    ~TMultiStack() override;

    using TMultiRoot::Get;
    int IsEmpty(int i) const override;
    int IsFull() const override;
    void Put(int i, const int& Val) override;
    int Get(int i) override;
    int Check(int i) override;
    int GetRelocCount() const override;
    int GetFreeCount() override;
    void PrintStack(int StackIndex, int X0, int Y0, int ViewWidth, VCL::TImage& Image, VCL::TColor CellColor,
                    VCL::TColor MarkColor, VCL::TColor AccentColor, VCL::TColor BackColor) override;
    void PrintMemMap(int ActiveIndex, VCL::TImage& Image, VCL::TColor FrameColor, VCL::TColor ActiveColor,
                     VCL::TColor FillColor, VCL::TColor BackColor) override;
    VCL::TSpan StackBoxSpan(int StackIndex, int Index, int X0, int FontSize) const override;
    void SaveState(TSystemState& State) const override;
    bool RestoreState(const TSystemState& State) override;
    void RecordRepackings(TRepacking* Record) override;
    // The record a repacking fills, or nullptr; the strategies write their part through it.
    TRepacking* RepackingRecord() const { return record_; }

    // Fills Bases[0 … StackCount] for the coming repacking. Contract for every strategy:
    // Bases[0] = Memory, Bases[StackCount] = Memory + MemLimit, ascending, and each region
    // holding at least the DataCount of its stack (the pending element counted). While a record
    // is given, a strategy also writes its Method, FreeCells, and for every stack Growth, Share,
    // ExactPart, ExactPartError and Received: the repacking writes the rest.
    virtual void SetNewBases(int** Bases);

    bool Relocate(int i);

    TStack* Stacks[StackCount + 1]; // the last one is the end marker at position MemLimit
    int FreeCount;
    int RelocCount;
    int* NewBase[StackCount + 1];

private:
    TRepacking* record_ = nullptr;
};

} // namespace DSTRUCT
