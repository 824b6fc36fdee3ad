#pragma once

#include "dstruct/DataCom.h"
#include "vcl/Graphics.h"

namespace DSTRUCT {

struct TRepacking;
struct TSystemState;

constexpr int MemLimit = 50; // cells of the shared memory
constexpr int StackCount = 10; // stacks sharing it

// The interface the window uses for a system of stacks in one shared memory.
// A stack index outside 0 … StackCount−1 touches nothing and fails through RetCode.
class TMultiRoot : public TDataCom {
public:
    TMultiRoot() : DefaultStack(0) {}
    ~TMultiRoot() override = default;
    TMultiRoot(const TMultiRoot&) = delete;
    TMultiRoot& operator=(const TMultiRoot&) = delete;

    // Takes from DefaultStack.
    virtual int Get() { return Get(DefaultStack); }
    virtual int IsEmpty(int i) const = 0;
    virtual int IsFull() const = 0;
    virtual void Put(int i, const int& Val) = 0;
    virtual int Get(int i) = 0;
    virtual int Check(int i) = 0;
    virtual int GetRelocCount() const = 0;
    virtual int GetFreeCount() = 0;
    virtual void PrintStack(int StackIndex, int X0, int Y0, int ViewWidth, VCL::TImage& Image,
                            VCL::TColor CellColor, VCL::TColor MarkColor, VCL::TColor AccentColor,
                            VCL::TColor BackColor) = 0;
    virtual void PrintMemMap(int ActiveIndex, VCL::TImage& Image, VCL::TColor FrameColor,
                             VCL::TColor ActiveColor, VCL::TColor FillColor, VCL::TColor BackColor) = 0;
    // BoxSpan of the stack that PrintStack draws for StackIndex.
    virtual VCL::TSpan StackBoxSpan(int StackIndex, int Index, int X0, int FontSize) const = 0;
    // From now on every successful repacking fills *Record with what it used and did; nullptr
    // stops that. Off until asked for, so a system nobody watches pays nothing for it.
    virtual void RecordRepackings(TRepacking* Record) { (void)Record; }
    // The whole state, the strategy's own included, as a value and back. A state saved by another
    // method is refused: false, and nothing changes.
    virtual void SaveState(TSystemState& State) const = 0;
    virtual bool RestoreState(const TSystemState& State) = 0;

    int Memory[MemLimit];
    int DefaultStack;
};

} // namespace DSTRUCT
