#include "dstruct/Stack.h"

#include <algorithm>

namespace DSTRUCT {

TStack::TStack(int Size) : TDataRoot(Size), Top(-1) {}

void TStack::Put(const int& Val)
{
    if (Mem == nullptr) {
        RetCode = DS_ERR_NOMEM;
        return;
    }
    if (IsFull()) {
        RetCode = DS_ERR_FULL;
        return;
    }
    Top = GetNextIndex(Top);
    Mem[Top] = Val;
    ++DataCount;
}

int TStack::Get()
{
    if (RefusesGet())
        return -1;
    const int value = Mem[Top];
    --Top;
    --DataCount;
    return value;
}

// Tested in this order so that an overfull count wins even without a buffer.
int TStack::Check()
{
    if (DataCount > MemSize)
        return 2;
    if (Mem == nullptr)
        return 1;
    return 0;
}

int TStack::GetNextIndex(int Index) { return Index + 1; }

// A count above the capacity (Check gives 2) is clamped, so the copy never leaves the buffer.
int TStack::CopyTo(int* Dest)
{
    if (Mem == nullptr || DataCount <= 0)
        return 0;
    const int n = std::min(DataCount, MemSize);
    std::copy(Mem, Mem + n, Dest);
    return n;
}

} // namespace DSTRUCT
