/*
 * Makes exercises on the stack, the queue and the system of stacks in shared memory, solves them
 * with the program's own structures and grades answers to them. MakeTask draws a task from a seed
 * and TaskOnState builds one from the window's model; TExercise solves it at construction, and
 * Check hands an answer to the grader of the task's kind. A grader first tells what cannot be
 * read, then marks, looks for a misconception and writes explanation and hint. Tasks depend on the
 * exact sequence of draws, so adding, dropping or moving a draw changes what existing seeds give.
 * TExerciseScore collects finished exercises.
 */
#include "form/Exercise.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>

#include "dstruct/DataCom.h"
#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"
#include "dstruct/Strategies.h"
#include "form/Decimals.h"
#include "form/ErrorTexts.h"
#include "form/History.h"
#include "form/RepackingExplain.h"

namespace FORM {

using DSTRUCT::MemLimit;
using DSTRUCT::StackCount;
using DSTRUCT::TRepacking;
using DSTRUCT::TSystemState;

namespace {

using T = I18N::TText;

constexpr int LastStack = StackCount - 1;
constexpr int MaxValue = 99; // the window's random values are 0 … 99
// The task's clock starts here, so that 0 stays the adaptive scheme's "never updated".
constexpr std::int64_t ClockStart = 100;
// Tries at drawing a state that makes a valid task; a seed that needs more (none has so far) takes
// the last state drawn that repacks.
constexpr int DrawAttempts = 500;

std::string Int(long long v) { return std::to_string(v); }

// A whole number in Lo … Hi from the generator, the same with every standard library: the
// distributions of <random> are not, while mt19937's own output is fixed by the standard. Two draws
// never go into one call's arguments: GCC evaluates them from the right, clang (the page's
// compiler) from the left, and the page would draw another task.
class TDraw {
public:
    explicit TDraw(std::uint32_t Seed) : engine_(Seed) {}

    int Between(int Lo, int Hi)
    {
        // An empty or one-number range returns without drawing, so such a call leaves the
        // generator where it was.
        if (Hi <= Lo)
            return Lo;
        const std::uint64_t range = static_cast<std::uint64_t>(Hi - Lo) + 1;
        constexpr std::uint64_t Outputs = std::uint64_t{1} << 32;
        // Outputs at or above the largest multiple of range are drawn again, since keeping them
        // would favour the low remainders. For Between(1, 100) the range is 100 and limit is
        // 4294967200, so the top 96 of the 4294967296 outputs are rejected. The arithmetic is in
        // 64 bits because 2 to the power 32 does not fit in 32.
        const std::uint64_t limit = Outputs - Outputs % range;
        std::uint64_t v = 0;
        do
            v = engine_();
        while (v >= limit);
        return Lo + static_cast<int>(v % range);
    }
    // The draw is in 1 … 100, so 0 percent never succeeds and 100 percent always does.
    bool Chance(int Percent) { return Between(1, 100) <= Percent; }
    int Value() { return Between(0, MaxValue); }

private:
    std::mt19937 engine_;
};

// Each kind and method draws from its own stream of the seed.
std::uint32_t StreamSeed(TExerciseKind Kind, int Method, std::uint32_t Seed)
{
    // Kind times the number of methods plus Method gives each pair a number of its own as long as
    // Method is below RelocMethodCount. The 1 added keeps the first pair from being multiplied by
    // 0, which would leave its seed unmixed, and the odd multiplier keeps different pairs
    // different after the product wraps.
    constexpr std::uint32_t Golden = 0x9E3779B9u;
    return Seed ^ (Golden * (static_cast<std::uint32_t>(Kind) * DSTRUCT::RelocMethodCount +
                             static_cast<std::uint32_t>(Method) + 1));
}

// A system of the task's method on the task's clock.
struct TTaskSystem {
    // The clock function holds a copy of the shared pointer, so advancing *now from outside moves
    // the time the system sees. Members are initialised in the order they are declared, so now has
    // to stay above system: the function copies it.
    explicit TTaskSystem(int Method)
        : now(std::make_shared<std::int64_t>(ClockStart)),
          system(DSTRUCT::NewSystem(Method, [clock = now] { return static_cast<std::time_t>(*clock); }))
    {
    }
    std::shared_ptr<std::int64_t> now;
    std::unique_ptr<DSTRUCT::TMultiStack> system;

