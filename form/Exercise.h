#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dstruct/Repacking.h"
#include "dstruct/State.h"
#include "form/Language.h"
#include "i18n/Catalogue.h"

// Exercises on the structures: the student predicts what an operation does, the core grades the
// prediction on the student's own numbers, explains the first wrong one in the explanation's
// words, gives one hint, takes a second try and then shows the model solution. Qt-free and driven
// by values, so that every front-end shows the same task for a seed. Every answer is what the
// program's own structures and strategies do on a copy of the task's state; nothing here changes
// the window's structures.
namespace FORM {

enum class TExerciseKind {
    Bases, // "Where will the stacks be?": F and each stack's new first cell
    Moves, // "Which stacks move, and in which order?": the moving loop's order and the cells moved
    Next, // "What happens next?": the outcome of one operation on a stack, a queue or the system
};
constexpr int ExerciseKindCount = 3;

// The structure and the operation of a task of the kind Next.
enum class TNextStructure { Stack, Queue, System };
enum class TNextOperation { Add, Take };
// What an operation comes to, as the student picks it.
enum class TOutcome { Added, Taken, Full, Empty, NoMemory, Repacked };
constexpr int OutcomeCount = 6;

// The capacity of the stack and the queue of a task, as the window makes them.
constexpr int ExerciseLinearSize = 25;

// A task, all of it made from (Kind, Method, Seed): the same three give the same task on any
// machine. Method is 0 … 3, as DSTRUCT numbers them; it decides the system's strategy.
struct TExerciseTask {
    TExerciseKind Kind = TExerciseKind::Bases;
    int Method = 0;
    std::uint32_t Seed = 0;
    TNextStructure Structure = TNextStructure::System;
    TNextOperation Operation = TNextOperation::Add;
    // The system before the operation (kinds Bases and Moves always; Next with the system).
    DSTRUCT::TSystemState System;
    // The stack or the queue before the operation (Next with one of them).
    DSTRUCT::TLinearState Linear;
    int Stack = 0; // the system's stack the operation acts on, from 0
    int Value = 0; // the value added
    // The adaptive scheme's clock, in seconds of the task's own clock: the second of the push. The
    // times in System (LastAdaptTime) are on the same clock.
    std::int64_t Now = 0;

