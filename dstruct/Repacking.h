#pragma once

#include "dstruct/MultiRoot.h"

namespace DSTRUCT {

// A stack's part in one repacking, as the repacking computed it. Positions are cell indices
// 0 … MemLimit of the shared memory.
struct TStackRepacking {
    int Count = 0; // elements, the pending one counted for the stack that overflowed
    int OldBase = 0;
    int OldSize = 0;
    int Growth = 0; // elements gained since the last repacking (growth methods; 0 for the equal share)
    double Share = 0.0; // the fraction of the free cells the method gave it
    // Free cells × share as the double product the truncation was given, and that product's
    // rounding error: the exact part is ExactPart + ExactPartError. A product that rounds up onto
    // a whole number has a negative error, and the truncation then keeps one cell less. The equal
    // share divides whole numbers and leaves the error 0.
    double ExactPart = 0.0;
    double ExactPartError = 0.0;
    // Free cells received: the truncated part, or for the last stack the rest, the cells lost to
    // truncation included. Its Share and ExactPart are still its rule's, for comparison.
    int Received = 0;
    int NewBase = 0;
    int NewSize = 0;
    int Moved = 0; // cells carried to the new place (the pending element is never carried)
};

// One copy made by the moving loop: the cells of stacks FirstStack … LastStack, which lie next to
// each other and move by the same distance, carried from From to To as one block. A block of 0
// cells is an empty stack whose region moved.
struct TBlockMove {
    int FirstStack = 0;
    int LastStack = 0;
    int From = 0;
    int To = 0;
    int Cells = 0;
};

// Everything one successful repacking used and did, filled in by the repacking itself.
struct TRepacking {
    int Number = 0; // the system's repacking count after this one
    int Method = 0; // 0 equal share, 1 growth trend, 2 combined, 3 adaptive
    int Stack = -1; // the stack that overflowed
    int Value = 0; // the value whose push caused the repacking (0 for a Relocate called directly)
    int FreeCells = 0; // F: cells left free once the pending element has its place
    double Alpha = 0.0; // the Alpha the bases were computed with (combined and adaptive)
    double AlphaAfter = 0.0; // Alpha once the adaptive method has made its update
    bool AlphaUpdated = false; // whether the adaptive method updated Alpha at this repacking
    // What the adaptive method weighed: the seconds since its last update (now − LastAdaptTime),
    // whether there was none before, the repackings since then, this one included, the count of
    // the interval before, which an update compares them with, and the seconds that must have
    // passed before Alpha may change (its AdaptPeriod). All 0 for the other methods.
    long long AdaptSeconds = 0;
    bool FirstAdapt = false;
    int RelocDelta = 0;
    int LastRelocDelta = 0;
    int AdaptPeriod = 0;
    TStackRepacking Stacks[StackCount];
    TBlockMove Moves[StackCount]; // in the order the moving loop made them
    int MoveCount = 0;
    int CellsMoved = 0; // the Cells of all moves
};

} // namespace DSTRUCT
