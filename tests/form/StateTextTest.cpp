/*
 * Checks the writer and the reader of state documents against each other. A window is driven by
 * random operations, its state is written, read and started in a second window, and the two must
 * agree in text, model, timers and pictures. A table of single replacements then breaks one
 * written document in many ways, and each refusal must name the expected field and reason in both
 * languages. The remaining tests cover the size and nesting limits, the documentation's example
 * and locales with a decimal comma. Language and locale belong to the process, so the tests that
 * change them put them back through destructors.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "form/StateText.h"
#include "tests/form/DocExample.h"
#include "tests/form/FormFixture.h"

using FORM::ReadStateText;
using FORM::TLanguage;
using FORM::WriteStateText;

namespace {

// A started window of its own, to take a state read from a document.
struct FreshWindow {
    FreshWindow() : core(view)
    {
        // The view is given its core before FormCreate runs on it. The pointer leads to this
        // object's own member, so a copied window would still point at the core of the first.
        view.core = &core;
        core.FormCreate(view.Form());
        core.FormResize();
    }
    // Members are built in the order declared, so the view exists when the core is constructed
    // from it and is destroyed after it.
    RecordingView view;
    FORM::TFormCore core;
};

// Both pictures drawn afresh, as their calls, from the same canvas: a pen left by the drawing
// before is no part of the state.
std::vector<std::string> Pictures(RecordingView& View, FORM::TFormCore& Core)
{
    for (RecordingImage* image : {&View.chain, &View.map}) {
        // Calls recorded by earlier operations differ between a window worked in for long and a
        // fresh one, so they are dropped. What remains to compare is what FormResize records
        // below.
        image->Calls.clear();
        image->Dirty();
    }
    Core.FormResize();
    // The chain's calls come first and the map's after them, so two results are equal only if both
    // images match call by call.
    std::vector<std::string> calls = View.chain.Calls;
    calls.insert(calls.end(), View.map.Calls.begin(), View.map.Calls.end());
    return calls;
}

} // namespace

class StateTextTest : public FormTest {
protected:
    // One of the student's operations, or a timer's tick, at random.
    void RandomOperation(std::mt19937& random)
    {
        // A method may be chosen while the stack or the queue is the structure, so the states also
        // include methods set outside the system.
        const C structures[] = {C::rbStack, C::rbQueue, C::rbNStacks};
        const C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
        // Cases 0 to 9 have one chance in twelve each. Adding takes the two values left, 10 and
        // 11, so it comes up twice as often as any other operation.
        switch (random() % 12) {
        case 0: Choose(structures[random() % 3]); break;
        case 1: Choose(methods[random() % 4]); break;
        case 2: Slide(C::tbActive, static_cast<int>(random() % 10)); break;
        case 3: Tick(C::chbStkRand, random() % 2 == 0); break;
        // The remainder is cast to int before 1000 is taken off, because the generator's result is
        // unsigned and a small one would wrap round. The values run from -1000 to 999: a draw of
        // 2300 gives 300, then -700.
        case 4: TypeValue(std::to_string(static_cast<int>(random() % 2000) - 1000)); break;
        case 5: Tick(C::chbAuto, random() % 2 == 0); break;
        case 6: Tick(C::chbAuto2, random() % 2 == 0); break;
        case 7:
            core.OnTimer(C::Timer1);
            core.OnTimer(C::Timer2);
            break;
        // The count is 0 to 2 here and 0 to 5 for adding, so a step may ask for nothing at all.
        case 8: Take(static_cast<int>(random() % 3)); break;
        case 9:
            // Half of these draws do nothing, which leaves an undo about one step in 24.
            if (random() % 2 == 0)
                core.Undo();
            break;
        default: Add(static_cast<int>(random() % 6)); break;
        }
    }
};

// Written, read, applied to a fresh window and written again: the same text, the same state as
// the history captures it and the same pictures, in either language.
TEST_F(StateTextTest, RoundTripsStatesReachedByRandomOperations)
{
    // The language is the process's: the tests after this one start in the program's own.
    struct LanguageKept {
        // The language is taken before the first ChangeLanguage, and the destructor puts it back
        // even when a failed ASSERT leaves the test early.
        TLanguage before = I18N::Language();
        ~LanguageKept() { I18N::SetLanguage(before); }
    } kept;
    // The seed is fixed and the standard defines mt19937's sequence, so a failing state is reached
    // again by the same steps on the next run.
    std::mt19937 random(20270103);
    int states = 0;
    // The window is not started anew for each run: the operations pile up over all 480 steps, and
    // a run only settles which language its states are written in.
    for (int run = 0; run < 12; ++run) {
        for (int step = 0; step < 40; ++step) {
            RandomOperation(random);
            // Steps 7, 15, 23, 31 and 39 are checked, five in each run. The steps between them let
            // the state move on.
            if (step % 8 != 7)
                continue;
            const TLanguage language = run % 2 == 0 ? TLanguage::Russian : TLanguage::English;
            // The window itself changes language, not just the text, because the model read back
            // carries the document's language and is compared with this window's model below.
            core.ChangeLanguage(language);
            const std::string text = WriteStateText(core.Model(), language);
            FreshWindow fresh;
            const FORM::TStateTextRead read = ReadStateText(text, fresh.core.Model());
            ASSERT_TRUE(read) << read.Error.Message(TLanguage::English) << "\n" << text;
            EXPECT_EQ(read.Value->Language, language);

            // The state is applied to a window that has done none of the operations, so whatever
            // the document fails to carry shows up as a difference in the checks below.
            fresh.core.StartFrom(*read.Value);
            const FORM::TModel after = fresh.core.Model();
            EXPECT_EQ(WriteStateText(after, language), text);
            EXPECT_TRUE(after == core.Model()) << text;
            EXPECT_EQ(fresh.view.timers, view.timers);
            EXPECT_EQ(Pictures(fresh.view, fresh.core), Pictures(view, core));
            // A state taken as the start is no step of the student's, so it leaves nothing to
            // undo.
            EXPECT_EQ(fresh.core.History().Count(), 0);
            ++states;
        }
    }
    // 12 runs of 5 states make 60. The count fails if a change to the loops leaves states
    // unchecked.
    EXPECT_EQ(states, 12 * 5);
}

namespace {

using T = I18N::TText;

// A broken document: the written one with the first Find replaced, the field its refusal names
// and why.
struct TBrokenDocument {
    const char* Name;
    // Must occur in the document that BrokenStateText writes. Only its first occurrence is
    // replaced, so a Find that could match earlier needs more of its surroundings, as "[0, 13,"
    // has for the bases.
    const char* Find;
    // A std::string and not a literal, since some replacements are put together at run time, such
    // as the text of 257 characters.
    std::string Replacement;
    const char* Field;
    T Reason;
};

// A replacement aimed at a field keeps the rest well-formed JSON, or the refusal would be
// StateNotJson. Where the old value is awkward to match, it is kept under a spare key:
// "repackings": 7 would become "repackings": -1, "was": 7. The expected field is still the broken
// one, so it has to be reported ahead of the unknown "was". Each row's Name becomes part of a
// test's name and must be unique, of letters and digits.
const TBrokenDocument BrokenDocuments[] = {
    {"TheTextIsCutShort", "  }\n}\n", "  }\n", "", T::StateNotJson},
    {"AListEndsInAComma", "[0, 13,", "[0, 13,],", "", T::StateNotJson},
    {"AKeyComesTwice", R"("version": 1)", R"("version": 1, "version": 1)", "", T::StateNotJson},
    {"ATextIsNotUtf8", R"("edStkRead": ")", "\"edStkRead\": \"\xC3\x28", "", T::StateNotJson},
    {"ATextHoldsARawLineBreak", R"("edStkRead": ")", "\"edStkRead\": \"\n", "", T::StateNotJson},
    {"ANumberHasALeadingZero", R"("inOut": 20)", R"("inOut": 020)", "", T::StateNotJson},
    {"ListsNestDeeperThanTheLimit", R"("addValue": 5)", R"("addValue": [[[[[[[[[5]]]]]]]]])", "",
     T::StateTooDeep},
    {"TheFormatIsAnother", "dstructs-state", "dstructs-lesson", "format", T::StateNotOurs},
    {"TheVersionIsFromTheFuture", R"("version": 1)", R"("version": 2)", "version", T::StateOutOfRange},
    {"TheLanguageIsNotOneOfTheProgram", R"("language": "ru")", R"("language": "de")", "language",
     T::StateNotChoice},
    {"AFieldIsMissing", R"("addValue")", R"("addvalue")", "window.addValue", T::StateMissing},
    {"AFieldIsNotOfTheFormat", R"("window": {)", R"("window": { "colour": 1,)", "window.colour",
     T::StateUnknownField},
    {"TheWindowIsAList", R"("window": {)", R"("window": [], "old": {)", "window", T::StateNotObject},
    {"TheStructureHasAnotherName", R"("structure": "system")", R"("structure": "tree")", "window.structure",
     T::StateNotChoice},
    {"TheAddValueIsAFraction", R"("addValue": 5)", R"("addValue": 1.5)", "window.addValue",
     T::StateNotInteger},
    {"TheAddValueIsBeyondAnInt", R"("addValue": 5)", R"("addValue": 2147483648)", "window.addValue",
     T::StateOutOfRange},
    {"RandomIsANumber", R"("random": false)", R"("random": 0)", "window.random", T::StateNotBoolean},
    {"TheActiveStackIsAText", R"("activeStack": 9)", R"("activeStack": "9")", "window.activeStack",
     T::StateNotInteger},
    {"TheActiveStackIsBeyondTheTenth", R"("activeStack": 9)", R"("activeStack": 10)", "window.activeStack",
     T::StateOutOfRange},
    {"Timer1RunsOverTheSystem", R"("timer1": false)", R"("timer1": true)", "timers.timer1",
     T::StateDisagrees},
    {"TheMaxCountIsZero", R"("maxCount": 12)", R"("maxCount": 0)", "timers.maxCount", T::StateOutOfRange},
    {"ATimerBarIsBeyondItsRange", R"("inOut": 20)", R"("inOut": 41)", "timers.inOut", T::StateOutOfRange},
    {"TheStackHasAnotherCapacity", R"("capacity": 25)", R"("capacity": 26)", "stack.capacity",
     T::StateOutOfRange},
    {"TheStackHoldsMoreThanItsCapacity", "[5, 5, 5]\n",
     "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26]\n",
     "stack.cells", T::StateListTooLong},
    {"ACellOfTheStackIsAText", "[5, 5, 5]\n", "[5, \"5\", 5]\n", "stack.cells[1]", T::StateNotInteger},
    {"TheQueuesHeadIsOutsideItsBuffer", R"("head": 0)", R"("head": 25)", "queue.head", T::StateOutOfRange},
    {"TheQueuesTopIsNotItsLastElement", R"("top": 1)", R"("top": 0)", "queue.top", T::StateMustBe},
    {"TheMethodIsBeyondTheFourth", R"("method": 3)", R"("method": 4)", "system.method", T::StateOutOfRange},
    {"TheBasesDoNotStartAtZero", "[0, 13,", "[1, 13,", "system.bases[0]", T::StateMustBe},
    {"TheBasesGoDown", "[0, 13, 18, 23,", "[0, 13, 18, 17,", "system.bases[3]", T::StateBaseOrder},
    {"TheBasesDoNotEndAtFifty", "48, 50, 50]", "48, 50, 49]", "system.bases[10]", T::StateMustBe},
    {"TheBasesAreTooFew", "[0, 13,", "[13,", "system.bases", T::StateNotList},
    {"AStackOfTheSystemOverflowsItsRegion", "[5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5]",
     "[5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5]", "system.cells[0]", T::StateOverCapacity},
    {"TheRepackingsAreNegative", R"("repackings": )", R"("repackings": -1, "was": )", "system.repackings",
     T::StateOutOfRange},
    {"AFieldOfAnotherMethodIsKept", R"("method": 3)", R"("method": 0)", "system.strategy.previousCounts",
     T::StateUnknownField},
    {"APreviousCountIsBeyondTheMemory", R"("previousCounts": [)", R"("previousCounts": [51, )",
     "system.strategy.previousCounts", T::StateNotList},
    {"AGrowthShareIsAboveOne", R"("growthShares": [0,)", R"("growthShares": [1.5,)",
     "system.strategy.growthShares[0]", T::StateOutOfRange},
    {"AGrowthShareIsNotANumber", R"("growthShares": [0,)", R"("growthShares": [null,)",
     "system.strategy.growthShares[0]", T::StateNotNumber},
    {"AlphaIsBelowZero", R"("alpha": )", R"("alpha": -0.1, "was": )", "system.strategy.alpha",
     T::StateOutOfRange},
    {"ThePeriodIsZero", R"("period": 5)", R"("period": 0)", "system.strategy.period", T::StateOutOfRange},
    {"ThePeriodIsMissing", R"("period")", R"("periods")", "system.strategy.period", T::StateMissing},
    {"TheLastRepackingsExceedTheCount", R"("lastRepackings": )", R"("lastRepackings": 100000, "was": )",
     "system.strategy.lastRepackings", T::StateOutOfRange},
    {"TheRepackingScaleIsBelowItsStart", R"("repackingScale": 500)", R"("repackingScale": 499)",
     "shown.repackingScale", T::StateOutOfRange},
    {"TheMemoryBarIsOverFull", R"("memoryBar": 100)", R"("memoryBar": 101)", "shown.memoryBar",
     T::StateOutOfRange},
    {"AControlsTextIsTooLong", R"("edStkRead": "")", "\"edStkRead\": \"" + std::string(257, 'x') + "\"",
     "shown.texts.edStkRead", T::StateTextTooLong},
    {"AControlsTextIsMissing", R"("GroupBox1")", R"("GroupBox0")", "shown.texts.GroupBox1", T::StateMissing},
    {"AnEnabledFlagIsAText", R"("tbTime": false)", R"("tbTime": "no")", "shown.enabled.tbTime",
     T::StateNotBoolean},
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as the
// type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TBrokenDocument& Broken, std::ostream* Out) { *Out << Broken.Name; }

} // namespace

// A state with every part in use: cells in the stack and the queue, a full system of the adaptive
// method after a repacking, shown in Russian.
class BrokenStateText : public FormTest, public testing::WithParamInterface<TBrokenDocument> {
protected:
    // The text does not depend on the parameter, so it is built on the first call and shared by
    // every case.
    static std::string Written()
    {
        static const std::string text = [] {
            // A fixture made by hand, outside GoogleTest's run: SetUp is not called on it, so
            // Write can rely only on what the constructors have prepared.
            BrokenStateText window;
            return window.Write();
        }();
        return text;
    }

private:
    // TestBody is pure virtual in testing::Test. The empty override lets Written create a
    // BrokenStateText, and TEST_P's own class overrides it again with the real test.
    void TestBody() override {}
    std::string Write()
    {
        // The table's Finds depend on these steps: the value 5 added three times gives the stack's
        // "[5, 5, 5]", and two adds give the queue's "top": 1. A changed step needs the rows that
        // match its text changed too.
        TypeValue("5");
        Add(3);
        Choose(C::rbQueue);
        Add(2);
        Choose(C::rbNStacks);
        Choose(C::rbReloc3);
        Add(8);
        FillSystem();
        return WriteStateText(core.Model(), TLanguage::Russian);
    }
};

// Whether a text still shows a place of its own, "{name}".
bool HasUnfilledPlace(const std::string& Text)
{
    // Each brace is tried in turn, and the search goes on just after one that fails, so "{a{name}"
    // is still caught at its second brace.
    for (std::size_t open = Text.find('{'); open != std::string::npos; open = Text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < Text.size() &&
               ((Text[end] >= 'a' && Text[end] <= 'z') || (Text[end] >= 'A' && Text[end] <= 'Z')))
            ++end;
        // At least one letter must stand between the braces: "{name}" counts, while "{}" and "{0}"
        // do not. The length is checked before Text[end] is read, as the letters may run to the
        // end of the message.
        if (end > open + 1 && end < Text.size() && Text[end] == '}')
            return true;
    }
    return false;
}

TEST_P(BrokenStateText, IsRefusedNamingItsField)
{
    const TBrokenDocument& broken = GetParam();
    const std::string written = Written();
    // The document must be accepted as it stands, so that the refusal below can come only from the
    // replacement.
    ASSERT_TRUE(ReadStateText(written));
    std::string text = written;
    const std::size_t at = text.find(broken.Find);
    // Stops a row whose Find no longer matches the written text. Without this, replace would throw
    // out_of_range for npos instead of naming the stale row.
    ASSERT_NE(at, std::string::npos) << broken.Find;
    text.replace(at, std::string_view(broken.Find).size(), broken.Replacement);

    const FORM::TStateTextRead read = ReadStateText(text);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.Error.Field, broken.Field) << read.Error.Message(TLanguage::English);
    EXPECT_EQ(read.Error.Reason, broken.Reason) << read.Error.Message(TLanguage::English);
    const std::string russian = read.Error.Message(TLanguage::Russian);
    const std::string english = read.Error.Message(TLanguage::English);
    // Equal messages would mean that one of the two languages was not used.
    EXPECT_NE(russian, english);
    for (const std::string& message : {russian, english}) {
        EXPECT_NE(message.find(broken.Field), std::string::npos) << message;
        // Every place of the reason is filled: none of its "{name}"s is left.
        EXPECT_FALSE(HasUnfilledPlace(message)) << message;
    }
}

// The row's Name replaces the default index, so a failure reads as
// IsRefusedNamingItsField/ThePeriodIsZero and one row can be run by a filter.
INSTANTIATE_TEST_SUITE_P(Documents, BrokenStateText, testing::ValuesIn(BrokenDocuments),
                         [](const testing::TestParamInfo<TBrokenDocument>& info) { return info.param.Name; });

// Refused before it is parsed: a document over the limit, however well formed.
TEST(StateTextLimits, ADocumentOverTheSizeLimitIsRefusedUnread)
{
    // The braces make the text two bytes longer than the limit. It is an empty object padded with
    // spaces, so a reader that parsed it first would give some other reason than its size.
    const std::string text = "{" + std::string(FORM::StateTextLimit, ' ') + "}";
    const FORM::TStateTextRead read = ReadStateText(text);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error.Reason, T::StateTooLarge);
    EXPECT_NE(read.Error.Message(TLanguage::English).find(std::to_string(FORM::StateTextLimit)),
              std::string::npos);
}

// Nesting is refused at the limit, not by the stack running out: a million brackets.
TEST(StateTextLimits, DeepNestingIsRefusedWithoutRecursingIntoIt)
{
    // As long as the limit and no longer, so the size check lets it through. The brackets are
    // never closed, and the reason is still the depth and not bad JSON: depth has to be judged
    // while the brackets open.
    const FORM::TStateTextRead read = ReadStateText(std::string(FORM::StateTextLimit, '['));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error.Reason, T::StateTooDeep);
}

// The documentation's example is a document the program reads and writes back as it stands.
TEST(StateTextDocs, TheExampleReadsAndIsWrittenBackUnchanged)
{
    const std::string example = DocExample(DS_STATE_DOC);
    const FORM::TStateTextRead read = ReadStateText(example);
    ASSERT_TRUE(read) << read.Error.Message(TLanguage::English);
    // The comparison is byte for byte, so the example must also keep the writer's spacing, field
    // order and form of numbers.
    EXPECT_EQ(WriteStateText(*read.Value, read.Value->Language), example);
    // Ties the example to the constant: raising StateVersion fails here until the example is
    // brought up to it.
    EXPECT_NE(example.find(std::string("\"version\": ") + std::to_string(FORM::StateVersion)),
              std::string::npos);
}

// A Russian locale writes decimals with a comma; the document's numbers keep their point.
TEST(StateTextDocs, FractionsKeepTheirPointInALocaleOfDecimalCommas)
{
    struct DecimalComma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    struct GlobalLocale {
        // The locale owns the facet and deletes it, so the new needs no matching delete. Setting
        // the global locale returns the one before, which the destructor restores on every way out
        // of the test. Streams made from here on take the comma.
        std::locale before = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
        ~GlobalLocale() { std::locale::global(before); }
    } comma;
    const std::string example = DocExample(DS_STATE_DOC);
    // The example must hold a fraction, here 1/7 as a double, or the test would pass without a
    // decimal point to get wrong.
    ASSERT_NE(example.find("0.14285714285714285"), std::string::npos);
    const FORM::TStateTextRead read = ReadStateText(example);
    ASSERT_TRUE(read) << read.Error.Message(TLanguage::English);
    EXPECT_EQ(WriteStateText(*read.Value, read.Value->Language), example);
}

// The desktop's C library runs in the user's locale, which Qt sets: its printf and strtod would
// write and read a decimal comma. A Russian locale is compiled for the test where the system's
// locale sources are there.
TEST(StateTextDocs, FractionsKeepTheirPointInACLibraryLocaleOfDecimalCommas)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dstructs-locale";
    std::filesystem::create_directories(folder);
    const std::string made =
        "localedef -i ru_RU -f UTF-8 '" + (folder / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    // The skip leaves the test before the environment or the locale has been touched, so there is
    // nothing to undo.
    if (std::system(made.c_str()) != 0)
        GTEST_SKIP() << "no ru_RU locale source to compile";
    // LOCPATH is where glibc looks for compiled locales, so it must be set before setlocale asks
    // for the new one.
    setenv("LOCPATH", folder.c_str(), 1);
    struct NumericLocale {
        // A null locale only queries the current name. It is copied into a string because a later
        // setlocale may overwrite the buffer it points to.
        std::string before = std::setlocale(LC_NUMERIC, nullptr);
        ~NumericLocale()
        {
            std::setlocale(LC_NUMERIC, before.c_str());
            unsetenv("LOCPATH");
        }
    } russian;
    ASSERT_NE(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), nullptr);
    // Confirms that the comma is really in force. With a point here the round trip below would
    // prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    const std::string example = DocExample(DS_STATE_DOC);
    const FORM::TStateTextRead read = ReadStateText(example);
    ASSERT_TRUE(read) << read.Error.Message(TLanguage::English);
    EXPECT_EQ(WriteStateText(*read.Value, read.Value->Language), example);
}
