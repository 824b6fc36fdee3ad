/*
 * Runs the lesson reader over whole JSON documents and checks what comes out: the parsed steps, or
 * the reason, field, line and column of a fault. Many tests start from one good lesson, break it
 * by replacing text and read it again, so the expected places depend on the exact layout of that
 * lesson. Smaller tests feed the markup, operation and document-kind readers directly from tables
 * of cases. One test reads the lessons in the DS_LESSONS directory and starts the form's core from
 * each state they hold, which changes the process's language and so has to be undone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "form/Lesson.h"
#include "tests/form/DocExample.h"
#include "tests/form/FormFixture.h"

using FORM::ReadLesson;
using FORM::TLanguage;
using FORM::TLessonBlock;
using FORM::TLessonSpan;
using T = I18N::TText;

namespace {

// A lesson with every part in use, in both languages; its lines are those the table of broken
// lessons names. LINK stands for the docs' state packed into a link.
constexpr const char* GoodLesson = R"({
  "format": "dstructs-lesson",
  "version": 1,
  "languages": ["ru", "en"],
  "title": {"ru": "Стек и система", "en": "The stack and the system"},
  "steps": [
    {
      "text": {
        "ru": ["Стек *растёт* вверх.", "", "- Добавьте 42", "- Достаньте"],
        "en": ["A stack *grows* upwards.", "", "- Add 42", "- Take"]
      },
      "operations": ["Добавить 42 в стек", "Take from the stack"],
      "question": {"ru": "Что достанется?", "en": "What comes out?"}
    },
    {
      "text": {"ru": "Упражнение", "en": "An exercise"},
      "exercise": {"kind": 1, "method": 2, "seed": 4294967295}
    },
    {
      "text": {"ru": "Система", "en": "The system"},
      "state": "LINK",
      "operations": ["Добавить 7 в стек № 3", "Method 2"],
      "exercise": {"kind": 3, "state": "LINK"}
    }
  ]
}
)";

// Replaces each occurrence of Find, not just the first. The search goes on after the inserted By,
// so a replacement that itself contains Find is not scanned again: doubling "version": 1, takes
// one step instead of growing for ever. Find must not be empty, since an empty string is found at
// every position and the loop would not end.
std::string Replaced(std::string Text, std::string_view Find, std::string_view By)
{
    for (std::size_t at = Text.find(Find); at != std::string::npos; at = Text.find(Find, at + By.size()))
        Text.replace(at, Find.size(), By);
    return Text;
}

// Packs the documented state afresh on each call, so the link follows the document. Rows in the
// table of broken lessons rely on the link beginning with "1.".
std::string Link() { return FORM::PackStateLink(DocExample(DS_STATE_DOC)); }

// Fills both LINK places, the third step's own state and its exercise's, with the same link. The
// link stays on one line, so line numbers counted in GoodLesson hold here too.
std::string Good() { return Replaced(GoodLesson, "LINK", Link()); }

// The language doubles as the index into the per-language arrays: Russian is 0 and English is 1,
// which is why other checks write Title[1] or Question[0] directly.
std::string Plain(const FORM::TLessonStep& Step, TLanguage Language)
{
    return FORM::PlainText(Step.Text[static_cast<std::size_t>(Language)]);
}

} // namespace

TEST(Lesson, AGoodLessonIsReadWithEveryPart)
{
    const FORM::TLessonRead read = ReadLesson(Good());
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty fault list of a good lesson.
    ASSERT_TRUE(read) << read.Faults.front().Message("lesson.json", TLanguage::English);
    EXPECT_TRUE(read.Faults.empty());
    const FORM::TLesson& lesson = *read.Value;
    EXPECT_TRUE(lesson.SpeaksIn(TLanguage::Russian));
    EXPECT_TRUE(lesson.SpeaksIn(TLanguage::English));
    EXPECT_EQ(lesson.Title[1], "The stack and the system");
    ASSERT_EQ(lesson.Steps.size(), 3u);

    const FORM::TLessonStep& first = lesson.Steps[0];
    // The array of lines is read as one text: the empty string becomes the gap after the
    // paragraph, and each "- " line becomes a bullet.
    EXPECT_EQ(Plain(first, TLanguage::Russian), "Стек растёт вверх.\n\n• Добавьте 42\n• Достаньте");
    // The plain "A stack " before it is span 0, so the stressed word is span 1, without its stars.
    EXPECT_EQ(first.Text[1].Blocks[0].Spans[1], (TLessonSpan{"grows", true}));
    // The first operation is written in Russian and the second in English, yet both come out as a
    // text's identifier with the numbers for its places. Operations therefore compare without
    // regard to the language they were written in.
    const std::vector<FORM::TSaid> operations = {FORM::Said(T::AddToStack, {{FORM::TSaidPlace::Value, 42}}),
                                                 FORM::Said(T::TakeFromStack)};
    EXPECT_EQ(first.Operations, operations);
    ASSERT_TRUE(first.Question[1]);
    EXPECT_EQ(FORM::PlainText(*first.Question[1]), "What comes out?");
    EXPECT_FALSE(first.State);
    EXPECT_FALSE(first.Exercise);

    const FORM::TLessonExercise& seeded = *lesson.Steps[1].Exercise;
    EXPECT_EQ(seeded.Kind, 1);
    EXPECT_EQ(seeded.Method, 2);
    // The largest 32-bit unsigned number is the upper end of the range; the table of broken
    // lessons tries 4294967296, one more.
    EXPECT_EQ(seeded.Seed, 4294967295u);
    EXPECT_FALSE(seeded.State);

    const FORM::TLessonStep& last = lesson.Steps[2];
    const FORM::TStateTextRead state = FORM::ReadStateText(DocExample(DS_STATE_DOC));
    ASSERT_TRUE(last.State);
    // Both sides go through ReadStateText, so the states are compared and not their layout as
    // text.
    EXPECT_EQ(FORM::ReadStateText(*last.State).Value, state.Value);
    const std::vector<FORM::TSaid> system = {
        FORM::Said(T::AddToSystem, {{FORM::TSaidPlace::Value, 7}, {FORM::TSaidPlace::Stack, 3}}),
        FORM::Said(T::MethodNumber, {{FORM::TSaidPlace::Method, 2}})};
    EXPECT_EQ(last.Operations, system);
    ASSERT_TRUE(last.Exercise && last.Exercise->State);
    EXPECT_EQ(last.Exercise->Kind, 3);
    EXPECT_EQ(FORM::ReadStateText(*last.Exercise->State).Value, state.Value);
    EXPECT_FALSE(last.Question[0]);
}

// Editors on some systems begin a UTF-8 file with a byte-order mark: it is no part of the text, and
// the places are those the editor shows.
TEST(Lesson, AByteOrderMarkIsNoPartOfTheText)
{
    EXPECT_TRUE(ReadLesson(FORM::Utf8ByteOrderMark + Good()));
    // Only the format's value changes, so one fault is expected, at the value's opening quote. Two
    // spaces, eight characters of quoted key, a colon and a space come before it, which makes
    // column 13.
    const FORM::TLessonRead read =
        ReadLesson(FORM::Utf8ByteOrderMark + Replaced(Good(), R"("dstructs-lesson")", R"("dstructs-state")"));
    ASSERT_EQ(read.Faults.size(), 1u);
    EXPECT_EQ(read.Faults[0].Line, 2);
    EXPECT_EQ(read.Faults[0].Column, 13);
}

// A state written out in the lesson, as the program writes one, is read as the state reader reads
// it; a fault inside it is placed at the field the state's reader names.
TEST(Lesson, AStateWrittenOutIsReadAndItsFaultPlacedAtItsField)
{
    const std::string state = DocExample(DS_STATE_DOC);
    // The comma that ends the search text matters: the exercise's link is followed by a brace
    // instead, so only the step's own state is written out and the exercise keeps its link.
    const std::string good = Replaced(Good(), "\"state\": \"" + Link() + "\",", "\"state\": " + state + ",");
    const FORM::TLessonRead read = ReadLesson(good);
    ASSERT_TRUE(read) << read.Faults.front().Message("lesson.json", TLanguage::English);
    EXPECT_EQ(FORM::ReadStateText(*read.Value->Steps[2].State).Value, FORM::ReadStateText(state).Value);

    // The seeded exercise has method 2, so this reaches only the method inside the written-out
    // state.
    const std::string broken = Replaced(good, "\"method\": 3", "\"method\": 4");
    const FORM::TLessonRead refused = ReadLesson(broken);
    ASSERT_FALSE(refused);
    ASSERT_EQ(refused.Faults.size(), 1u);
    const FORM::TLessonFault& fault = refused.Faults[0];
    EXPECT_EQ(fault.Reason, T::LessonStateRefused);
    // The inner search finds the broken field and the outer one moves on to its value. The line is
    // then one plus the line breaks before that value, worked out here because it depends on how
    // many lines the documented state takes before its method.
    const std::size_t at = broken.find("4", broken.find("\"method\": 4"));
    EXPECT_EQ(fault.Line, 1 + std::count(broken.begin(), broken.begin() + static_cast<long>(at), '\n'));
    EXPECT_EQ(fault.Column, 15);
    const std::string english = fault.Message("lesson.json", TLanguage::English);
    EXPECT_NE(english.find("steps[2].state: the state is refused: system.method is 4, outside 0 … 3"),
              std::string::npos)
        << english;
    EXPECT_NE(fault.Message("lesson.json", TLanguage::Russian).find("system.method равно 4"),
              std::string::npos);
}

namespace {

// A broken lesson: the good one with every Find replaced, and its first fault: why, about which
// field, and where.
struct TBrokenLesson {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as gtest requires.
    const char* Name;
    // Must occur in the good lesson, which the test asserts; a change to GoodLesson may therefore
    // call for a change here. Every occurrence is replaced, so a short text can hit more places
    // than meant.
    const char* Find;
    // A std::string and not a pointer because one row builds its text at run time, one character
    // over LessonTextLimit. An empty one deletes what was found.
    std::string Replacement;
    T Reason;
    // The path to the field, with list positions counted from 0, as in steps[0].text.ru[3]. It is
    // empty when the JSON itself is at fault or nests too deep, since no field is named then.
    const char* Field;
    int Line;
    // Counted from 1 in characters, not bytes. In "Method 2" at 22:47 the Cyrillic operation
    // before it takes 23 columns with its quotes, though it is longer in UTF-8.
    int Column;
};

// The place follows the kind of fault. A wrong value is marked where it starts, an unknown or
// repeated field at its key, and a missing field at the brace of the object that lacks it, so a
// missing version is at 1:1. Some rows cause further faults, as when "old" is left behind as an
// unknown field, but only the first is compared. In the nesting row four levels already surround
// the seed at column 52, so the ninth bracket, at column 60, opens level thirteen and is the one
// refused.
const TBrokenLesson BrokenLessons[] = {
    {"TheTextIsCutShort", "  ]\n}\n", "  ]\n", T::LessonNotJson, "", 26, 1},
    {"AKeyComesTwice", R"("version": 1,)", R"("version": 1, "version": 1,)", T::LessonNotJson, "", 3, 17},
    {"AListEndsInAComma", R"("Take from the stack"])", R"("Take from the stack",])", T::LessonNotJson, "", 12,
     66},
    {"AKeyIsNotQuoted", R"("format")", "format", T::LessonNotJson, "", 2, 3},
    {"ListsNestDeeperThanTheLimit", "4294967295", "[[[[[[[[[[1]]]]]]]]]]", T::LessonTooDeep, "", 17, 60},
    {"TheFormatIsAnother", R"("dstructs-lesson")", R"("dstructs-state")", T::LessonMustBe, "format", 2, 13},
    {"TheVersionIsFromTheFuture", R"("version": 1)", R"("version": 2)", T::LessonOtherVersion, "version", 3,
     14},
    {"TheVersionIsMissing", R"("version": 1,)", "", T::LessonMissing, "version", 1, 1},
    {"TheLanguageIsNotOneOfTheProgram", R"(["ru", "en"])", R"(["ru", "de"])", T::LessonNotChoice,
     "languages[1]", 4, 23},
    {"ALanguageIsNamedTwice", R"(["ru", "en"])", R"(["ru", "ru"])", T::LessonLanguageTwice, "languages[1]", 4,
     23},
    {"NoLanguageIsNamed", R"(["ru", "en"])", "[]", T::LessonEmpty, "languages", 4, 16},
    {"TheTitleLacksALanguage", R"("en": "The stack and the system")", R"("de": "The stack and the system")",
     T::LessonMissing, "title.en", 5, 12},
    {"ATitleHasALineBreak", "Стек и система", R"(Стек\nи система)", T::LessonControlCharacter, "title.ru", 5,
     19},
    {"AFieldIsNotOfTheFormat", R"("question")", R"("questions")", T::LessonUnknownField, "steps[0].questions",
     13, 7},
    {"TheStepsAreNotAList", R"("steps": [)", R"("steps": 5, "old": [)", T::LessonNotList, "steps", 6, 12},
    {"AStepsTextIsANumber", R"("text": {"ru": "Упражнение", "en": "An exercise"})", R"("text": 7)",
     T::LessonNotObject, "steps[1].text", 16, 15},
    {"ALineOfATextIsANumber", R"("- Достаньте"])", "7]", T::LessonNotString, "steps[0].text.ru[3]", 9, 61},
    {"ATextIsBlank", R"("Упражнение")", R"("  ")", T::LessonEmpty, "steps[1].text.ru", 16, 22},
    {"ATextIsOverItsLimit", R"("Упражнение")", "\"" + std::string(FORM::LessonTextLimit + 1, 'x') + "\"",
     T::LessonTextTooLong, "steps[1].text.ru", 16, 22},
    {"ATextHoldsABell", "Система", R"(Сис\u0007тема)", T::LessonControlCharacter, "steps[2].text.ru", 20, 22},
    {"AStepHasNoText", R"("text": {"ru": "Упражнение", "en": "An exercise"},)", "", T::LessonMissing,
     "steps[1].text", 15, 5},
    {"AnOperationIsNotOfTheHistory", R"("Method 2")", R"("Jump to stack 3")", T::LessonNotOperation,
     "steps[2].operations[1]", 22, 47},
    {"AnOperationNamesTheEleventhStack", "в стек № 3", "в стек № 11", T::LessonOutOfRange,
     "steps[2].operations[0]", 22, 22},
    {"AnOperationNamesTheFifthMethod", R"("Method 2")", R"("Method 5")", T::LessonOutOfRange,
     "steps[2].operations[1]", 22, 47},
    {"AnOperationsValueIsBeyondAnInt", "Добавить 42", "Добавить 2147483648", T::LessonNotOperation,
     "steps[0].operations[0]", 12, 22},
    {"TheOperationsAreAText", R"(["Добавить 42 в стек", "Take from the stack"])", R"("Добавить 42 в стек")",
     T::LessonNotList, "steps[0].operations", 12, 21},
    {"TheExerciseKindIsFour", R"("kind": 1)", R"("kind": 4)", T::LessonOutOfRange, "steps[1].exercise.kind",
     17, 28},
    {"TheExerciseMethodIsZero", R"("method": 2)", R"("method": 0)", T::LessonOutOfRange,
     "steps[1].exercise.method", 17, 41},
    {"TheSeedIsNegative", "4294967295", "-1", T::LessonOutOfRange, "steps[1].exercise.seed", 17, 52},
    {"TheSeedIsBeyond32Bits", "4294967295", "4294967296", T::LessonOutOfRange, "steps[1].exercise.seed", 17,
     52},
    {"TheSeedIsAFraction", "4294967295", "1.5", T::LessonNotInteger, "steps[1].exercise.seed", 17, 52},
    {"TheExerciseHasNoSeed", R"(, "seed": 4294967295)", "", T::LessonExerciseEither, "steps[1].exercise", 17,
     19},
    {"TheExerciseHasBothASeedAndAState", R"("kind": 3, "state")",
     R"("kind": 3, "method": 1, "seed": 1, "state")", T::LessonExerciseEither, "steps[2].exercise", 23, 19},
    {"TheStatesLinkIsOfAnotherVersion", R"("state": "1.)", R"("state": "2.)", T::LessonStateRefused,
     "steps[2].state", 21, 16},
    {"TheStatesLinkIsCutShort", R"(",
      "operations": ["Добавить 7)",
     R"(A",
      "operations": ["Добавить 7)",
     T::LessonStateRefused, "steps[2].state", 21, 16},
    {"TheStateIsANumber", R"("state": "1.)", R"("state": 1, "x": "1.)", T::LessonStateRefused,
     "steps[2].state", 21, 16},
};

// gtest finds this overload through the type's namespace and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const TBrokenLesson& Broken, std::ostream* Out) { *Out << Broken.Name; }

} // namespace

class BrokenLesson : public testing::TestWithParam<TBrokenLesson> {};

TEST_P(BrokenLesson, IsRefusedNamingItsPlace)
{
    const TBrokenLesson& broken = GetParam();
    const std::string good = Good();
    // The unbroken lesson has to pass first, so that a refusal below can come only from the
    // replacement. The next check guards against a replacement that changes nothing.
    ASSERT_TRUE(ReadLesson(good));
    ASSERT_NE(good.find(broken.Find), std::string::npos) << broken.Find;
    const std::string text = Replaced(good, broken.Find, broken.Replacement);

    const FORM::TLessonRead read = ReadLesson(text);
    ASSERT_FALSE(read);
    ASSERT_FALSE(read.Faults.empty());
    const FORM::TLessonFault& fault = read.Faults.front();
    const std::string english = fault.Message("lesson.json", TLanguage::English);
    const std::string russian = fault.Message("lesson.json", TLanguage::Russian);
    EXPECT_EQ(fault.Reason, broken.Reason) << english;
    EXPECT_EQ(fault.Field, broken.Field) << english;
    EXPECT_EQ(fault.Line, broken.Line) << english;
    EXPECT_EQ(fault.Column, broken.Column) << english;
    EXPECT_FALSE(fault.Warning);
    const std::string place =
        "lesson.json:" + std::to_string(broken.Line) + ":" + std::to_string(broken.Column);
    // A reverse search limited to position 0 is a test for a prefix: the message must start with
    // the place, not merely contain it.
    EXPECT_EQ(english.rfind(place + ": error: ", 0), 0u) << english;
    EXPECT_EQ(russian.rfind(place + ": ошибка: ", 0), 0u) << russian;
    for (const std::string& message : {russian, english}) {
        // An empty Field is found in any message, so this check says something only for rows that
        // name a field.
        EXPECT_NE(message.find(broken.Field), std::string::npos) << message;
        // A percent sign left in the message would be a placeholder that was not filled in.
        EXPECT_EQ(message.find('%'), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, BrokenLesson, testing::ValuesIn(BrokenLessons),
                         [](const testing::TestParamInfo<TBrokenLesson>& info) { return info.param.Name; });

// Like a compiler, one run names every fault it can, in the order of the file.
TEST(Lesson, EveryFaultIsNamedInOneRunInTheOrderOfTheFile)
{
    std::string text = Replaced(Good(), R"("kind": 1)", R"("kind": 0)");
    text = Replaced(text, R"("question")", R"("questions")");
    text = Replaced(text, R"("Method 2")", R"("Method 9")");
    const FORM::TLessonRead read = ReadLesson(text);
    ASSERT_FALSE(read);
    std::vector<std::string> messages;
    for (const FORM::TLessonFault& fault : read.Faults)
        messages.push_back(fault.Message("a.json", TLanguage::English));
    const std::vector<std::string> expected = {
        "a.json:13:7: error: steps[0].questions is not a field of a lesson (here there may be: text, state, "
        "operations, exercise, question)",
        "a.json:17:28: error: steps[1].exercise.kind is 0, outside 1 … 3",
        "a.json:22:47: error: steps[2].operations[1] is 9, outside 1 … 4",
    };
    EXPECT_EQ(messages, expected);
}

// A file full of faults is told up to the limit, then cut short with a word that there are more.
TEST(Lesson, FaultsPastTheLimitAreCutShort)
{
    // The list is exactly as long as a lesson allows, so its length is no fault of its own and
    // each "Fly" counts as one. For the cut to happen LessonOperationLimit has to stay above
    // LessonFaultLimit.
    std::string operations;
    for (std::size_t k = 0; k < FORM::LessonOperationLimit; ++k)
        operations += std::string(k == 0 ? "" : ", ") + "\"Fly\"";
    const FORM::TLessonRead read = ReadLesson(
        Replaced(Good(), R"(["Добавить 42 в стек", "Take from the stack"])", "[" + operations + "]"));
    ASSERT_FALSE(read);
    // The extra entry is the closing word that there are more; the one before it is still an
    // ordinary fault.
    ASSERT_EQ(read.Faults.size(), FORM::LessonFaultLimit + 1);
    EXPECT_EQ(read.Faults[FORM::LessonFaultLimit - 1].Reason, T::LessonNotOperation);
    EXPECT_EQ(read.Faults.back().Reason, T::LessonTooManyFaults);
    EXPECT_NE(read.Faults.back().Message("a.json", TLanguage::English).find("more than 50 faults"),
              std::string::npos);
}

TEST(Lesson, SizesAreCheckedBeforeAnythingIsDecoded)
{
    // With its two braces the text is two bytes over the limit. It is well-formed JSON that lacks
    // every field, so a single fault shows that the size is checked first and ends the reading.
    const FORM::TLessonRead large = ReadLesson("{" + std::string(FORM::LessonFileLimit, ' ') + "}");
    ASSERT_EQ(large.Faults.size(), 1u);
    EXPECT_EQ(large.Faults[0].Reason, T::LessonTooLarge);
    EXPECT_NE(large.Faults[0]
                  .Message("a.json", TLanguage::English)
                  .find("a.json:1:1: error: the lesson is over 262144 bytes"),
              std::string::npos);

    // Nesting is refused at the limit, not by the stack running out.
    const FORM::TLessonRead deep = ReadLesson(std::string(FORM::LessonFileLimit, '['));
    // The text is exactly LessonFileLimit bytes long, so it passes the size check and reaches the
    // check of depth.
    ASSERT_EQ(deep.Faults.size(), 1u);
    EXPECT_EQ(deep.Faults[0].Reason, T::LessonTooDeep);
    // Everything is on one line and each bracket opens one level, so the first bracket past the
    // limit stands in the column one above it.
    EXPECT_EQ(deep.Faults[0].Column, FORM::LessonDepthLimit + 1);

    std::string steps;
    // The loop runs to the limit inclusive and so makes one step too many. Each step after the
    // first starts a new line, which lets the line of the fault tell which step was refused.
    for (std::size_t k = 0; k <= FORM::LessonStepLimit; ++k)
        steps += std::string(k == 0 ? "" : ",\n") + R"({"text": {"ru": "а", "en": "a"}})";
    const std::string many = Good();
    // The search text is ten characters long, so this is the position just after the opening
    // bracket. The steps of the good lesson from here to the closing bracket are dropped.
    const std::size_t from = many.find("\"steps\": [") + 10;
    const FORM::TLessonRead tooMany =
        ReadLesson(many.substr(0, from) + steps + many.substr(many.rfind("  ]\n}")));
    ASSERT_EQ(tooMany.Faults.size(), 1u);
    EXPECT_EQ(tooMany.Faults[0].Reason, T::LessonTooMany);
    EXPECT_EQ(tooMany.Faults[0].Line, 6 + static_cast<int>(FORM::LessonStepLimit));
}

// A text is never markup: what looks like HTML is kept as written, with a warning that it will be
// shown so; a lone "<" is a comparison and says nothing.
TEST(Lesson, MarkupInATextIsKeptAsWrittenWithAWarning)
{
    // The backslashes belong to the JSON string and are gone once it is read, which is why the
    // text expected below has plain quotes.
    const std::string script = R"(<script>alert(\"x\")</script> <b>bold</b>)";
    const FORM::TLessonRead read =
        ReadLesson(Replaced(Replaced(Good(), "Упражнение", script), "An exercise", "if a < b and b>a"));
    ASSERT_TRUE(read);
    // The Russian text holds four tags but gives one warning, which quotes the first of them. The
    // English text gives none, though it has both "<" and ">", because a space follows the "<".
    ASSERT_EQ(read.Faults.size(), 1u);
    const FORM::TLessonFault& warning = read.Faults[0];
    EXPECT_TRUE(warning.Warning);
    EXPECT_EQ(warning.Reason, T::LessonLooksLikeMarkup);
    EXPECT_EQ(
        warning.Message("a.json", TLanguage::English),
        "a.json:16:22: warning: steps[1].text.ru holds \"<script>\", which looks like HTML markup: texts are "
        "shown as they are written, never as markup");
    EXPECT_EQ(Plain(read.Value->Steps[1], TLanguage::Russian), R"(<script>alert("x")</script> <b>bold</b>)");
    EXPECT_EQ(Plain(read.Value->Steps[1], TLanguage::English), "if a < b and b>a");

    // A long tag is quoted cut short, never in the middle of a character.
    const FORM::TLessonRead cut = ReadLesson(Replaced(Good(), "Упражнение", "<b жжжжжжжжжжжж>"));
    ASSERT_EQ(cut.Faults.size(), 1u);
    // Each Cyrillic letter takes two bytes in UTF-8, so a cut at a fixed number of bytes could
    // leave half a letter; the quote has to end after a whole one.
    EXPECT_EQ(cut.Faults[0].Args[0], "<b жжжжжжжжжж");
}

// A single line break inside a block becomes a space, while an empty line or one of spaces alone
// ends the block. A line starting with "- " or a number, a dot and a space opens an item even
// straight after a paragraph, and the next line carries that item on. Without the space there is
// no item: "-not an item" and "1.5 is a number" run together into one paragraph.
TEST(Lesson, TheMarkupMakesParagraphsListsAndStress)
{
    using K = TLessonBlock::TKind;
    const struct {
        const char* Markup;
        // The number after the kind is the one written before a numbered item, as 3 in "3. third";
        // paragraphs and bullets have 0. The flag in each span marks stress.
        std::vector<TLessonBlock> Blocks;
    } cases[] = {
        {"One line\ngoes on\n\n  \nand another",
         {{K::Paragraph, 0, {{"One line goes on", false}}}, {K::Paragraph, 0, {{"and another", false}}}}},
        {"Before:\n- first\n  carried on\n- *second*\n\n3. third",
         {{K::Paragraph, 0, {{"Before:", false}}},
          {K::Item, 0, {{"first carried on", false}}},
          {K::Item, 0, {{"second", true}}},
          {K::NumberedItem, 3, {{"third", false}}}}},
        {"a *stressed* word and *two words*",
         {{K::Paragraph,
           0,
           {{"a ", false}, {"stressed", true}, {" word and ", false}, {"two words", true}}}}},
        {"2 * 3 * 4, a * lone star, **, *",
         {{K::Paragraph, 0, {{"2 * 3 * 4, a * lone star, **, *", false}}}}},
        {"**twice**", {{K::Paragraph, 0, {{"*", false}, {"twice", true}, {"*", false}}}}},
        {"-not an item\n1.5 is a number", {{K::Paragraph, 0, {{"-not an item 1.5 is a number", false}}}}},
        {"", {}},
    };
    // Stars stress only when they hug the words between them: "2 * 3 * 4" stays as it is, and so
    // does a lone star. In "**twice**" the inner pair stresses and the outer stars remain as plain
    // spans.
    for (const auto& c : cases)
        EXPECT_EQ(FORM::ReadLessonMarkup(c.Markup).Blocks, c.Blocks) << c.Markup;
}

// The whole text has to match a phrase, apart from spaces at its ends. A small first letter, a
// fraction, a missing number, an extra word or another form of the verb each make it no operation.
// The wording also picks the structure: "to the stack" means the single stack, while "to stack No.
// 1" means one in the system.
TEST(Lesson, OperationsAreReadInTheHistorysWordsOfEitherLanguage)
{
    const struct {
        const char* Words;
        // Empty when the words are no operation, so the refused phrases can share the table with
        // the accepted ones.
        std::optional<FORM::TSaid> Said;
    } cases[] = {
        {"Добавить 42 в стек", FORM::Said(T::AddToStack, {{FORM::TSaidPlace::Value, 42}})},
        {"Add -7 to the queue", FORM::Said(T::AddToQueue, {{FORM::TSaidPlace::Value, -7}})},
        {"  Добавить 5 в стек № 10 ",
         FORM::Said(T::AddToSystem, {{FORM::TSaidPlace::Value, 5}, {FORM::TSaidPlace::Stack, 10}})},
        {"Add 5 to stack No. 1",
         FORM::Said(T::AddToSystem, {{FORM::TSaidPlace::Value, 5}, {FORM::TSaidPlace::Stack, 1}})},
        {"Достать из очереди", FORM::Said(T::TakeFromQueue)},
        {"Take from stack No. 4", FORM::Said(T::TakeFromSystem, {{FORM::TSaidPlace::Stack, 4}})},
        {"Структура: система стеков", FORM::Said(T::StructureSystem)},
        {"Structure: queue", FORM::Said(T::StructureQueue)},
        {"Активный стек № 3", FORM::Said(T::ActiveStack, {{FORM::TSaidPlace::Stack, 3}})},
        {"Method 4", FORM::Said(T::MethodNumber, {{FORM::TSaidPlace::Method, 4}})},
        {"Добавить в стек", std::nullopt},
        {"Add 4.5 to the stack", std::nullopt},
        {"add 4 to the stack", std::nullopt},
        {"Take from the stack now", std::nullopt},
        {"Добавлено 42 в стек", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FORM::ReadOperation(c.Words), c.Said) << c.Words;
}

namespace {

// Binary mode keeps line endings as they are on disk, which the exact comparison with the
// documentation needs. A file that cannot be opened gives an empty string.
std::string FileText(const std::filesystem::path& Path)
{
    std::ifstream file(Path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

// The documentation shows a shipped lesson as it stands, so the two cannot drift apart.
TEST(LessonDocs, TheExampleIsAShippedLessonAsItStands)
{
    const std::string example = DocExample(DS_LESSON_DOC);
    EXPECT_EQ(example, FileText(std::filesystem::path(DS_LESSONS) / "ten-stacks.json"));
    const FORM::TLessonRead read = ReadLesson(example);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read.Faults.empty());
}

// Takes over the form's fixture for its core, which the states are started in, and gives the test
// a suite name of its own.
class ShippedLessons : public FormTest {};

// Every shipped lesson speaks both languages with no fault at all, and each of its states starts a
// window in exactly that state.
TEST_F(ShippedLessons, ReadWithoutAFaultAndEveryStateApplies)
{
    // A state starts the window in its language, which is the process's.
    struct LanguageKept {
        // Taken when the object is made and put back by the destructor, so the language is
        // restored even when an ASSERT leaves the test early and later tests are not affected.
        TLanguage before = I18N::Language();
        ~LanguageKept() { I18N::SetLanguage(before); }
    } kept;
    int lessons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DS_LESSONS)) {
        const std::string name = entry.path().filename().string();
        const FORM::TLessonRead read = ReadLesson(FileText(entry.path()));
        for (const FORM::TLessonFault& fault : read.Faults)
            ADD_FAILURE() << fault.Message(name, TLanguage::English);
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(read.Value->SpeaksIn(TLanguage::Russian) && read.Value->SpeaksIn(TLanguage::English))
            << name;
        for (const FORM::TLessonStep& step : read.Value->Steps) {
            // The pointers lead into the lesson read above, which outlives this loop. A step may
            // hold a state of its own, one in its exercise, both or neither.
            std::vector<const std::string*> states;
            if (step.State)
                states.push_back(&*step.State);
            if (step.Exercise && step.Exercise->State)
                states.push_back(&*step.Exercise->State);
            for (const std::string* state : states) {
                // This read hides the lesson's: from here to the end of the loop read.Value is the
                // state.
                const FORM::TStateTextRead read = FORM::ReadStateText(*state, core.Model());
                ASSERT_TRUE(read) << name;
                core.StartFrom(*read.Value);
                // Writing the model back must give the same text, character for character, so a
                // shipped state has to be laid out just as WriteStateText lays it out. The
                // language comes from the state itself.
                EXPECT_EQ(FORM::WriteStateText(core.Model(), read.Value->Language), *state) << name;
            }
        }
        ++lessons;
    }
    // Without this an empty directory would pass with nothing checked.
    EXPECT_GE(lessons, 1);
}

// A document handed to the program is told apart by its format alone.
TEST(SharedKind, IsTheDocumentsFormat)
{
    using FORM::TSharedKind;
    // The format counts only as a string at the top level of a complete object, in whatever
    // position among the fields. GoodLesson is given with its LINK unfilled and is still a lesson,
    // so the contents are not judged here. An unclosed object, deep nesting or a text over
    // LessonFileLimit gives Other, even where the right format is written.
    const struct {
        std::string Text;
        TSharedKind Kind;
    } cases[] = {
        {GoodLesson, TSharedKind::Lesson},
        {R"({"version": 1, "format": "dstructs-state"})", TSharedKind::State},
        {std::string(FORM::Utf8ByteOrderMark) + R"({"format": "dstructs-lesson"})", TSharedKind::Lesson},
        {R"({"format": "dstructs-lessons"})", TSharedKind::Other},
        {R"({"format": 1})", TSharedKind::Other},
        {R"({"title": {"format": "dstructs-lesson"}})", TSharedKind::Other},
        {R"(["dstructs-lesson"])", TSharedKind::Other},
        {R"({"format": "dstructs-lesson")", TSharedKind::Other},
        {"", TSharedKind::Other},
        {std::string(64, '[') + std::string(64, ']'), TSharedKind::Other},
        {R"({"format": "dstructs-lesson", "pad": ")" + std::string(FORM::LessonFileLimit, ' ') + "\"}",
         TSharedKind::Other},
    };
    // The text is cut for the failure message because one case is longer than the largest lesson
    // file.
    for (const auto& c : cases)
        EXPECT_EQ(FORM::SharedKindOf(c.Text), c.Kind) << c.Text.substr(0, 60);
}
