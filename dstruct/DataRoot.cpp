#include "DataRoot.h"

namespace DSTRUCT {

TDataRoot::TDataRoot(int Size)
    : Mem(Size > 0 ? new int[Size] : nullptr), MemSize(Size > 0 ? Size : 0), DataCount(0),
      MemBorrowed(Size <= 0)
{
}

TDataRoot::~TDataRoot()
{
    if (!MemBorrowed)
        delete[] Mem;
    Mem = nullptr;
}

int TDataRoot::IsEmpty() const { return DataCount == 0; }

int TDataRoot::IsFull() const { return DataCount == MemSize; }

void TDataRoot::SetMem(int* Buffer, int Size)
{
    if (!MemBorrowed)
        delete[] Mem;
    Mem = Buffer;
    MemBorrowed = true;
    MemSize = Size;
}

} // namespace DSTRUCT
