#include "dstruct/MultiStack.h"

namespace DSTRUCT {

namespace {

bool ValidIndex(int i) { return i >= 0 && i < StackCount; }

} // namespace

TMultiStack::TMultiStack() : Stacks{}, FreeCount(MemLimit), RelocCount(0), NewBase{}
{
    constexpr int share = MemLimit / StackCount;
    for (int k = 0; k <= StackCount; ++k) {
        Stacks[k] = new TStack(0);
        const int base = k < StackCount ? k * share : MemLimit;
        const int end = k < StackCount - 1 ? base + share : MemLimit;
        Stacks[k]->SetMem(Memory + base, end - base);
    }
    RelocCount = 0;
    FreeCount = MemLimit;
    RetCode = 0;
    // Called by name: during construction every strategy starts from the equal split anyway,
    // and the qualified call says so instead of leaving it to the constructor's dispatch rules.
    TMultiStack::SetNewBases(NewBase);
}

TMultiStack::~TMultiStack()
{
    for (TStack* stack : Stacks)
        delete stack;
}

// A stack that does not exist holds nothing and has no memory, like a stack without a buffer.
int TMultiStack::IsEmpty(int i) const { return ValidIndex(i) ? Stacks[i]->IsEmpty() : 1; }

int TMultiStack::IsFull() const { return FreeCount == 0; }

void TMultiStack::Put(int i, const int& Val)
{
    RetCode = 0;
    if (!ValidIndex(i)) {
        RetCode = DS_ERR_NOMEM;
        return;
    }
    // Val may be a cell of Memory itself, which the repacking is about to move.
    const int value = Val;
    TStack& stack = *Stacks[i];
    if (stack.IsFull() && !Relocate(i)) {
        RetCode = DS_ERR_NOMEM;
        return;
    }
    stack.Put(value);
    const int code = stack.RetCode;
    stack.RetCode = 0;
    if (code == 0)
        --FreeCount;
    else
        RetCode = code;
}

int TMultiStack::Get(int i)
{
    if (!ValidIndex(i)) {
        RetCode = DS_ERR_NOMEM;
        return -1;
    }
    TStack& stack = *Stacks[i];
    const int value = stack.Get();
    const int code = stack.RetCode;
    stack.RetCode = 0;
    if (code == 0)
        ++FreeCount;
    RetCode = code;
    return value;
}

int TMultiStack::Check(int i) { return ValidIndex(i) ? Stacks[i]->Check() : 1; }

int TMultiStack::GetRelocCount() const { return RelocCount; }

int TMultiStack::GetFreeCount()
{
    int free = 0;
    for (int k = 0; k < StackCount; ++k)
        free += Stacks[k]->MemSize - Stacks[k]->DataCount;
    FreeCount = free;
    return free;
}

void TMultiStack::SetNewBases(int** Bases)
{
    const int part = FreeCount / StackCount;
    Bases[0] = Memory;
    for (int k = 1; k < StackCount; ++k)
        Bases[k] = Bases[k - 1] + Stacks[k - 1]->DataCount + part;
    Bases[StackCount] = Stacks[StackCount]->Mem;
}

bool TMultiStack::Relocate(int i)
{
    if (!ValidIndex(i))
        return false;
    TStack& pending = *Stacks[i];
    ++pending.DataCount;
    FreeCount = GetFreeCount();
    bool result = false;
    if (FreeCount >= 0) {
        result = true;
        ++RelocCount;
        SetNewBases(NewBase);

        // Only real elements are carried. The overflowing stack's count already includes the
        // element not yet pushed; the cell that stands for it holds nothing, and for stack 9
        // it would lie past the memory.
        const auto carried = [&](int k) { return Stacks[k]->DataCount - (k == i ? 1 : 0); };
        const auto attach = [&](int k) {
            Stacks[k]->SetMem(NewBase[k], static_cast<int>(NewBase[k + 1] - NewBase[k]));
        };
        // Stacks moving down go in ascending order, each copied from its bottom, so each lands
        // only on space already vacated; a run moving up goes highest stack first, each copied
        // from its top, so nothing is overwritten before it is copied.
        for (int k = 0; k < StackCount; ++k) {
            const int* const old = Stacks[k]->Mem;
            int* const to = NewBase[k];
            if (to < old) {
                for (int c = 0, n = carried(k); c < n; ++c)
                    to[c] = old[c];
                attach(k);
            } else if (to > old) {
                int m = k;
                while (m + 1 < StackCount && NewBase[m + 1] > Stacks[m + 1]->Mem)
                    ++m;
                for (int j = m; j >= k; --j) {
                    const int* const from = Stacks[j]->Mem;
                    for (int c = carried(j) - 1; c >= 0; --c)
                        NewBase[j][c] = from[c];
                    attach(j);
                }
            } else {
                attach(k);
            }
        }
    }
    --pending.DataCount;
    ++FreeCount;
    return result;
}

} // namespace DSTRUCT