    int Count(int k) const { return system->Stacks[k]->DataCount; }
    int Size(int k) const { return system->Stacks[k]->MemSize; }
    bool Full(int k) const { return Count(k) >= Size(k); }
    void Put(int k, int v)
    {
        system->Put(k, v);
        // A history may take from an empty stack; clearing the code after each operation keeps
        // such an error from staying behind in the system.
        system->RetCode = 0;
    }
    void Get(int k)
    {
        system->Get(k);
        system->RetCode = 0;
    }
};

// Adds and takes at random, as the system's automatic dynamics would, keeping Reserve cells free.
void RandomHistory(TTaskSystem& s, TDraw& draw, int Reserve, int AddPercent)
{
    // Each of the 12 to 40 steps draws a stack, then a time step, then the chance of an add. A
    // step that should add while no more than Reserve cells are free takes instead, so adding
    // cannot eat up the reserve. The time step is never negative, so the clock does not run
    // backwards.
    const int steps = draw.Between(12, 40);
    for (int n = 0; n < steps; ++n) {
        const int k = draw.Between(0, LastStack);
        *s.now += draw.Between(0, 3);
        // Chance stands first, so it is drawn at every step whatever FreeCount is. The value is
        // drawn for an add alone, so a take uses one draw fewer.
        if (draw.Chance(AddPercent) && s.system->FreeCount > Reserve)
            s.Put(k, draw.Value());
        else
            s.Get(k);
    }
}

// Fills stack k until it is full, leaving at least one cell free elsewhere; false when it
// cannot be done.
bool FillToFull(TTaskSystem& s, int k, TDraw& draw)
{
    // Stops at the last free cell even when the stack still has room. With 5 of 8 cells used and
    // 10 free in all, three values fill the stack and leave 7 free; with 2 free in all, one value
    // goes in and the result is false. After true, the next add to k meets a full stack while
    // memory remains, which is the case that repacks.
    while (!s.Full(k) && s.system->FreeCount > 1)
        s.Put(k, draw.Value());
    return s.Full(k) && s.system->FreeCount >= 1;
}

// A copy of the task's system, or of State under Method's strategy, on the task's clock: the
// program's own structures, for the program's own answer.
std::unique_ptr<DSTRUCT::TMultiStack> SystemOf(const TExerciseTask& Task, int Method,
                                               const TSystemState& State)
{
    // The clock is a copied number that stands still, unlike that of TTaskSystem, so solving the
    // same task again sees the same time.
    auto system = DSTRUCT::NewSystem(Method, [now = Task.Now] { return static_cast<std::time_t>(now); });
    // The method is set on a copy, since State belongs to the caller and may have been saved under
    // another strategy, as when a growth task is tried with equal shares.
    TSystemState state = State;
    state.Method = Method;
    // A state the system refuses gives nullptr, which the callers that build predictions take as
    // no prediction.
    if (!system->RestoreState(state))
        return nullptr;
    return system;
}

bool ValidRepackingTask(const TExerciseTask& Task, const TExerciseSolution& s)
{
    if (!s.Repacked)
        return false;
    // The last stack's first cell must be a cell: a region of no cell at the end would begin past it.
    if (s.Repacking.Stacks[LastStack].NewBase >= MemLimit)
        return false;
    // With a single stack moved there would be no order to ask for.
    if (Task.Kind == TExerciseKind::Moves && s.Order.size() < 2)
        return false;
    // The growth methods need growth since an earlier repacking to weigh.
    if (Task.Method != DSTRUCT::EqualShareMethod && Task.System.RelocCount == 0)
        return false;
    return true;
}

TExerciseTask RepackingTask(TExerciseTask task, TDraw& draw)
{
    // Holds the newest draw that at least repacked, as the fallback when no attempt passes
    // ValidRepackingTask. It starts as the bare task with no state drawn into it.
    TExerciseTask last = task;
    for (int attempt = 0; attempt < DrawAttempts; ++attempt) {
        TTaskSystem s(task.Method);
        // Drawn in a statement of its own, because the call below already has the percentage of
        // adds as a draw among its arguments.
        const int reserve = draw.Between(4, 24);
        RandomHistory(s, draw, reserve, draw.Between(60, 85));
        const int k = draw.Between(0, LastStack);
        // A state that cannot be used is thrown away whole, and the next attempt goes on with the
        // same generator, so the number of failed attempts is itself settled by the seed.
        if (!FillToFull(s, k, draw))
            continue;
        *s.now += draw.Between(0, 2 * DSTRUCT::AdaptPeriodSeconds + 2);
        // The clock has just moved on by anything from nothing to a little over two adaptation
        // periods, so the add may come before or after a period has run out. Now has to be taken
        // after that step, as the solution runs at this time.
        task.Now = *s.now;
        s.system->SaveState(task.System);
        task.Stack = k;
        task.Value = draw.Value();
        task.Structure = TNextStructure::System;
        task.Operation = TNextOperation::Add;
        // The task is judged by solving it, with the same function that later grades the answers,
        // so a task that passes is known to repack when the student's question is solved.
        const TExerciseSolution solution = Solve(task);
        if (solution.Repacked)
            last = task;
        if (ValidRepackingTask(task, solution))
            return task;
    }
    return last;
}

// A stack or a queue of the window's size with Count values; a queue with its head at Head.
DSTRUCT::TLinearState LinearState(bool Queue, int Head, int Count, TDraw& draw)
{
    DSTRUCT::TLinearState state;
    if (Queue) {
        DSTRUCT::TQueue q(ExerciseLinearSize);
        // Putting and taking Head values leaves the queue empty with its head moved on by Head
        // cells, and the Count values put afterwards start there. In a buffer of 8 with Head 5,
        // six values land in cells 5, 6, 7, 0, 1 and 2, counted from 0.
        for (int n = 0; n < Head; ++n)
            q.Put(draw.Value());
        for (int n = 0; n < Head; ++n)
            q.Get();
        for (int n = 0; n < Count; ++n)
            q.Put(draw.Value());
        q.SaveState(state);
    } else {
        DSTRUCT::TStack st(ExerciseLinearSize);
        for (int n = 0; n < Count; ++n)
            st.Put(draw.Value());
        st.SaveState(state);
    }
    return state;
}

void NextLinearTask(TExerciseTask& task, TDraw& draw)
{
    const bool queue = task.Structure == TNextStructure::Queue;
    const TOutcome outcomes[] = {TOutcome::Added, TOutcome::Taken, TOutcome::Full, TOutcome::Empty};
    const TOutcome outcome = outcomes[draw.Between(0, static_cast<int>(std::size(outcomes)) - 1)];
    constexpr int Size = ExerciseLinearSize;
    // A queue wraps round its buffer: its head stands so far on that the elements, before or
    // after the operation, run past the last cell.
    const int head = queue ? draw.Between(1, Size - 1) : 0;
    int count = 0;
    switch (outcome) {
    case TOutcome::Full: count = Size; break;
    case TOutcome::Empty: count = 0; break;
    // The lower bound makes the queue wrap before the take. With 8 cells and the head at 5,
    // counted from 0, at least 4 elements fill cells 5, 6, 7 and 0. A stack needs at least one
    // element, as there must be something to take.
    case TOutcome::Taken: count = draw.Between(queue ? Size + 1 - head : 1, Size); break;
    // Here the new element is the one that wraps: with 8 cells and the head at 5, three elements
    // fill cells 5, 6 and 7 and the add goes to cell 0. The upper bound leaves the one cell the
    // add needs.
    default: count = draw.Between(queue ? Size - head : 0, Size - 1); break;
    }
    // Full is what an add meets and Empty what a take meets, so the operation follows from the
    // outcome and needs no draw.
    task.Operation =
        outcome == TOutcome::Added || outcome == TOutcome::Full ? TNextOperation::Add : TNextOperation::Take;
    task.Linear = LinearState(queue, head, count, draw);
    task.Value = draw.Value();
}

void NextSystemTask(TExerciseTask& task, TDraw& draw)
{
    const TOutcome outcomes[] = {TOutcome::Added, TOutcome::Taken, TOutcome::Empty, TOutcome::NoMemory,
                                 TOutcome::Repacked};
    // Drawn once, before the attempts: a state that does not fit is drawn again for the same
    // outcome. Drawing a new outcome each time would favour the ones that are easy to reach.
    const TOutcome outcome = outcomes[draw.Between(0, static_cast<int>(std::size(outcomes)) - 1)];
    for (int attempt = 0; attempt < DrawAttempts; ++attempt) {
        TTaskSystem s(task.Method);
        const int reserve = draw.Between(2, 20);
        RandomHistory(s, draw, reserve, draw.Between(60, 85));
        const int k = draw.Between(0, LastStack);
        task.Operation = TNextOperation::Add;
        bool made = true;
        switch (outcome) {
        case TOutcome::Added: made = !s.Full(k); break;
        case TOutcome::Taken:
            task.Operation = TNextOperation::Take;
            made = s.Count(k) > 0;
            break;
        case TOutcome::Empty:
            task.Operation = TNextOperation::Take;
            // Takes until nothing is left, so this outcome can be made from whatever the history
            // left in the stack.
            while (s.Count(k) > 0)
                s.Get(k);
            break;
        case TOutcome::NoMemory:
            // Spreads values over random stacks until the whole memory is used, not just stack k,
            // because a full stack with memory left elsewhere would repack instead of failing.
            while (s.system->FreeCount > 0) {
                const int stack = draw.Between(0, LastStack);
                s.Put(stack, draw.Value());
            }
            break;
        default: made = FillToFull(s, k, draw); break;
        }
        if (!made)
            continue;
        *s.now += draw.Between(0, 2 * DSTRUCT::AdaptPeriodSeconds + 2);
        task.Now = *s.now;
        s.system->SaveState(task.System);
        task.Stack = k;
        task.Value = draw.Value();
        // The switch above only prepares the state; whether the operation really ends in the
        // outcome drawn is settled by solving the task. A mismatch goes on to the next attempt.
        if (Solve(task).Outcome == outcome)
            return;
    }
}

std::string Cells(const std::vector<int>& values, TLanguage l)
{
    if (values.empty())
        return I18N::Text(T::ExerciseGivenNothing, l);
    std::string text;
    for (int v : values)
        text += (text.empty() ? "" : " ") + Int(v);
    return text;
}

// "2, 3, 7": stacks counted from 1.
std::string StackNumbers(const std::vector<int>& stacks)
{
    std::string text;
    for (int k : stacks)
        text += (text.empty() ? "" : ", ") + Int(k);
    return text;
}

// An answer of the kind Bases as numbers: F, then the first cells of the stacks.
using TBasesAnswer = std::vector<int>;

// Index 0 is F and index k + 1 is stack k, the layout in which the student's fields are compared.
// Bases in the record count from 0 and the answer's cells from 1: 20 free cells with new bases 0
// and 12 begin the answer as 20, 1, 13.
TBasesAnswer BasesAnswerOf(const TRepacking& r)
{
    TBasesAnswer a{r.FreeCells};
    for (const DSTRUCT::TStackRepacking& s : r.Stacks)
        a.push_back(s.NewBase + 1);
    return a;
}

// The first cells when each stack but the last receives Received[k] free cells.
TBasesAnswer BasesFromParts(const TRepacking& r, int F, const std::array<int, StackCount>& received)
{
    // Lays the stacks one after another, each taking its elements and the free cells it receives.
    // Counts 5 and 3 with 2 and 4 received give the first cells 1, 8 and 15. What the last stack
    // receives changes no number, since no stack starts after it.
    TBasesAnswer a{F};
    int base = 0;
    for (int k = 0; k < StackCount; ++k) {
        a.push_back(base + 1);
        base += r.Stacks[k].Count + received[k];
    }
    return a;
}

std::array<int, StackCount> Received(const TRepacking& r)
{
    std::array<int, StackCount> received{};
    for (int k = 0; k < StackCount; ++k)
        received[k] = r.Stacks[k].Received;
    return received;
}

// The record of the push in the task's state, with another state or strategy put in place of the
// task's: what the program itself would do then.
std::optional<TRepacking> RepackingWith(const TExerciseTask& Task, int Method, const TSystemState& State)
{
    auto system = SystemOf(Task, Method, State);
    if (system == nullptr)
        return std::nullopt;
    TRepacking record;
    system->RecordRepackings(&record);
    system->Put(Task.Stack, Task.Value);
    // An unchanged count means the add did not repack, so record was not filled and there is no
    // answer to predict from it.
    if (system->GetRelocCount() == State.RelocCount)
        return std::nullopt;
    return record;
}

// An answer in the layout of BasesAnswerOf, together with the mistake that would lead to it.
struct TPrediction {
    TMisconception Misconception;
    TBasesAnswer Answer;
    int Stack = -1; // the stack a misconception is about, from 0
};

// What each misconception would answer for a task of the kind Bases.
std::vector<TPrediction> BasesPredictions(const TExerciseTask& Task, const TRepacking& r)
{
    // The order of the entries matters: GradeBases takes the first prediction that fits, so where
    // two mistakes give the same numbers the earlier one is reported.
    std::vector<TPrediction> out;
    const TBasesAnswer right = BasesAnswerOf(r);
    // The pending element not counted: the program's own strategy on the counts without it.
    {
        if (auto system = SystemOf(Task, Task.Method, Task.System)) {
            TRepacking record;
            system->RecordRepackings(&record);
            system->FreeCount = system->GetFreeCount();
            // Called directly instead of through Put, so the strategy shares out the memory before
            // the new value is counted. The new bases are pointers into Memory, and the difference
            // gives the cell counted from 0.
            system->SetNewBases(system->NewBase);
            TBasesAnswer a{record.FreeCells};
            for (int k = 0; k < StackCount; ++k)
                a.push_back(static_cast<int>(system->NewBase[k] - system->Memory) + 1);
            out.push_back({TMisconception::PendingNotCounted, a});
        }
    }
    {
        TBasesAnswer a = right;
        // Starts at 1 because F is an amount, not a cell number, and stays as it is when cells are
        // counted from 0.
        for (std::size_t i = 1; i < a.size(); ++i)
            --a[i];
        out.push_back({TMisconception::CountedFromZero, a});
    }
    // Rounded shares: the stacks but the last each take their product rounded, the last the rest.
    if (r.Method != DSTRUCT::EqualShareMethod) {
        std::array<int, StackCount> received{};
        int handed = 0;
        for (int k = 0; k < LastStack; ++k) {
            // Rounding up several products could hand out more than there is, so each is held to
            // what remains. With 10 free cells, shares of 0.26 and 0.25 give 2.6 and 2.5, and both
            // become 3, as lround takes halves away from zero.
            received[k] = std::clamp(static_cast<int>(std::lround(r.FreeCells * r.Stacks[k].Share)), 0,
                                     r.FreeCells - handed);
            handed += received[k];
        }
        received[LastStack] = r.FreeCells - handed;
        out.push_back({TMisconception::ShareRounded, BasesFromParts(r, r.FreeCells, received)});
    } else {
        // The equal share's rounding: ⌊F/10 + ½⌋ each.
        std::array<int, StackCount> received{};
        // Adding half the divisor before the whole division rounds to the nearest: with ten
        // stacks, 27 free cells give 32 / 10, which is 3, where plain division gives 2. The last
        // stack's entry stays 0, which has no effect on the first cells.
        const int each = (r.FreeCells + StackCount / 2) / StackCount;
        for (int k = 0; k < LastStack; ++k)
            received[k] = each;
        out.push_back({TMisconception::ShareRounded, BasesFromParts(r, r.FreeCells, received)});
    }
    // What the last stack receives beyond its own share, given to another stack.
    {
        const DSTRUCT::TStackRepacking& last = r.Stacks[LastStack];
        // The last stack's own part has to be separated from the remainder it also takes. Under
        // equal shares it is what the first stack got; otherwise it is the last share of F cut to
        // whole cells, and never more than was received.
        const int own = r.Method == DSTRUCT::EqualShareMethod
                            ? r.Stacks[0].Received
                            : std::clamp(DSTRUCT::TruncShare(r.FreeCells, last.Share), 0, last.Received);
        // If nine stacks received 2 each of 27 free cells, the last got 9; its own part is 2 and
        // the rest is 7.
        const int rest = last.Received - own;
        if (rest > 0)
            for (int k = 0; k < LastStack; ++k) {
                // One prediction for each stack that could have been given the rest by mistake.
                // The cells added to stack k shift the first cells of the stacks after it and
                // leave those up to k alone, which is what tells these predictions apart.
                std::array<int, StackCount> received = Received(r);
                received[k] += rest;
                out.push_back(
                    {TMisconception::RemainderToWrongStack, BasesFromParts(r, r.FreeCells, received), k});
            }
    }
    if (Task.Method != DSTRUCT::EqualShareMethod)
        if (auto equal = RepackingWith(Task, DSTRUCT::EqualShareMethod, Task.System))
            out.push_back({TMisconception::EqualShareForGrowth, BasesAnswerOf(*equal)});
    // α taken as moving: as if the combined scheme had made the adaptive scheme's steps.
    if (Task.Method == DSTRUCT::CombinedMethod)
        for (int steps = 1; steps <= std::max(1, Task.System.RelocCount); ++steps) {
            // Alpha alone is changed, and a fresh system repacks with it. One prediction is made
            // for each number of steps up to RelocCount, with at least one step tried and Alpha
            // held at 1.
            TSystemState state = Task.System;
            state.Alpha = std::min(1.0, steps * DSTRUCT::AdaptAlphaStep);
            if (auto moved = RepackingWith(Task, DSTRUCT::CombinedMethod, state))
                out.push_back({TMisconception::AlphaMoving, BasesAnswerOf(*moved)});
        }
    return out;
}

// The stacks in the order the moving loop carries their cells: a block moving down from its
// bottom stack, one moving up from its top.
std::vector<int> MoveOrder(const TRepacking& r)
{
    std::vector<int> order;
    for (int m = 0; m < r.MoveCount; ++m) {
        const DSTRUCT::TBlockMove& move = r.Moves[m];
        if (move.Cells == 0)
            continue;
        // A stack with no cells moved is left out even inside a moving block, since nothing of it
        // is carried. First and last stacks 2 to 4, counted from 0 and all with moved cells, give
        // 3, 4, 5 for a block moving down and 5, 4, 3 for one moving up.
        std::vector<int> block;
        for (int k = move.FirstStack; k <= move.LastStack; ++k)
            if (r.Stacks[k].Moved > 0)
                block.push_back(k + 1);
        if (move.To > move.From)
            std::reverse(block.begin(), block.end());
        order.insert(order.end(), block.begin(), block.end());
    }
    return order;
}

// The loop's order with each run moving up carried from its bottom stack instead.
std::vector<int> UpRunsFromBottom(const TRepacking& r)
{
    std::vector<int> order = MoveOrder(r);
    const auto up = [&r](int stack) { return r.Stacks[stack - 1].NewBase > r.Stacks[stack - 1].OldBase; };
    // Walks over runs of neighbouring entries that move up and sorts each in place, leaving the
    // stacks that move down where they are. If 5, 6 and 7 move up and 2 moves down, the order 2,
    // 7, 6, 5 becomes 2, 5, 6, 7. Up blocks that follow one another in the order form one run.
    for (auto run = order.begin(); run != order.end();) {
        if (!up(*run)) {
            ++run;
            continue;
        }
        const auto end = std::find_if_not(run, order.end(), up);
        std::sort(run, end);
        run = end;
    }
    return order;
}

// The step of the explanation's animation that carries stack k (from 1).
int StepOf(const TRepackingExplain& explain, int Stack)
{
    // Steps are searched from 1, as 0 is the result when no step carries the stack. Blocks count
    // stacks from 0, hence the subtraction of 1, and a step without a move is passed over.
    for (int step = 1; step <= explain.StepCount(); ++step)
        if (const DSTRUCT::TBlockMove* move = explain.MoveAt(step))
            if (Stack - 1 >= move->FirstStack && Stack - 1 <= move->LastStack)
                return step;
    return 0;
}

std::string Told(T Id, TLanguage l, I18N::TNamedValues Values = {}) { return I18N::Text(Id, l, Values); }

// A cell field: a number in 1 … Last.
bool TellCell(TFieldGrade& field, const std::optional<int>& v, int Last, TLanguage l)
{
    // Returns false and leaves the reason in field.Told when the value cannot be graded; the marks
    // are set later, once all fields have passed.
    if (!v) {
        field.Told = Told(T::ExerciseToldNoNumber, l);
        return false;
    }
    if (*v < 1 || *v > Last) {
        field.Told = Told(T::ExerciseToldCell, l, {{"cells", Int(Last)}, {"value", Int(*v)}});
        return false;
    }
    return true;
}

TFieldGrade Mark(bool right) { return {right ? TMark::Right : TMark::Wrong, {}}; }

// The kind Bases: F, then the first cell of each stack.
TGrade GradeBases(const TExerciseTask& Task, const TExerciseSolution& s, const TExerciseAnswer& a,
                  TLanguage l, std::string& hint)
{
    TGrade g;
    g.Fields.resize(StackCount + 1);
    std::vector<std::optional<int>> fields = a.Fields;
    // A short answer is filled up with empty fields, which are then told as having no number, and
    // fields beyond the last stack are dropped. The loops below can therefore index freely.
    fields.resize(StackCount + 1);
    bool valid = true;
    if (!fields[0]) {
        g.Fields[0].Told = Told(T::ExerciseToldNoNumber, l);
        valid = false;
    } else if (*fields[0] < 0 || *fields[0] > MemLimit) {
        g.Fields[0].Told = Told(T::ExerciseToldFree, l, {{"cells", Int(MemLimit)}});
        valid = false;
    }
    for (int k = 0; k < StackCount; ++k) {
        TFieldGrade& field = g.Fields[static_cast<std::size_t>(k + 1)];
        const std::optional<int>& v = fields[static_cast<std::size_t>(k + 1)];
        if (!TellCell(field, v, MemLimit, l)) {
            valid = false;
            continue;
        }
        // Ascending against the nearest stack before it that holds a cell number.
        for (int j = k - 1; j >= 0; --j) {
            const std::optional<int>& before = fields[static_cast<std::size_t>(j + 1)];
            if (!before || *before < 1 || *before > MemLimit)
                continue;
            // Equal first cells pass, because a stack with no cells starts where the next one
            // does. With 12, a blank and 9 for the first three stacks, the third is compared with
            // the first and told to be out of order.
            if (*v < *before) {
                field.Told = Told(T::ExerciseToldNotAscending, l,
                                  {{"stack", Int(k + 1)}, {"previous", Int(j + 1)}, {"first", Int(*before)}});
                valid = false;
            }
            break;
        }
    }
    // Nothing is marked unless every field can be read. The grade goes back with Graded still
    // false, and Check then counts no try.
    if (!valid)
        return g;
    g.Graded = true;
    const TBasesAnswer right = BasesAnswerOf(s.Repacking);
    TBasesAnswer given;
    for (const auto& v : fields)
        given.push_back(*v);
    // Marks all the fields but remembers the first wrong one, since each first cell builds on the
    // numbers before it and the explanation is best given where the chain breaks.
    for (std::size_t i = 0; i < right.size(); ++i) {
        g.Fields[i] = Mark(given[i] == right[i]);
        if (given[i] != right[i] && g.FirstWrong < 0)
            g.FirstWrong = static_cast<int>(i);
    }
    g.Right = g.FirstWrong < 0;
    if (g.Right)
        return g;
    // A misconception explains the answer when every wrong number is the one it would give.
    for (const TPrediction& p : BasesPredictions(Task, s.Repacking)) {
        if (p.Answer == right)
            continue;
        bool fits = true;
        // Fields that are right may stand beside fields that follow the mistake. If the right
        // answer begins 20, 1, 8, 15 and the prediction 20, 1, 9, 16, then 20, 1, 8, 16 fits and
        // 20, 1, 9, 17 does not.
        for (std::size_t i = 0; i < right.size() && fits; ++i)
            fits = given[i] == right[i] || given[i] == p.Answer[i];
        if (!fits)
            continue;
        g.Misconception = p.Misconception;
        switch (p.Misconception) {
        case TMisconception::PendingNotCounted: g.MisconceptionText = Told(T::ExerciseMisPending, l); break;
        case TMisconception::CountedFromZero: g.MisconceptionText = Told(T::ExerciseMisFromZero, l); break;
        case TMisconception::ShareRounded: g.MisconceptionText = Told(T::ExerciseMisRounded, l); break;
        case TMisconception::RemainderToWrongStack:
            g.MisconceptionText =
                Told(T::ExerciseMisRemainder, l, {{"stack", Int(p.Stack + 1)}, {"last", Int(StackCount)}});
            break;
        case TMisconception::EqualShareForGrowth:
            g.MisconceptionText = Told(T::ExerciseMisEqual, l, {{"method", MethodName(Task.Method, l)}});
            break;
        default: g.MisconceptionText = Told(T::ExerciseMisAlpha, l); break;
        }
        break;
    }
    const TRepackingExplain explain(s.Repacking, l);
    const TRepacking& r = s.Repacking;
    const int wrong = g.FirstWrong;
    // F is explained before any stack, as the shares are worked out from it.
    if (wrong == 0) {
        g.Explanation = explain.StackRule(-1);
        hint = Told(T::ExerciseHintFree, l, {{"total", Int(MemLimit)}, {"yours", Int(given[0])}});
        return g;
    }
    const int stack = wrong - 1; // from 0
    // The first stack has no stack before it to reckon from, so the rule used below does not
    // apply, and the hint can be no less than the explanation itself.
    if (stack == 0) {
        g.Explanation = Told(T::ExerciseWhyFirstStack, l);
        hint = g.Explanation;
        return g;
    }
    const int previous = stack - 1;
    const DSTRUCT::TStackRepacking& p = r.Stacks[previous];
    // The right number rebuilt from the stack before: its first cell, plus its elements, plus the
    // free cells it received. A stack that starts at 8, holds 3 and received 4 puts the next one
    // at 15.
    g.Explanation = Told(T::ExerciseWhyBase, l,
                         {{"stack", Int(stack + 1)},
                          {"previous", Int(previous + 1)},
                          {"base", Int(p.NewBase + 1)},
                          {"count", Int(p.Count)},
                          {"received", Int(p.Received)},
                          {"first", Int(right[static_cast<std::size_t>(wrong)])}}) +
                    " " + explain.StackRule(previous);
    // The rule of the last stack opens with the same text as StackRule(-1), already said in the
    // explanation above, so that text and the separator after it are cut off. The two texts have
    // to keep this common start, or the cut falls in the wrong place.
    if (g.Misconception == TMisconception::RemainderToWrongStack)
        g.Explanation += " " + explain.StackRule(LastStack).substr(explain.StackRule(-1).size() + 1);
    // The rule with the student's own numbers: what their first cell would have the stack before
    // receive, without giving away how many it does.
    const int yourBase = given[static_cast<std::size_t>(wrong - 1)];
    const int yours = given[static_cast<std::size_t>(wrong)];
    // The stack before is right in the student's answer, since wrong is the lowest wrong index.
    // With 8 for it, 3 elements and 16 as the student's next cell, the implied part is 16 - 8 - 3
    // = 5; a next cell of 9 implies -2, which shows the slip by itself.
    hint = Told(T::ExerciseHintBase, l,
                {{"stack", Int(stack + 1)},
                 {"previous", Int(previous + 1)},
                 {"base", Int(yourBase)},
                 {"count", Int(p.Count)},
                 {"yours", Int(yours)},
                 {"implied", Int(yours - yourBase - p.Count)}});
    return g;
}

TGrade GradeMoves(const TExerciseSolution& s, const TExerciseAnswer& a, TLanguage l, std::string& hint)
{
    TGrade g;
    // The number of fields is the student's own choice here, so it is not padded or cut to the
    // solution's length; that would give away how many stacks move.
    const int n = static_cast<int>(a.Fields.size());
    g.Fields.resize(static_cast<std::size_t>(n));
    bool valid = true;
    if (n == 0) {
        g.Extra.Told = Told(T::ExerciseToldNoStack, l);
        valid = false;
    }
    // Indexed by the stack's number from 1, hence the extra entry. The range is tested before the
    // array is read, so a number such as 40 never reaches it.
    bool named[StackCount + 1] = {};
    for (int i = 0; i < n; ++i) {
        const std::optional<int>& v = a.Fields[static_cast<std::size_t>(i)];
        TFieldGrade& field = g.Fields[static_cast<std::size_t>(i)];
        if (!v) {
            field.Told = Told(T::ExerciseToldNoNumber, l);
            valid = false;
        } else if (*v < 1 || *v > StackCount) {
            field.Told = Told(T::ExerciseToldStack, l, {{"stacks", Int(StackCount)}});
            valid = false;
        } else if (named[*v]) {
            field.Told = Told(T::ExerciseToldTwice, l, {{"stack", Int(*v)}});
            valid = false;
        } else {
            named[*v] = true;
        }
    }
    if (!a.Extra) {
        g.Extra.Told = Told(T::ExerciseToldNoNumber, l);
        valid = false;
    }
    if (!valid)
        return g;
    g.Graded = true;
    std::vector<int> given;
    for (const auto& v : a.Fields)
        given.push_back(*v);
    const std::vector<int>& right = s.Order;
    for (int i = 0; i < n; ++i) {
        // A field beyond the end of the right order is wrong whatever it holds, and the length
        // test has to come first to keep the index within the vector.
        const bool ok = i < static_cast<int>(right.size()) &&
                        given[static_cast<std::size_t>(i)] == right[static_cast<std::size_t>(i)];
        g.Fields[static_cast<std::size_t>(i)] = Mark(ok);
        if (!ok && g.FirstWrong < 0)
            g.FirstWrong = i;
    }
    // An answer that stops early can have no wrong field: 2, 3 against 2, 3, 7 is right as far as
    // it goes. Missing stacks are therefore kept apart from FirstWrong.
    const bool missing = n < static_cast<int>(right.size());
    g.Extra = Mark(*a.Extra == s.CellsMoved);
    // A wrong number of cells becomes the first wrong field only when the order has none, so the
    // order is explained first.
    if (g.FirstWrong < 0 && g.Extra.Mark == TMark::Wrong)
        g.FirstWrong = ExtraFieldIndex;
    g.Right = g.FirstWrong < 0 && !missing;
    if (g.Right)
        return g;
    const TRepackingExplain explain(s.Repacking, l);
    // The order must differ from the right one first: with no run of two or more stacks moving up,
    // UpRunsFromBottom gives the right order back, and an answer wrong only in its cell count
    // would be blamed on the order.
    if (given != right && given == UpRunsFromBottom(s.Repacking)) {
        g.Misconception = TMisconception::UpRunFromBottom;
        g.MisconceptionText = Told(T::ExerciseMisUpRun, l);
    } else if (*a.Extra == s.CellsMoved + 1) {
        g.Misconception = TMisconception::PendingCarried;
        g.MisconceptionText = Told(T::ExerciseMisPendingCarried, l);
    }
    if (g.FirstWrong >= 0 && g.FirstWrong != ExtraFieldIndex) {
        const int i = g.FirstWrong;
        const int yours = given[static_cast<std::size_t>(i)];
        if (i < static_cast<int>(right.size())) {
            const int stack = right[static_cast<std::size_t>(i)];
            g.Explanation = Told(T::ExerciseWhyOrder, l, {{"n", Int(i + 1)}, {"stack", Int(stack)}}) + " " +
                            explain.StepText(StepOf(explain, stack)) + " " + Told(T::ExplainMoveOrder, l);
        } else {
            g.Explanation = Told(T::ExerciseWhyNotMoved, l, {{"stack", Int(yours)}});
        }
        // When the stack named does not move at all, saying which one belongs in this place is not
        // enough, so that is added. A stack that does move but stands in the wrong place gets no
        // such sentence.
        if (i < static_cast<int>(right.size()) && std::find(right.begin(), right.end(), yours) == right.end())
            g.Explanation += " " + Told(T::ExerciseWhyNotMoved, l, {{"stack", Int(yours)}});
        hint = Told(T::ExerciseHintOrder, l, {{"n", Int(i + 1)}, {"yours", Int(yours)}});
    } else if (g.FirstWrong == ExtraFieldIndex) {
        g.Explanation = explain.StepText(0) + " " + Told(T::ExerciseWhyCells, l);
        hint = Told(T::ExerciseHintCells, l, {{"yours", Int(*a.Extra)}});
    } else {
        // Every stack named is right, but some are missing.
        g.FirstWrong = ExtraFieldIndex;
        // The number of cells is right here, yet Said lists wrong fields by their marks and would
        // otherwise have nothing to name, so the extra field stands in for the missing stacks.
        g.Extra.Mark = TMark::Wrong;
        // The n stacks given match the start of the right order, so what follows them is exactly
        // what is missing: with 2, 3, 7 right and 2 given, the list is 3, 7.
        const std::vector<int> rest(right.begin() + n, right.end());
        g.Explanation = Told(T::ExerciseWhyMissing, l, {{"list", StackNumbers(rest)}}) + " " +
                        Told(T::ExplainMoveOrder, l);
        hint = Told(T::ExplainMoveOrder, l);
    }
    return g;
}

TGrade GradeNext(const TExerciseTask& Task, const TExerciseSolution& s, const TExerciseAnswer& a, TLanguage l,
                 std::string& hint)
{
    TGrade g;
    const bool queue = Task.Structure == TNextStructure::Queue;
    // Field 0 is the value taken; a queue adds its head and its tail after the operation.
    const std::size_t fieldCount = queue ? 3 : 1;
    g.Fields.resize(fieldCount);
    std::vector<std::optional<int>> fields = a.Fields;
    fields.resize(fieldCount);
    bool valid = true;
    if (!a.Outcome) {
        g.Extra.Told = Told(T::ExerciseToldOutcome, l);
        valid = false;
    }
    // The value is demanded only from a student who says something was taken. With another outcome
    // an empty field is no reason to refuse the answer.
    if (a.Outcome == TOutcome::Taken && !fields[0]) {
        g.Fields[0].Told = Told(T::ExerciseToldNoNumber, l);
        valid = false;
    }
    // TellCell stands to the left of the &&, so it runs for both ends even after an earlier
    // failure, and the student hears about all unreadable fields at once.
    if (queue)
        for (std::size_t i = 1; i < fieldCount; ++i)
            valid = TellCell(g.Fields[i], fields[i], ExerciseLinearSize, l) && valid;
    if (!valid)
        return g;
    g.Graded = true;
    g.Extra = Mark(*a.Outcome == s.Outcome);
    // Compared only when the solution and the student both have a take. If they disagree, the
    // outcome is already wrong and a value would have nothing to be measured against.
    if (s.Outcome == TOutcome::Taken && *a.Outcome == TOutcome::Taken)
        g.Fields[0] = Mark(*fields[0] == s.Taken);
    if (queue) {
        g.Fields[1] = Mark(*fields[1] == s.Head);
        g.Fields[2] = Mark(*fields[2] == s.Tail);
    }
    // A wrong outcome comes before any wrong number, since the value and the ends follow from it.
    if (g.Extra.Mark == TMark::Wrong)
        g.FirstWrong = ExtraFieldIndex;
    else
        for (std::size_t i = 0; i < fieldCount; ++i)
            if (g.Fields[i].Mark == TMark::Wrong) {
                g.FirstWrong = static_cast<int>(i);
                break;
            }
    g.Right = g.FirstWrong < 0;
    if (g.Right)
        return g;
    const bool system = Task.Structure == TNextStructure::System;
    if (system && *a.Outcome == TOutcome::Full && s.Outcome == TOutcome::Repacked) {
        g.Misconception = TMisconception::FullInsteadOfRepacking;
        g.MisconceptionText = Told(T::ExerciseMisFull, l);
    } else if (queue && *fields[1] == s.Head - 1 && *fields[2] == s.Tail - 1) {
        g.Misconception = TMisconception::CountedFromZero;
        g.MisconceptionText = Told(T::ExerciseMisFromZero, l);
    }
    // Size and count are those before the operation, as the givens show them, so the explanation
    // argues from what the student could see.
    const int size = system ? Task.System.Size[Task.Stack] : Task.Linear.MemSize;
    const int count = system ? Task.System.Count[Task.Stack] : Task.Linear.DataCount;
    // A wrong value taken is explained by the outcome too, since that text names the value and
    // where it comes from. The other branch is left for a queue whose outcome is right but whose
    // head or tail is not.
    if (g.FirstWrong == ExtraFieldIndex || g.FirstWrong == 0) {
        switch (s.Outcome) {
        case TOutcome::Added:
            g.Explanation =
                queue ? Told(T::ExerciseWhyAddedQueue, l,
                             {{"count", Int(count)},
                              {"size", Int(size)},
                              {"value", Int(Task.Value)},
                              {"tail", Int(s.Tail)}})
                      : Told(T::ExerciseWhyAdded, l,
                             {{"count", Int(count)}, {"size", Int(size)}, {"value", Int(Task.Value)}});
            break;
        case TOutcome::Taken:
            g.Explanation = Told(queue ? T::ExerciseWhyTakenQueue : T::ExerciseWhyTakenStack, l,
                                 {{"value", Int(s.Taken)}});
            break;
        case TOutcome::Full:
            g.Explanation = Told(T::ExerciseWhyFull, l,
                                 {{"size", Int(size)}, {"error", ErrorText(DSTRUCT::DS_ERR_FULL, l)}});
            break;
        case TOutcome::Empty:
            g.Explanation = Told(T::ExerciseWhyEmpty, l, {{"error", ErrorText(DSTRUCT::DS_ERR_EMPTY, l)}});
            break;
        case TOutcome::NoMemory:
            g.Explanation =
                Told(T::ExerciseWhyNoMemory, l,
                     {{"stack", Int(Task.Stack + 1)}, {"error", ErrorText(DSTRUCT::DS_ERR_NOMEM, l)}});
            break;
        case TOutcome::Repacked:
            // The record's FreeCells already leaves out the cell of the value being added, so 1 is
            // put back to give the free cells before the push: 19 in the record is told as 20.
            g.Explanation = Told(T::ExerciseWhyRepacked, l,
                                 {{"stack", Int(Task.Stack + 1)},
                                  {"free", I18N::Counted(s.Repacking.FreeCells + 1, T::CountCells, l)}});
            break;
        }
        hint = system ? Told(T::ExerciseHintSystem, l,
                             {{"stack", Int(Task.Stack + 1)},
                              {"count", Int(count)},
                              {"size", Int(size)},
                              {"free", Int(Task.System.FreeCount)}})
                      : Told(T::ExerciseHintNext, l, {{"count", Int(count)}, {"size", Int(size)}});
    } else {
        g.Explanation =
            Told(T::ExerciseWhyQueueEnds, l,
                 {{"head", Int(s.Head)}, {"tail", Int(s.Tail)}, {"size", Int(ExerciseLinearSize)}});
        // The hint repeats the student's own head and tail, where the explanation above has the
        // right ones.
        hint =
            Told(T::ExerciseHintQueue, l,
                 {{"size", Int(ExerciseLinearSize)}, {"head", Int(*fields[1])}, {"tail", Int(*fields[2])}});
    }
    return g;
}

} // namespace

TExerciseTask MakeTask(TExerciseKind Kind, int Method, std::uint32_t Seed)
{
    TExerciseTask task;
    task.Kind = Kind;
    task.Method = std::clamp(Method, 0, DSTRUCT::RelocMethodCount - 1);
    task.Seed = Seed;
    // Seeded with the method after clamping, so a method out of range gives the same task as the
    // nearest valid one.
    TDraw draw(StreamSeed(Kind, task.Method, Seed));
    if (Kind != TExerciseKind::Next)
        return RepackingTask(task, draw);
    constexpr TNextStructure structures[] = {TNextStructure::Stack, TNextStructure::Queue,
                                             TNextStructure::System};
    task.Structure = structures[draw.Between(0, static_cast<int>(std::size(structures)) - 1)];
    if (task.Structure == TNextStructure::System)
        NextSystemTask(task, draw);
    else
        NextLinearTask(task, draw);
    return task;
}

TExerciseTask TaskOnState(TExerciseKind Kind, const TModel& State)
{
    TExerciseTask task;
    task.Kind = Kind;
    task.Method = std::clamp(State.RelocMethod, 0, DSTRUCT::RelocMethodCount - 1);
    task.Value = State.AddValue;
    task.Operation = TNextOperation::Add;
    if (State.System)
        task.System = *State.System;
    // The clock is taken from the state and not from the real time, so the answer to a task on the
    // window's state does not change while the student thinks.
    task.Now = task.System.LastAdaptTime;
    task.Stack = std::clamp(State.ActiveStack, 0, LastStack);
    // Only the kind Next can ask about a stack or a queue. The other two kinds are about repacking
    // and use the system, whichever structure the window shows.
    const bool linear = Kind == TExerciseKind::Next && State.StructKind != skNStacks;
    task.Structure = !linear                       ? TNextStructure::System
                     : State.StructKind == skQueue ? TNextStructure::Queue
                                                   : TNextStructure::Stack;
    if (linear) {
        const auto& shown = State.StructKind == skQueue ? State.Queue : State.Stack;
        if (shown)
            task.Linear = *shown;
    }
    return task;
}

int MethodAt(int Position)
{
    // Positions go through the methods in equal runs and start over after the last. With 3 tasks
    // per method, positions 0 to 2 use method 0 and 3 to 5 method 1; a negative position counts as
    // 0.
    return std::max(0, Position) / ExerciseTasksPerMethod % DSTRUCT::RelocMethodCount;
}

// splitmix32's finaliser: neighbouring positions give seeds far apart.
std::uint32_t TaskSeed(std::uint32_t SessionSeed, int Position)
{
    // Unsigned arithmetic wraps by definition, so the result is the same on every platform. The 1
    // added makes position 0 differ from the bare session seed as well.
    std::uint32_t z = SessionSeed + 0x9E3779B9u * static_cast<std::uint32_t>(Position + 1);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

TExerciseSolution Solve(const TExerciseTask& Task)
{
    TExerciseSolution s;
    if (Task.Structure != TNextStructure::System) {
        const bool queue = Task.Structure == TNextStructure::Queue;
        std::unique_ptr<DSTRUCT::TStack> linear =
            queue ? std::make_unique<DSTRUCT::TQueue>(Task.Linear.MemSize)
                  : std::make_unique<DSTRUCT::TStack>(Task.Linear.MemSize);
        // The operation runs on a real structure restored from the task, so outcome, value and
        // ends are what the program itself would produce.
        linear->RestoreState(Task.Linear);
        int value = 0;
        if (Task.Operation == TNextOperation::Add)
            linear->Put(Task.Value);
        else
            value = linear->Get();
        // The code is read before it is cleared below. Any code other than full or empty counts as
        // success, named after the operation.
        switch (linear->RetCode) {
        case DSTRUCT::DS_ERR_FULL: s.Outcome = TOutcome::Full; break;
        case DSTRUCT::DS_ERR_EMPTY: s.Outcome = TOutcome::Empty; break;
        default: s.Outcome = Task.Operation == TNextOperation::Add ? TOutcome::Added : TOutcome::Taken; break;
        }
        linear->RetCode = 0;
        s.Taken = value;
        linear->SaveState(s.LinearAfter);
        if (queue) {
            // The cast holds because this branch is reached only when the object was made as a
            // TQueue. Both ends count from 0 inside and from 1 in the answer.
            s.Head = static_cast<DSTRUCT::TQueue&>(*linear).Head + 1;
            s.Tail = linear->Top + 1;
        }
        return s;
    }
    auto system = SystemOf(Task, Task.Method, Task.System);
    TRepacking record;
    system->RecordRepackings(&record);
    const int repackings = system->GetRelocCount();
    int value = 0;
    if (Task.Operation == TNextOperation::Add)
        system->Put(Task.Stack, Task.Value);
    else
        value = system->Get(Task.Stack);
    const int code = system->RetCode;
    system->RetCode = 0;
    // A repacking shows only in the system's counter, not in the return code, so the counter is
    // compared with its value from before the operation.
    s.Repacked = system->GetRelocCount() != repackings;
    if (code == DSTRUCT::DS_ERR_NOMEM)
        s.Outcome = TOutcome::NoMemory;
    else if (code == DSTRUCT::DS_ERR_EMPTY)
        s.Outcome = TOutcome::Empty;
    else if (Task.Operation == TNextOperation::Take)
        s.Outcome = TOutcome::Taken;
    else
        s.Outcome = s.Repacked ? TOutcome::Repacked : TOutcome::Added;
    s.Taken = value;
    if (s.Repacked) {
        s.Repacking = record;
        s.FreeCells = record.FreeCells;
        for (const DSTRUCT::TStackRepacking& st : record.Stacks)
            s.FirstCells.push_back(st.NewBase + 1);
        s.Order = MoveOrder(record);
        s.CellsMoved = record.CellsMoved;
    }
    // The system is told to stop recording before it is used further, since record is a local of
    // this function.
    system->RecordRepackings(nullptr);
    system->SaveState(s.SystemAfter);
    return s;
}

std::optional<int> FieldNumber(const std::string& Text) { return WholeNumber<int>(Text); }

// Solve reads the member, as the parameter has been moved from by then. Members are initialised in
// the order of their declaration, so task_ has to be declared before solution_.
TExercise::TExercise(TExerciseTask Task) : task_(std::move(Task)), solution_(Solve(task_)) {}

std::string TExercise::Question(TLanguage l) const
{
    constexpr T kinds[] = {T::ExerciseKindBases, T::ExerciseKindMoves, T::ExerciseKindNext};
    // Guards the number of names only. Their order has to follow TExerciseKind by hand, because
    // the kind is used as the index.
    static_assert(std::size(kinds) == ExerciseKindCount);
    const std::string kind = I18N::Text(kinds[static_cast<int>(task_.Kind)], l);
    // A stack or a queue has no method of repacking to name.
    std::string text =
        task_.Structure == TNextStructure::System
            ? I18N::Text(T::ExerciseQuestion, l,
                         {{"kind", kind}, {"method", MethodName(task_.Method, l)}, {"seed", Int(task_.Seed)}})
            : I18N::Text(T::ExerciseQuestionLinear, l, {{"kind", kind}, {"seed", Int(task_.Seed)}});
    T ask = T::ExerciseAskNext;
    if (task_.Kind == TExerciseKind::Bases)
        ask = T::ExerciseAskBases;
    else if (task_.Kind == TExerciseKind::Moves)
        ask = T::ExerciseAskMoves;
    else if (task_.Structure == TNextStructure::Queue)
        ask = T::ExerciseAskQueue;
    return text + " " + I18N::Text(ask, l);
}

std::vector<std::string> TExercise::Givens(TLanguage l) const
{
    std::vector<std::string> lines;
    if (task_.Structure != TNextStructure::System) {
        const DSTRUCT::TLinearState& q = task_.Linear;
        if (task_.Structure == TNextStructure::Queue)
            lines.push_back(I18N::Text(T::ExerciseGivenQueue, l,
                                       {{"size", Int(q.MemSize)},
                                        {"count", Int(q.DataCount)},
                                        {"head", Int(q.Head + 1)},
                                        {"tail", Int(q.Top + 1)},
                                        {"cells", Cells(q.Cells, l)}}));
        else
            lines.push_back(I18N::Text(
                T::ExerciseGivenLinear, l,
                {{"size", Int(q.MemSize)}, {"count", Int(q.DataCount)}, {"cells", Cells(q.Cells, l)}}));
        lines.push_back(task_.Operation == TNextOperation::Add
                            ? I18N::Text(T::ExerciseGivenAdd, l, {{"value", Int(task_.Value)}})
                            : std::string(I18N::Text(T::ExerciseGivenGet, l)));
        return lines;
    }
    const TSystemState& st = task_.System;
    lines.push_back(I18N::Text(T::ExerciseGivenMethod, l, {{"method", MethodName(task_.Method, l)}}));
    const bool growth = task_.Method != DSTRUCT::EqualShareMethod;
    for (int k = 0; k < StackCount; ++k) {
        // A stack without cells gets a text of its own, since a range would end before it begins:
        // base 20 with size 5 is cells 21 to 25, but with size 0 it would be 21 to 20.
        std::string line = st.Size[k] > 0
                               ? I18N::Text(T::ExerciseGivenStack, l,
                                            {{"stack", Int(k + 1)},
                                             {"elements", I18N::Counted(st.Count[k], T::CountElements, l)},
                                             {"first", Int(st.Base[k] + 1)},
                                             {"last", Int(st.Base[k] + st.Size[k])}})
                               : I18N::Text(T::ExerciseGivenStackNoCell, l,
                                            {{"stack", Int(k + 1)},
                                             {"elements", I18N::Counted(st.Count[k], T::CountElements, l)}});
        // The count at the last repacking matters to the methods that weigh growth; under equal
        // shares it would be a given with no use.
        if (growth)
            line += " " + I18N::Text(T::ExerciseGivenPrev, l, {{"prev", Int(st.PrevCount[k])}});
        lines.push_back(line);
    }
    if (task_.Method == DSTRUCT::CombinedMethod || task_.Method == DSTRUCT::AdaptiveMethod)
        lines.push_back(I18N::Text(T::ExerciseGivenAlpha, l, {{"alpha", ExactDecimal(st.Alpha, l)}}));
    if (task_.Method == DSTRUCT::AdaptiveMethod) {
        lines.push_back(I18N::Text(T::ExerciseGivenClock, l, {{"now", Int(task_.Now)}}));
        lines.push_back(st.LastAdaptTime == 0
                            ? I18N::Text(T::ExerciseGivenAdaptFirst, l, {{"reloc", Int(st.RelocCount)}})
                            : I18N::Text(T::ExerciseGivenAdapt, l,
                                         {{"last", Int(st.LastAdaptTime)},
                                          {"lastReloc", Int(st.LastRelocCount)},
                                          {"lastDelta", Int(st.LastRelocDelta)},
                                          {"reloc", Int(st.RelocCount)},
                                          {"period", I18N::Counted(st.AdaptPeriod, T::CountSeconds, l)}}));
    }
    lines.push_back(task_.Operation == TNextOperation::Add
                        ? I18N::Text(T::ExerciseGivenPush, l,
                                     {{"stack", Int(task_.Stack + 1)}, {"value", Int(task_.Value)}})
                        : I18N::Text(T::ExerciseGivenTake, l, {{"stack", Int(task_.Stack + 1)}}));
    return lines;
}

std::vector<std::string> TExercise::FieldNames(int Count, TLanguage l) const
{
    // The names stand in the order of the fields the graders fill, so index i means the same in
    // both. Count matters for Moves alone, where the student decides how many fields there are;
    // the other kinds have a fixed set.
    std::vector<std::string> names;
    switch (task_.Kind) {
    case TExerciseKind::Bases:
        names.emplace_back(I18N::Text(T::ExerciseFieldFree, l));
        for (int k = 0; k < StackCount; ++k)
            names.push_back(I18N::Text(T::ExerciseFieldFirstCell, l, {{"stack", Int(k + 1)}}));
        break;
    case TExerciseKind::Moves:
        for (int i = 0; i < Count; ++i)
            names.push_back(I18N::Text(T::ExerciseFieldOrder, l, {{"n", Int(i + 1)}}));
        break;
    case TExerciseKind::Next:
        names.emplace_back(I18N::Text(T::ExerciseFieldTaken, l));
        if (task_.Structure == TNextStructure::Queue) {
            names.emplace_back(I18N::Text(T::ExerciseFieldHead, l));
            names.emplace_back(I18N::Text(T::ExerciseFieldTail, l));
        }
        break;
    }
    return names;
}

std::string TExercise::ExtraName(TLanguage l) const
{
    return I18N::Text(
        task_.Kind == TExerciseKind::Moves ? T::ExerciseFieldCellsMoved : T::ExerciseFieldOutcome, l);
}

std::string TExercise::OutcomeName(TOutcome Outcome, TLanguage l)
{
    switch (Outcome) {
    case TOutcome::Added: return I18N::Text(T::ExerciseOutcomeAdded, l);
    case TOutcome::Taken: return I18N::Text(T::ExerciseOutcomeTaken, l);
    // The three failures use the window's own error texts, so the choices offered read the same as
    // the messages the program shows.
    case TOutcome::Full: return ErrorText(DSTRUCT::DS_ERR_FULL, l);
    case TOutcome::Empty: return ErrorText(DSTRUCT::DS_ERR_EMPTY, l);
    case TOutcome::NoMemory: return ErrorText(DSTRUCT::DS_ERR_NOMEM, l);
    case TOutcome::Repacked: return I18N::Text(T::ExerciseOutcomeRepacked, l);
    }
    return {};
}

std::string TExercise::Said(const TGrade& Grade, TLanguage l) const
{
    const std::vector<std::string> names = FieldNames(static_cast<int>(Grade.Fields.size()), l);
    const auto nameOf = [&](std::size_t i) { return i < names.size() ? names[i] : std::string(); };
    std::string text;
    // Joins the parts with single spaces and skips empty ones, so a grade without a misconception
    // leaves no gap in the text.
    const auto add = [&text](const std::string& part) {
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    };
    // An answer that could not be graded reports its unreadable fields and nothing more; no field
    // is called wrong, since none was compared.
    if (!Grade.Graded) {
        for (std::size_t i = 0; i < Grade.Fields.size(); ++i)
            if (!Grade.Fields[i].Told.empty())
                add(I18N::Text(T::ExerciseSaidTold, l,
                               {{"field", nameOf(i)}, {"told", Grade.Fields[i].Told}}));
        if (!Grade.Extra.Told.empty())
            add(I18N::Text(T::ExerciseSaidTold, l, {{"field", ExtraName(l)}, {"told", Grade.Extra.Told}}));
        return text;
    }
    if (Grade.Right)
        return I18N::Text(T::ExerciseRight, l);
    std::string wrong;
    const auto list = [&wrong](const std::string& name) { wrong += (wrong.empty() ? "" : "; ") + name; };
    for (std::size_t i = 0; i < Grade.Fields.size(); ++i)
        if (Grade.Fields[i].Mark == TMark::Wrong)
            list(nameOf(i));
    if (Grade.Extra.Mark == TMark::Wrong)
        list(ExtraName(l));
    // Wrong fields come first, then the mistake recognised, then the explanation, so the text goes
    // from what to why.
    add(I18N::Text(T::ExerciseSaidWrong, l, {{"fields", wrong}}));
    add(Grade.MisconceptionText);
    add(Grade.Explanation);
    return text;
}

TGrade TExercise::Check(const TExerciseAnswer& Answer, TLanguage l)
{
    std::string hint;
    TGrade g;
    switch (task_.Kind) {
    case TExerciseKind::Bases: g = GradeBases(task_, solution_, Answer, l, hint); break;
    case TExerciseKind::Moves: g = GradeMoves(solution_, Answer, l, hint); break;
    case TExerciseKind::Next: g = GradeNext(task_, solution_, Answer, l, hint); break;
    }
    // An answer that cannot be read costs no try. A finished exercise still grades what it is
    // given, but its result, hint and number of tries stay as they were.
    if (!g.Graded || Finished())
        return g;
    // Two tries at most: right at once is FirstTry, wrong and then right is AfterHint, and wrong
    // twice is Shown. The first miss leaves the result open and stores the hint for the second
    // try.
    ++tries_;
    if (g.Right)
        result_ = tries_ == 1 ? TTaskResult::FirstTry : TTaskResult::AfterHint;
    else if (tries_ == 1)
        hint_ = hint;
    else
        result_ = TTaskResult::Shown;
    return g;
}

void TExercise::Show()
{
    // Asking for the answer after the end must not overwrite a result already earned.
    if (!Finished())
        result_ = TTaskResult::Shown;
}

void TExerciseScore::Add(const TExercise& Exercise)
{
    // An unfinished exercise is ignored, so the rows and the totals made from them cover completed
    // work only.
    if (Exercise.Finished())
        rows_.push_back(
            {Exercise.Task().Kind, Exercise.Task().Method, Exercise.Task().Seed, Exercise.Result()});
}

int TExerciseScore::Count(TTaskResult Result) const
{
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [Result](const TRow& r) { return r.Result == Result; }));
}

