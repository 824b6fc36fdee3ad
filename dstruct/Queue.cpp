/*
 * Takes elements in arrival order from Head, which follows Top round the buffer.
 */
#include "dstruct/Queue.h"

namespace DSTRUCT {

TQueue::TQueue(int Size) : TStack(Size), Head(0) {}

int TQueue::Get()
{
    if (RefusesGet())
        return -1;
    const int value = Mem[Head];
    Head = GetNextIndex(Head);
    --DataCount;
    return value;
}

// With MemSize 4, index 3 wraps to 0; the initial Top of -1 also gives 0.
int TQueue::GetNextIndex(int Index) { return (Index + 1) % MemSize; }

} // namespace DSTRUCT
