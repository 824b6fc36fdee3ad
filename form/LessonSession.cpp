/*
 * Takes a student through a lesson's steps: sets each step's state on the window, plays its
 * operations there by the window's own events, and keeps the place, the marks and the score. Moves
 * between steps and a resumed place go through Enter, which prepares the window first and the
 * exercise's task after it; the operations are then played one at a time through Perform. Record
 * writes a finished exercise's mark into results_, from which Result, Shown and Place are worked
 * out. event_ holds what happened last, for Announcement to put into words. The caller passes the
 * core to the methods that act on the window.
 */
#include "form/LessonSession.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "dstruct/Strategies.h"
#include "form/Controls.h"
#include "form/FormCore.h"
#include "form/RepackingPlayer.h"

namespace FORM {

namespace {

using T = I18N::TText;
using C = TControl;

// An exercise's share of the score: the first try counts full, one after the hint half.
constexpr int FullPoints = 2;
constexpr int HintPoints = 1;

// The place's text: its version, the lesson's steps, the step, the farthest step reached and one
// mark per exercise, parted by PlaceSeparator.
constexpr int PlaceVersion = 1;
constexpr char PlaceSeparator = ';';
// Split stops one part past this count, and Resume refuses a place with any other number of parts.
constexpr std::size_t PlaceFields = 5;
// The marks of TTaskResult, in its order.
constexpr char ResultMarks[] = {'-', 'f', 'h', 's'};
// A step's number in a place: LessonStepLimit has three digits.
constexpr std::size_t PlaceNumberDigits = 3;

// For numbers already known not to be negative: -1 would turn into a huge index.
std::size_t Index(int i) { return static_cast<std::size_t>(i); }

TLanguage Other(TLanguage Language)
{
    return Language == TLanguage::Russian ? TLanguage::English : TLanguage::Russian;
}

// Places and Numbers run in parallel, the k-th number belonging to the k-th place. An operation
// without the place asked for gives 0, which no count from 1 uses.
int NumberAt(const TSaid& Said, TSaidPlace Place)
{
    for (std::size_t k = 0; k < Said.Places.size(); ++k)
        if (Said.Places[k] == Place)
            return Said.Numbers[k];
    return 0;
}

// The structure Kind shown, as the student shows it: by its radio button.
void ShowStructure(TFormCore& Core, int Kind)
{
    // The radio button already chosen gets no second event, so an operation on the structure in
    // view goes straight to its own control.
    if (Core.Model().StructKind != Kind)
        Core.OnChecked(StructureRadios[Index(Kind)], true);
}

// Stack, counted from 1, made active on its slider.
void ChooseStack(TFormCore& Core, int Stack)
{
    // The system of stacks has to be in view before its slider is moved. The slider counts from 0:
    // stack 3 is position 2.
    ShowStructure(Core, skNStacks);
    Core.OnSliderMoved(C::tbActive, Stack - 1);
}

// A value typed and added, the random value unchecked first as the student would.
void AddValue(TFormCore& Core, int Value)
{
    if (Core.Model().At(C::chbStkRand).Checked)
        Core.OnChecked(C::chbStkRand, false);
    // The value has to stand in the field before the button is clicked, as the click carries no
    // number of its own.
    Core.OnTextTyped(C::edStkAdd, std::to_string(Value));
    Core.OnClicked(C::btnStkAdd);
}

// An operation in the history's words, done by the window's own events: what the student does to
// have the history say it. A control the window holds disabled ignores it, as it would the student.
void Perform(const TSaid& Operation, TFormCore& Core)
{
    const int value = NumberAt(Operation, TSaidPlace::Value);
    const int stack = NumberAt(Operation, TSaidPlace::Stack);
    switch (static_cast<T>(Operation.Text)) {
    case T::AddToStack:
        ShowStructure(Core, skStack);
        AddValue(Core, value);
        break;
    case T::AddToQueue:
        ShowStructure(Core, skQueue);
        AddValue(Core, value);
        break;
    case T::AddToSystem:
        ChooseStack(Core, stack);
        AddValue(Core, value);
        break;
    case T::TakeFromStack:
        ShowStructure(Core, skStack);
        Core.OnClicked(C::btnStkRead);
        break;
    case T::TakeFromQueue:
        ShowStructure(Core, skQueue);
        Core.OnClicked(C::btnStkRead);
        break;
    case T::TakeFromSystem:
        ChooseStack(Core, stack);
        Core.OnClicked(C::btnStkRead);
        break;
    case T::StructureStack: ShowStructure(Core, skStack); break;
    case T::StructureQueue: ShowStructure(Core, skQueue); break;
    case T::StructureSystem: ShowStructure(Core, skNStacks); break;
    case T::ActiveStack: ChooseStack(Core, stack); break;
    case T::MethodNumber: {
        // The history counts methods from 1 and the radio buttons from 0. An operation without a
        // method number gives 0 - 1 = -1, which the range test below stops before it can index
        // MethodRadios.
        const int method = NumberAt(Operation, TSaidPlace::Method) - 1;
        ShowStructure(Core, skNStacks);
        if (method >= 0 && method < DSTRUCT::RelocMethodCount)
            Core.OnChecked(MethodRadios[Index(method)], true);
        break;
    }
    // Any other text leaves the window as it is, though StepOperation still counts the operation
    // as played.
    default: break;
    }
}

// Open shares the words of Shown merely to give the switch an answer; Shown() asks for these words
// after it has ruled Open out.
T ResultText(TTaskResult Result)
{
    switch (Result) {
    case TTaskResult::FirstTry: return T::ExerciseResultFirstTry;
    case TTaskResult::AfterHint: return T::ExerciseResultAfterHint;
    case TTaskResult::Shown:
    case TTaskResult::Open: break;
    }
    return T::ExerciseResultShown;
}

T StatusText(TLessonStatus Status)
{
    switch (Status) {
    case TLessonStatus::NotAttempted: return T::LessonStatusNotAttempted;
    case TLessonStatus::Incomplete: return T::LessonStatusIncomplete;
    case TLessonStatus::Completed: return T::LessonStatusCompleted;
    case TLessonStatus::Passed: return T::LessonStatusPassed;
    case TLessonStatus::Failed: break;
    }
    return T::LessonStatusFailed;
}

// A number of the place: digits alone, no sign, no spaces.
std::optional<int> PlaceNumber(std::string_view Text)
{
    if (Text.empty() || Text.size() > PlaceNumberDigits)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // from_chars reads a minus sign, so "-0" would pass as 0 without the last test. The test of
    // end refuses "12a", where reading stops after the 2. With three characters at most the value
    // cannot overflow.
    if (error != std::errc() || end != Text.data() + Text.size() || Text.front() == '-')
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view Text, char Separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Stops at PlaceFields + 1 parts: one too many is enough for the caller to see that the text
    // is wrong, however many separators follow. An empty part is kept, so "1;3;0;2;", from a
    // lesson without exercises, still gives five.
    while (parts.size() <= PlaceFields) {
        const std::size_t end = Text.find(Separator, start);
        parts.push_back(
            Text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

} // namespace

// These are the words SCORM 1.2 lays down for a lesson's status; a learning system reads them, so
// they are not translated.
const char* ScormStatus(TLessonStatus Status)
{
    switch (Status) {
    case TLessonStatus::NotAttempted: return "not attempted";
    case TLessonStatus::Incomplete: return "incomplete";
    case TLessonStatus::Completed: return "completed";
    case TLessonStatus::Passed: return "passed";
    case TLessonStatus::Failed: break;
    }
    return "failed";
}

// A lesson read has a step at least; one made otherwise gets an empty one, so that the session
// always stands on a step.
TLessonSession::TLessonSession(TLesson Lesson) : lesson_(std::move(Lesson)), speed_(PlayerDefaultSpeed)
{
    if (lesson_.Steps.empty())
        lesson_.Steps.emplace_back();
    // One entry for each step, with or without an exercise, so that a step's number is its index
    // here. A step without an exercise stays Open and adds no points.
    results_.assign(lesson_.Steps.size(), TTaskResult::Open);
}

void TLessonSession::Start(TFormCore& Core) { Enter(0, Core, true); }

// Going forward starts the step's operations playing; Back and GoTo enter a step with them
// waiting.
bool TLessonSession::Next(TFormCore& Core)
{
    if (step_ + 1 >= StepCount())
        return false;
    Enter(step_ + 1, Core, true);
    return true;
}

bool TLessonSession::Back(TFormCore& Core)
{
    if (step_ <= 0)
        return false;
    Enter(step_ - 1, Core, false);
    return true;
}

// Any step of the lesson may be asked for, not just those visited. Jumping ahead raises farthest_
// as Next does.
bool TLessonSession::GoTo(int Step, TFormCore& Core)
{
    if (Step < 0 || Step >= StepCount())
        return false;
    Enter(Step, Core, false);
    return true;
}

void TLessonSession::Enter(int Step, TFormCore& Core, bool Play)
{
    step_ = Step;
    farthest_ = std::max(farthest_, Step);
    started_ = true;
    played_ = 0;
    // ApplyState sets this on failure but does not clear it on success, so the last step's error
    // has to go first.
    stateError_.reset();
    if (Current().State)
        ApplyState(*Current().State, Core);
    // Comes after the state is applied, because MakeTask may read the exercise's own state over
    // the model the window holds by then.
    MakeTask(Core);
    playing_ = Play && !Current().Operations.empty();
    event_ = TEvent::Entered;
}

bool TLessonSession::ApplyState(const std::string& State, TFormCore& Core)
{
    const TStateTextRead read = ReadStateText(State, Core.Model());
    // A refused state leaves the window as it was; the error is kept for Shown to tell.
    if (!read) {
        stateError_ = read.Error;
        return false;
    }
    // The lesson's state is shown in the language the student chose, not the one it was written in.
    TModel model = *read.Value;
    model.Language = Core.Model().Language;
    Core.StartFrom(model);
    return true;
}

void TLessonSession::MakeTask(TFormCore& Core)
{
    // Everything is cleared before the first return below, so that a step without an exercise, or
    // with one refused, keeps nothing of the step before.
    task_.reset();
    exercise_.reset();
    exerciseError_.reset();
    noRepacking_ = false;
    const std::optional<TLessonExercise>& given = Current().Exercise;
    if (!given)
        return;
    // A lesson counts kinds and methods from 1, the code from 0: kind 1 becomes the enumerator of
    // value 0.
    const auto kind = static_cast<TExerciseKind>(given->Kind - 1);
    if (!given->State) {
        exercise_.emplace(given->Seed);
        exercise_->ChooseKind(kind);
        exercise_->ChooseMethod(given->Method - 1);
        task_ = exercise_->Exercise().Task();
        return;
    }
    const TStateTextRead read = ReadStateText(*given->State, Core.Model());
    if (!read) {
        exerciseError_ = read.Error;
        return;
    }
    TExerciseTask task = TaskOnState(kind, *read.Value);
    // Where the stacks go and which move is asked only of a push that repacks.
    if (kind != TExerciseKind::Next && !Solve(task).Repacked) {
        // task_ stays empty, so the exercise cannot be opened or recorded, and Shown gives this as
        // the reason.
        noRepacking_ = true;
        return;
    }
    // The same task is kept here and set in exercise_, since Record compares the two before it
    // takes a result.
    task_ = task;
    exercise_.emplace(task.Seed);
    exercise_->SetTask(task);
}

// Once the operations have all been played this does nothing; Replay is the way to start them
// again.
void TLessonSession::Play()
{
    if (played_ < static_cast<int>(Current().Operations.size()))
        playing_ = true;
}

void TLessonSession::Pause() { playing_ = false; }

void TLessonSession::TogglePlay()
{
    if (playing_)
        Pause();
    else
        Play();
}

bool TLessonSession::StepOperation(TFormCore& Core)
{
    // A step taken by hand also pauses the playing. Tick, which comes through here too, sets
    // playing_ again afterwards.
    playing_ = false;
    const std::vector<TSaid>& operations = Current().Operations;
    if (played_ >= static_cast<int>(operations.size()))
        return false;
    Perform(operations[Index(played_)], Core);
    ++played_;
    event_ = TEvent::Played;
    return true;
}

// Puts the step's state back and plays from the first operation, leaving the exercise and its mark
// alone. In a step without a state the operations run on the window as it stands.
void TLessonSession::Replay(TFormCore& Core)
{
    stateError_.reset();
    if (Current().State)
        ApplyState(*Current().State, Core);
    played_ = 0;
    playing_ = !Current().Operations.empty();
    event_ = TEvent::Entered;
}

void TLessonSession::SetSpeed(int Level) { speed_ = std::clamp(Level, PlayerMinSpeed, PlayerMaxSpeed); }

// 0 means that no timer is wanted; otherwise the interval follows the speed, so it has to be asked
// again after SetSpeed, Play or Pause.
int TLessonSession::TimerInterval() const { return playing_ ? TRepackingPlayer::IntervalOf(speed_) : 0; }

bool TLessonSession::Tick(TFormCore& Core)
{
    if (!playing_)
        return false;
    StepOperation(Core);
    // Stops with the last operation rather than one tick later. With three operations playing_ is
    // true after the first two ticks and false after the third, and a fourth tick returns false.
    playing_ = played_ < static_cast<int>(Current().Operations.size());
    return true;
}

bool TLessonSession::Record(const TExercise& Exercise)
{
    // Takes a result if this step has a task, the exercise is finished, its task is this very one
    // and no mark stands yet. The first result therefore holds: doing the exercise again does not
    // change the score.
    if (!task_ || !Exercise.Finished() || !(Exercise.Task() == *task_) ||
        results_[Index(step_)] != TTaskResult::Open)
        return false;
    results_[Index(step_)] = Exercise.Result();
    event_ = TEvent::Recorded;
    return true;
}

bool TLessonSession::RecordExercise() { return exercise_ && Record(exercise_->Exercise()); }

TTaskResult TLessonSession::ExerciseResult(int Step) const
{
    return Step >= 0 && Step < StepCount() ? results_[Index(Step)] : TTaskResult::Open;
}

int TLessonSession::ExerciseCount() const
{
    return static_cast<int>(std::count_if(lesson_.Steps.begin(), lesson_.Steps.end(),
                                          [](const TLessonStep& Step) { return Step.Exercise.has_value(); }));
}

int TLessonSession::Points() const
{
    int points = 0;
    for (TTaskResult result : results_)
        points += result == TTaskResult::FirstTry    ? FullPoints
                  : result == TTaskResult::AfterHint ? HintPoints
                                                     : 0;
    return points;
}

TLessonResult TLessonSession::Result() const
{
    TLessonResult result;
    const int exercises = ExerciseCount();
    if (exercises > 0) {
        // Rounded to the nearest whole percentage, halves up.
        const int most = FullPoints * exercises;
        // Adding half the divisor before the whole division does the rounding. With a maximum of
        // 100 and four exercises, most is 8; one point is 12.5, worked out as (200 + 8) / 16 = 13.
        result.Raw = (2 * LessonScoreMax * Points() + most) / (2 * most);
    }
    const bool allDone =
        std::all_of(lesson_.Steps.begin(), lesson_.Steps.end(), [&](const TLessonStep& Step) {
            // The step's number is its distance from the start of the vector, so Step has to be
            // taken by reference; a copy would have an unrelated address.
            return !Step.Exercise || results_[Index(&Step - lesson_.Steps.data())] != TTaskResult::Open;
        });
    // The order matters: a score is judged passed or failed once the last step has been reached
    // and each exercise has a mark. Without exercises there is no Raw, and the lesson ends as
    // completed.
    if (!started_)
        result.Status = TLessonStatus::NotAttempted;
    else if (farthest_ + 1 < StepCount() || !allDone)
        result.Status = TLessonStatus::Incomplete;
    else if (!result.Raw)
        result.Status = TLessonStatus::Completed;
    else
        result.Status = *result.Raw >= LessonPassingScore ? TLessonStatus::Passed : TLessonStatus::Failed;
    return result;
}

TLessonShown TLessonSession::Shown(TLanguage Language) const
{
    TLessonShown shown;
    // The lesson's own texts fall back to its other language when it does not speak the one asked
    // for. Captions, operations and errors below stay in Language.
    shown.TextLanguage = lesson_.SpeaksIn(Language) ? Language : Other(Language);
    const auto text = static_cast<std::size_t>(shown.TextLanguage);
    const TLessonStep& step = Current();
    shown.Title = lesson_.Title[text];
    shown.StepOf = I18N::Text(T::LessonStepOf, Language,
                              {{"step", std::to_string(step_ + 1)}, {"count", std::to_string(StepCount())}});
    shown.Step = step_;
    shown.StepCount = StepCount();
    shown.Text = step.Text[text];
    shown.Question = step.Question[text];
    if (stateError_)
        shown.StateTold =
            I18N::Text(T::LessonStateTold, Language, {{"value", stateError_->Message(Language)}});
    for (const TSaid& operation : step.Operations)
        shown.Operations.push_back(SaidIn(operation, Language, {}));
    shown.Played = played_;
    shown.Playing = playing_;
    shown.Speed = speed_;
    shown.CanBack = step_ > 0;
    shown.CanNext = step_ + 1 < StepCount();
    shown.CanPlay = played_ < static_cast<int>(step.Operations.size());
    shown.CanStep = shown.CanPlay;
    shown.CanReplay = played_ > 0;
    shown.HasExercise = step.Exercise.has_value();
    // The reasons why there is no task come before the mark, so a step whose exercise cannot be
    // set is not told as open or done.
    if (exerciseError_)
        shown.Exercise = I18N::Text(T::LessonExerciseStateRefused, Language,
                                    {{"value", exerciseError_->Message(Language)}});
    else if (noRepacking_)
        shown.Exercise = I18N::Text(T::LessonExerciseNoRepacking, Language);
    else if (shown.HasExercise && results_[Index(step_)] == TTaskResult::Open)
        shown.Exercise = I18N::Text(T::LessonExerciseOpen, Language);
    else if (shown.HasExercise)
        shown.Exercise = I18N::Text(T::LessonExerciseDone, Language,
                                    {{"result", I18N::Text(ResultText(results_[Index(step_)]), Language)}});
    shown.CanOpenExercise = task_.has_value();
    const TLessonResult result = Result();
    if (result.Raw)
        shown.Score = I18N::Text(T::LessonScore, Language,
                                 {{"raw", std::to_string(*result.Raw)}, {"max", std::to_string(result.Max)}});
    shown.Status = I18N::Text(StatusText(result.Status), Language);
    return shown;
}

// Reads the last event without clearing it, so asking twice gives the same words.
std::string TLessonSession::Announcement(TLanguage Language) const
{
    const TLessonShown shown = Shown(Language);
    switch (event_) {
    case TEvent::Entered:
        if (shown.StateTold.empty())
            return shown.StepOf;
        return I18N::Text(T::LessonEnteredTold, Language,
                          {{"step", std::to_string(step_ + 1)},
                           {"count", std::to_string(StepCount())},
                           {"told", shown.StateTold}});
    // played_ is at least 1 here: StepOperation raises it before setting this event, and Enter and
    // Replay, which set it to 0, change the event as well.
    case TEvent::Played:
        return I18N::Text(T::LessonPlayed, Language,
                          {{"played", std::to_string(played_)},
                           {"count", std::to_string(shown.Operations.size())},
                           {"words", shown.Operations[Index(played_ - 1)]}});
    case TEvent::Recorded: return shown.Score.empty() ? shown.Exercise : shown.Exercise + " " + shown.Score;
    case TEvent::PlaceRefused: return I18N::Text(T::LessonPlaceRefused, Language);
    case TEvent::None: break;
    }
    return {};
}

// Steps are written counted from 0, and a step without an exercise gets no mark. A lesson of three
// steps, standing on the second with the third reached, and marks f and - for its two exercises,
// gives "1;3;1;2;f-". The operations played are not kept; Resume enters the step with none played.
std::string TLessonSession::Place() const
{
    std::string marks;
    for (std::size_t k = 0; k < lesson_.Steps.size(); ++k)
        if (lesson_.Steps[k].Exercise)
            marks += ResultMarks[static_cast<std::size_t>(results_[k])];
    const std::string separator(1, PlaceSeparator);
    return std::to_string(PlaceVersion) + separator + std::to_string(StepCount()) + separator +
           std::to_string(step_) + separator + std::to_string(farthest_) + separator + marks;
}

// The whole place is checked before anything is changed, so a refused one leaves the window, the
// step and the marks as they were and sets just the event.
bool TLessonSession::Resume(std::string_view Place, TFormCore& Core)
{
    const auto refuse = [this] {
        event_ = TEvent::PlaceRefused;
        return false;
    };
    if (Place.size() > LessonPlaceLimit)
        return refuse();
    const std::vector<std::string_view> parts = Split(Place, PlaceSeparator);
    // PlaceNumber gives an empty optional for a field that is no number, and that equals no int,
    // so such a field is refused here too.
    if (parts.size() != PlaceFields || PlaceNumber(parts[0]) != PlaceVersion ||
        PlaceNumber(parts[1]) != StepCount())
        return refuse();
    const std::optional<int> step = PlaceNumber(parts[2]);
    const std::optional<int> farthest = PlaceNumber(parts[3]);
    if (!step || !farthest || *step > *farthest || *farthest >= StepCount())
        return refuse();
    // Exactly one mark for each exercise; the loop below relies on this when it indexes the marks
    // without a test of its own.
    if (parts[4].size() != Index(ExerciseCount()))
        return refuse();
    // Gathered apart from results_, as a later mark may still prove unknown and refuse the place.
    std::vector<TTaskResult> results(lesson_.Steps.size(), TTaskResult::Open);
    std::size_t mark = 0;
    for (std::size_t k = 0; k < lesson_.Steps.size(); ++k) {
        if (!lesson_.Steps[k].Exercise)
            continue;
        const char* found = std::find(std::begin(ResultMarks), std::end(ResultMarks), parts[4][mark++]);
        if (found == std::end(ResultMarks))
            return refuse();
        results[k] = static_cast<TTaskResult>(found - std::begin(ResultMarks));
    }

    // The window as the lesson has it when the student comes to the step: from the last state
    // before it, with the operations of the steps between; the step's own state Enter applies.
    int from = *step;
    // Resuming step 3 when step 1 is the nearest with a state stops at 1: that state is applied,
    // then the operations of steps 1 and 2 are played. If the step has a state of its own the walk
    // ends at once and nothing is played.
    while (from > 0 && !lesson_.Steps[Index(from)].State)
        --from;
    // The walk may also end at step 0 without finding a state; the operations then start from the
    // window as it stands.
    if (from < *step && lesson_.Steps[Index(from)].State)
        ApplyState(*lesson_.Steps[Index(from)].State, Core);
    for (int k = from; k < *step; ++k)
        for (const TSaid& operation : lesson_.Steps[Index(k)].Operations)
            Perform(operation, Core);
    results_ = std::move(results);
    Enter(*step, Core, false);
    // Set after Enter, which raises farthest_ but never lowers it: the place's own value has to
    // win over one reached earlier in this session.
    farthest_ = *farthest;
    return true;
}

} // namespace FORM
