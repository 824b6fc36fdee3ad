#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "dstruct/DataCom.h"
#include "form/CommandState.h"
#include "form/ErrorTexts.h"
#include "form/StateText.h"
#include "i18n/Catalogue.h"
#include "tests/form/FormFixture.h"

using I18N::TLanguage;
using I18N::TText;

namespace {

// The language of a test, put back to the program's own after it.
class TLanguageScope {
public:
    explicit TLanguageScope(TLanguage Language) { I18N::SetLanguage(Language); }
    ~TLanguageScope() { I18N::SetLanguage(TLanguage::Russian); }
};

TEST(Catalogue, PutsTheValuesInTheirNamedPlaces)
{
    const TLanguageScope english(TLanguage::English);
    EXPECT_EQ(I18N::Text(TText::AddToSystem, {{"value", "42"}, {"stack", "3"}}), "Add 42 to stack No. 3");
    // The values' order is not the text's.
    EXPECT_EQ(I18N::Text(TText::RecordOfCount, {{"count", "7"}, {"record", "3"}}), "3 of 7");
    // A place with no value is left as written; a value's own "{stack}" is not read again.
    EXPECT_EQ(I18N::Text(TText::AddToSystem, {{"value", "{stack}"}}), "Add {stack} to stack No. {stack}");
    // Only letters name a place: braces around anything else are the text's own, and a value
    // without a name fills nothing.
    EXPECT_EQ(I18N::Fill("{} {…} {a b} {stack}", {{"", "x"}, {"stack", "3"}}), "{} {…} {a b} 3");
    I18N::SetLanguage(TLanguage::Russian);
    EXPECT_EQ(I18N::Text(TText::AddToSystem, {{"value", "42"}, {"stack", "3"}}), "Добавить 42 в стек № 3");
}

// A counted text takes the form its number asks for: Russian by the last two digits, English by
// one or not; "{name}" places take their values, and a place without one stays as written.
TEST(Catalogue, CountsAndNamesTheValuesOfAText)
{
    const struct {
        int N;
        const char* Russian;
        const char* English;
    } cases[] = {
        {0, "0 ячеек", "0 cells"},     {1, "1 ячейка", "1 cell"},       {2, "2 ячейки", "2 cells"},
        {4, "4 ячейки", "4 cells"},    {5, "5 ячеек", "5 cells"},       {11, "11 ячеек", "11 cells"},
        {12, "12 ячеек", "12 cells"},  {14, "14 ячеек", "14 cells"},    {21, "21 ячейка", "21 cells"},
        {22, "22 ячейки", "22 cells"}, {111, "111 ячеек", "111 cells"}, {101, "101 ячейка", "101 cells"},
        {-1, "-1 ячейка", "-1 cells"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(I18N::Counted(c.N, TText::CountCells, TLanguage::Russian), c.Russian);
        EXPECT_EQ(I18N::Counted(c.N, TText::CountCells, TLanguage::English), c.English);
    }
    EXPECT_EQ(I18N::Text(TText::ExplainPush, TLanguage::English, {{"value", "42"}, {"stack", "3"}}),
              "Then 42 is added to stack No. 3.");
    EXPECT_EQ(I18N::Text(TText::ExplainPush, TLanguage::Russian, {{"stack", "3"}}),
              "Затем значение {value} добавляется в стек № 3.");
}

TEST(Catalogue, KnowsTheLanguagesByTheirNamesAndLocales)
{
    const struct {
        const char* Name;
        std::optional<TLanguage> Language;
    } cases[] = {
        {"en", TLanguage::English},
        {"en_GB.UTF-8", TLanguage::English},
        {"en-US", TLanguage::English},
        {"ru", TLanguage::Russian},
        {"ru_RU.UTF-8", TLanguage::Russian},
        {"de_DE.UTF-8", std::nullopt},
        {"C", std::nullopt},
        {"", std::nullopt},
        {"english", std::nullopt},
        {"en@quot", TLanguage::English},
        {"EN", TLanguage::English},
        {"Ru_RU.UTF-8", TLanguage::Russian},
        {"ENG", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(I18N::LanguageNamed(c.Name), c.Language) << c.Name;
}

// POSIX's order: LC_ALL, then LC_MESSAGES, then LANG; the first set decides, and a locale of
// neither language leaves the program's own.
TEST(Catalogue, TakesTheLanguageFromTheFirstLocaleVariableSet)
{
    const struct {
        const char* All;
        const char* Messages;
        const char* Lang;
        TLanguage Language;
    } cases[] = {
        {nullptr, nullptr, nullptr, TLanguage::Russian},
        {nullptr, nullptr, "en_US.UTF-8", TLanguage::English},
        {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", TLanguage::English},
        {"ru_RU.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", TLanguage::Russian},
        {"C.UTF-8", nullptr, "en_US.UTF-8", TLanguage::Russian},
        {"", nullptr, "en_US.UTF-8", TLanguage::English},
    };
    const auto set = [](const char* Name, const char* Value) {
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    };
    for (const auto& c : cases) {
        set("LC_ALL", c.All);
        set("LC_MESSAGES", c.Messages);
        set("LANG", c.Lang);
        EXPECT_EQ(I18N::LanguageOfEnvironment(), c.Language)
            << (c.All ? c.All : "-") << ' ' << (c.Messages ? c.Messages : "-") << ' '
            << (c.Lang ? c.Lang : "-");
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(name);
}

TEST(Catalogue, TranslatesTheFormsCaptionsOnlyInEnglish)
{
    EXPECT_STREQ(I18N::FormText("Добавить", TLanguage::English), "Add");
    const char* russian = "Добавить";
    EXPECT_EQ(I18N::FormText(russian, TLanguage::Russian), russian);
    const char* unknown = "Tarsel soft";
    EXPECT_EQ(I18N::FormText(unknown, TLanguage::English), unknown);
}

// The error texts keep the spelling the program's users know in Russian; English writes them as
// an English speaker would.
TEST(Catalogue, ErrorTexts)
{
    EXPECT_STREQ(FORM::ErrorText(DSTRUCT::DS_ERR_FULL), "Struct is full");
    EXPECT_STREQ(FORM::ErrorText(DSTRUCT::DS_ERR_EMPTY), "Struct is empty");
    EXPECT_STREQ(FORM::ErrorText(DSTRUCT::DS_ERR_NOMEM), "No memory avaible");
    const TLanguageScope english(TLanguage::English);
    EXPECT_STREQ(FORM::ErrorText(DSTRUCT::DS_ERR_FULL), "It is full");
    EXPECT_STREQ(FORM::ErrorText(DSTRUCT::DS_ERR_EMPTY), "It is empty");
    EXPECT_STREQ(FORM::ErrorText(DSTRUCT::DS_ERR_NOMEM), "No space");
}

// What the core writes in each language: the history's entries, the group box's caption, the
// CSV's header and the pictures' tooltip.
// A started core, made inside a test for each language.
class CoreLanguageTest : public FormTest {
public:
    using FormTest::Add;
    using FormTest::Choose;
    using FormTest::core;
    using FormTest::Slide;
    using FormTest::Take;
    using FormTest::Text;
    using FormTest::Tick;
    using FormTest::TypeValue;
    void TestBody() override {}
};

struct TCoreCase {
    const char* Name;
    std::function<void(CoreLanguageTest&)> Steps;
    std::string Russian;
    std::string English;
    // Only the beginning of the entry is the case's (a timer adds a random value).
    bool Prefix = false;
};

// The last entry's action and outcome, as the history's list shows them.
std::string LastEntry(const FORM::TFormCore& Core)
{
    if (Core.History().Count() == 0)
        return "(nothing)";
    const FORM::THistoryEntry& entry = Core.History().Entry(Core.History().Count() - 1);
    return entry.Action + " — " + entry.Outcome;
}

// An entry of the history made by each kind of operation, in each language.
const std::vector<TCoreCase>& CoreCases()
{
    using C = FORM::TControl;
    static const std::vector<TCoreCase> cases = {
        {"add to the stack",
         [](CoreLanguageTest& c) {
             c.TypeValue("42");
             c.Add();
         },
         "Добавить 42 в стек — Готово", "Add 42 to the stack — Done"},
        {"take from an emptied queue",
         [](CoreLanguageTest& c) {
             c.Choose(C::rbQueue);
             c.Add();
             c.Take(2);
         },
         "Достать из очереди — Struct is empty", "Take from the queue — It is empty"},
        {"choose the system", [](CoreLanguageTest& c) { c.Choose(C::rbNStacks); },
         "Структура: система стеков — ", "Structure: system of stacks — "},
        {"active stack",
         [](CoreLanguageTest& c) {
             c.Choose(C::rbNStacks);
             c.Slide(C::tbActive, 2);
         },
         "Активный стек № 3 — ", "Active stack No. 3 — "},
        {"method",
         [](CoreLanguageTest& c) {
             c.Choose(C::rbNStacks);
             c.Choose(C::rbReloc1);
         },
         "Метод 2 — тенденции роста", "Method 2 — growth trends"},
        {"add to a stack of the system",
         [](CoreLanguageTest& c) {
             c.Choose(C::rbNStacks);
             c.Slide(C::tbActive, 2);
             c.TypeValue("7");
             c.Add();
         },
         "Добавить 7 в стек № 3 — Готово", "Add 7 to stack No. 3 — Done"},
        {"a timer's step",
         [](CoreLanguageTest& c) {
             c.Tick(C::chbAuto, true);
             const int before = c.core.History().Count();
             for (int k = 0; k < 50 && c.core.History().Count() == before; ++k)
                 c.core.Tick(FORM::TControl::Timer1);
         },
         "Таймер 1: ", "Timer 1: ", true},
    };
    return cases;
}

TEST(CoreLanguage, WritesItsTextsInTheLanguage)
{
    const std::vector<TCoreCase>& cases = CoreCases();
    for (const TCoreCase& c : cases) {
        for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
            const TLanguageScope scope(language);
            CoreLanguageTest test;
            c.Steps(test);
            const std::string& expected = language == TLanguage::English ? c.English : c.Russian;
            const std::string entry = LastEntry(test.core);
            if (c.Prefix)
                EXPECT_EQ(entry.rfind(expected, 0), 0u) << c.Name << ": " << entry;
            else
                EXPECT_EQ(entry, expected) << c.Name;
        }
    }
}

// The form's own captions, as the front-end laid them out, are said again in the language chosen;
// one the catalogue does not hold stays as it is.
TEST(CoreLanguage, SaysTheFormsCaptionsAgainInTheLanguageChosen)
{
    using C = FORM::TControl;
    const TLanguageScope russian(TLanguage::Russian);
    RecordingView view;
    FORM::TFormCore core(view);
    view.core = &core;
    FORM::TShownState form = view.Form();
    form.At(C::btnStkAdd).Text = "Добавить";
    form.At(C::Label5).Text = "no such caption";
    core.FormCreate(form);
    core.ChangeLanguage(TLanguage::English);
    EXPECT_EQ(core.Shown().At(C::btnStkAdd).Text, "Add");
    EXPECT_EQ(core.Shown().At(C::Label5).Text, "no such caption");
    core.ChangeLanguage(TLanguage::Russian);
    EXPECT_EQ(core.Shown().At(C::btnStkAdd).Text, "Добавить");

    // A document holds no captions: one read over the window's model keeps the form's.
    const FORM::TStateTextRead read =
        FORM::ReadStateText(FORM::WriteStateText(core.Model(), TLanguage::English), core.Model());
    ASSERT_TRUE(read);
    core.StartFrom(*read.Value);
    EXPECT_EQ(core.Shown().At(C::btnStkAdd).Text, "Add");
}

TEST(CoreLanguage, CaptionsHeaderAndHintInEnglish)
{
    using C = FORM::TControl;
    const TLanguageScope english(TLanguage::English);
    CoreLanguageTest test;
    test.Choose(C::rbNStacks);
    test.Slide(C::tbActive, 4);
    EXPECT_EQ(test.Text(C::GroupBox1), "Stack No. 5");
    test.Choose(C::rbQueue);
    EXPECT_EQ(test.Text(C::GroupBox1), "Queue");
    EXPECT_EQ(test.core.History().Csv().substr(0, test.core.History().Csv().find('\r')),
              "\xEF\xBB\xBFNo.,Action,Result,Applied");
    EXPECT_EQ(FORM::PictureHint(C::imgStk).rfind("Right mouse button — menu", 0), 0u);
    EXPECT_NE(FORM::PictureHint(C::imgStk).find("Ctrl+Z — undo"), std::string::npos)
        << FORM::PictureHint(C::imgStk);
}

TLanguage OtherThan(TLanguage Language)
{
    return Language == TLanguage::English ? TLanguage::Russian : TLanguage::English;
}

// Each entry made in one language reads, once the student chose the other, as the same operation
// made in that one would.
TEST(CoreLanguage, AChosenLanguageSaysTheHistoryAgainInIt)
{
    for (const TCoreCase& c : CoreCases()) {
        for (const TLanguage first : {TLanguage::Russian, TLanguage::English}) {
            const TLanguageScope scope(first);
            CoreLanguageTest test;
            c.Steps(test);
            const std::string before = LastEntry(test.core);
            test.core.ChangeLanguage(OtherThan(first));
            EXPECT_EQ(I18N::Language(), OtherThan(first));
            const std::string& expected = first == TLanguage::Russian ? c.English : c.Russian;
            const std::string entry = LastEntry(test.core);
            if (c.Prefix)
                EXPECT_EQ(entry.rfind(expected, 0), 0u) << c.Name << ": " << entry;
            else
                EXPECT_EQ(entry, expected) << c.Name;
            // And back again, word for word.
            test.core.ChangeLanguage(first);
            EXPECT_EQ(LastEntry(test.core), before) << c.Name;
        }
    }
}

// The session goes on in the language chosen: the structures, the history and its place, the
// repackings and a running timer stay; what the window shows, and any state a step of the history
// brings back, is in the new language.
TEST(CoreLanguage, ChangingTheLanguageKeepsTheSession)
{
    using C = FORM::TControl;
    const TLanguageScope russian(TLanguage::Russian);
    CoreLanguageTest test;
    FORM::TFormCore& core = test.core;
    test.Choose(C::rbQueue);
    test.Take(); // fails: the take side shows the error
    test.Choose(C::rbNStacks);
    test.Slide(C::tbActive, 2);
    test.Add(60); // repacks, then runs out of memory
    ASSERT_FALSE(core.Repackings().empty());
    test.Tick(C::chbAuto2, true);
    core.Undo();
    core.Redo();
    test.Tick(C::chbAuto2, true);
    ASSERT_TRUE(core.Shown().At(C::Timer2).Enabled);
    const FORM::TModel state = core.Model();
    const int entries = core.History().Count();
    const int position = core.History().Position();
    const std::size_t repackings = core.Repackings().size();
    const std::string russianCsv = core.History().Csv();

    core.ChangeLanguage(TLanguage::English);

    const FORM::TModel after = core.Model();
    EXPECT_EQ(*after.System, *state.System);
    EXPECT_EQ(*after.Queue, *state.Queue);
    EXPECT_EQ(*after.Stack, *state.Stack);
    EXPECT_EQ(after.NStkCount, state.NStkCount);
    for (std::size_t c = 0; c < after.Controls.size(); ++c) {
        EXPECT_EQ(after.Controls[c].Enabled, state.Controls[c].Enabled) << "control " << c;
        EXPECT_EQ(after.Controls[c].Checked, state.Controls[c].Checked) << "control " << c;
    }
    EXPECT_EQ(core.History().Count(), entries);
    EXPECT_EQ(core.History().Position(), position);
    EXPECT_EQ(core.Repackings().size(), repackings);
    EXPECT_TRUE(core.Shown().At(C::Timer2).Enabled);
    EXPECT_EQ(test.Text(C::GroupBox1), "Stack No. 3");
    EXPECT_EQ(core.Shown().At(C::edStkAdd).Text, "No space");
    EXPECT_TRUE(core.Shown().At(C::edStkAdd).ErrorText);
    EXPECT_EQ(core.Shown().At(C::imgStk).Description.rfind("Stack 3, ", 0), 0u)
        << core.Shown().At(C::imgStk).Description;
    EXPECT_EQ(core.Shown().At(C::imgNStks).Description.rfind("Shared memory: 50 cells", 0), 0u);
    // The CSV is the Russian one said in English: as many lines, every one of them in English.
    const std::string csv = core.History().Csv();
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'),
              std::count(russianCsv.begin(), russianCsv.end(), '\n'));
    EXPECT_EQ(csv.find("\xD0"), std::string::npos) << csv.substr(0, 400);
    EXPECT_EQ(csv.find("\xD1"), std::string::npos);

    // A step back brings back a state kept in Russian, shown in English: the queue's error text.
    while (core.History().Position() > 0 && core.Model().StructKind != FORM::skQueue)
        core.Undo();
    EXPECT_EQ(test.Text(C::GroupBox1), "Queue");
    EXPECT_EQ(core.Shown().At(C::edStkRead).Text, "It is empty");
    EXPECT_TRUE(core.Shown().At(C::edStkRead).ErrorText);
}

} // namespace
