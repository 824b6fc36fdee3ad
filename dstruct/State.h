#pragma once

#include <cstdint>
#include <vector>

#include "dstruct/MultiRoot.h"

namespace DSTRUCT {

// Everything a stack or a queue holds, as a value. Cells lists the elements in buffer order from
// the bottom (a stack) or the head (a queue); the cells outside them hold nothing and are not kept.
struct TLinearState {
    int MemSize = 0;
    int DataCount = 0;
    int Top = -1;
    int Head = 0; // 0 for a stack
    std::vector<int> Cells;

    bool operator==(const TLinearState&) const = default;
};

// Everything a system of stacks holds, the strategy's own memory included, as a value. Places are
// cell indices 0 … MemLimit of the shared memory. Memory keeps the elements; free cells read 0.
struct TSystemState {
    int Method = 0; // 0 equal share, 1 growth trend, 2 combined, 3 adaptive
    int Memory[MemLimit] = {};
    int Base[StackCount + 1] = {}; // the last one is the end marker
    int Size[StackCount + 1] = {};
    int Count[StackCount] = {};
    int Top[StackCount] = {};
    int NewBase[StackCount + 1] = {};
    int FreeCount = 0;
    int RelocCount = 0;
    // Growth trend and the combined schemes.
    int PrevCount[StackCount] = {};
    double GrowthShare[StackCount] = {};
    // Combined and adaptive.
    double Alpha = 0.0;
    // Adaptive.
    double AlphaStep = 0.0;
    int AdaptPeriod = 0;
    std::int64_t LastAdaptTime = 0;
    int LastRelocCount = 0;
    int LastRelocDelta = 0;

    bool operator==(const TSystemState&) const = default;
};

} // namespace DSTRUCT