    bool operator==(const TExerciseTask&) const = default;
};

TExerciseTask MakeTask(TExerciseKind Kind, int Method, std::uint32_t Seed);

struct TModel;
// A task of Kind on a window's state given whole (a lesson's fixed one) instead of drawn from a
// seed: the push of the value the add field holds onto the structure the window shows (the kinds
// Bases and Moves onto the system's active stack), under the window's method and on the clock of
// the system's last adaptation. Its seed is 0.
TExerciseTask TaskOnState(TExerciseKind Kind, const TModel& State);

// The order of a session, easy to hard: position 0, 1, … of a kind takes the methods in turn,
// ExerciseTasksPerMethod tasks each, equal share first, and starts again after the adaptive one.
constexpr int ExerciseTasksPerMethod = 2;
int MethodAt(int Position);
// The seed of a session's task at Position, from the session's seed.
std::uint32_t TaskSeed(std::uint32_t SessionSeed, int Position);

// What the program does with the task, run on a copy of its state. Cells and stacks numbered
// from 1, as the window shows them.
struct TExerciseSolution {
    bool Repacked = false;
    DSTRUCT::TRepacking Repacking; // the model solution to play, when Repacked
    int FreeCells = 0; // F
    std::vector<int> FirstCells; // kind Bases: the new first cell of stacks 1 … 10
    std::vector<int> Order; // kind Moves: the stacks that carry cells, in the moving loop's order
    int CellsMoved = 0;
    TOutcome Outcome = TOutcome::Added;
    int Taken = 0; // the value taken, for the outcome Taken
    int Head = 0; // the queue's head and tail cells after the operation
    int Tail = 0;
    // What the window goes on from: the structure after the operation.
    DSTRUCT::TSystemState SystemAfter;
    DSTRUCT::TLinearState LinearAfter;
};

TExerciseSolution Solve(const TExerciseTask& Task);

// The student's answer as values; an empty field is one that holds no number.
//   Bases: Fields = F, then the first cells of stacks 1 … 10.
//   Moves: Fields = the stacks in the order they are carried (numbers from 1); Extra = cells moved.
//   Next: Outcome; Fields = the value taken, then for a queue its head and tail cells.
struct TExerciseAnswer {
    std::vector<std::optional<int>> Fields;
    std::optional<int> Extra;
    std::optional<TOutcome> Outcome;
};

// A whole number of type Number as a student types one: spaces around it and a leading '+'
// allowed; none when the text holds anything else or a number out of the type's range.
template <typename Number>
std::optional<Number> WholeNumber(const std::string& Text)
{
    const auto first = Text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = Text.find_last_not_of(" \t");
    const char* begin = Text.data() + first;
    const char* end = Text.data() + last + 1;
    if (*begin == '+')
        ++begin;
    Number value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

// What the front-end reads from a field's text: a whole number, or none.
std::optional<int> FieldNumber(const std::string& Text);

// The usual misconceptions, as the grader names them.
enum class TMisconception {
    None,
    PendingNotCounted, // the element being pushed not counted
    CountedFromZero, // cells counted from 0, against the legend's 1
    ShareRounded, // a share rounded instead of truncated
    RemainderToWrongStack, // the cells left over given to another stack than the last
    EqualShareForGrowth, // an equal share where the method shares by growth
    AlphaMoving, // α taken as moving in the combined scheme, which keeps it at 0
    UpRunFromBottom, // a run moving up carried from its bottom stack
    PendingCarried, // the element being pushed counted among the cells moved
    FullInsteadOfRepacking, // "Struct is full" for a stack of the system that repacks
};

enum class TMark { None, Right, Wrong };

struct TFieldGrade {
    TMark Mark = TMark::None;
    std::string Told; // why the field holds no answer that can be graded; empty when it does
};

struct TGrade {
    // False when some field is told (Told) and nothing is marked: the answer is not counted.
    bool Graded = false;
    bool Right = false;
    std::vector<TFieldGrade> Fields; // one per answer field, in the answer's order
    TFieldGrade Extra; // kind Moves: the cells moved; kind Next: the outcome
    // The first wrong field: an index into Fields, ExtraFieldIndex for Extra, or −1.
    int FirstWrong = -1;
    TMisconception Misconception = TMisconception::None;
    std::string MisconceptionText;
    std::string Explanation; // the first wrong field explained
};
constexpr int ExtraFieldIndex = 1000;

// How a task ended.
enum class TTaskResult { Open, FirstTry, AfterHint, Shown };

// One task being answered: a first try, then one hint and a second try, then the solution.
class TExercise {
public:
    explicit TExercise(TExerciseTask Task);

    const TExerciseTask& Task() const { return task_; }
    const TExerciseSolution& Solution() const { return solution_; }

    // "Задача 1 (метод 2, число 12345): где окажутся стеки?": what is asked.
    std::string Question(TLanguage Language = I18N::Language()) const;
    // The givens, as lines of text beside the picture of the state: the method, the counts, the
    // growth since the last repacking, α and the adaptive scheme's times and counts.
    std::vector<std::string> Givens(TLanguage Language = I18N::Language()) const;
    // The name of each answer field (for a screen reader too), in the answer's order; for the
    // kind Moves the first Count positions of the order.
    std::vector<std::string> FieldNames(int Count = 0, TLanguage Language = I18N::Language()) const;
    std::string ExtraName(TLanguage Language = I18N::Language()) const;
    static std::string OutcomeName(TOutcome Outcome, TLanguage Language = I18N::Language());

    // What a screen reader says of a grade: each told field with its name, or "Верно.", or the
    // wrong fields by name, the misconception and the explanation.
    std::string Said(const TGrade& Grade, TLanguage Language = I18N::Language()) const;
    // Grades an answer. A graded answer counts as a try: after a wrong first one a hint is
    // there and a second try is allowed; after a wrong second one the solution is shown.
    TGrade Check(const TExerciseAnswer& Answer, TLanguage Language = I18N::Language());
    // The hint after a wrong first try (the rule's sentence with the student's numbers); empty
    // before.
    const std::string& Hint() const { return hint_; }
    // Gives up: the solution is shown.
    void Show();
    TTaskResult Result() const { return result_; }
    bool Finished() const { return result_ != TTaskResult::Open; }
    int Tries() const { return tries_; }

private:
    TExerciseTask task_;
    TExerciseSolution solution_;
    std::string hint_;
    TTaskResult result_ = TTaskResult::Open;
    int tries_ = 0;
};

// The session's score: each task's end, a summary and a CSV to keep.
class TExerciseScore {
public:
    struct TRow {
        TExerciseKind Kind;
        int Method;
        std::uint32_t Seed;
        TTaskResult Result;
    };

    // A task that has not ended is not counted.
    void Add(const TExercise& Exercise);
    int Count() const { return static_cast<int>(rows_.size()); }
    int Count(TTaskResult Result) const;
    const std::vector<TRow>& Rows() const { return rows_; }
    // "7 из 10 с первой попытки, 2 после подсказки, 1 показана".
    std::string Summary(TLanguage Language = I18N::Language()) const;
    // As THistory::Csv: a header, one row per task (number, kind, method, seed, result).
    std::string Csv(TLanguage Language = I18N::Language()) const;

private:
    std::vector<TRow> rows_;
};

} // namespace FORM
