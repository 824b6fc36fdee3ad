#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/Exercise.h"
#include "form/ExerciseSession.h"
#include "form/Lesson.h"
#include "form/StateText.h"

// The lesson's companion as values (docs/lessons.md, "The lesson's session"): a front-end (the
// desktop's lesson window, the page's panel) reports what the student does through the session's
// events and renders what Shown() says, in either language, whenever it likes. The events that
// change the window take its core and act on it only through the core's own events, as the student
// would, so that the history records them and the pictures follow.
namespace FORM {

class TFormCore;

// How far the student is, in SCORM 1.2's words (cmi.core.lesson_status).
enum class TLessonStatus { NotAttempted, Incomplete, Completed, Passed, Failed };
// "not attempted", "incomplete", "completed", "passed", "failed".
const char* ScormStatus(TLessonStatus Status);

// The lesson's score, as a course site records it: a percentage of what its exercises can give.
constexpr int LessonScoreMin = 0;
constexpr int LessonScoreMax = 100;
// The score that passes a lesson with exercises.
constexpr int LessonPassingScore = 50;
// What the student's place may take: SCORM 1.2's cmi.suspend_data holds at most this.
constexpr std::size_t LessonPlaceLimit = 4096;

struct TLessonResult {
    TLessonStatus Status = TLessonStatus::NotAttempted;
    // LessonScoreMin … LessonScoreMax; none for a lesson without exercises.
    std::optional<int> Raw;
    int Min = LessonScoreMin;
    int Max = LessonScoreMax;
};

// What the lesson's companion shows: the lesson's texts in the language asked for, or in the other
// one where the lesson does not speak it; the rest in the language asked for.
struct TLessonShown {
    TLanguage TextLanguage = TLanguage::Russian;
    std::string Title;
    std::string StepOf; // "Шаг 2 из 5"
    int Step = 0; // from 0
    int StepCount = 0;
    TLessonText Text;
    std::optional<TLessonText> Question;
    // The step's state, refused over the window as it is, in the state's own words; empty when it
    // applied or the step has none.
    std::string StateTold;
    // The step's operations as the history words them, and how many of them are played.
    std::vector<std::string> Operations;
    int Played = 0;
    bool Playing = false;
    int Speed = 0;
    bool CanBack = false;
    bool CanNext = false;
    bool CanPlay = false; // an operation is left to play
    bool CanStep = false; // as CanPlay: one operation now
    bool CanReplay = false; // some are played: all again from the step's start
    bool HasExercise = false;
    // The step's exercise and its result for the lesson ("Упражнение шага: решено с первой
    // попытки"), or why the exercise has no task; empty without one.
    std::string Exercise;
    bool CanOpenExercise = false;
    // "Баллы урока: 50 из 100"; empty for a lesson without exercises.
    std::string Score;
    // "Урок пройден", as the status stands.
    std::string Status;
};

class TLessonSession {
public:
    explicit TLessonSession(TLesson Lesson);

    const TLesson& Lesson() const { return lesson_; }
    int Step() const { return step_; }
    int StepCount() const { return static_cast<int>(lesson_.Steps.size()); }

    // Enters the first step, its operations playing.
    void Start(TFormCore& Core);
    // Entering a step with a state starts the window from it (read over the window's own model);
    // one without leaves the window as it is. Next plays the step's operations at once; Back and
    // GoTo leave them to the player. False (nothing done) when there is no such step.
    bool Next(TFormCore& Core);
    bool Back(TFormCore& Core);
    bool GoTo(int Step, TFormCore& Core);

    // The player of the step's operations, one at a time through the core's own events.
    void Play();
    void Pause();
    void TogglePlay();
    // The next operation now, paused; false when none is left.
    bool StepOperation(TFormCore& Core);
    // The step entered again (its state, if any) and its operations played from the first.
    void Replay(TFormCore& Core);
    // TRepackingPlayer's levels (PlayerMinSpeed … PlayerMaxSpeed), clamped.
    void SetSpeed(int Level);
    int Speed() const { return speed_; }
    bool Playing() const { return playing_; }
    int Played() const { return played_; }
    // The player's timer ticks (Tick()) every TimerInterval() milliseconds, and does not run while
    // this is 0.
    int TimerInterval() const;
    // The timer's tick: the next operation performed, pausing after the last. False when nothing
    // plays.
    bool Tick(TFormCore& Core);

    // The step's task, none on a step without an exercise or one whose fixed state is refused.
    const std::optional<TExerciseTask>& Task() const { return task_; }
    // A session of exercises set on the step's task, for a front-end that shows the exercise in its
    // own panel; nullptr without a task.
    TExerciseSession* Exercise() { return exercise_ ? &*exercise_ : nullptr; }
    // A finished exercise that is the step's task records its end for the lesson: the first end
    // only. True when it was recorded now.
    bool Record(const TExercise& Exercise);
    // Record() of Exercise()'s task, after an event the front-end reported to it.
    bool RecordExercise();
    // The recorded end of step Step's exercise: Open until one is recorded.
    TTaskResult ExerciseResult(int Step) const;

    TLessonShown Shown(TLanguage Language = I18N::Language()) const;
    // What a screen reader is told of the last event.
    std::string Announcement(TLanguage Language = I18N::Language()) const;
    // What a course site records (docs/lessons.md, "Scores").
    TLessonResult Result() const;

    // The student's place as a short text (at most LessonPlaceLimit bytes): the step, the farthest
    // step reached and each exercise's recorded end.
    std::string Place() const;
    // Goes on where the place says: the window brought to the step as the lesson has it there (from
    // the last state at or before the step, the operations of the steps between played at once),
    // the recorded ends taken back. False, and nothing changed, when the place is too long, damaged
    // or of another lesson.
    bool Resume(std::string_view Place, TFormCore& Core);

private:
    enum class TEvent { None, Entered, Played, Recorded, PlaceRefused };

    const TLessonStep& Current() const { return lesson_.Steps[static_cast<std::size_t>(step_)]; }
    // The step entered: its state applied, its task made, its player ready.
    void Enter(int Step, TFormCore& Core, bool Play);
    // A state document over the window's model, in the window's language; false when refused.
    bool ApplyState(const std::string& State, TFormCore& Core);
    void MakeTask(TFormCore& Core);
    int ExerciseCount() const;
    // The first end of each exercise, as its share of the score counts it.
    int Points() const;

    TLesson lesson_;
    int step_ = 0;
    int farthest_ = 0;
    bool started_ = false;
    int played_ = 0;
    bool playing_ = false;
    int speed_;
    std::optional<TStateTextError> stateError_;
    std::optional<TExerciseTask> task_;
    // Why the step's exercise has no task: its fixed state refused, or a push there that repacks
    // nothing.
    std::optional<TStateTextError> exerciseError_;
    bool noRepacking_ = false;
    std::optional<TExerciseSession> exercise_;
    // One per step: the recorded end of its exercise.
    std::vector<TTaskResult> results_;
    TEvent event_ = TEvent::None;
};

} // namespace FORM
