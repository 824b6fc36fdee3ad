/*
 * Allocates and frees the cell buffer and makes the checks shared by the Get methods.
 */
#include "dstruct/DataRoot.h"

namespace DSTRUCT {

// Without cells the root counts as borrowed, so SetMem and the destructor delete nothing.
TDataRoot::TDataRoot(int Size)
    : Mem(Size > 0 ? new int[Size] : nullptr),
      MemSize(Size > 0 ? Size : 0),
      DataCount(0),
      MemBorrowed(Size <= 0)
{
}

TDataRoot::~TDataRoot()
{
    if (!MemBorrowed)
        delete[] Mem;
    Mem = nullptr;
}

bool TDataRoot::RefusesGet()
{
    if (Mem == nullptr) {
        RetCode = DS_ERR_NOMEM;
        return true;
    }
    if (IsEmpty()) {
        RetCode = DS_ERR_EMPTY;
        return true;
    }
    return false;
}

} // namespace DSTRUCT
