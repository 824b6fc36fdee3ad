#pragma once

#include "dstruct/DataCom.h"

namespace DSTRUCT {

// A linear structure over a fixed buffer of integer cells. It owns its buffer unless
// MemBorrowed is set: no buffer at all, or one attached from outside with SetMem.
class TDataRoot : public TDataCom {
public:
    explicit TDataRoot(int Size);
    ~TDataRoot() override;
    TDataRoot(const TDataRoot&) = delete;
    TDataRoot& operator=(const TDataRoot&) = delete;

    virtual int IsEmpty() const { return DataCount == 0; }
    virtual int IsFull() const { return DataCount == MemSize; }
    virtual void Put(const int& Val) = 0;
    virtual int Get() = 0;
    virtual int Check() = 0;

    // The checks every Get makes before it takes, a missing buffer first: on failure the code is
    // in RetCode and the result is true.
    bool RefusesGet();

    // Attaches a buffer owned elsewhere; keeps DataCount (and Top, Head) as they are. Inline because
    // a repacking re-attaches all ten stacks of the system.
    void SetMem(int* Buffer, int Size)
    {
        if (!MemBorrowed)
            delete[] Mem;
        Mem = Buffer;
        MemBorrowed = true;
        MemSize = Size;
    }

    int* Mem;
    int MemSize;
    int DataCount;
    bool MemBorrowed;
};

} // namespace DSTRUCT
