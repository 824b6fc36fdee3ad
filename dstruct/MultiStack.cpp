#include "dstruct/MultiStack.h"

#include "dstruct/Repacking.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace DSTRUCT {

namespace {

bool ValidIndex(int i) { return i >= 0 && i < StackCount; }

// Moves n cells as memmove does, whatever the overlap. A stack holds a handful of cells, and for
// up to eight of them every cell is loaded before the first is stored, which needs neither the
// alias checks of a copying loop nor a library call.
inline void MoveCells(int* to, const int* from, int n)
{
    constexpr int Wide = 4;
    if (n > 2 * Wide) {
        std::memmove(to, from, static_cast<std::size_t>(n) * sizeof(int));
    } else if (n >= Wide) {
        std::array<int, Wide> low, high;
        std::memcpy(low.data(), from, sizeof low);
        std::memcpy(high.data(), from + n - Wide, sizeof high);
        std::memcpy(to, low.data(), sizeof low);
        std::memcpy(to + n - Wide, high.data(), sizeof high);
    } else if (n >= 2) {
        std::uint64_t low, high;
        std::memcpy(&low, from, sizeof low);
        std::memcpy(&high, from + n - 2, sizeof high);
        std::memcpy(to, &low, sizeof low);
        std::memcpy(to + n - 2, &high, sizeof high);
    } else if (n == 1) {
        *to = *from;
    }
}

// The moving loop of a repacking. Stacks moving down go in ascending order, each copied from its
// bottom, so each lands only on space already vacated; a run moving up goes highest stack first,
// each copied from its top, so nothing is overwritten before it is copied. Both orders are what a
// memmove of each stack does, and neighbours that move by the same distance with no gap between
// their cells make one block, moved at once.
//
// Only real elements are carried. The overflowing stack's count already includes the element not
// yet pushed; the cell that stands for it holds nothing, and for stack 9 it would lie past the
// memory.
//
// The stacks are read into locals first: a cell written through an int* might, for all the
// compiler knows, be a stack's count, and it would read the stacks again after every copy. The
// bases are read where they are needed, one at a time: the strategy has just stored them one by
// one, and a wider load of two would wait until both stores have reached the cache.
// What the moving loop tells a record of the repacking. The loop is one template for both
// kinds, so the moves recorded are the moves made, and without a record nothing is added.
struct TNoMoveRecord {
    void Found(int, const TStack&) {}
    void Block(int, int, const int*, const int*, int, const int*) {}
    void Attached(int, const int*, int) {}
    void Done() {}
};

class TMoveRecord {
public:
    TMoveRecord(TRepacking& Record, const int* Memory) : record_(Record), memory_(Memory) {}

    void Found(int k, const TStack& stack)
    {
        TStackRepacking& s = record_.Stacks[k];
        s.Count = stack.DataCount;
        s.OldBase = Position(stack.Mem);
        s.OldSize = stack.MemSize;
        s.Moved = 0;
    }

    void Block(int first, int last, const int* from, const int* to, int cells, const int* carried)
    {
        record_.Moves[record_.MoveCount++] = {first, last, Position(from), Position(to), cells};
        record_.CellsMoved += cells;
        for (int k = first; k <= last; ++k)
            record_.Stacks[k].Moved = carried[k];
    }

    void Attached(int k, const int* base, int size)
    {
        record_.Stacks[k].NewBase = Position(base);
        record_.Stacks[k].NewSize = size;
    }

    // The places of moves not made, so that no move of an earlier repacking is left behind.
    void Done()
    {
        for (int n = record_.MoveCount; n < StackCount; ++n)
            record_.Moves[n] = TBlockMove{};
    }

private:
    int Position(const int* cell) const { return static_cast<int>(cell - memory_); }

    TRepacking& record_;
    const int* memory_;
};

template <typename Record>
void MoveStacks(TStack* const* stacks, int* const* to, int pending, Record& record)
{
    int* from[StackCount];
    int carried[StackCount];
    for (int k = 0; k < StackCount; ++k) {
        from[k] = stacks[k]->Mem;
        carried[k] = stacks[k]->DataCount;
        record.Found(k, *stacks[k]);
    }
    --carried[pending];

    const auto joins = [&](int lower) {
        return from[lower] + carried[lower] == from[lower + 1] &&
               to[lower + 1] - from[lower + 1] == to[lower] - from[lower];
    };
    int k = 0;
    while (k < StackCount) {
        if (to[k] < from[k]) {
            int last = k, cells = carried[k];
            while (last + 1 < StackCount && joins(last))
                cells += carried[++last];
            MoveCells(to[k], from[k], cells);
            record.Block(k, last, from[k], to[k], cells, carried);
            k = last + 1;
        } else if (to[k] > from[k]) {
            // The end marker, where the next base equals the place, always ends the run.
            int m = k;
            while (m + 1 < StackCount && to[m + 1] > from[m + 1])
                ++m;
            for (int j = m; j >= k;) {
                int first = j, cells = carried[j];
                while (first > k && joins(first - 1))
                    cells += carried[--first];
                MoveCells(to[first], from[first], cells);
                record.Block(first, j, from[first], to[first], cells, carried);
                j = first - 1;
            }
            k = m + 1;
        } else {
            ++k;
        }
    }
    // The stacks were made without a buffer and attached with SetMem, so they are borrowed
    // already: attaching one again only sets its place and size, and needs no test of the flag.
    for (int j = 0; j < StackCount; ++j) {
        const int size = static_cast<int>(to[j + 1] - to[j]);
        stacks[j]->Mem = to[j];
        stacks[j]->MemSize = size;
        record.Attached(j, to[j], size);
    }
    record.Done();
}

// The equal share's part: the same whole part for every stack, the rest of the division to stack 9.
void RecordEqualShare(TRepacking& record, int F, int part)
{
    record.Method = EqualShareMethod;
    record.FreeCells = F;
    for (int k = 0; k < StackCount; ++k) {
        TStackRepacking& s = record.Stacks[k];
        s.Growth = 0;
        s.Share = 1.0 / StackCount;
        s.ExactPart = static_cast<double>(F) / StackCount;
        s.ExactPartError = 0.0;
        s.Received = k < StackCount - 1 ? part : F - (StackCount - 1) * part;
    }
}

} // namespace

