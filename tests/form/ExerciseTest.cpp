/*
 * Tests the exercise module through its public calls: MakeTask or a hand-made task gives a
 * TExerciseTask, TExercise solves it, and Check grades a TExerciseAnswer into marks, a
 * misconception and an explanation. Two sweeps over kinds, methods and seeds check generated
 * tasks, one against Model, a separate computation of the repacking, and one against a fixed
 * digest. The tests after them build known states with TaskAfter or by hand and compare grades and
 * texts in Russian and English with written-out values. TExercise carries state between calls,
 * since tries, hint and result build up in it, so cases that must not affect each other each
 * construct their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Strategies.h"
#include "form/Exercise.h"
#include "form/RepackingExplain.h"

namespace {

using DSTRUCT::MemLimit;
using DSTRUCT::StackCount;
using DSTRUCT::TSystemState;
using FORM::TExercise;
using FORM::TExerciseAnswer;
using FORM::TExerciseKind;
using FORM::TExerciseTask;
using FORM::TGrade;
using FORM::TMark;
using FORM::TMisconception;
using FORM::TOutcome;
using FORM::TTaskResult;
using I18N::TLanguage;
using Cells = std::vector<int>;

// The first sweep makes this many tasks for each pair of kind and method, and for each task grades
// the right answer plus one changed answer per field, so raising it lengthens the run in
// proportion.
constexpr int Seeds = 1000;
constexpr TExerciseKind Kinds[] = {TExerciseKind::Bases, TExerciseKind::Moves, TExerciseKind::Next};

// The repacking's arithmetic (shares, truncation, the remainder), written out plainly and apart from the
// program's strategies and moving loop: F, the first cells (from 1), the stacks whose cells are
// carried in the loop's order (from 1), and the cells carried.
struct TModel {
    int F = 0;
    Cells First;
    Cells Order;
    int CellsMoved = 0;
};

// The index pending is the stack, from 0, that receives the value being pushed. Counts with the
// pending value decide the sizes, while counts without it decide what is carried, because that
// value is not in memory yet. Mixing the two would shift either F or CellsMoved by one.
TModel Model(const TSystemState& s, int method, int pending)
{
    int count[StackCount];
    int used = 0;
    for (int k = 0; k < StackCount; ++k) {
        // The pushed value needs a cell of its own in the new layout. With stacks of 5, 3, 1 and 2
        // elements and a push onto the first, used is 12, not 11, and F is 50 − 12 = 38.
        count[k] = s.Count[k] + (k == pending ? 1 : 0);
        used += count[k];
    }
    TModel m;
    m.F = MemLimit - used;
    // The entry of the last stack stays 0 under every method. Its share is whatever lies between
    // its base and MemLimit, so the remainder needs no step of its own.
    int received[StackCount] = {};
    if (method == DSTRUCT::EqualShareMethod) {
        for (int k = 0; k < StackCount - 1; ++k)
            received[k] = m.F / StackCount;
    } else {
        // Growth is counted from PrevCount with the pending value included, and a stack that
        // shrank counts as 0 so that it cannot take cells from the others through a negative
        // share.
        double growth[StackCount];
        double sum = 0;
        for (int k = 0; k < StackCount; ++k) {
            growth[k] = count[k] > s.PrevCount[k] ? count[k] - s.PrevCount[k] : 0;
            sum += growth[k];
        }
        // Cells given out so far, needed to cap each later share.
        int handed = 0;
        for (int k = 0; k < StackCount - 1; ++k) {
            // When no stack grew the sum is 0. The guard avoids dividing by it and makes every
            // growth share 0, so under the pure growth method the last stack gets all of F.
            const double g = sum > 0 ? growth[k] / sum : 0.0;
            // The other methods blend an equal tenth with the growth share by Alpha. With Alpha 0
            // the share is 0.1 for each stack, so F = 38 gives floor(3.8) = 3 cells, the same as
            // the equal split.
            const double share =
                method == DSTRUCT::GrowthTrendMethod ? g : (1.0 - s.Alpha) * 0.1 + s.Alpha * g;
            // The product of at most 6 and 53 bits is exact in the 64-bit mantissa of long double.
            const long double exact = static_cast<long double>(m.F) * static_cast<long double>(share);
            // Truncation drops the fraction: 38 × 0.25 = 9.5 gives 9. The cap by what is left
            // keeps the sum within F, so the last stack's remainder cannot go negative.
            received[k] = std::min(static_cast<int>(std::floor(exact)), m.F - handed);
            handed += received[k];
        }
    }
    // Bases count from 0 and have one entry more than there are stacks, the last marking the end
    // of memory. For counts 6, 3, 1 and shares 19, 9, 3 the first bases are 0, 25, 37 and 41,
    // which are cells 1, 26, 38 and 42.
    int bases[StackCount + 1];
    bases[0] = 0;
    for (int k = 1; k < StackCount; ++k)
        bases[k] = bases[k - 1] + count[k - 1] + received[k - 1];
    bases[StackCount] = MemLimit;
    for (int k = 0; k < StackCount; ++k)
        m.First.push_back(bases[k] + 1);
    // Down: ascending; a run moving up: from its top stack. Only stacks with elements carry cells.
    const auto carries = [&](int k) { return s.Count[k] > 0 && bases[k] != s.Base[k]; };
    // The loop has no step in its header because a run moving up is handled as a whole and k then
    // jumps past it.
    for (int k = 0; k < StackCount;) {
        if (bases[k] > s.Base[k]) {
            int top = k;
            // The run is bounded by base positions alone, so an empty stack whose base rises still
            // belongs to it and does not split it; carries() leaves it out of the order
            // afterwards. The bound on top + 1 keeps the sentinel entry of bases out of the
            // comparison.
            while (top + 1 < StackCount && bases[top + 1] > s.Base[top + 1])
                ++top;
            // Going from the top stack down, each stack moves into room its upper neighbour has
            // already left. Starting at the bottom could overwrite cells that are still to be
            // carried.
            for (int j = top; j >= k; --j)
                if (carries(j))
                    m.Order.push_back(j + 1);
            k = top + 1;
        } else {
            // This branch also takes stacks whose base does not change, and carries() then keeps
            // them out of the order.
            if (carries(k))
                m.Order.push_back(k + 1);
            ++k;
        }
    }
    // The sum uses the counts before the push, so the pending value is not among the cells moved:
    // eight moved stacks of two elements make 16, not 17.
    for (int k = 0; k < StackCount; ++k)
        if (carries(k))
            m.CellsMoved += s.Count[k];
    return m;
}

// Wraps plain numbers as filled-in fields. The braces choose the iterator-range constructor, since
// an iterator cannot become an optional<int>, so the result has one field per value.
std::vector<std::optional<int>> Fields(std::initializer_list<int> values)
{
    return {values.begin(), values.end()};
}

std::vector<std::optional<int>> Fields(const Cells& values) { return {values.begin(), values.end()}; }

// Field 0 is F, and field k is the first cell of stack k counted from 1. The index arithmetic in
// the bases tests relies on this layout.
TExerciseAnswer BasesAnswer(int F, const Cells& first)
{
    TExerciseAnswer a;
    a.Fields.push_back(F);
    for (int v : first)
        a.Fields.push_back(v);
    return a;
}

// Turns the exercise's own solution into the answer a student would enter, with the fields in the
// order Check expects for the task's kind. Where the number of cells carried goes into Extra, the
// outcome of a Next task goes into Outcome, and its taken value always fills field 0.
TExerciseAnswer RightAnswer(const TExercise& e)
{
    const FORM::TExerciseSolution& s = e.Solution();
    TExerciseAnswer a;
    switch (e.Task().Kind) {
    case TExerciseKind::Bases: return BasesAnswer(s.FreeCells, s.FirstCells);
    case TExerciseKind::Moves:
        a.Fields = Fields(s.Order);
        a.Extra = s.CellsMoved;
        return a;
    case TExerciseKind::Next:
        a.Outcome = s.Outcome;
        a.Fields.push_back(s.Taken);
        // Only a queue task asks for positions, head before tail.
        if (e.Task().Structure == FORM::TNextStructure::Queue) {
            a.Fields.push_back(s.Head);
            a.Fields.push_back(s.Tail);
        }
        return a;
    }
    return a;
}

// Kind and method are shown counted from 1, while the seed is the number passed to MakeTask, so a
// failing trace can be reproduced by subtracting 1 from the first two.
std::string Name(TExerciseKind kind, int method, std::uint32_t seed)
{
    return "kind " + std::to_string(static_cast<int>(kind) + 1) + ", method " + std::to_string(method + 1) +
           ", seed " + std::to_string(seed);
}

// Every seed makes a task that asks something: the push repacks, every stack's first cell is a
// cell, an order has at least two stacks, the growth methods have an earlier repacking to weigh;
// the same seed makes the same task; the right answer is graded right and every single field
// changed is graded wrong; and the program's answer is the independent model's.
TEST(ExerciseTasks, EverySeedGivesAValidTaskWithOneAnswerTheModelAgreesWith)
{
    for (TExerciseKind kind : Kinds)
        for (int method = 0; method < DSTRUCT::RelocMethodCount; ++method)
            for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
                // The assertions below stop the test at the first failure, and this trace tells
                // which of the many combinations it was.
                SCOPED_TRACE(Name(kind, method, seed));
                const TExerciseTask task = FORM::MakeTask(kind, method, seed);
                const TExerciseTask again = FORM::MakeTask(kind, method, seed);
                ASSERT_TRUE(task.System == again.System && task.Linear == again.Linear &&
                            task.Stack == again.Stack && task.Value == again.Value && task.Now == again.Now &&
                            task.Structure == again.Structure && task.Operation == again.Operation);
                TExercise e(task);
                const FORM::TExerciseSolution& s = e.Solution();
                if (kind != TExerciseKind::Next) {
                    ASSERT_TRUE(s.Repacked);
                    // First cells do not decrease from stack to stack, so checking the last one
                    // bounds them all. A last stack without any cell would begin at 51.
                    ASSERT_LT(s.FirstCells.back(), MemLimit + 1);
                    if (method != DSTRUCT::EqualShareMethod) {
                        ASSERT_GE(task.System.RelocCount, 1);
                    }
                    if (kind == TExerciseKind::Moves) {
                        ASSERT_GE(s.Order.size(), 2u);
                    }
                    // The exercise's solution and the model start from the same saved state, so a
                    // difference in any of the next four comparisons means the two computations
                    // disagree, not that their inputs did.
                    const TModel m = Model(task.System, method, task.Stack);
                    ASSERT_EQ(s.FreeCells, m.F);
                    ASSERT_EQ(s.FirstCells, m.First);
                    ASSERT_EQ(s.Order, m.Order);
                    ASSERT_EQ(s.CellsMoved, m.CellsMoved);
                    if (kind == TExerciseKind::Moves) {
                        // Each run moving up carried from its bottom instead is named as such.
                        Cells fromBottom = m.Order;
                        // Tells whether stack k, counted from 1, moves up: First holds cells from
                        // 1 and Base positions from 0, hence the − 1.
                        const auto up = [&](int k) { return m.First[k - 1] - 1 > task.System.Base[k - 1]; };
                        // Sorts each stretch of upward-moving stacks into ascending order, so 4,
                        // 3, 2, 6 becomes 2, 3, 4, 6. Two runs parted by a stack that is not
                        // carried are adjacent here and get sorted together, which gives the same
                        // result because the runs already follow each other in ascending order.
                        for (auto run = fromBottom.begin(); run != fromBottom.end();) {
                            const auto end = std::find_if_not(run, fromBottom.end(), up);
                            std::sort(run, end);
                            // An empty stretch means the current stack moves down. Stepping over
                            // it by one is what lets the loop end.
                            run = end == run ? run + 1 : end;
                        }
                        // When no upward run has two carried stacks the sorted order equals the
                        // right one, and there is no mistake to recognise.
                        if (fromBottom != m.Order) {
                            TExerciseAnswer a;
                            a.Fields = Fields(fromBottom);
                            a.Extra = m.CellsMoved;
                            ASSERT_EQ(TExercise(task).Check(a).Misconception,
                                      TMisconception::UpRunFromBottom);
                        }
                    }
                } else if (task.Structure == FORM::TNextStructure::Queue) {
                    const DSTRUCT::TLinearState& q = task.Linear;
                    const DSTRUCT::TLinearState& after = s.LinearAfter;
                    // Wrapped round its buffer before or after the operation, when it holds anything.
                    if (q.DataCount > 0 || after.DataCount > 0) {
                        ASSERT_TRUE(q.Head + q.DataCount > q.MemSize ||
                                    after.Head + after.DataCount > after.MemSize);
                    }
                }
                const TExerciseAnswer right = RightAnswer(e);
                // A new exercise for this check and for each changed answer below keeps them
                // independent: tries counted on one would otherwise end the task for the next.
                TExercise first(task);
                const TGrade g = first.Check(right, TLanguage::English);
                ASSERT_TRUE(g.Graded);
                ASSERT_TRUE(g.Right);
                // Changes one field at a time and leaves the others right, so each field is shown
                // to matter by itself. Extra and Outcome are not varied here.
                for (std::size_t i = 0; i < right.Fields.size(); ++i) {
                    if (kind == TExerciseKind::Next && i == 0 && s.Outcome != TOutcome::Taken)
                        continue; // no value is taken, so none is asked for
                    TExerciseAnswer changed = right;
                    // For an order the change is the next stack number, with 10 wrapping to 1, so
                    // it stays a stack. For other kinds it is one less, except that 0 and 1 go up,
                    // which avoids entering 0 or a negative number.
                    const int v = *changed.Fields[i];
                    // Another number the field accepts.
                    changed.Fields[i] = kind == TExerciseKind::Moves ? v % StackCount + 1
                                        : v > 1                      ? v - 1
                                                                     : v + 1;
                    TExercise other(task);
                    const TGrade wrong = other.Check(changed, TLanguage::English);
                    // A changed first cell may fall before the previous stack's and then be
                    // refused without grading. That is acceptable here; only a grade of right
                    // would be a failure.
                    ASSERT_FALSE(wrong.Graded && wrong.Right) << "field " << i;
                }
            }
}

// The draws of a seed are the same with every standard library and compiler: mt19937's output is
// fixed, the mapping to a range is the program's own, and no two draws share one expression whose
// order the compiler picks. These tasks, and the digest of 3,600 tasks and their solutions, are
// what the page's build (emscripten: clang and libc++) draws; GCC and libstdc++ must draw the same.
TEST(ExerciseTasks, ASeedDrawsTheSameTaskAsThePagesBuildDraws)
{
    // One expected draw, filled from the included list, whose entries must therefore follow the
    // order of these members.
    struct TDrawn {
        TExerciseKind kind;
        int method;
        std::uint32_t seed;
        int stack;
        int value;
        int relocCount;
        int freeCount;
    };
    const std::vector<TDrawn> drawn = {
#include "ExerciseDrawn.inc"
    };
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(drawn.empty());
    for (const TDrawn& d : drawn) {
        SCOPED_TRACE(Name(d.kind, d.method, d.seed));
        const TExerciseTask t = FORM::MakeTask(d.kind, d.method, d.seed);
        EXPECT_EQ(t.Stack, d.stack);
        EXPECT_EQ(t.Value, d.value);
        EXPECT_EQ(t.System.RelocCount, d.relocCount);
        EXPECT_EQ(t.System.FreeCount, d.freeCount);
    }
    std::uint64_t digest = 1469598103934665603ull; // FNV-1a
    // Each value is folded in by an xor and a multiplication that wraps modulo 2^64, so the result
    // depends on the order of the calls as well as on the values. Adding, dropping or reordering a
    // mix call changes the expected constant at the end.
    const auto mix = [&](long long v) {
        digest = (digest ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    };
    // Three kinds, four methods and 300 seeds give the 3,600 tasks. The expected digest holds for
    // this number only.
    constexpr std::uint32_t DigestSeeds = 300;
    for (TExerciseKind kind : Kinds)
        for (int method = 0; method < DSTRUCT::RelocMethodCount; ++method)
            for (std::uint32_t seed = 1; seed <= DigestSeeds; ++seed) {
                const TExerciseTask t = FORM::MakeTask(kind, method, seed);
                mix(t.Stack);
                mix(t.Value);
                mix(t.Now);
                mix(static_cast<int>(t.Structure));
                for (int c : t.System.Memory)
                    mix(c);
                for (int k = 0; k < StackCount; ++k) {
                    mix(t.System.Count[k]);
                    mix(t.System.Base[k]);
                    mix(t.System.PrevCount[k]);
                }
                // The fraction is scaled and truncated to an integer before mixing, so the digest
                // covers about nine decimals of it.
                mix(static_cast<long long>(t.System.Alpha * 1e9));
                mix(t.System.LastAdaptTime);
                for (int v : t.Linear.Cells)
                    mix(v);
                mix(t.Linear.Head);
                // Solving the task puts the solution's cells and order into the digest too, so a
                // change in the repacking's arithmetic shows up even when the draws stay the same.
                const FORM::TExerciseSolution s = FORM::Solve(t);
                for (int v : s.FirstCells)
                    mix(v);
                for (int v : s.Order)
                    mix(v);
            }
    EXPECT_EQ(digest, 0x3de9cd8b17690c7bull);
}

// A task from a state made by pushes: Pushes[k] values onto stack k of a new system of Method,
// then the task's push onto Stack.
TExerciseTask TaskAfter(TExerciseKind kind, int method, std::array<int, StackCount> pushes, int stack)
{
    // Seed and Now are not set and keep their defaults; the seed shows as 0 in the expected
    // question and in the CSV.
    TExerciseTask t;
    t.Kind = kind;
    t.Method = method;
    t.Stack = stack;
    t.Value = 77;
    // The clock is fixed at 0, so the saved state does not depend on when the test runs. In a new
    // system each stack has room for five elements, so up to five pushes per stack leave it
    // without a repacking.
    const auto system = DSTRUCT::NewSystem(method, [] { return std::time_t{0}; });
    for (int k = 0; k < StackCount; ++k)
        for (int n = 0; n < pushes[k]; ++n)
            system->Put(k, n);
    system->SaveState(t.System);
    return t;
}

// Stack 1 holds 3, stack 2 one, stack 9 two, and stack 0 overflows on its sixth push: F = 38, the
// growth shares 1/2, 1/4, 1/12 and 1/6 give 19, 9 and 3 cells, and stack 9 the 7 left.
const std::array<int, StackCount> Uneven{5, 3, 1, 0, 0, 0, 0, 0, 0, 2};

// One answer to the same uneven state and what grading it must yield. The state does not change
// between cases; only the method and the answer do.
struct TAnswerCase {
    const char* name;
    int method;
    // The F that the student enters, which may be wrong: leaving out the pushed value gives 50 −
    // 11 = 39.
    int F;
    // The ten first cells entered. With the second stack's share of 9.5 rounded to 10, stack 3
    // begins at 26 + 3 + 10 = 39 instead of 38, and every later stack shifts by the same one cell.
    Cells first;
    Cells wrongFields; // indices into the answer: 0 is F, k the first cell of stack k
    // Each kind of mistake leaves its own numbers. Giving the one cell left by truncation to stack
    // 1 makes its share 20, so stack 2 begins at 1 + 6 + 20 = 27. Taking α as 0.1 in the combined
    // scheme makes stack 1's share 0.14, so it gets floor(5.32) = 5 cells and stack 2 begins at
    // 12. Cells counted from 0 are one too low, except the first, which stays 1 because 0 is
    // refused.
    TMisconception misconception;
    // What the misconception's sentence and the explanation say, in part.
    std::vector<std::string> russian;
    std::vector<std::string> english;
};

// Lets GoogleTest print a failing parameter by its name instead of by its bytes.
std::ostream& operator<<(std::ostream& out, const TAnswerCase& c) { return out << c.name; }

class ExerciseBasesAnswers : public testing::TestWithParam<TAnswerCase> {};

TEST_P(ExerciseBasesAnswers, AreMarkedNamedAndExplained)
{
    const TAnswerCase& c = GetParam();
    for (TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        // Built anew for each language, so the second pass is again a first try.
        TExercise e(TaskAfter(TExerciseKind::Bases, c.method, Uneven, 0));
        const TGrade g = e.Check(BasesAnswer(c.F, c.first), language);
        ASSERT_TRUE(g.Graded);
        // Collects the indices marked wrong in ascending order, so the case lists must be
        // ascending as well.
        Cells wrong;
        for (std::size_t i = 0; i < g.Fields.size(); ++i)
            if (g.Fields[i].Mark == TMark::Wrong)
                wrong.push_back(static_cast<int>(i));
            else
                EXPECT_EQ(g.Fields[i].Mark, TMark::Right);
        EXPECT_EQ(wrong, c.wrongFields);
        EXPECT_EQ(g.Right, c.wrongFields.empty());
        EXPECT_EQ(g.Misconception, c.misconception);
        // The value −1 stands for no wrong field, as 0 is a real index, that of F.
        EXPECT_EQ(g.FirstWrong, c.wrongFields.empty() ? -1 : c.wrongFields.front());
        // Misconception and explanation are searched as one text joined by a bar, so a case can
        // name a part of either, or one that spans both.
        const std::string said = g.MisconceptionText + " | " + g.Explanation;
        for (const std::string& part : language == TLanguage::Russian ? c.russian : c.english)
            EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
        if (!g.Right) {
            EXPECT_FALSE(e.Hint().empty());
            // The explanation is the explanation's own sentence for the stack before the first wrong one.
            if (g.FirstWrong > 1) {
                // Field k belongs to stack k counted from 1, so the stack before it has the index
                // k − 2 counted from 0. For a first wrong field 3 that is index 1, stack No. 2,
                // whose share decides where stack No. 3 begins. Fields 0 and 1 have no stack
                // before them and are left out above.
                const FORM::TRepackingExplain explain(e.Solution().Repacking, language);
                EXPECT_NE(g.Explanation.find(explain.StackRule(g.FirstWrong - 2)), std::string::npos);
            }
        }
    }
}

// The right answer under each method, and each misconception's answer to the same state.
const TAnswerCase BasesCases[] = {
    {"GrowthRightAnswer", 1, 38, {1, 26, 38, 42, 42, 42, 42, 42, 42, 42}, {}, TMisconception::None, {}, {}},
    {"GrowthPendingElementNotCounted",
     1,
     39,
     {1, 23, 36, 40, 40, 40, 40, 40, 40, 40},
     {0, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::PendingNotCounted,
     {"не посчитано добавляемое значение"},
     {"the value being added was not counted"}},
    {"GrowthFCountedWithoutThePendingElementOnly",
     1,
     39,
     {1, 26, 38, 42, 42, 42, 42, 42, 42, 42},
     {0},
     TMisconception::PendingNotCounted,
     {"Свободных ячеек F = 50 − 12 = 38"},
     {"Free cells F = 50 − 12 = 38"}},
    {"GrowthCellsCountedFromZero",
     1,
     38,
     {1, 25, 37, 41, 41, 41, 41, 41, 41, 41},
     {2, 3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::CountedFromZero,
     {"ячейки отсчитаны с 0"},
     {"cells were counted from 0"}},
    {"GrowthShareRounded",
     1,
     38,
     {1, 26, 39, 43, 43, 43, 43, 43, 43, 43},
     {3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::ShareRounded,
     {"Стек № 2 вырос на 3 элемента: его доля 3/12 = 0,25, и он получает ⌊38 × 0,25⌋ = 9 ячеек."},
     {"Stack No. 2 grew by 3 elements: its share is 3/12 = 0.25, and it receives ⌊38 × 0.25⌋ = 9 cells."}},
    {"GrowthRemainderToTheFirstStack",
     1,
     38,
     {1, 27, 39, 43, 43, 43, 43, 43, 43, 43},
     {2, 3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::RemainderToWrongStack,
     {"остаток отдан стеку № 1"},
     {"the rest went to stack No. 1"}},
    {"GrowthSharedEqually",
     1,
     38,
     {1, 10, 16, 20, 23, 26, 29, 32, 35, 38},
     {2, 3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::EqualShareForGrowth,
     {"а метод 2 (тенденции роста) делит их по росту стеков"},
     {"but method 2 (growth trends) shares them by the stacks' growth"}},
    {"GrowthAWrongCellOfNoKnownKind",
     1,
     38,
     {1, 26, 38, 42, 42, 42, 42, 42, 42, 44},
     {10},
     TMisconception::None,
     {"Первая ячейка стека № 10 = первая ячейка стека № 9 (42) + его элементы (0)"},
     {"The first cell of stack No. 10 = the first cell of stack No. 9 (42) + its elements (0)"}},
    {"CombinedRightAnswerIsTheEqualSplit",
     2,
     38,
     {1, 10, 16, 20, 23, 26, 29, 32, 35, 38},
     {},
     TMisconception::None,
     {},
     {}},
    {"CombinedAlphaTakenAsMoving",
     2,
     38,
     {1, 12, 19, 23, 26, 29, 32, 35, 38, 41},
     {2, 3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::AlphaMoving,
     {"в комбинированной схеме α всегда 0; меняется оно только в адаптивной. | Первая ячейка стека № 2 = "
      "первая "
      "ячейка стека № 1 (1) + его элементы (6) + полученные им свободные ячейки (3) = 10.",
      "Стек № 1 (рост 6): доля (1 − 0) × 1/10 + 0 × 6/12 = 0,1, и он получает ⌊38 × 0,1⌋ = 3 ячейки."},
     {"in the combined scheme α is always 0; it moves only in the adaptive one. | The first cell of stack "
      "No. 2 = "
      "the first cell of stack No. 1 (1) + its elements (6) + the free cells it received (3) = 10.",
      "Stack No. 1 (growth 6): share (1 − 0) × 1/10 + 0 × 6/12 = 0.1, and it receives ⌊38 × 0.1⌋ = 3 "
      "cells."}},
    {"EqualRemainderToTheFirstStack",
     0,
     38,
     {1, 18, 24, 28, 31, 34, 37, 40, 43, 46},
     {2, 3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::RemainderToWrongStack,
     {"Метод 1 делит их поровну: каждый стек получает ⌊F / 10⌋ = ⌊38 / 10⌋ = 3 ячейки"},
     {"Method 1 shares them equally: each stack receives ⌊F / 10⌋ = ⌊38 / 10⌋ = 3 cells"}},
    {"EqualShareRounded",
     0,
     38,
     {1, 11, 18, 23, 27, 31, 35, 39, 43, 47},
     {2, 3, 4, 5, 6, 7, 8, 9, 10},
     TMisconception::ShareRounded,
     {"доля округлена"},
     {"a share was rounded"}},
};

// The case names become parts of the test names, so each must be unique and consist of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Table, ExerciseBasesAnswers, testing::ValuesIn(BasesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields that hold no answer are told beside the field and nothing is marked or counted.
TEST(ExerciseBadAnswers, AreToldBesideTheFieldAndNotGraded)
{
    struct TBad {
        const char* name;
        std::vector<std::optional<int>> fields;
        std::size_t field;
        const char* english;
    };
    const Cells right{1, 26, 38, 42, 42, 42, 42, 42, 42, 42};
    // Builds the right answer under growth trends, F and then ten cells, and replaces field i.
    // Every case thus has exactly one bad field.
    auto with = [&](std::size_t i, std::optional<int> v) {
        std::vector<std::optional<int>> f = Fields({38});
        for (int c : right)
            f.push_back(c);
        f[i] = v;
        return f;
    };
    const TBad bad[] = {
        {"NoNumberForF", with(0, std::nullopt), 0, "This needs a whole number."},
        {"FBeyondTheMemory", with(0, 51), 0, "F is 0 to 50."},
        {"CellZero", with(1, 0), 1, "Cells are numbered from 1 to 50: 0 is not a cell."},
        {"CellPastTheEnd", with(10, 51), 10, "51 is not a cell."},
        {"BasesNotAscending", with(4, 30), 4, "Stack No. 4 cannot begin before stack No. 3 (cell 38)"},
        {"NoNumberForAStack", with(7, std::nullopt), 7, "This needs a whole number."},
    };
    for (const TBad& b : bad) {
        SCOPED_TRACE(b.name);
        TExercise e(TaskAfter(TExerciseKind::Bases, 1, Uneven, 0));
        TExerciseAnswer a;
        a.Fields = b.fields;
        const TGrade g = e.Check(a, TLanguage::English);
        EXPECT_FALSE(g.Graded);
        // No field is marked, not even the right ones, and only the bad one carries a message.
        for (std::size_t i = 0; i < g.Fields.size(); ++i) {
            EXPECT_EQ(g.Fields[i].Mark, TMark::None);
            EXPECT_EQ(g.Fields[i].Told.empty(), i != b.field) << i;
        }
        EXPECT_NE(g.Fields[b.field].Told.find(b.english), std::string::npos) << g.Fields[b.field].Told;
        // An answer that cannot be graded uses up no try and so opens no hint.
        EXPECT_EQ(e.Tries(), 0);
        EXPECT_TRUE(e.Hint().empty());
        // Said with the field's name.
        EXPECT_EQ(e.Said(g, TLanguage::English),
                  e.FieldNames(0, TLanguage::English)[b.field] + ": " + g.Fields[b.field].Told);
    }
    // The whole text has to be one whole number. Surrounding spaces and a plus sign are accepted,
    // but a number followed by other characters gives no value rather than its leading digits.
    EXPECT_EQ(FORM::FieldNumber(" 42 "), 42);
    EXPECT_EQ(FORM::FieldNumber("+7"), 7);
    EXPECT_EQ(FORM::FieldNumber(""), std::nullopt);
    EXPECT_EQ(FORM::FieldNumber("4a"), std::nullopt);
    EXPECT_EQ(FORM::FieldNumber("4.5"), std::nullopt);
}

// Stacks 1 … 9 hold two elements each and stack 0 overflows on its sixth push, equal shares:
// stacks 2 … 4 move up, carried from 4; stack 5 stays; 6 … 10 move down in ascending order.
TEST(ExerciseMoves, TheLoopsOrderIsRightAndTheUsualWrongOrdersAreNamed)
{
    // One carrying order with its count of cells. The new bases are 0, 8, 12, 16, 20, 24 and so on
    // against the old 0, 5, 10, 15, 20, 25: used is 24, F is 26 and each of the first nine stacks
    // receives 2 cells.
    struct TMovesCase {
        const char* name;
        Cells order;
        int cells;
        // Positions in the order, not stack numbers. For 2, 3, 4 in place of 4, 3, 2 these are 0
        // and 2, since the middle stack agrees; one stack too many at position 3 puts everything
        // from there on out of place.
        Cells wrongFields;
        // Extra holds the number of cells moved, but it is also marked wrong when the order is too
        // short. Leaving out stack 10 makes no entered field wrong, so the omission shows there
        // even with the right count of 16.
        bool extraWrong;
        TMisconception misconception;
        const char* english;
    };
    const TMovesCase cases[] = {
        {"Right", {4, 3, 2, 6, 7, 8, 9, 10}, 16, {}, false, TMisconception::None, ""},
        {"RunUpCarriedFromItsBottom",
         {2, 3, 4, 6, 7, 8, 9, 10},
         16,
         {0, 2},
         false,
         TMisconception::UpRunFromBottom,
         "a run moving up was carried from its bottom stack"},
        {"PendingElementCarried",
         {4, 3, 2, 6, 7, 8, 9, 10},
         17,
         {},
         true,
         TMisconception::PendingCarried,
         "the value being added was counted among the cells moved"},
        {"AStackThatStaysNamed",
         {4, 3, 2, 5, 6, 7, 8, 9, 10},
         16,
         {3, 4, 5, 6, 7, 8},
         false,
         TMisconception::None,
         "The cells of stack No. 5 are not carried."},
        {"AStackLeftOut",
         {4, 3, 2, 6, 7, 8, 9},
         16,
         {},
         true,
         TMisconception::None,
         "Stacks No. 10 are carried too."},
    };
    for (const TMovesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The pushed value goes to stack 1, which has its base at 0 under any layout and is not
        // carried, so its five elements do not enter the count.
        TExercise e(TaskAfter(TExerciseKind::Moves, 0, {5, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0));
        TExerciseAnswer a;
        a.Fields = Fields(c.order);
        a.Extra = c.cells;
        const TGrade g = e.Check(a, TLanguage::English);
        ASSERT_TRUE(g.Graded);
        Cells wrong;
        for (std::size_t i = 0; i < g.Fields.size(); ++i)
            if (g.Fields[i].Mark == TMark::Wrong)
                wrong.push_back(static_cast<int>(i));
        EXPECT_EQ(wrong, c.wrongFields);
        EXPECT_EQ(g.Extra.Mark == TMark::Wrong, c.extraWrong);
        EXPECT_EQ(g.Right, c.wrongFields.empty() && !c.extraWrong);
        EXPECT_EQ(g.Misconception, c.misconception);
        const std::string said = g.MisconceptionText + " | " + g.Explanation;
        EXPECT_NE(said.find(c.english), std::string::npos) << said;
    }
    // The first wrong place is explained by the step of the animation that carries the right stack.
    TExercise e(TaskAfter(TExerciseKind::Moves, 0, {5, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0));
    TExerciseAnswer a;
    // Carrying the run from its bottom makes position 0 the first wrong one, where stack 4
    // belongs.
    a.Fields = Fields({2, 3, 4, 6, 7, 8, 9, 10});
    a.Extra = 16;
    const TGrade g = e.Check(a, TLanguage::Russian);
    EXPECT_NE(
        g.Explanation.find("1-м переносится стек № 4. Шаг 1 из 8: стек № 4 (2 ячейки) переносится вверх"),
        std::string::npos)
        << g.Explanation;
}

TEST(ExerciseNext, OutcomesOfTheStackTheQueueAndTheSystem)
{
    // A system whose stack 0 is full while other cells are free repacks: "full" is the usual
    // mistake.
    TExerciseTask system = TaskAfter(TExerciseKind::Next, 0, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
    // Of the 50 cells five are in use, so the push onto the full stack finds 45 free and the
    // outcome is a repacking.
    system.Structure = FORM::TNextStructure::System;
    TExercise e(system);
    EXPECT_EQ(e.Solution().Outcome, TOutcome::Repacked);
    TExerciseAnswer full;
    full.Outcome = TOutcome::Full;
    TGrade g = e.Check(full, TLanguage::English);
    EXPECT_EQ(g.Extra.Mark, TMark::Wrong);
    EXPECT_EQ(g.Misconception, TMisconception::FullInsteadOfRepacking);
    EXPECT_NE(g.Explanation.find("Stack No. 1 is full, but the memory has 45 cells free"), std::string::npos)
        << g.Explanation;

    // A queue of 25 cells with its head at cell 24 and four elements wraps round: a take gives the
    // head's value and leaves the head at cell 25, the tail at cell 2.
    TExerciseTask queue;
    queue.Kind = TExerciseKind::Next;
    queue.Structure = FORM::TNextStructure::Queue;
    queue.Operation = FORM::TNextOperation::Take;
    // The values after the size are the element count, the last element's index, the head's index
    // and the elements from the head. Indices count from 0 and wrap at 25: the head at 23 is cell
    // 24, and the last element is at (23 + 4 − 1) mod 25 = 1, cell 2.
    queue.Linear = {FORM::ExerciseLinearSize, 4, 1, 23, {10, 11, 12, 13}};
    TExercise q(queue);
    EXPECT_EQ(q.Solution().Outcome, TOutcome::Taken);
    EXPECT_EQ(q.Solution().Taken, 10);
    EXPECT_EQ(q.Solution().Head, 25);
    EXPECT_EQ(q.Solution().Tail, 2);
    TExerciseAnswer fromZero;
    fromZero.Outcome = TOutcome::Taken;
    // The taken value is right, and both positions are one too low, as indices counted from 0
    // would be.
    fromZero.Fields = Fields({10, 24, 1});
    g = q.Check(fromZero, TLanguage::Russian);
    EXPECT_TRUE(g.Graded);
    EXPECT_EQ(g.Fields[0].Mark, TMark::Right);
    EXPECT_EQ(g.Fields[1].Mark, TMark::Wrong);
    EXPECT_EQ(g.Fields[2].Mark, TMark::Wrong);
    EXPECT_EQ(g.Misconception, TMisconception::CountedFromZero);
    EXPECT_NE(g.Explanation.find("Голова — ячейка 25, хвост — ячейка 2"), std::string::npos) << g.Explanation;
    // An add joins at the tail, past the buffer's end.
    queue.Operation = FORM::TNextOperation::Add;
    queue.Value = 5;
    // With the same four elements the new one goes to index 2, cell 3, beyond the wrap.
    TExercise add(queue);
    TExerciseAnswer queueFull;
    queueFull.Outcome = TOutcome::Full;
    queueFull.Fields = Fields({0, 24, 2});
    g = add.Check(queueFull, TLanguage::English);
    EXPECT_EQ(g.Explanation,
              "The queue holds 4 of 25: there is a free cell, and 5 joins at the tail, in cell 3.");
    // An answer without an outcome is not graded, whatever its fields hold, and the message stands
    // beside Extra.
    TExerciseAnswer none;
    g = q.Check(none, TLanguage::English);
    EXPECT_FALSE(g.Graded);
    EXPECT_EQ(g.Extra.Told, "Pick an outcome.");

    // A full stack refuses the add.
    TExerciseTask stack;
    stack.Kind = TExerciseKind::Next;
    stack.Structure = FORM::TNextStructure::Stack;
    // All 25 cells are filled, so the top is at index 24, the last one.
    stack.Linear = {FORM::ExerciseLinearSize, FORM::ExerciseLinearSize, FORM::ExerciseLinearSize - 1, 0,
                    Cells(FORM::ExerciseLinearSize, 5)};
    TExercise s(stack);
    EXPECT_EQ(s.Solution().Outcome, TOutcome::Full);
    TExerciseAnswer added;
    added.Outcome = TOutcome::Added;
    g = s.Check(added, TLanguage::Russian);
    EXPECT_EQ(g.Explanation, "Все 25 ячеек заняты, и добавление даёт «Struct is full».");
}

// A first try, one hint and a second try, then the solution; what a task ends with is scored.
TEST(ExerciseFlow, AHintAfterAWrongTryThenTheSolutionAndTheScore)
{
    const TExerciseTask task = TaskAfter(TExerciseKind::Bases, 1, Uneven, 0);
    const TExerciseAnswer right = BasesAnswer(38, {1, 26, 38, 42, 42, 42, 42, 42, 42, 42});
    // The answer with the second stack's share rounded up from 9.5 to 10; stack 3 and all after it
    // are one cell too high.
    const TExerciseAnswer rounded = BasesAnswer(38, {1, 26, 39, 43, 43, 43, 43, 43, 43, 43});

    TExercise first(task);
    EXPECT_TRUE(first.Check(right).Right);
    EXPECT_EQ(first.Result(), TTaskResult::FirstTry);

    TExercise hinted(task);
    // The first wrong try leaves the task open and makes a hint available; the next graded try
    // ends it either way.
    const TGrade wrong = hinted.Check(rounded, TLanguage::English);
    EXPECT_FALSE(wrong.Right);
    // A screen reader hears the wrong fields by name, then why.
    EXPECT_EQ(
        hinted.Said(wrong, TLanguage::English),
        "Wrong: First cell of stack No. 3; First cell of stack No. 4; First cell of stack No. 5; First cell "
        "of "
        "stack No. 6; First cell of stack No. 7; First cell of stack No. 8; First cell of stack No. 9; First "
        "cell of stack No. 10. " +
            wrong.MisconceptionText + " " + wrong.Explanation);
    // This exercise has already ended, yet Check still grades the answer, and a right one is
    // spoken as a single word.
    EXPECT_EQ(first.Said(first.Check(right), TLanguage::English), "Right.");
    EXPECT_EQ(hinted.Result(), TTaskResult::Open);
    // The rule with the student's own numbers, and what they would give the stack before, not
    // the answer.
    EXPECT_EQ(hinted.Hint(),
              "The first cell of stack No. 3 = the first cell of stack No. 2 + its elements + the "
              "cells it received. By your numbers 26 + 3 + x = 39, so stack No. 2 would have received "
              "x = 10: check how many cells the method's rule gives it.");
    EXPECT_TRUE(hinted.Check(right).Right);
    EXPECT_EQ(hinted.Result(), TTaskResult::AfterHint);

    TExercise shown(task);
    // Two wrong tries end the task as shown, even though the hint is not asked for between them.
    shown.Check(rounded);
    shown.Check(rounded);
    EXPECT_EQ(shown.Result(), TTaskResult::Shown);
    // Bases count from 0, so 25 is the second stack's right first cell, 26.
    EXPECT_EQ(shown.Solution().Repacking.Stacks[1].NewBase, 25);
    // A finished task grades but counts nothing more.
    shown.Check(right);
    EXPECT_EQ(shown.Result(), TTaskResult::Shown);
    EXPECT_EQ(shown.Tries(), 2);

    // Each Add counts one ended exercise by its result, and adding the same one again counts it
    // again: seven, two and one make the ten expected.
    FORM::TExerciseScore score;
    for (int n = 0; n < 7; ++n)
        score.Add(first);
    score.Add(hinted);
    score.Add(hinted);
    score.Add(shown);
    score.Add(TExercise(task)); // not ended: not counted
    EXPECT_EQ(score.Count(), 10);
    EXPECT_EQ(score.Summary(TLanguage::Russian), "7 из 10 с первой попытки, 2 после подсказки, 1 показана");
    EXPECT_EQ(score.Summary(TLanguage::English), "7 of 10 at the first try, 2 after a hint, 1 shown");
    // With nothing solved after a hint, that part is left out of the summary, while the first-try
    // part stays even at 0.
    FORM::TExerciseScore few;
    few.Add(shown);
    few.Add(shown);
    EXPECT_EQ(few.Summary(TLanguage::Russian), "0 из 2 с первой попытки, 2 показаны");
    // The text begins with a UTF-8 byte order mark, ends its lines with CR and LF, and separates
    // fields by semicolons in Russian and by commas in English.
    const std::string csv = few.Csv(TLanguage::Russian);
    EXPECT_EQ(csv, "\xEF\xBB\xBF№;Задача;Метод;Число задачи;Итог\r\n"
                   "1;Где окажутся стеки?;метод 2 (тенденции роста);0;показано\r\n"
                   "2;Где окажутся стеки?;метод 2 (тенденции роста);0;показано\r\n");
    // Skips the three bytes of the byte order mark; the 36 characters after it cover the header
    // line and the start of the first row.
    EXPECT_EQ(score.Csv(TLanguage::English).substr(3, 36), "No.,Task,Method,Task seed,Result\r\n1,");
}

// The session's order goes from easy to hard by method and starts again; seeds of neighbouring
// positions differ.
TEST(ExerciseOrder, MethodsFromEqualShareToAdaptiveAndSeedsApart)
{
    // Each of the four methods takes two positions in a row, so position 8 begins again with the
    // first.
    Cells methods;
    for (int p = 0; p < 10; ++p)
        methods.push_back(FORM::MethodAt(p));
    EXPECT_EQ(methods, (Cells{0, 0, 1, 1, 2, 2, 3, 3, 0, 0}));
    EXPECT_NE(FORM::TaskSeed(5, 0), FORM::TaskSeed(5, 1));
    // The seed depends only on the two arguments, so asking again for the same position gives the
    // same task.
    EXPECT_EQ(FORM::TaskSeed(5, 3), FORM::TaskSeed(5, 3));
}

// What a task shows: the question with its seed, the givens the answer needs, each field's name.
TEST(ExerciseTexts, TheQuestionTheGivensAndTheFieldsNames)
{
    TExercise growth(TaskAfter(TExerciseKind::Bases, 1, Uneven, 0));
    EXPECT_EQ(
        growth.Question(TLanguage::Russian),
        "Где окажутся стеки? (метод 2 (тенденции роста), число задачи 0) Введите F и новую первую ячейку "
        "каждого стека после перепаковки.");
    const std::vector<std::string> givens = growth.Givens(TLanguage::English);
    // One line for the method, ten for the stacks and one for the operation.
    ASSERT_EQ(givens.size(), 12u);
    EXPECT_EQ(givens[0], "Method: method 2 (growth trends).");
    EXPECT_EQ(givens[1], "Stack No. 1: 5 elements, cells 1–5. At the last repacking it held 0.");
    EXPECT_EQ(givens[11], "77 is added to stack No. 1.");
    EXPECT_EQ(growth.Givens(TLanguage::Russian)[1],
              "Стек № 1: 5 элементов, ячейки 1–5. При прошлой перепаковке в нём было 0.");
    // Searching backwards from position 0 can match at the very start only, so this tests the
    // beginning of the line, where one element must be in the singular.
    EXPECT_EQ(givens[3].rfind("Stack No. 3: 1 element,", 0), 0u) << givens[3];
    const std::vector<std::string> names = growth.FieldNames(0, TLanguage::Russian);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "F, свободных ячеек");
    EXPECT_EQ(names[10], "Первая ячейка стека № 10");

    // The adaptive scheme's times and counts: its first repacking at second 100 set α to 0.1.
    std::time_t now = 100;
    // The clock reads the variable by reference, so the system takes its time from this test. The
    // sixth push overflows the stack's five cells and triggers the first repacking at second 100.
    const auto system = DSTRUCT::NewSystem(DSTRUCT::AdaptiveMethod, [&now] { return now; });
    for (int n = 0; n < 6; ++n)
        system->Put(0, n);
    TExerciseTask adaptive;
    adaptive.Method = DSTRUCT::AdaptiveMethod;
    adaptive.Stack = 0;
    // Three seconds after that repacking, which lies within the period of 5 seconds named in the
    // givens.
    adaptive.Now = 103;
    system->SaveState(adaptive.System);
    const std::vector<std::string> lines = TExercise(adaptive).Givens(TLanguage::Russian);
    // Three lines more than for the growth method: α, the task's clock and the history of its
    // updates.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[11], "α = 0,1.");
    EXPECT_EQ(lines[12], "Часы задачи: перепаковка будет на 103-й секунде.");
    EXPECT_EQ(lines[13],
              "α обновлялось на 100-й секунде, при 1-й перепаковке; в интервале перед тем их было 1; "
              "перепаковок было 1; период 5 секунд.");

    TExerciseTask queue;
    queue.Kind = TExerciseKind::Next;
    queue.Seed = 9;
    queue.Structure = FORM::TNextStructure::Queue;
    queue.Operation = FORM::TNextOperation::Add;
    queue.Value = 5;
    // The head is at index 24, cell 25, and the second element wraps to cell 1.
    queue.Linear = {FORM::ExerciseLinearSize, 2, 0, 24, {10, 11}};
    const TExercise q(queue);
    EXPECT_EQ(q.Question(TLanguage::English),
              "What happens next? (task seed 9) Pick what the operation comes to, "
              "and enter the cells of the queue's head and tail after it.");
    EXPECT_EQ(q.Givens(TLanguage::English),
              (std::vector<std::string>{
                  "A queue of 25 cells with 2 elements, the head in cell 25, the tail in cell 1: "
                  "10 11 (from the head).",
                  "The operation: add 5."}));
    // The field for a taken value is named for an add as well, so the positions keep the indices 1
    // and 2 whatever the operation.
    EXPECT_EQ(q.FieldNames(0, TLanguage::English),
              (std::vector<std::string>{"Value taken", "Head's cell", "Tail's cell"}));
    EXPECT_EQ(TExercise::OutcomeName(TOutcome::NoMemory, TLanguage::Russian), "No memory avaible");
}

} // namespace
