#pragma once

#include "dstruct/Stack.h"

namespace DSTRUCT {

// A circular queue: the inherited Put appends at Top, which wraps through GetNextIndex.
class TQueue : public TStack {
public:
    explicit TQueue(int Size);

    int Get() override;
    int GetNextIndex(int Index) override;
    void SaveState(TLinearState& State) const override;
    void RestoreState(const TLinearState& State) override;

    // Hides TStack::Print: a queue is drawn head first with its return line.
    void Print(int X0, int Y0, int ViewWidth, VCL::TImage& Image, VCL::TColor CellColor,
               VCL::TColor MarkColor, VCL::TColor AccentColor, VCL::TColor BackColor);

    // As TStack::BoxSpan, with Index 0 the head; the head's span takes in the return line's
    // left end and the tail's its right end.
    VCL::TSpan BoxSpan(int Index, int X0, int FontSize) const;

    int Head;
};

} // namespace DSTRUCT
