/*
 * Saves a stack, a queue or a system of stacks as a plain value and puts it back. Pointers into
 * the shared memory become cell indices, so a state does not depend on where the system lies. The
 * strategies form a chain: each derived SaveState calls its base first, then overwrites Method and
 * adds its own fields. A derived RestoreState also starts with its base, which compares methods
 * and tests places before the first write, and it stops when that returns false.
 */
#include "dstruct/State.h"

#include <algorithm>
#include <iterator>

#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"
#include "dstruct/Strategies.h"

namespace DSTRUCT {

namespace {

// A buffer of the capacity a state was saved with. A borrowed buffer belongs to its owner and
// keeps its size.
void TakeCapacity(TDataRoot& Root, int Size)
{
    if (Root.MemBorrowed || Root.MemSize == Size)
        return;
    // The old cells are not carried over; both callers refill the buffer from State.Cells.
    delete[] Root.Mem;
    Root.Mem = Size > 0 ? new int[Size] : nullptr;
    Root.MemSize = Size > 0 ? Size : 0;
    Root.MemBorrowed = Size <= 0;
}

// The number of cells that may be read: a DataCount of 12 with MemSize 10 gives 10, and no buffer
// gives 0.
int Held(const TDataRoot& Root)
{
    return Root.Mem == nullptr ? 0 : std::clamp(Root.DataCount, 0, Root.MemSize);
}

} // namespace

void TStack::SaveState(TLinearState& State) const
{
    State.MemSize = MemSize;
    State.DataCount = DataCount;
    State.Top = Top;
    State.Head = 0;
    State.Cells.assign(Mem, Mem + Held(*this));
}

void TStack::RestoreState(const TLinearState& State)
{
    TakeCapacity(*this, State.MemSize);
    DataCount = State.DataCount;
    Top = State.Top;
    RetCode = 0;
    // A borrowed buffer may be smaller than the saved one: of 8 saved cells, a buffer of 5 takes
    // the first 5.
    const int n = std::min(static_cast<int>(State.Cells.size()), Mem == nullptr ? 0 : MemSize);
    std::copy(State.Cells.begin(), State.Cells.begin() + n, Mem);
}

// The elements from the head on, wrapping at the end of the buffer.
void TQueue::SaveState(TLinearState& State) const
{
    State.MemSize = MemSize;
    State.DataCount = DataCount;
    State.Top = Top;
    State.Head = Head;
    State.Cells.clear();
    const int n = Held(*this);
    State.Cells.reserve(static_cast<std::size_t>(n));
    // With Head 3, MemSize 4 and 3 elements this reads cells 3, 0 and 1.
    for (int k = 0; k < n; ++k)
        State.Cells.push_back(Mem[(Head + k) % MemSize]);
}

void TQueue::RestoreState(const TLinearState& State)
{
    TakeCapacity(*this, State.MemSize);
    DataCount = State.DataCount;
    Top = State.Top;
    Head = State.Head;
    RetCode = 0;
    // Without cells there is nowhere to copy to, and the modulus below would divide by zero.
    if (Mem == nullptr || MemSize == 0)
        return;
    const int n = std::min(static_cast<int>(State.Cells.size()), MemSize);
    for (int k = 0; k < n; ++k)
        Mem[(Head + k) % MemSize] = State.Cells[static_cast<std::size_t>(k)];
}

void TMultiStack::SaveState(TSystemState& State) const
{
    // Clears leftovers, so free cells and the fields of other methods hold their defaults and
    // equal systems compare equal.
    State = TSystemState{};
    for (int k = 0; k <= StackCount; ++k) {
        const TStack& stack = *Stacks[k];
        State.Base[k] = static_cast<int>(stack.Mem - Memory);
        State.Size[k] = stack.MemSize;
        State.NewBase[k] = static_cast<int>(NewBase[k] - Memory);
        // The end marker has a place and a size but no elements; Count and Top have no entry for
        // it.
        if (k == StackCount)
            break;
        State.Count[k] = stack.DataCount;
        State.Top[k] = stack.Top;
        std::copy(stack.Mem, stack.Mem + Held(stack), State.Memory + State.Base[k]);
    }
    State.FreeCount = FreeCount;
    State.RelocCount = RelocCount;
}

// The method is the one SaveState names, which the most derived class decides.
bool TMultiStack::RestoreState(const TSystemState& State)
{
    TSystemState own;
    SaveState(own);
    if (own.Method != State.Method)
        return false;
    // Every place is tested before anything is written, so a refusal changes nothing. A region of
    // 5 cells fits at base 45 (45 + 5 = 50) but not at 46.
    for (int k = 0; k <= StackCount; ++k) {
        if (State.Base[k] < 0 || State.Size[k] < 0 || State.Base[k] + State.Size[k] > MemLimit ||
            State.NewBase[k] < 0 || State.NewBase[k] > MemLimit)
            return false;
    }
    std::copy(std::begin(State.Memory), std::end(State.Memory), Memory);
    for (int k = 0; k <= StackCount; ++k) {
        TStack& stack = *Stacks[k];
        // Frees nothing: the constructor made the stacks without a buffer, so they are borrowed
        // already.
        stack.SetMem(Memory + State.Base[k], State.Size[k]);
        stack.DataCount = k < StackCount ? State.Count[k] : 0;
        stack.Top = k < StackCount ? State.Top[k] : -1;
        stack.RetCode = 0;
        NewBase[k] = Memory + State.NewBase[k];
    }
    FreeCount = State.FreeCount;
    RelocCount = State.RelocCount;
    RetCode = 0;
    return true;
}

void TSuperMultiStack::SaveState(TSystemState& State) const
{
    // Must come first, since the base clears the whole State.
    TMultiStack::SaveState(State);
    // Replaces the 0 left by the base; a further derived class replaces this in turn, so the
    // outermost number stands.
    State.Method = 1;
    std::copy(std::begin(PrevCount), std::end(PrevCount), State.PrevCount);
    std::copy(std::begin(GrowthShare), std::end(GrowthShare), State.GrowthShare);
}

bool TSuperMultiStack::RestoreState(const TSystemState& State)
{
    // The method comparison inside uses the virtual SaveState, so it sees the object's real class
    // even through this qualified call.
    if (!TMultiStack::RestoreState(State))
        return false;
    std::copy(std::begin(State.PrevCount), std::end(State.PrevCount), PrevCount);
    std::copy(std::begin(State.GrowthShare), std::end(State.GrowthShare), GrowthShare);
    return true;
}

void TComplexMultiStack::SaveState(TSystemState& State) const
{
    TSuperMultiStack::SaveState(State);
    State.Method = 2;
    State.Alpha = Alpha;
}

bool TComplexMultiStack::RestoreState(const TSystemState& State)
{
    if (!TSuperMultiStack::RestoreState(State))
        return false;
    Alpha = State.Alpha;
    return true;
}

void TAdaptMultiStack::SaveState(TSystemState& State) const
{
    TComplexMultiStack::SaveState(State);
    State.Method = 3;
    State.AlphaStep = AlphaStep;
    State.AdaptPeriod = AdaptPeriod;
    // The width of time_t depends on the platform, so the state keeps 64 bits.
    State.LastAdaptTime = static_cast<std::int64_t>(LastAdaptTime);
    State.LastRelocCount = LastRelocCount;
    State.LastRelocDelta = LastRelocDelta;
}

bool TAdaptMultiStack::RestoreState(const TSystemState& State)
{
    if (!TComplexMultiStack::RestoreState(State))
        return false;
    AlphaStep = State.AlphaStep;
    AdaptPeriod = State.AdaptPeriod;
    LastAdaptTime = static_cast<std::time_t>(State.LastAdaptTime);
    LastRelocCount = State.LastRelocCount;
    LastRelocDelta = State.LastRelocDelta;
    return true;
}

} // namespace DSTRUCT