TMultiStack::TMultiStack() : Stacks{}, FreeCount(MemLimit), RelocCount(0), NewBase{}
{
    constexpr int share = MemLimit / StackCount;
    for (int k = 0; k <= StackCount; ++k) {
        Stacks[k] = new TStack(0);
        const int base = k < StackCount ? k * share : MemLimit;
        const int end = k < StackCount - 1 ? base + share : MemLimit;
        Stacks[k]->SetMem(Memory + base, end - base);
    }
    RelocCount = 0;
    FreeCount = MemLimit;
    RetCode = 0;
    // Called by name: during construction every strategy starts from the equal split anyway,
    // and the qualified call says so instead of leaving it to the constructor's dispatch rules.
    TMultiStack::SetNewBases(NewBase);
}

TMultiStack::~TMultiStack()
{
    for (TStack* stack : Stacks)
        delete stack;
}

// The system makes its stacks, all plain TStack objects, so their operations are called by name,
// without the table.

// A stack that does not exist holds nothing and has no memory, like a stack without a buffer.
int TMultiStack::IsEmpty(int i) const { return ValidIndex(i) ? Stacks[i]->IsEmpty() : 1; }

int TMultiStack::IsFull() const { return FreeCount == 0; }

void TMultiStack::Put(int i, const int& Val)
{
    RetCode = 0;
    if (!ValidIndex(i)) {
        RetCode = DS_ERR_NOMEM;
        return;
    }
    // Val may be a cell of Memory itself, which the repacking is about to move.
    const int value = Val;
    TStack& stack = *Stacks[i];
    if (stack.TStack::IsFull()) {
        if (!Relocate(i)) {
            RetCode = DS_ERR_NOMEM;
            return;
        }
        if (record_ != nullptr)
            record_->Value = value;
    }
    stack.TStack::Put(value);
    const int code = stack.RetCode;
    stack.RetCode = 0;
    if (code == 0)
        --FreeCount;
    else
        RetCode = code;
}

int TMultiStack::Get(int i)
{
    if (!ValidIndex(i)) {
        RetCode = DS_ERR_NOMEM;
        return -1;
    }
    TStack& stack = *Stacks[i];
    const int value = stack.TStack::Get();
    const int code = stack.RetCode;
    stack.RetCode = 0;
    if (code == 0)
        ++FreeCount;
    RetCode = code;
    return value;
}

int TMultiStack::Check(int i) { return ValidIndex(i) ? Stacks[i]->Check() : 1; }

int TMultiStack::GetRelocCount() const { return RelocCount; }

void TMultiStack::RecordRepackings(TRepacking* Record) { record_ = Record; }

// The capacities and the counts are summed apart, in two halves each: one running sum would
// make twenty additions wait for one another, and a repacking cannot start until they are done.
int TMultiStack::GetFreeCount()
{
    int sizes[2] = {0, 0}, counts[2] = {0, 0};
    for (int k = 0; k < StackCount; ++k) {
        sizes[k % 2] += Stacks[k]->MemSize;
        counts[k % 2] += Stacks[k]->DataCount;
    }
    const int free = (sizes[0] + sizes[1]) - (counts[0] + counts[1]);
    FreeCount = free;
    return free;
}

void TMultiStack::SetNewBases(int** Bases)
{
    const int part = FreeCount / StackCount;
    Bases[0] = Memory;
    for (int k = 1; k < StackCount; ++k)
        Bases[k] = Bases[k - 1] + Stacks[k - 1]->DataCount + part;
    Bases[StackCount] = Stacks[StackCount]->Mem;
    if (record_ != nullptr)
        RecordEqualShare(*record_, FreeCount, part);
}

bool TMultiStack::Relocate(int i)
{
    if (!ValidIndex(i))
        return false;
    TStack& pending = *Stacks[i];
    ++pending.DataCount;
    FreeCount = GetFreeCount();
    bool result = false;
    if (FreeCount >= 0) {
        result = true;
        ++RelocCount;
        if (record_ == nullptr) {
            TNoMoveRecord none;
            SetNewBases(NewBase);
            MoveStacks(Stacks, NewBase, i, none);
        } else {
            // Every field is written anew, so nothing of an earlier repacking is left in it: these
            // here, the method's own by the strategy, the stacks' and the moves by the loop. Field by
            // field: clearing the whole record first cost a third of what recording adds.
            TRepacking& record = *record_;
            record.Number = RelocCount;
            record.Stack = i;
            record.Value = 0;
            record.Alpha = record.AlphaAfter = 0.0;
            record.AlphaUpdated = false;
            record.AdaptSeconds = 0;
            record.FirstAdapt = false;
            record.RelocDelta = record.LastRelocDelta = record.AdaptPeriod = 0;
            record.MoveCount = record.CellsMoved = 0;
            TMoveRecord moves(*record_, Memory);
            SetNewBases(NewBase);
            MoveStacks(Stacks, NewBase, i, moves);
        }
    }
    --pending.DataCount;
    ++FreeCount;
    return result;
}

} // namespace DSTRUCT
