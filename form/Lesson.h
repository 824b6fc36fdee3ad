#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/History.h"
#include "form/StateLink.h"
#include "form/StateText.h"
#include "i18n/Catalogue.h"

// A lesson a teacher writes in a text editor (docs/lessons.md): a title, one or both languages and
// steps, each with the student's text and, at will, a state to start from, operations to play in
// the history's words, an exercise and a question. The reader takes every file as hostile and
// names each fault with its line and column, as a compiler does.
namespace FORM {

inline constexpr const char* LessonFormat = "dstructs-lesson";
constexpr int LessonVersion = 1;
// The page's address asks for a lesson by "?lesson=NAME" or "?lesson=URL".
inline constexpr const char* LessonAddressKey = "lesson";

// A file larger than this is refused unread: a lesson of 50 steps, each with a state of its own,
// takes about 150 KiB, and what the reader builds from a file stays within a few dozen times it.
constexpr std::size_t LessonFileLimit = 256 * 1024;
// Objects and lists nested in one another: a state inside an exercise inside a step nests 8.
constexpr int LessonDepthLimit = 12;
constexpr std::size_t LessonStepLimit = 100;
// A step's text or question in one language, in bytes of UTF-8: a few screens.
constexpr std::size_t LessonTextLimit = 8 * 1024;
constexpr std::size_t LessonTitleLimit = 200;
constexpr std::size_t LessonOperationLimit = 100;
// Faults told at most; a compiler stops early too, as the rest often follow from the first.
constexpr std::size_t LessonFaultLimit = 50;
// The exercises' kinds and methods, numbered as the student sees them.
constexpr int LessonExerciseKinds = 3;
constexpr int LessonExerciseMethods = 4;

// A text's markup: blank lines part paragraphs, a line "- …" is an item of a list, "1. …" one of
// a numbered list, and *words* between stars are stressed. Nothing else is markup: "<b>" is four
// characters, shown as they are.
struct TLessonSpan {
    std::string Text;
    bool Emphasis = false;

    bool operator==(const TLessonSpan&) const = default;
};

struct TLessonBlock {
    enum class TKind { Paragraph, Item, NumberedItem };
    TKind Kind = TKind::Paragraph;
    // An item's number as written ("3." is 3).
    int Number = 0;
    std::vector<TLessonSpan> Spans;

    bool operator==(const TLessonBlock&) const = default;
};

struct TLessonText {
    std::vector<TLessonBlock> Blocks;

    bool operator==(const TLessonText&) const = default;
};

// The text's markup read; any text is one.
TLessonText ReadLessonMarkup(std::string_view Markup);
// As a screen reader or a terminal says it: paragraphs apart by a blank line, items by "• " or
// their number, stressed words as they are.
std::string PlainText(const TLessonText& Text);

// A text of the lesson in each of its languages; one the lesson does not speak is empty.
template <typename Text>
using TInLanguages = std::array<Text, 2>;

struct TLessonExercise {
    int Kind = 1; // 1 … LessonExerciseKinds
    // The task made from a method and a seed, or set on a fixed state.
    int Method = 1; // 1 … LessonExerciseMethods
    std::uint32_t Seed = 0;
    // A state's document, checked as the window reads one; read over the window's own model when
    // the step is taken, since a document holds none of the form's captions.
    std::optional<std::string> State;
};

struct TLessonStep {
    TInLanguages<TLessonText> Text;
    // As an exercise's.
    std::optional<std::string> State;
    // The operations as the history says them: "Добавить 42 в стек № 3" is AddToSystem with 42
    // and 3, the stack as the student counts (1 … 10).
    std::vector<TSaid> Operations;
    std::optional<TLessonExercise> Exercise;
    TInLanguages<std::optional<TLessonText>> Question;
};

struct TLesson {
    std::array<bool, 2> Speaks = {};
    TInLanguages<std::string> Title;
    std::vector<TLessonStep> Steps;

    bool SpeaksIn(TLanguage Language) const { return Speaks[static_cast<std::size_t>(Language)]; }
};

// One thing the reader says about a file: an error refuses it, a warning lets it through.
struct TLessonFault {
    bool Warning = false;
    int Line = 1;
    int Column = 1;
    I18N::TText Reason = I18N::TText::LessonNotJson;
    // Where in the lesson, as "steps[2].operations[0]"; empty for the whole file.
    std::string Field;
    std::string Args[3];
    // A state refused, in its own words, which are said in the language the fault is.
    std::optional<TStateTextError> StateError;
    std::optional<TStateLinkError> LinkError;

    // "lesson.json:12:5: error: steps[2].operations[0]: …", as a compiler says it.
    std::string Message(std::string_view File, TLanguage Language) const;
};

struct TLessonRead {
    std::optional<TLesson> Value;
    std::vector<TLessonFault> Faults;

    explicit operator bool() const { return Value.has_value(); }
};

TLessonRead ReadLesson(std::string_view Text);

// What a document handed to the program is, by its "format": a lesson, a state of the window, or
// neither (no JSON object, no such field, another format).
enum class TSharedKind { Lesson, State, Other };
TSharedKind SharedKindOf(std::string_view Text);

// The history's words of the operations a lesson plays, in either language: "Добавить 42 в стек"
// or "Add 42 to the stack". None when Words are none of them.
std::optional<TSaid> ReadOperation(std::string_view Words);

} // namespace FORM
