/*
 * Checks the record a system of stacks fills in when it repacks its memory: free cells, shares,
 * new bases, block moves and the change of Alpha. The first tests compare it with small cases
 * worked out by hand. The last runs random operations under each method: it takes a TBefore
 * snapshot, poisons the record, pushes, and passes record, snapshot and system to Disagreements.
 * That function recomputes the figures and has Replay carry out the recorded moves on the old
 * memory. The snapshot has to precede the push, and the growth check needs the counts of the
 * previous repacking, which the test keeps itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dstruct/Repacking.h"
#include "tests/dstruct/SystemProbe.h"

using namespace DSTRUCT;
using namespace probe;

namespace {

using TMemory = std::array<int, MemLimit>;

// Copies the cells into a std::array, which unlike a raw array can be returned and compared with
// == as a whole.
TMemory MemoryOf(const TMultiStack& s)
{
    TMemory cells;
    std::copy(s.Memory, s.Memory + MemLimit, cells.begin());
    return cells;
}

// The recorded block moves carried out one after another, in the given order, on a copy of the
// memory as it stood before the push.
TMemory Replay(TMemory cells, const TRepacking& r, bool backwards = false)
{
    for (int n = 0; n < r.MoveCount; ++n) {
        // Backwards takes the last move first; the random test uses this to find repackings whose
        // result depends on the order.
        const TBlockMove& m = r.Moves[backwards ? r.MoveCount - 1 - n : n];
        // Source and target may overlap, as in 2 cells 25->24, so memcpy would not do. A move of
        // no cells may start or end at position 50, one past the last cell, which is still a valid
        // pointer for a length of zero.
        std::memmove(cells.data() + m.To, cells.data() + m.From,
                     static_cast<std::size_t>(m.Cells) * sizeof(int));
    }
    return cells;
}

// One number per stack, in stack order, so that one comparison covers the whole row and a failure
// prints all of it.
std::vector<int> Received(const TRepacking& r)
{
    std::vector<int> out;
    for (const TStackRepacking& s : r.Stacks)
        out.push_back(s.Received);
    return out;
}

std::vector<int> NewBases(const TRepacking& r)
{
    std::vector<int> out;
    for (const TStackRepacking& s : r.Stacks)
        out.push_back(s.NewBase);
    return out;
}

std::string Describe(const TBlockMove& m)
{
    std::ostringstream out;
    out << "stacks " << m.FirstStack << "-" << m.LastStack << ": " << m.Cells << " cells " << m.From << "->"
        << m.To;
    return out.str();
}

// Every field, doubles to the last bit: two records are the same when their dumps are.
std::string Dump(const TRepacking& r)
{
    std::ostringstream out;
    // Hexfloat writes a double exactly; the default six digits would make two nearly equal shares
    // look the same.
    out << std::hexfloat << r.Number << ' ' << r.Method << ' ' << r.Stack << ' ' << r.Value << ' '
        << r.FreeCells << ' ' << r.Alpha << ' ' << r.AlphaAfter << ' ' << r.AlphaUpdated << ' ' << r.MoveCount
        << ' ' << r.CellsMoved << '\n';
    for (const TStackRepacking& s : r.Stacks)
        out << s.Count << ' ' << s.OldBase << ' ' << s.OldSize << ' ' << s.Growth << ' ' << s.Share << ' '
            << s.ExactPart << ' ' << s.ExactPartError << ' ' << s.Received << ' ' << s.NewBase << ' '
            << s.NewSize << ' ' << s.Moved << '\n';
    // Goes through the whole array, past MoveCount too, so a change to an unused entry also shows.
    for (const TBlockMove& m : r.Moves)
        out << m.FirstStack << ' ' << m.LastStack << ' ' << m.From << ' ' << m.To << ' ' << m.Cells << '\n';
    return out.str();
}

// A record full of values no repacking gives, so that a field a repacking leaves unwritten shows.
TRepacking Poisoned()
{
    TRepacking r;
    r.Number = r.Method = r.Stack = r.Value = r.FreeCells = r.MoveCount = r.CellsMoved = -77;
    r.Alpha = r.AlphaAfter = -7.7;
    // A bool has no impossible value; true is the one that shows up when a repacking without an
    // update of Alpha fails to write false.
    r.AlphaUpdated = true;
    for (TStackRepacking& s : r.Stacks)
        s = {-77, -77, -77, -77, -7.7, -7.7, -7.7, -77, -77, -77, -77};
    for (TBlockMove& m : r.Moves)
        m = {-77, -77, -77, -77, -77};
    return r;
}

// Only the first MoveCount entries, in the order they were recorded, which is the order Replay
// follows.
std::vector<std::string> Moves(const TRepacking& r)
{
    std::vector<std::string> out;
    for (int n = 0; n < r.MoveCount; ++n)
        out.push_back(Describe(r.Moves[n]));
    return out;
}

} // namespace

// Stacks 1 … 9 hold two elements each and stack 0 overflows: the run 1 … 3 moves up from its
// highest stack, stack 4 stays, stacks 5 … 9 move down in ascending order.
TEST(RepackingRecord, ListsTheEqualShareMovesInTheLoopsOrder)
{
    TMultiStack s;
    TRepacking r;
    s.RecordRepackings(&r);
    for (int k = 1; k < StackCount; ++k)
        ASSERT_EQ(PushMany(s, k, 2, 10 * k), 0);
    // Five elements exactly fill the five cells stack 0 starts with, so the next push is the first
    // to need a repacking.
    ASSERT_EQ(PushMany(s, 0, 5, 0), 0);
    EXPECT_EQ(r.Number, 0) << "a push with room recorded something";

    s.Put(0, 99);
    ASSERT_EQ(s.RetCode, 0);
    EXPECT_EQ(r.Number, 1);
    EXPECT_EQ(r.Method, EqualShareMethod);
    EXPECT_EQ(r.Stack, 0);
    EXPECT_EQ(r.Value, 99);
    // The element being pushed already counts: 50 - (5 + 1) - 9 × 2 = 26.
    EXPECT_EQ(r.FreeCells, 26);
    // Each stack gets 26 / 10 = 2 cells, rounded down; the last one takes what is left, 26 - 9 × 2
    // = 8.
    EXPECT_EQ(Received(r), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 8}));
    EXPECT_EQ(r.Stacks[3].Share, 0.1);
    EXPECT_EQ(r.Stacks[3].ExactPart, 2.6);
    // A base is the one before it plus that stack's elements and its part: 0 + 6 + 2 = 8, then 8 +
    // 2 + 2 = 12. Stack 4 comes out at 20, where it already was, and so has no move in the list
    // below.
    EXPECT_EQ(NewBases(r), (std::vector<int>{0, 8, 12, 16, 20, 24, 28, 32, 36, 40}));
    EXPECT_EQ(Moves(r),
              (std::vector<std::string>{"stacks 3-3: 2 cells 15->16", "stacks 2-2: 2 cells 10->12",
                                        "stacks 1-1: 2 cells 5->8", "stacks 5-5: 2 cells 25->24",
                                        "stacks 6-6: 2 cells 30->28", "stacks 7-7: 2 cells 35->32",
                                        "stacks 8-8: 2 cells 40->36", "stacks 9-9: 2 cells 45->40"}));
    EXPECT_EQ(r.CellsMoved, 16);
    // Count is 6 though only five elements were stored, since it includes the pending one; Moved
    // is 0 because the base stays at 0.
    const TStackRepacking& first = r.Stacks[0];
    EXPECT_EQ((std::vector<int>{first.Count, first.OldBase, first.OldSize, first.NewBase, first.NewSize,
                                first.Moved}),
              (std::vector<int>{6, 0, 5, 0, 8, 0}));
    const TStackRepacking& last = r.Stacks[9];
    EXPECT_EQ(
        (std::vector<int>{last.Count, last.OldBase, last.OldSize, last.NewBase, last.NewSize, last.Moved}),
        (std::vector<int>{2, 45, 5, 40, 10, 2}));
}

TEST(RepackingRecord, ShowsTheGrowthTrendsFirstAndSecondRepacking)
{
    auto s = NewSystem(GrowthTrendMethod);
    TRepacking r;
    s->RecordRepackings(&r);
    // The values run from 1 to 6 and the sixth push overflows, hence Value 6 and F = 50 - 6 = 44.
    // No earlier counts exist, so all the growth, and with it the share of 1.0, belongs to stack
    // 0.
    ASSERT_EQ(PushMany(*s, 0, 6, 1), 0);
    EXPECT_EQ(r.Method, GrowthTrendMethod);
    EXPECT_EQ(r.Value, 6);
    EXPECT_EQ(r.FreeCells, 44);
    EXPECT_EQ(r.Stacks[0].Count, 6);
    EXPECT_EQ(r.Stacks[0].Growth, 6);
    EXPECT_EQ(r.Stacks[0].Share, 1.0);
    EXPECT_EQ(r.Stacks[0].ExactPart, 44.0);
    EXPECT_EQ(Received(r), (std::vector<int>{44, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(NewBases(r), (std::vector<int>{0, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    EXPECT_EQ(r.Stacks[0].NewSize, 50);
    // Nine empty stacks move up to position 50: regions move, no cell does.
    EXPECT_EQ(r.MoveCount, 9);
    EXPECT_EQ(Describe(r.Moves[0]), "stacks 9-9: 0 cells 45->50");
    EXPECT_EQ(r.CellsMoved, 0);

    // Stack 1 was left with no cells at all, so its very first element forces a repacking.
    s->Put(1, 70);
    ASSERT_EQ(s->RetCode, 0);
    EXPECT_EQ(r.Number, 2);
    EXPECT_EQ(r.Stack, 1);
    EXPECT_EQ(r.Value, 70);
    EXPECT_EQ(r.FreeCells, 43);
    // Growth is measured from the previous repacking, where stack 0 already counted 6, so it gets
    // no free cells and shrinks to its six elements. Stack 1 then starts at 6 and gets 1 + 43 = 44
    // cells.
    EXPECT_EQ(r.Stacks[0].Growth, 0);
    EXPECT_EQ(r.Stacks[1].Growth, 1);
    EXPECT_EQ(r.Stacks[0].Share, 0.0);
    EXPECT_EQ(r.Stacks[1].Share, 1.0);
    EXPECT_EQ(Received(r), (std::vector<int>{0, 43, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.Stacks[0].OldSize, 50);
    EXPECT_EQ(r.Stacks[0].NewSize, 6);
    EXPECT_EQ(r.Stacks[1].OldBase, 50);
    EXPECT_EQ(r.Stacks[1].NewBase, 6);
    EXPECT_EQ(r.Stacks[1].NewSize, 44);
    // Stack 2 and those above stay at 50, as 6 + 44 = 50. The one move carries no cells because
    // the pending element is not in memory yet.
    EXPECT_EQ(Moves(r), std::vector<std::string>{"stacks 1-1: 0 cells 50->6"});
}

// 40 × 0.6 and 40 × 0.3 round up onto whole numbers as doubles; the exact products lie below.
TEST(RepackingRecord, ShowsTheCellsTheTruncationKept)
{
    auto s = NewSystem(GrowthTrendMethod);
    TRepacking r;
    s->RecordRepackings(&r);
    ASSERT_EQ(PushMany(*s, 1, 3, 10), 0);
    ASSERT_EQ(PushMany(*s, 2, 1, 20), 0);
    ASSERT_EQ(PushMany(*s, 0, 6, 0), 0);
    // The growths are 6, 3 and 1, ten elements in all, which leaves 40 free cells and gives the
    // shares 0.6, 0.3 and 0.1.
    EXPECT_EQ(r.FreeCells, 40);
    EXPECT_EQ((std::vector<double>{r.Stacks[0].Share, r.Stacks[1].Share, r.Stacks[2].Share}),
              (std::vector<double>{0.6, 0.3, 0.1}));
    EXPECT_EQ((std::vector<double>{r.Stacks[0].ExactPart, r.Stacks[1].ExactPart, r.Stacks[2].ExactPart}),
              (std::vector<double>{24.0, 12.0, 4.0}));
    // The error is the exact product minus the rounded one. The doubles nearest to 0.6 and 0.3 lie
    // below those values, the one nearest to 0.1 above, so only the third product is still at
    // least whole and keeps its 4 cells.
    EXPECT_LT(r.Stacks[0].ExactPartError, 0.0);
    EXPECT_LT(r.Stacks[1].ExactPartError, 0.0);
    EXPECT_GT(r.Stacks[2].ExactPartError, 0.0);
    // 23 + 11 + 4 = 38 cells are given out by share; the last stack takes the remaining 2 although
    // it did not grow.
    EXPECT_EQ(Received(r), (std::vector<int>{23, 11, 4, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(r.Stacks[1].Growth, 3);
    EXPECT_EQ(r.Stacks[2].NewSize, 5);
    EXPECT_EQ(r.Stacks[9].NewSize, 2);
}

// Repackings at t, t + 3, t + 5, t + 6, t + 8 and t + 20.
TEST(RepackingRecord, ShowsWhenTheAdaptiveMethodMovedAlpha)
{
    struct Step {
        int second;
        double used, after;
        bool updated;
    };
    // An update needs more than five seconds since the last one, so t + 5 is still too early. It
    // compares the repackings since then with the number at the update before: 1 against 0 raises
    // Alpha at t, 3 against 1 raises it at t + 6, and 2 against 3 lowers it at t + 20.
    const Step steps[] = {{0, 0.0, 0.1, true}, {3, 0.1, 0.1, false}, {5, 0.1, 0.1, false},
                          {6, 0.1, 0.2, true}, {8, 0.2, 0.2, false}, {20, 0.2, 0.1, true}};
    constexpr std::time_t t = 1'000'000;
    std::time_t now = t;
    auto s = NewSystem(AdaptiveMethod, [&now] { return now; });
    TRepacking r;
    s->RecordRepackings(&r);
    int value = 0;
    for (const Step& step : steps) {
        now = t + step.second;
        ForceRepack(*s, value);
        SCOPED_TRACE("repacking at t + " + std::to_string(step.second));
        EXPECT_EQ(r.Method, AdaptiveMethod);
        // Alpha is the value the new bases were computed with; an update comes after that and
        // takes effect from the next repacking on.
        EXPECT_DOUBLE_EQ(r.Alpha, step.used);
        EXPECT_DOUBLE_EQ(r.AlphaAfter, step.after);
        EXPECT_EQ(r.AlphaUpdated, step.updated);
    }
    EXPECT_EQ(r.Number, 6);
}

TEST(RepackingRecord, IsLeftAloneByAFailedPushAndWhileRecordingIsOff)
{
    TMultiStack s;
    TRepacking r;
    s.RecordRepackings(&r);
    // Five elements in each of ten stacks fill all fifty cells, so no repacking can make room.
    for (int k = 0; k < StackCount; ++k)
        ASSERT_EQ(PushMany(s, k, 5, 10 * k), 0);
    ASSERT_EQ(PushMany(s, 3, 1, 0), DS_ERR_NOMEM);
    EXPECT_EQ(r.Number, 0);
    EXPECT_EQ(r.Stack, -1);

    // Taking one element frees one cell, which stack 3 can only get by a repacking with F = 0, the
    // smallest that succeeds.
    s.Get(9);
    s.Put(3, 7);
    ASSERT_EQ(r.Number, 1);
    const std::string first = Dump(r);
    ASSERT_EQ(PushMany(s, 5, 1, 0), DS_ERR_NOMEM);
    EXPECT_EQ(Dump(r), first);

    s.RecordRepackings(nullptr);
    s.Get(9);
    s.Put(5, 8);
    ASSERT_EQ(s.RelocCount, 2);
    EXPECT_EQ(Dump(r), first);

    // A repacking that no push asked for has no value to show.
    s.RecordRepackings(&r);
    s.Get(9);
    ASSERT_TRUE(s.Relocate(4));
    // Number follows the system's RelocCount, so it jumps from 1 to 3: the repacking made while
    // recording was off still counts.
    EXPECT_EQ(r.Number, 3);
    EXPECT_EQ(r.Value, 0);
}

namespace {

// What the system looked like before a push, as a record must report it.
struct TBefore {
    explicit TBefore(const TMultiStack& s) : memory(MemoryOf(s))
    {
        for (int k = 0; k < StackCount; ++k) {
            count[k] = s.Stacks[k]->DataCount;
            // Bases are kept as positions, the form the record uses, and the pointers themselves
            // will change with the push.
            base[k] = static_cast<int>(s.Stacks[k]->Mem - s.Memory);
            size[k] = s.Stacks[k]->MemSize;
        }
        if (const auto* combined = dynamic_cast<const TComplexMultiStack*>(&s))
            alpha = combined->Alpha;
    }
    TMemory memory;
    int count[StackCount], base[StackCount], size[StackCount];
    // Stays 0.0 for the methods without an Alpha, whose record must show zero as well.
    double alpha = 0.0;
};

// Everything a record must agree with, given the system before and after the push onto stack
// pushed and the PrevCount of the last repacking. Returns what disagrees.
std::string Disagreements(const TRepacking& r, const TBefore& before, const TMultiStack& s, int method,
                          int pushed, const int* prevCount)
{
    std::ostringstream out;
    if (r.Number != s.RelocCount || r.Method != method || r.Stack != pushed)
        out << "repacking " << r.Number << " of method " << r.Method << " on stack " << r.Stack << "; ";
    // The 1 is the element being pushed, which the counts taken before the push do not include.
    int F = MemLimit - 1;
    for (int k = 0; k < StackCount; ++k)
        F -= before.count[k];
    if (r.FreeCells != F)
        out << "F " << r.FreeCells << ", expected " << F << "; ";
    int received = 0, moved = 0, blockCells = 0;
    for (int k = 0; k < StackCount; ++k) {
        const TStackRepacking& st = r.Stacks[k];
        const int count = before.count[k] + (k == pushed ? 1 : 0);
        const int newBase = static_cast<int>(s.Stacks[k]->Mem - s.Memory);
        if (st.Count != count || st.OldBase != before.base[k] || st.OldSize != before.size[k] ||
            st.NewBase != newBase || st.NewSize != s.Stacks[k]->MemSize)
            out << "stack " << k << " recorded " << st.Count << " in " << st.OldSize << " at " << st.OldBase
                << " to " << st.NewSize << " at " << st.NewBase << "; ";
        if (st.NewSize != st.Count + st.Received)
            out << "stack " << k << " received " << st.Received << " but has " << st.NewSize << " for "
                << st.Count << "; ";
        // Only elements already stored are carried, so the count from before the push applies,
        // without the pending element.
        const int carried = st.NewBase == st.OldBase ? 0 : before.count[k];
        if (st.Moved != carried)
            out << "stack " << k << " moved " << st.Moved << ", expected " << carried << "; ";
        const int growth = method == EqualShareMethod ? 0 : std::max(count - prevCount[k], 0);
        if (st.Growth != growth)
            out << "stack " << k << " grew " << st.Growth << ", expected " << growth << "; ";
        // The reference takes the exact product in long double, where it fits.
        const long double exact = static_cast<long double>(F) * static_cast<long double>(st.Share);
        // The last stack is exempt from the check of Received because it takes the remainder; the
        // sum of the parts further down covers it. For the other methods the rounded product and
        // its error must add up to the exact product, and it is this exact product that is
        // truncated.
        const bool rightPart =
            method == EqualShareMethod
                ? st.Share == 0.1 && st.ExactPart == F / 10.0 && st.ExactPartError == 0.0 &&
                      (k == StackCount - 1 || st.Received == F / StackCount)
                : st.ExactPart == F * st.Share &&
                      static_cast<long double>(st.ExactPart) + st.ExactPartError == exact &&
                      (k == StackCount - 1 || st.Received == static_cast<int>(exact));
        if (!rightPart)
            out << "stack " << k << " share " << st.Share << " gives " << st.ExactPart << " and "
                << st.Received << "; ";
        received += st.Received;
        moved += st.Moved;
    }
    for (int n = 0; n < r.MoveCount; ++n) {
        const TBlockMove& m = r.Moves[n];
        int cells = 0;
        for (int k = m.FirstStack; k <= m.LastStack; ++k)
            cells += r.Stacks[k].Moved;
        // A reversed range has to be refused explicitly: the loop above would add up nothing for
        // it and agree with a move of no cells.
        if (m.FirstStack > m.LastStack || m.From != r.Stacks[m.FirstStack].OldBase ||
            m.To != r.Stacks[m.FirstStack].NewBase || m.Cells != cells)
            out << "move " << n << " (" << Describe(m) << ") is not its stacks' move; ";
        blockCells += m.Cells;
    }
    if (received != F)
        out << "received parts add up to " << received << "; ";
    // The total is checked along two paths, by stack and by block, so a stack left out of the
    // moves or listed twice is noticed.
    if (moved != r.CellsMoved || blockCells != r.CellsMoved)
        out << "cells moved " << r.CellsMoved << ", by stack " << moved << ", by block " << blockCells
            << "; ";
    if (const auto* combined = dynamic_cast<const TComplexMultiStack*>(&s)) {
        // An update stores the current RelocCount, so the two are equal right after a push only if
        // this very repacking changed Alpha. The cast to a reference throws on another type, so
        // the method has to be tested first.
        const bool updated = method == AdaptiveMethod &&
                             dynamic_cast<const TAdaptMultiStack&>(s).LastRelocCount == s.RelocCount;
        if (r.Alpha != before.alpha || r.AlphaAfter != combined->Alpha || r.AlphaUpdated != updated)
            out << "Alpha " << r.Alpha << " -> " << r.AlphaAfter << "; ";
    } else if (r.Alpha != 0.0 || r.AlphaAfter != 0.0 || r.AlphaUpdated) {
        out << "Alpha recorded for a method without one; ";
    }
    // The pushed value is in its cell now; the replay knows nothing of it.
    TMemory after = MemoryOf(s);
    TMemory replayed = Replay(before.memory, r);
    // Count includes the pushed element, so this is the new top: with base 0 and count 6 it is
    // cell 5. All other cells must match, including old values left behind in cells that hold no
    // element now.
    const int pendingCell = r.Stacks[pushed].NewBase + r.Stacks[pushed].Count - 1;
    replayed[pendingCell] = after[pendingCell];
    if (replayed != after)
        out << "the replayed moves do not give the memory after; ";
    return out.str();
}

class EveryMethodsRecord : public testing::TestWithParam<int> {};

// Indexed by method number, so the order must follow the numbering of the methods.
const char* const MethodNames[RelocMethodCount] = {"EqualShare", "GrowthTrend", "Combined", "Adaptive"};

} // namespace

// Random pushes and pops, in phases that fill and drain the memory; after every repacking the
// record, poisoned before each push, must agree with the system before and after it, and a twin
// system that records nothing must stay the same in every cell.
TEST_P(EveryMethodsRecord, AgreesWithTheSystemAndReplaysToTheMemoryAfter)
{
    constexpr int OperationCount = 40'000;
    const int method = GetParam();
    std::time_t now = 2'000'000'000;
    const auto system = NewSystem(method, [&now] { return now; });
    // Both systems read the same clock, so the adaptive method updates Alpha in both at the same
    // operations.
    const auto twin = NewSystem(method, [&now] { return now; });
    TMultiStack& s = *system;
    TRepacking r;
    s.RecordRepackings(&r);
    // Every cell starts with a different negative value, while pushed values count up from 1, so a
    // cell copied from the wrong place cannot pass unnoticed.
    for (int c = 0; c < MemLimit; ++c)
        s.Memory[c] = twin->Memory[c] = -1 - c;
    int prevCount[StackCount] = {};

    // The seed is fixed for each method, so a failing operation number can be reached again.
    std::mt19937 rng(300 + static_cast<unsigned>(method));
    double pushChance = 0.5;
    int hot = -1, refused = 0, orderMatters = 0, nextValue = 1;
    for (int op = 0; op < OperationCount; ++op) {
        if (op % 1000 == 0) {
            pushChance = std::array{0.3, 0.5, 0.6, 0.8}[rng() % 4];
            hot = rng() % 3 == 0 ? -1 : static_cast<int>(rng() % StackCount);
        }
        // The clock gains about 1.5 seconds in 20 operations, so the six seconds an update of
        // Alpha needs take about 80 operations.
        if (rng() % 20 == 0)
            now += rng() % 4;
        // A hot stack is picked in about 64 of 100 operations: 60 directly and a tenth of the
        // other 40 by the even draw.
        const int k = hot >= 0 && rng() % 10 < 6 ? hot : static_cast<int>(rng() % StackCount);
        if (rng() % 1000 < pushChance * 1000) {
            const TBefore before(s);
            // Assigning keeps the record at the address the system was given, so it need not be
            // registered again.
            r = Poisoned();
            const std::string poisoned = Dump(r);
            const int relocBefore = s.RelocCount;
            const int value = nextValue++;
            s.Put(k, value);
            twin->Put(k, value);
            // An unchanged RelocCount means the push had room or was refused; in both cases the
            // record must still be the poisoned one.
            if (s.RelocCount == relocBefore) {
                ASSERT_EQ(Dump(r), poisoned) << "operation " << op << " repacked nothing";
                refused += s.RetCode == DS_ERR_NOMEM;
            } else {
                ASSERT_EQ(r.Value, value);
                // Entries beyond MoveCount must have been reset to zero, not left poisoned.
                for (int n = r.MoveCount; n < StackCount; ++n)
                    ASSERT_EQ(Describe(r.Moves[n]), "stacks 0-0: 0 cells 0->0") << "operation " << op;
                const std::string wrong = Disagreements(r, before, s, method, k, prevCount);
                ASSERT_TRUE(wrong.empty())
                    << "operation " << op << ", push onto stack " << k << ": " << wrong;
                // A different result backwards means that some move overwrites cells another one
                // still has to read, so the order of the record matters here.
                if (Replay(before.memory, r, true) != Replay(before.memory, r))
                    ++orderMatters;
                // Done after the check, which needs the counts of the repacking before this one.
                // Count includes the pushed element, and growth is measured from that figure.
                for (int j = 0; j < StackCount; ++j)
                    prevCount[j] = r.Stacks[j].Count;
            }
        } else {
            s.Get(k);
            twin->Get(k);
        }
        // Cleared only now, because the push branch reads the code to count refusals.
        s.RetCode = twin->RetCode = 0;
        ASSERT_EQ(MemoryOf(s), MemoryOf(*twin)) << "recording changed the repacking at operation " << op;
        ASSERT_EQ(Bases(s), Bases(*twin)) << "operation " << op;
    }
    // These floors keep the test from passing on a run that hardly ever repacked, refused a push
    // or had moves that depend on their order.
    EXPECT_GT(s.RelocCount, 1000);
    EXPECT_GT(refused, 50);
    EXPECT_GT(orderMatters, 50) << "too few repackings whose moves must keep their order";
}

// The range leaves out its upper end, so it gives the method numbers from 0 to RelocMethodCount -
// 1, each of them a valid index into MethodNames.
INSTANTIATE_TEST_SUITE_P(, EveryMethodsRecord, testing::Range(0, RelocMethodCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(MethodNames[info.param]);
                         });
