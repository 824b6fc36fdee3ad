#pragma once

#include <array>

#include "dstruct/MultiRoot.h"
#include "vcl/Graphics.h"

namespace DSTRUCT {

class TMultiStack;

// One stack's region of the shared memory as the memory map shows it.
struct TMemRegion {
    int Base = 0; // first cell, 0 … MemLimit
    int Size = 0; // cells owned
    int Count = 0; // elements held
};

// The layout of the ten regions in stack order, from plain numbers, so that a map can be drawn of
// a state the system is not in (before a repacking, or halfway through its moves).
struct TMemLayout {
    TMemRegion Regions[StackCount];
};

// The regions a system owns now: its current bases and its stacks' counts.
TMemLayout MemLayoutOf(const TMultiStack& System);

// The regions from bases (StackCount + 1 of them, the last one MemLimit) and counts.
TMemLayout MemLayoutFrom(const int* Bases, const int* Counts);

// Where the map of a layout Width pixels wide puts each region: the pixel column its frame starts
// at, and after the last region the column where a region after it would start. A frame ends 4
// pixels before the next one starts. Every use of the map's pixels (drawing it, a pointer on it)
// goes through this.
std::array<int, StackCount + 1> MemMapEdges(const TMemLayout& Layout, int Width);

// The memory map of a layout: a frame for each region, its occupied part filled, the frames of
// stacks ActiveFirst … ActiveLast in ActiveColor. The map repaints the whole image and takes its
// scale from the image's width; TMultiStack::PrintMemMap draws through it.
void DrawMemMap(const TMemLayout& Layout, int ActiveFirst, int ActiveLast, VCL::TImage& Image,
                VCL::TColor FrameColor, VCL::TColor ActiveColor, VCL::TColor FillColor,
                VCL::TColor BackColor);

} // namespace DSTRUCT
