/*
 * Implements the comparison allocators on one shared array, where each stack owns the cells
 * between its base and the next. A push writes at once while its region has room; otherwise
 * MakeRoom must move boundaries and contents before the write, or refuse. Knuth's method
 * redistributes all free cells, the shifting one borrows a single cell, and fixed partitions
 * refuse. Stack numbers are not range-checked.
 */
#include "tools/stacklab/References.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace STACKLAB {

TSequentialStacks::TSequentialStacks(std::vector<int> InitialBases, int Cells)
    : Bases(std::move(InitialBases)), Counts(Bases.size(), 0), Memory(Cells, 0)
{
    // The closing entry lets Capacity treat the last stack like the others. It is added after
    // Counts was sized, so it does not count as a stack.
    Bases.push_back(Cells);
}

bool TSequentialStacks::Push(int Stack, int Value)
{
    if (Counts[Stack] == Capacity(Stack) && !MakeRoom(Stack))
        return false;
    Memory[Bases[Stack] + Counts[Stack]] = Value;
    ++Counts[Stack];
    return true;
}

bool TSequentialStacks::Pop(int Stack)
{
    if (Counts[Stack] == 0)
        return false;
    --Counts[Stack];
    return true;
}

std::vector<int> TSequentialStacks::Contents(int Stack) const
{
    auto first = Memory.begin() + Bases[Stack];
    return {first, first + Counts[Stack]};
}

void TSequentialStacks::MoveTo(const std::vector<int>& NewBases)
{
    // A fresh array lets old and new regions overlap in either direction.
    std::vector<int> moved(Memory.size(), 0);
    for (int k = 0; k < StackCount(); ++k)
        for (int j = 0; j < Counts[k]; ++j)
            moved[NewBases[k] + j] = Memory[Bases[k] + j];
    Memory = std::move(moved);
    Bases = NewBases;
}

TKnuthG::TKnuthG(std::vector<int> InitialBases, int Cells)
    : TSequentialStacks(std::move(InitialBases), Cells), oldCounts_(Counts)
{
}

bool TKnuthG::MakeRoom(int Stack)
{
    const int n = StackCount();
    ++Counts[Stack]; // the pending element takes part in the statistics
    const int used = std::accumulate(Counts.begin(), Counts.end(), 0);
    const int free = CellCount() - used;
    // Possible only when every cell is taken: with 50 in use, the pending element makes 51. The
    // count is restored, so a refusal changes nothing.
    if (free < 0) {
        --Counts[Stack];
        return false;
    }
    std::vector<int> growth(n, 0);
    int increase = 0;
    for (int j = 0; j < n; ++j) {
        growth[j] = std::max(0, Counts[j] - oldCounts_[j]);
        increase += growth[j];
    }
    // With 10 stacks, 20 free cells and a total growth of 5, alpha is 0.2 and beta 3.6, so a stack
    // that grew by 2 is due 7.4 cells. Without growth, beta stays 0 and avoids a division by zero.
    const double alpha = 0.1 * free / n;
    const double beta = increase > 0 ? 0.9 * free / increase : 0.0;
    // The running total sigma decides each stack's whole cells, so the fractions lost to
    // rounding add up and reach some stack instead of vanishing; the last stack takes the rest.
    std::vector<int> newBases(n + 1);
    newBases[0] = Bases[0];
    newBases[n] = CellCount();
    double sigma = 0.0;
    for (int j = 1; j < n; ++j) {
        const double tau = sigma + alpha + growth[j - 1] * beta;
        // Counts still includes the pending element, so the full stack gets its cell even when its
        // share rounds to 0. Shares of 0.4 each give running totals 0.4, 0.8, 1.2 and thus 0, 0, 1
        // extra cells.
        newBases[j] = newBases[j - 1] + Counts[j - 1] + static_cast<int>(std::floor(tau)) -
                      static_cast<int>(std::floor(sigma));
        sigma = tau;
    }
    // Saved with the pending element, which Push is about to add; the count is then lowered so
    // that MoveTo copies only elements already stored.
    oldCounts_ = Counts;
    --Counts[Stack];
    MoveTo(newBases);
    ++RepackCount;
    return true;
}

TShiftByOne::TShiftByOne(std::vector<int> InitialBases, int Cells)
    : TSequentialStacks(std::move(InitialBases), Cells)
{
}

bool TShiftByOne::MakeRoom(int Stack)
{
    const int n = StackCount();
    int k = Stack + 1;
    // A stack of capacity zero counts as full, so the search passes over it.
    while (k < n && Counts[k] == Capacity(k))
        ++k;
    if (k < n) {
        // Copied from the top down, so that no element is overwritten before it has moved.
        for (int cell = Bases[k] + Counts[k] - 1; cell >= Bases[Stack + 1]; --cell)
            Memory[cell + 1] = Memory[cell];
        for (int j = Stack + 1; j <= k; ++j)
            ++Bases[j];
    } else {
        k = Stack - 1;
        while (k >= 0 && Counts[k] == Capacity(k))
            --k;
        if (k < 0)
            return false;
        // Mirror case: the cells move down, so they are copied from the bottom up. Stack itself
        // moves too, which leaves its free cell at the top.
        for (int cell = Bases[k + 1]; cell < Bases[Stack] + Counts[Stack]; ++cell)
            Memory[cell - 1] = Memory[cell];
        for (int j = k + 1; j <= Stack; ++j)
            --Bases[j];
    }
    ++RepackCount;
    return true;
}

TFixedPartitions::TFixedPartitions(std::vector<int> InitialBases, int Cells)
    : TSequentialStacks(std::move(InitialBases), Cells)
{
}

std::vector<int> EqualBases(int Stacks, int Cells)
{
    std::vector<int> bases(Stacks);
    // Multiplying first spreads the remainder: 3 stacks in 10 cells start at 0, 3 and 6.
    for (int k = 0; k < Stacks; ++k)
        bases[k] = k * Cells / Stacks;
    return bases;
}

std::vector<TMethod> ReferenceMethods()
{
    static constexpr int stacks = 10;
    static constexpr int cells = 50;
    return {
        {"knuth-g", "Knuth G (10% equal, 90% growth)",
         [] { return std::make_unique<TKnuthG>(EqualBases(stacks, cells), cells); }},
        {"shift", "simplest: shift by one cell",
         [] { return std::make_unique<TShiftByOne>(std::vector<int>(stacks, 0), cells); }},
        {"fixed", "fixed 5 cells, no repacking",
         [] { return std::make_unique<TFixedPartitions>(EqualBases(stacks, cells), cells); }},
    };
}

} // namespace STACKLAB
