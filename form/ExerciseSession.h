#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/Exercise.h"
#include "form/Model.h"
#include "form/RepackingExplain.h"
#include "form/RepackingPlayer.h"
#include "pictures/MemMap.h"
#include "vcl/Graphics.h"

// The exercises' companion as values: a front-end (the desktop's companion window, the page's
// panel) reports what the student does through the session's events and renders what Shown()
// says, in either language, whenever it likes; the session keeps no text, only what the texts are
// made from.
namespace FORM {

// One answer field as the companion shows it: its name (a screen reader's too), the text the
// student typed, the mark of the last check and what was told of it. Marks belong to the answer
// checked and stay, while the student mends it, until the next check.
struct TSessionField {
    std::string Name;
    std::string Text;
    TMark Mark = TMark::None;
    std::string Told;
};

struct TSessionShown {
    std::string Question;
    std::vector<std::string> Givens;
    // Bases: F, then stacks 1 … 10; Moves: the positions of the order; Next: the value taken, then
    // for a queue its head and tail.
    std::vector<TSessionField> Fields;
    // Moves: the cells moved; Next: the outcome picked (its Text the outcome's name).
    TSessionField Extra;
    // Next: the outcomes to pick from, in TOutcome's order.
    std::vector<std::string> Outcomes;
    std::string Misconception;
    std::string Explanation;
    std::string Hint; // empty until the student asks for it
    std::string SeedTold; // why a typed seed was refused
    std::string Score;
    int Try = 1; // the try the student is at, 1 or 2
    bool CanCheck = false;
    bool CanHint = false;
    bool CanShow = false;
    bool CanGoOn = false;
    bool SolutionShown = false;
    int SelectedStack = -1; // on the memory map, from 0
};

class TExerciseSession {
public:
    explicit TExerciseSession(std::uint32_t Seed);

    // Events, as the student makes them.
    void Type(int Field, const std::string& Text);
    void TypeExtra(const std::string& Text);
    void ChooseOutcome(TOutcome Outcome);
    // A kind and a method for the tasks from now on; no method takes them in order, easy to hard.
    void ChooseKind(TExerciseKind Kind);
    void ChooseMethod(std::optional<int> Method);
    // A typed seed (0 … 2³² − 1) starts the session again from its first task, made from the seed
    // itself: the number shown with any task, typed with its kind and method chosen, gives that task
    // again. False (and told) when the text is no seed.
    bool TypeSeed(const std::string& Text);
    // A task given whole (a lesson's): the session's task now, its fields as they start. Its kind,
    // method and seed become the session's, as if chosen and typed, so that the choices shown are
    // the task's and the tasks after it go on from them.
    void SetTask(const TExerciseTask& Task);
    // Leaves the task for the next one; an unfinished task is not counted.
    void NewTask();
    void Check();
    void AskHint();
    void ShowSolution();
    // After a finished task: the state the window goes on from (the task's true result, made from
    // Window, the window's state now), for TFormCore::StartFrom; the session moves to the next
    // task. Nothing before a task is finished.
    std::optional<TModel> GoOn(const TModel& Window);

    // Answering on the memory map (kind Bases): the stack whose boundary (its first cell) the keys
    // and the pointer move, from 0.
    void SelectStack(int Stack);
    // An arrow key: the selected stack's first cell Cells on (−1 left); false, and nothing moved,
    // where it would pass a neighbour's first cell or leave 1 … 50.
    bool MoveBoundary(int Cells);
    // The pointer drags Stack's boundary to pixel X of a map Width pixels wide: the first cell
    // whose boundary the map draws nearest X, within the neighbours' first cells.
    void DragBoundary(int Stack, int X, int Width);
    // The student's bases as the map draws them, with the counts after the push.
    DSTRUCT::TMemLayout ProposedLayout() const;
    // The memory map of the student's bases on Image (its size as it is), the selected stack in
    // the active colour.
    void DrawProposal(VCL::TImage& Image) const;

    // What the companion shows, and what a screen reader is told of the last event.
    TSessionShown Shown(TLanguage Language = I18N::Language()) const;
    std::string Announcement(TLanguage Language = I18N::Language()) const;

    // The kind and the method of the tasks from now on, as the companion's choices show them; no
    // method: in order.
    TExerciseKind Kind() const { return kind_; }
    std::optional<int> Method() const { return method_; }
    const TExercise& Exercise() const { return exercise_; }
    const TExerciseScore& Score() const { return score_; }
    std::uint32_t Seed() const { return seed_; }
    int Position() const { return position_; }
    // The model solution, played by the explanation's player once shown.
    std::optional<TRepackingExplain> SolutionExplained(TLanguage Language = I18N::Language()) const;
    TRepackingPlayer& Player() { return player_; }
    const TRepackingPlayer& Player() const { return player_; }

    std::string Csv(TLanguage Language = I18N::Language()) const { return score_.Csv(Language); }
    static std::string SuggestedFileName(TLanguage Language = I18N::Language());

private:
    enum class TEvent { None, Checked, Hinted, Shown, SeedRefused, Started };

    // The task at the position now, its fields as they start.
    void Begin();
    void Reset();
    void Finish();
    TExerciseAnswer Answer() const;
    // The grade of the last check said in Language, and the exercise as that check left it.
    std::optional<std::pair<TGrade, TExercise>> Graded(TLanguage Language) const;
    // The hint in Language, made again from the check that gave it.
    std::string HintIn(TLanguage Language) const;
    // Stack's first cell as the map takes it: its field's number, or where it starts now.
    int FirstCell(int Stack) const;
    // The first cells Stack may take: from the first cell of the stack before it to that of the
    // stack after it, within 1 … 50.
    std::pair<int, int> BoundaryRange(int Stack) const;
    void SetFirstCell(int Stack, int Cell);

    std::uint32_t seed_;
    int position_ = 0;
    TExerciseKind kind_ = TExerciseKind::Bases;
    std::optional<int> method_;
    TExercise exercise_;
    std::vector<std::string> fields_;
    std::string extra_;
    std::optional<TOutcome> outcome_;
    // The last check: the exercise before it and the answer it took.
    std::optional<TExercise> beforeCheck_;
    TExerciseAnswer checked_;
    // The check whose wrong answer gave the hint: the exercise before it and its answer.
    std::optional<std::pair<TExercise, TExerciseAnswer>> hinted_;
    bool hintShown_ = false;
    bool solutionShown_ = false;
    bool counted_ = false;
    int selected_ = -1;
    TEvent event_ = TEvent::None;
    TExerciseScore score_;
    TRepackingPlayer player_;
};

} // namespace FORM
