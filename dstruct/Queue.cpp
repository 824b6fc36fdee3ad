#include "Queue.h"

namespace DSTRUCT {

TQueue::TQueue(int Size) : TStack(Size), Head(0) {}

int TQueue::Get()
{
    if (Mem == nullptr) {
        RetCode = DS_ERR_NOMEM;
        return -1;
    }
    if (IsEmpty()) {
        RetCode = DS_ERR_EMPTY;
        return -1;
    }
    const int value = Mem[Head];
    Head = GetNextIndex(Head);
    --DataCount;
    return value;
}

int TQueue::GetNextIndex(int Index) { return (Index + 1) % MemSize; }

} // namespace DSTRUCT
