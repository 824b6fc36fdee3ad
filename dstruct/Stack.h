#pragma once

#include "dstruct/DataRoot.h"
#include "vcl/Graphics.h"

namespace DSTRUCT {

struct TLinearState;

class TStack : public TDataRoot {
public:
    explicit TStack(int Size);

    void Put(const int& Val) override;
    int Get() override;
    int Check() override;
    virtual int GetNextIndex(int Index);
    // Copies Mem[0 … DataCount−1] in buffer order; Dest must hold DataCount cells.
    virtual int CopyTo(int* Dest);
    // The whole state as a value and back; a restore of another capacity takes a new buffer of
    // that size unless the buffer is borrowed, which keeps its own.
    virtual void SaveState(TLinearState& State) const;
    virtual void RestoreState(const TLinearState& State);

    // The chain picture, bottom at the left; drawn by the pictures library.
    void Print(int X0, int Y0, int ViewWidth, VCL::TImage& Image, VCL::TColor CellColor,
               VCL::TColor MarkColor, VCL::TColor AccentColor, VCL::TColor BackColor);

    // The columns that box Index of that picture covers (0 is the bottom), outline included;
    // empty when there is no such box. FontSize is the canvas font's size the picture reads.
    VCL::TSpan BoxSpan(int Index, int X0, int FontSize) const;

    int Top;
};

} // namespace DSTRUCT
