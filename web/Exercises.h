#pragma once

#include <functional>

#include "form/ExerciseSession.h"

namespace WEB {

// The exercises' panel works on the session Lent gives (a lesson step's), while it gives one,
// instead of its own, and calls After once each of the student's events there is done: the lesson
// records the task's end. Lent is asked anew at every event, as the session it gives may change.
void LendExercises(std::function<FORM::TExerciseSession*()> Lent, std::function<void()> After);

} // namespace WEB
