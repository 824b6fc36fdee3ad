/*
 * Carries a session of exercises from one task to the next: it keeps the student's raw texts,
 * turns them into an answer on a check, lets the exercise grade it and scores the task once it has
 * ended. Each new task is set up by Reset, which sizes the fields to it and forgets the last one's
 * checks; the score lives on. Grades and hints are not stored as text but made again in the
 * language asked for, by repeating the check on a copy of the exercise saved before it. Going on
 * builds a changed copy of the window's model and leaves the window's own alone.
 */
#include "form/ExerciseSession.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>

#include "form/Controls.h"
#include "form/FormCore.h"

namespace FORM {

using DSTRUCT::MemLimit;
using DSTRUCT::StackCount;

namespace {

using T = I18N::TText;

// The kind Moves names at most every stack once.
constexpr int OrderFieldCount = StackCount;

// A session's first task is made from its seed itself, so that the number shown with a task, typed
// as a session's seed, gives that task again.
TExerciseTask TaskAt(TExerciseKind Kind, std::optional<int> Method, std::uint32_t Seed, int Position)
{
    // Later seeds come from the session's seed and the position alone, not from the task before,
    // so any position can be made without going through the ones ahead of it.
    return MakeTask(Kind, Method.value_or(MethodAt(Position)),
                    Position == 0 ? Seed : TaskSeed(Seed, Position));
}

// A seed as typed: a whole number 0 … 2³² − 1, spaces around it allowed.
std::optional<std::uint32_t> SeedNumber(const std::string& Text) { return WholeNumber<std::uint32_t>(Text); }

// Reset sizes the fields by this, so it must agree with the order the grader reads: F comes ahead
// of the ten stacks, which makes 11, and a queue has the value taken, its head and its tail.
int FieldCountOf(const TExerciseTask& Task)
{
    switch (Task.Kind) {
    case TExerciseKind::Bases: return StackCount + 1;
    case TExerciseKind::Moves: return OrderFieldCount;
    case TExerciseKind::Next: return Task.Structure == TNextStructure::Queue ? 3 : 1;
    }
    return 0;
}

// The first cell a stack has before the push, as the fields start: a region of no cell at the
// memory's end begins past the last cell.
int OldFirstCell(const TExerciseTask& Task, int Stack)
{
    // Base counts the cells before the region, so base 0 means cell 1; with 50 cells, base 50
    // would give 51 and is held at 50.
    return std::min(Task.System.Base[Stack] + 1, MemLimit);
}

// A negative number would become a huge index here, so the range has to be checked before the
// call.
std::size_t Index(int i) { return static_cast<std::size_t>(i); }

// Skips the same characters as WholeNumber, so a field of spaces counts as empty and not as a
// mistyped number.
bool Blank(const std::string& Text) { return Text.find_first_not_of(" \t") == std::string::npos; }

void SetText(TModel& Model, TControl Control, const std::string& Text)
{
    // A control's text is held either as catalogue words or as a literal under the same index;
    // setting one clears the other, so that no old text stays behind.
    const std::size_t k = WrittenIndex(Control);
    Model.Words[k] = {};
    Model.Literals[k] = Text;
}

void SetText(TModel& Model, TControl Control, TSaid Words)
{
    const std::size_t k = WrittenIndex(Control);
    Model.Words[k] = Words;
    Model.Literals[k].clear();
}

// The window's model going on from a task: Window with the task's structure after the operation
// put in and shown, as the window shows a structure chosen, its timers stopped and both sides open.
// The one place that knows how the window's model holds a structure.
TModel WindowAfter(const TModel& Window, const TExerciseTask& Task, const TExerciseSolution& Solution)
{
    using C = TControl;
    TModel model = WithTimersStopped(Window);
    // All are cleared first because the branch below checks just the one that belongs to the task.
    for (C radio : StructureRadios)
        model.At(radio).Checked = false;
    int count = 0;
    if (Task.Structure == TNextStructure::System) {
        const DSTRUCT::TSystemState& system = Solution.SystemAfter;
        model.StructKind = skNStacks;
        // The model points to a constant state, so a new one is made instead of changing the old;
        // a copy of the model that still points to the old one keeps it as it was.
        model.System = std::make_shared<const DSTRUCT::TSystemState>(system);
        model.RelocMethod = Task.Method;
        model.ActiveStack = Task.Stack;
        std::copy(std::begin(system.Count), std::end(system.Count), model.NStkCount.begin());
        count = system.Count[Task.Stack];
        for (C radio : MethodRadios)
            model.At(radio).Checked = false;
        model.At(MethodRadios[Task.Method]).Checked = true;
        model.At(C::rbNStacks).Checked = true;
        // The scale grows but does not shrink here, which keeps the bar within 100: a scale of 20
        // with 25 relocations becomes 25, and the bar shows 100.
        model.RelocScale = std::max(model.RelocScale, system.RelocCount);
        constexpr int Percent = 100;
        // Multiplying before the whole-number division keeps the percentage: with 50 cells and 7
        // free, 43 * 100 / 50 gives 86, while dividing first would give 0.
        const int used = (MemLimit - system.FreeCount) * Percent / MemLimit;
        model.At(C::prbarMem).Value = used;
        SetText(model, C::edMem, std::to_string(used) + "%");
        model.At(C::prbarReloc).Value = system.RelocCount * Percent / model.RelocScale;
        SetText(model, C::edReloc, std::to_string(system.RelocCount));
        model.At(C::tbActive).Value = Task.Stack;
        // The slider holds the stack from 0 and the text beside it from 1.
        SetText(model, C::edActive, std::to_string(Task.Stack + 1));
        SetText(model, C::GroupBox1, Said(T::SystemCaption, {{TSaidPlace::Stack, Task.Stack + 1}}));
        model.At(C::chbAuto).Enabled = false;
    } else {
        const bool queue = Task.Structure == TNextStructure::Queue;
        const auto linear = std::make_shared<const DSTRUCT::TLinearState>(Solution.LinearAfter);
        // Only the structure of the task is replaced; the other one and the system stay as the
        // window had them.
        model.StructKind = queue ? skQueue : skStack;
        (queue ? model.Queue : model.Stack) = linear;
        (queue ? model.QueCount : model.StkCount) = linear->DataCount;
        count = linear->DataCount;
        model.At(queue ? C::rbQueue : C::rbStack).Checked = true;
        SetText(model, C::GroupBox1, Said(queue ? T::QueueCaption : T::StackCaption));
        model.At(C::chbAuto).Enabled = true;
    }
    // For the system this is the length of the task's stack, not of all stacks together.
    SetText(model, C::edStkLen, std::to_string(count));
    model.AddLocked = false;
    model.TakeLocked = false;
    for (C control : {C::btnStkAdd, C::edStkAdd, C::chbStkRand, C::btnStkRead, C::edStkRead})
        model.At(control).Enabled = true;
    SetText(model, C::edStkAdd, std::to_string(model.AddValue));
    SetText(model, C::edStkRead, "");
    return model;
}

} // namespace

// The task is made from kind_ and method_, which works because both are declared before exercise_
// and so have their defaults by then. No event is set, so a fresh session announces nothing.
TExerciseSession::TExerciseSession(std::uint32_t Seed)
    : seed_(Seed), exercise_(TaskAt(kind_, method_, Seed, 0))
{
    Reset();
}

void TExerciseSession::Begin()
{
    // Reset has to follow, because it takes the number and the starting texts of the fields from
    // the new exercise.
    exercise_ = TExercise(TaskAt(kind_, method_, seed_, position_));
    Reset();
    event_ = TEvent::Started;
}

void TExerciseSession::Reset()
{
    const TExerciseTask& task = exercise_.Task();
    fields_.assign(static_cast<std::size_t>(FieldCountOf(task)), std::string());
    // Field 0 is F and stays blank for the student to work out; stack k, from 0, has field k + 1.
    if (task.Kind == TExerciseKind::Bases)
        for (int k = 0; k < StackCount; ++k)
            fields_[Index(k + 1)] = std::to_string(OldFirstCell(task, k));
    extra_.clear();
    outcome_.reset();
    beforeCheck_.reset();
    checked_ = {};
    hinted_.reset();
    hintShown_ = false;
    solutionShown_ = false;
    // Lets the new task be scored; the score and the last event are left as they are.
    counted_ = false;
    selected_ = -1;
    player_ = TRepackingPlayer();
}

void TExerciseSession::Type(int Field, const std::string& Text)
{
    if (Field >= 0 && Field < static_cast<int>(fields_.size()))
        fields_[Index(Field)] = Text;
}

void TExerciseSession::TypeExtra(const std::string& Text) { extra_ = Text; }

void TExerciseSession::ChooseOutcome(TOutcome Outcome) { outcome_ = Outcome; }

void TExerciseSession::ChooseKind(TExerciseKind Kind)
{
    // Seed and position stay, so the new kind goes on at the same place in the session.
    kind_ = Kind;
    Begin();
}

void TExerciseSession::ChooseMethod(std::optional<int> Method)
{
    method_ = Method;
    Begin();
}

bool TExerciseSession::TypeSeed(const std::string& Text)
{
    // A refused text leaves the task and its answers untouched. "-1" is refused because the type
    // is unsigned, and 4294967296 because it is one past the range.
    const std::optional<std::uint32_t> seed = SeedNumber(Text);
    if (!seed) {
        event_ = TEvent::SeedRefused;
        return false;
    }
    seed_ = *seed;
    // Position 0 is the one whose task takes the seed unchanged, which makes a typed number give
    // its task again.
    position_ = 0;
    Begin();
    return true;
}

void TExerciseSession::SetTask(const TExerciseTask& Task)
{
    kind_ = Task.Kind;
    method_ = Task.Method;
    seed_ = Task.Seed;
    position_ = 0;
    // Built from Task directly, since Begin would draw a task from the seed and lose the state
    // given.
    exercise_ = TExercise(Task);
    Reset();
    event_ = TEvent::Started;
}

void TExerciseSession::NewTask()
{
    ++position_;
    Begin();
}

TExerciseAnswer TExerciseSession::Answer() const
{
    TExerciseAnswer answer;
    std::size_t used = fields_.size();
    // The order's blank fields at its end are positions not taken.
    if (exercise_.Task().Kind == TExerciseKind::Moves)
        while (used > 0 && Blank(fields_[used - 1]))
            --used;
    // A blank between filled fields is kept as a field without a number: "3", "", "5" and then
    // blanks give three fields, the second empty.
    for (std::size_t i = 0; i < used; ++i)
        answer.Fields.push_back(FieldNumber(fields_[i]));
    if (exercise_.Task().Kind == TExerciseKind::Moves)
        answer.Extra = FieldNumber(extra_);
    answer.Outcome = outcome_;
    return answer;
}

void TExerciseSession::Finish()
{
    // Both Check and ShowSolution come here for the same task; the flag keeps it from being scored
    // twice.
    if (exercise_.Finished() && !counted_) {
        score_.Add(exercise_);
        counted_ = true;
    }
}

void TExerciseSession::Check()
{
    if (exercise_.Finished())
        return;
    // Copied before the check, which changes the tries, the hint and the result; Graded repeats
    // the check from this copy.
    beforeCheck_ = exercise_;
    checked_ = Answer();
    const bool hinted = !exercise_.Hint().empty();
    exercise_.Check(checked_);
    // Recorded only when the hint first appears, so a second check does not replace the answer the
    // hint was made from.
    if (!hinted && !exercise_.Hint().empty())
        hinted_ = std::make_pair(*beforeCheck_, checked_);
    // Set ahead of ShowSolution, which reads it to tell a solution that follows a last wrong try
    // from one the student asked for.
    event_ = TEvent::Checked;
    Finish();
    if (exercise_.Result() == TTaskResult::Shown)
        ShowSolution();
}

void TExerciseSession::AskHint()
{
    if (exercise_.Finished() || exercise_.Hint().empty())
        return;
    hintShown_ = true;
    event_ = TEvent::Hinted;
}

void TExerciseSession::ShowSolution()
{
    // Read before Show ends the exercise. After a wrong first try the event is still Checked, and
    // reading later would take a solution asked for as the outcome of that check.
    const bool checkedLast = event_ == TEvent::Checked && exercise_.Finished();
    exercise_.Show();
    Finish();
    solutionShown_ = true;
    if (!checkedLast)
        event_ = TEvent::Shown;
    // SolutionExplained answers only once solutionShown_ is set. A task without a repacking has
    // nothing to play, and the player stays as Reset left it.
    if (const auto explain = SolutionExplained()) {
        player_.SetRecordCount(1);
        player_.SetStepCount(explain->StepCount());
        player_.Play();
    }
}

std::optional<TModel> TExerciseSession::GoOn(const TModel& Window)
{
    if (!exercise_.Finished())
        return std::nullopt;
    // Taken before NewTask, which replaces the exercise that holds the task and its solution.
    TModel state = WindowAfter(Window, exercise_.Task(), exercise_.Solution());
    NewTask();
    return state;
}

std::optional<TRepackingExplain> TExerciseSession::SolutionExplained(TLanguage Language) const
{
    if (!solutionShown_ || !exercise_.Solution().Repacked)
        return std::nullopt;
    return TRepackingExplain(exercise_.Solution().Repacking, Language);
}

std::optional<std::pair<TGrade, TExercise>> TExerciseSession::Graded(TLanguage Language) const
{
    if (!beforeCheck_)
        return std::nullopt;
    // Check counts a try, so it runs on a copy; asking for the grade in another language leaves
    // the session's tries and result unchanged.
    TExercise exercise = *beforeCheck_;
    TGrade grade = exercise.Check(checked_, Language);
    return std::make_pair(std::move(grade), std::move(exercise));
}

std::string TExerciseSession::HintIn(TLanguage Language) const
{
    if (!hinted_)
        return {};
    TExercise exercise = hinted_->first;
    exercise.Check(hinted_->second, Language);
    return exercise.Hint();
}

void TExerciseSession::SelectStack(int Stack)
{
    // Other kinds leave the selection at −1, and that is why MoveBoundary can do without testing
    // the kind.
    if (exercise_.Task().Kind == TExerciseKind::Bases && Stack >= 0 && Stack < StackCount)
        selected_ = Stack;
}

int TExerciseSession::FirstCell(int Stack) const
{
    // A blank, a text that is no number or a cell outside the memory puts the stack where it was
    // before the push, so the map can be drawn at any moment of typing.
    const std::optional<int> typed = FieldNumber(fields_[Index(Stack + 1)]);
    return typed && *typed >= 1 && *typed <= MemLimit ? *typed : OldFirstCell(exercise_.Task(), Stack);
}

std::pair<int, int> TExerciseSession::BoundaryRange(int Stack) const
{
    // A boundary may share its neighbour's first cell, which leaves a region of no cells. Typed
    // cells out of order can make low greater than high.
    const int low = Stack > 0 ? FirstCell(Stack - 1) : 1;
    const int high = Stack + 1 < StackCount ? FirstCell(Stack + 1) : MemLimit;
    return {low, high};
}

void TExerciseSession::SetFirstCell(int Stack, int Cell) { fields_[Index(Stack + 1)] = std::to_string(Cell); }

bool TExerciseSession::MoveBoundary(int Cells)
{
    if (selected_ < 0 || exercise_.Finished())
        return false;
    const auto [low, high] = BoundaryRange(selected_);
    // Only the limit in the direction of the move counts. With the right neighbour at 21, a
    // boundary at 25 may go to 24 but not to 26.
    const int cell = FirstCell(selected_) + Cells;
    // A boundary typed past a neighbour may still be moved back towards it.
    if ((Cells < 0 && cell < low) || (Cells > 0 && cell > high))
        return false;
    SetFirstCell(selected_, cell);
    return true;
}

void TExerciseSession::DragBoundary(int Stack, int X, int Width)
{
    if (exercise_.Task().Kind != TExerciseKind::Bases || exercise_.Finished() || Stack < 0 ||
        Stack >= StackCount)
        return;
    selected_ = Stack;
    const auto [low, high] = BoundaryRange(Stack);
    // When low is greater than high the loop does not run, and this keeps the boundary at its
    // present cell.
    int best = FirstCell(Stack);
    int nearest = std::numeric_limits<int>::max();
    for (int cell = low; cell <= high; ++cell) {
        // ProposedLayout reads the fields, so each candidate is written into the field for its
        // edge to be measured; the call after the loop puts in the one chosen.
        fields_[Index(Stack + 1)] = std::to_string(cell);
        const int distance = std::abs(DSTRUCT::MemMapEdges(ProposedLayout(), Width)[Index(Stack)] - X);
        // On a tie the lower cell stays, since only a smaller distance replaces it.
        if (distance < nearest) {
            nearest = distance;
            best = cell;
        }
    }
    SetFirstCell(Stack, best);
}

DSTRUCT::TMemLayout TExerciseSession::ProposedLayout() const
{
    const TExerciseTask& task = exercise_.Task();
    int bases[StackCount + 1] = {};
    int counts[StackCount] = {};
    for (int k = 0; k < StackCount; ++k) {
        const int first = task.Kind == TExerciseKind::Bases ? FirstCell(k) : OldFirstCell(task, k);
        // Bases that do not ascend are told beside their field; the map draws them touching.
        bases[k] = std::max(k > 0 ? bases[k - 1] : 0, first - 1);
        // The element being pushed is counted on its stack, so the map shows the room the stack
        // needs after the push.
        counts[k] = task.System.Count[k] + (k == task.Stack ? 1 : 0);
    }
    // The end of memory closes the last stack's region, so the loop below can take every region's
    // size as the difference of two bases.
    bases[StackCount] = MemLimit;
    // A stack is drawn with no more cells than its region has. First cells 1, 20, 15 give bases 0,
    // 19, 19, so the second stack has no room and its count becomes 0.
    for (int k = 0; k < StackCount; ++k)
        counts[k] = std::min(counts[k], bases[k + 1] - bases[k]);
    return DSTRUCT::MemLayoutFrom(bases, counts);
}

void TExerciseSession::DrawProposal(VCL::TImage& Image) const
{
    DSTRUCT::DrawMemMap(ProposedLayout(), selected_, selected_, Image, VCL::clFrameBlue, VCL::clActiveLime,
                        VCL::clCellGreen, VCL::clPaleMint);
}

TSessionShown TExerciseSession::Shown(TLanguage Language) const
{
    TSessionShown shown;
    const TExerciseTask& task = exercise_.Task();
    shown.Question = exercise_.Question(Language);
    shown.Givens = exercise_.Givens(Language);
    const std::vector<std::string> names = exercise_.FieldNames(static_cast<int>(fields_.size()), Language);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        shown.Fields.push_back({i < names.size() ? names[i] : std::string(), fields_[i], TMark::None, {}});
    if (task.Kind != TExerciseKind::Bases)
        shown.Extra.Name = exercise_.ExtraName(Language);
    if (task.Kind == TExerciseKind::Moves)
        shown.Extra.Text = extra_;
    if (task.Kind == TExerciseKind::Next) {
        if (outcome_)
            shown.Extra.Text = TExercise::OutcomeName(*outcome_, Language);
        for (int o = 0; o < OutcomeCount; ++o)
            shown.Outcomes.push_back(TExercise::OutcomeName(static_cast<TOutcome>(o), Language));
    }
    if (const auto graded = Graded(Language)) {
        const TGrade& grade = graded->first;
        // The grade can have fewer fields than are shown, because blank positions at the end of an
        // order are not part of the answer; those keep no mark.
        for (std::size_t i = 0; i < grade.Fields.size() && i < shown.Fields.size(); ++i) {
            shown.Fields[i].Mark = grade.Fields[i].Mark;
            shown.Fields[i].Told = grade.Fields[i].Told;
        }
        shown.Extra.Mark = grade.Extra.Mark;
        shown.Extra.Told = grade.Extra.Told;
        shown.Misconception = grade.MisconceptionText;
        shown.Explanation = grade.Explanation;
    }
    if (hintShown_)
        shown.Hint = HintIn(Language);
    // The refusal is told only while it is the last event, so the next one, such as a check or a
    // new task, takes it away.
    if (event_ == TEvent::SeedRefused)
        shown.SeedTold = I18N::Text(T::ExerciseToldSeed, Language,
                                    {{"max", std::to_string(std::numeric_limits<std::uint32_t>::max())}});
    shown.Score = score_.Summary(Language);
    // Two tries made would give 3, so the number is held at 2.
    shown.Try = std::min(exercise_.Tries() + 1, 2);
    const bool open = !exercise_.Finished();
    shown.CanCheck = open;
    shown.CanHint = open && !exercise_.Hint().empty() && !hintShown_;
    shown.CanShow = open;
    shown.CanGoOn = !open;
    shown.SolutionShown = solutionShown_;
    shown.SelectedStack = selected_;
    return shown;
}

std::string TExerciseSession::Announcement(TLanguage Language) const
{
    std::string text;
    // Joins the parts with one space and passes over empty ones, so a missing text leaves no gap.
    const auto add = [&text](const std::string& part) {
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    };
    switch (event_) {
    case TEvent::Checked:
        if (const auto graded = Graded(Language))
            add(exercise_.Said(graded->first, Language));
        break;
    case TEvent::Hinted: add(HintIn(Language)); break;
    case TEvent::Shown: add(I18N::Text(T::ExerciseShownSolution, Language)); break;
    case TEvent::SeedRefused: add(Shown(Language).SeedTold); break;
    case TEvent::Started: add(exercise_.Question(Language)); break;
    case TEvent::None: break;
    }
    // The score is added only after the event that ended the task. A second wrong try is still the
    // event Checked, so its grade, the notice of the solution and the score are said in that
    // order.
    if (exercise_.Finished() && (event_ == TEvent::Checked || event_ == TEvent::Shown)) {
        if (solutionShown_ && event_ == TEvent::Checked)
            add(I18N::Text(T::ExerciseShownSolution, Language));
        add(score_.Summary(Language));
    }
    return text;
}

std::string TExerciseSession::SuggestedFileName(TLanguage Language)
{
    return I18N::Text(T::FileExercises, Language);
}

} // namespace FORM
