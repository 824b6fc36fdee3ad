// The right answer to an exercise, for a check that types it into the window by keys:
//   exercise_answer KIND METHOD SEED LANGUAGE
// KIND 1 … 3 (Bases, Moves, Next) and METHOD 1 … 4 as a lesson names them, LANGUAGE "ru" or "en".
// Prints lines of a kind of line, then values, each after a tab:
//   field NAME TEXT     each answer field by its name in LANGUAGE, in the window's order, and the
//                       text to type in it, empty for one left blank;
//   extra NAME TEXT     the cells moved (kind Moves);
//   outcome NAME PLACE  the outcome's place in the window's list (kind Next);
//   chain TEXT, map TEXT  what the main window's two pictures say once it goes on from the task.
// The answer is the core's own, checked right by a session that takes the seed as the window does.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "dstruct/Strategies.h"
#include "form/Describe.h"
#include "form/ExerciseSession.h"
#include "i18n/Catalogue.h"

namespace {

using FORM::TExerciseKind;

struct TAnswer {
    std::vector<std::string> Fields;
    std::optional<int> Extra;
    std::optional<FORM::TOutcome> Outcome;
};

TAnswer RightAnswer(const FORM::TExerciseTask& Task)
{
    const FORM::TExerciseSolution solution = FORM::Solve(Task);
    TAnswer answer;
    switch (Task.Kind) {
    case TExerciseKind::Bases:
        answer.Fields.push_back(std::to_string(solution.FreeCells));
        for (const int cell : solution.FirstCells)
            answer.Fields.push_back(std::to_string(cell));
        break;
    case TExerciseKind::Moves:
        for (const int stack : solution.Order)
            answer.Fields.push_back(std::to_string(stack));
        answer.Extra = solution.CellsMoved;
        break;
    case TExerciseKind::Next:
        answer.Outcome = solution.Outcome;
        answer.Fields.push_back(solution.Outcome == FORM::TOutcome::Taken ? std::to_string(solution.Taken)
                                                                          : "");
        if (Task.Structure == FORM::TNextStructure::Queue) {
            answer.Fields.push_back(std::to_string(solution.Head));
            answer.Fields.push_back(std::to_string(solution.Tail));
        }
        break;
    }
    return answer;
}

std::optional<int> Argument(const char* Text, int Low, int High)
{
    const std::optional<int> value = FORM::WholeNumber<int>(Text);
    return value && *value >= Low && *value <= High ? value : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<int> kind = argc == 5 ? Argument(argv[1], 1, FORM::ExerciseKindCount) : std::nullopt;
    const std::optional<int> method =
        argc == 5 ? Argument(argv[2], 1, DSTRUCT::RelocMethodCount) : std::nullopt;
    const std::optional<std::uint32_t> seed =
        argc == 5 ? FORM::WholeNumber<std::uint32_t>(argv[3]) : std::nullopt;
    const std::optional<I18N::TLanguage> language = argc == 5 ? I18N::LanguageNamed(argv[4]) : std::nullopt;
    if (!kind || !method || !seed || !language) {
        std::cerr << "usage: exercise_answer KIND(1-3) METHOD(1-4) SEED ru|en\n";
        return 2;
    }
    const auto taskKind = static_cast<TExerciseKind>(*kind - 1);
    const FORM::TExerciseTask task = FORM::MakeTask(taskKind, *method - 1, *seed);
    const TAnswer answer = RightAnswer(task);

    FORM::TExerciseSession session(*seed);
    session.ChooseKind(taskKind);
    session.ChooseMethod(*method - 1);
    session.TypeSeed(argv[3]);
    if (!(session.Exercise().Task() == task)) {
        std::cerr << "exercise_answer: the seed typed gives another task\n";
        return 1;
    }
    const FORM::TSessionShown shown = session.Shown(*language);
    for (std::size_t i = 0; i < answer.Fields.size(); ++i)
        session.Type(static_cast<int>(i), answer.Fields[i]);
    if (answer.Extra)
        session.TypeExtra(std::to_string(*answer.Extra));
    if (answer.Outcome)
        session.ChooseOutcome(*answer.Outcome);
    session.Check();
    const std::optional<FORM::TModel> after = session.Exercise().Result() == FORM::TTaskResult::FirstTry
                                                  ? session.GoOn(FORM::TModel{})
                                                  : std::nullopt;
    if (!after) {
        std::cerr << "exercise_answer: the session does not take the core's answer as right\n";
        return 1;
    }

    for (std::size_t i = 0; i < answer.Fields.size(); ++i)
        std::cout << "field\t" << shown.Fields[i].Name << '\t' << answer.Fields[i] << '\n';
    if (answer.Extra)
        std::cout << "extra\t" << shown.Extra.Name << '\t' << *answer.Extra << '\n';
    if (answer.Outcome)
        std::cout << "outcome\t" << shown.Extra.Name << '\t' << static_cast<int>(*answer.Outcome) << '\n';
    const FORM::TPictureWords words = FORM::DescribePictures(*after, *language);
    std::cout << "chain\t" << words.Chain << '\n' << "map\t" << words.Map << '\n';
    return 0;
}