std::string TExerciseScore::Summary(TLanguage l) const
{
    std::string text = I18N::Text(T::ExerciseSummary, l,
                                  {{"first", Int(Count(TTaskResult::FirstTry))}, {"total", Int(Count())}});
    // A zero count is left out: 3 right at once out of 3 mentions neither hints nor shown answers.
    if (const int hinted = Count(TTaskResult::AfterHint))
        text += ", " + I18N::Counted(hinted, T::CountAfterHint, l);
    if (const int shown = Count(TTaskResult::Shown))
        text += ", " + I18N::Counted(shown, T::CountShown, l);
    return text;
}

std::string TExerciseScore::Csv(TLanguage l) const
{
    const char s = CsvSeparator(l);
    // The mark at the start lets a spreadsheet recognise the text as UTF-8.
    std::string csv = Utf8ByteOrderMark;
    const T header[] = {T::CsvNumber, T::ExerciseCsvKind, T::ExerciseCsvMethod, T::ExerciseCsvSeed,
                        T::ExerciseCsvResult};
    // The first column is recognised by its text identifier, which works because no identifier
    // occurs twice in the header.
    for (const T field : header)
        csv += (field == header[0] ? "" : std::string(1, s)) + CsvField(I18N::Text(field, l), s);
    csv += CsvLineEnd;
    constexpr T kinds[] = {T::ExerciseKindBases, T::ExerciseKindMoves, T::ExerciseKindNext};
    // Indexed by the row's result, so the entries have to follow the order of TTaskResult, just as
    // kinds follows TExerciseKind.
    constexpr T results[] = {T::ExerciseResultShown, T::ExerciseResultFirstTry, T::ExerciseResultAfterHint,
                             T::ExerciseResultShown};
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TRow& r = rows_[i];
        // Rows are numbered from 1 in the order the exercises were added. Fields with words go
        // through CsvField with the language's separator, while plain numbers need no such
        // treatment.
        csv += Int(static_cast<long long>(i) + 1) + s +
               CsvField(I18N::Text(kinds[static_cast<int>(r.Kind)], l), s) + s +
               CsvField(MethodName(r.Method, l), s) + s + Int(r.Seed) + s +
               CsvField(I18N::Text(results[static_cast<int>(r.Result)], l), s) + CsvLineEnd;
    }
    return csv;
}

} // namespace FORM
