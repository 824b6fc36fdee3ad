/*
 * Checks that a command given to the core has the same effect as the click it stands for, and that
 * the shortcuts, the list of keys, the menu and the picture hints match fixed lists. The
 * comparison tests bring two windows to the same state, act on one by key and on the other by
 * click, and compare what they show. Captions are read in Russian unless a test switches the
 * language; such a test must switch back, because the language outlives the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "form/CommandState.h"
#include "form/Commands.h"
#include "tests/form/ShownState.h"

namespace {

using C = FORM::TControl;
using FORM::TCommand;

// One row of the comparison: setup is run on both windows, click on the one that is not given the
// command.
struct CommandCase {
    const char* name;
    TCommand command;
    std::function<void(Window&)> setup;
    std::function<void(Window&)> click; // what the user would do instead; nothing for a disabled target
};

void Nothing(Window&) {}
void InSystem(Window& w) { w.Choose(C::rbNStacks); }

// Several commands have a row where they work and another where their control is disabled or
// already chosen, which must change nothing. The rows at the end belong to the front-end, and the
// core must leave the window as it was. In F4ChoosesTheSystem the automatic mode is on beforehand,
// so the key has to switch it off just as the click does.
const CommandCase CommandCases[] = {
    {"TakeIsTheTakeButton", TCommand::Take, [](Window& w) { w.Add(3); }, [](Window& w) { w.Take(); }},
    {"TakeWithTheTakeSideLockedDoesNothing", TCommand::Take, Nothing, Nothing},
    {"F2ChoosesTheStack", TCommand::ShowStack, [](Window& w) { w.Choose(C::rbQueue); },
     [](Window& w) { w.Choose(C::rbStack); }},
    {"F2WithTheStackShownDoesNothing", TCommand::ShowStack, Nothing, Nothing},
    {"F3ChoosesTheQueue", TCommand::ShowQueue, [](Window& w) { w.Add(2); },
     [](Window& w) { w.Choose(C::rbQueue); }},
    {"F4ChoosesTheSystem", TCommand::ShowSystem, [](Window& w) { w.Tick(C::chbAuto, true); },
     [](Window& w) { w.Choose(C::rbNStacks); }},
    {"PgDownGoesToTheNextStack", TCommand::NextStack,
     [](Window& w) {
         // The slider counts from 0, so 3 is the fourth stack and the command must lead to 4.
         InSystem(w);
         w.Slide(C::tbActive, 3);
     },
     [](Window& w) { w.Slide(C::tbActive, 4); }},
    {"PgUpGoesToThePreviousStack", TCommand::PreviousStack,
     [](Window& w) {
         InSystem(w);
         w.Slide(C::tbActive, 3);
     },
     [](Window& w) { w.Slide(C::tbActive, 2); }},
    {"PgUpAtTheFirstStackStays", TCommand::PreviousStack, InSystem, Nothing},
    {"PgDownAtTheLastStackStays", TCommand::NextStack,
     [](Window& w) {
         // Index 9 is the tenth and last stack, so there is no next one to go to.
         InSystem(w);
         w.Slide(C::tbActive, 9);
     },
     Nothing},
    {"PgDownOutsideTheSystemDoesNothing", TCommand::NextStack, Nothing, Nothing},
    {"F5ChoosesTheEqualShare", TCommand::Method0,
     [](Window& w) {
         // A fresh system starts with rbReloc0 chosen, so without another method first F5 would
         // have nothing to change.
         InSystem(w);
         w.Choose(C::rbReloc2);
     },
     [](Window& w) { w.Choose(C::rbReloc0); }},
    {"F6ChoosesTheGrowthTrend", TCommand::Method1, InSystem, [](Window& w) { w.Choose(C::rbReloc1); }},
    {"F7ChoosesTheCombinedScheme", TCommand::Method2,
     [](Window& w) {
         // The system holds values here, and a change of method starts a new, empty one, so the
         // key must drop them as the click does.
         InSystem(w);
         w.Add(3);
     },
     [](Window& w) { w.Choose(C::rbReloc2); }},
    {"F8ChoosesTheAdaptiveScheme", TCommand::Method3, InSystem, [](Window& w) { w.Choose(C::rbReloc3); }},
    {"F5WithItsMethodChosenDoesNothing", TCommand::Method0, InSystem, Nothing},
    {"AMethodOutsideTheSystemDoesNothing", TCommand::Method2, Nothing, Nothing},
    {"CtrlZStepsBack", TCommand::Undo, [](Window& w) { w.Add(2); }, [](Window& w) { w.core.Undo(); }},
    {"CtrlYStepsForward", TCommand::Redo,
     [](Window& w) {
         // There is a step forward to make only after a step back.
         w.Add(2);
         w.core.Undo();
     },
     [](Window& w) { w.core.Redo(); }},
    {"ExplainingIsTheFrontEndsAndChangesNothing", TCommand::ExplainRepacking, InSystem, Nothing},
    {"TheHistoryListIsTheFrontEnds", TCommand::ShowHistory, Nothing, Nothing},
    {"SavingTheChainIsTheFrontEnds", TCommand::SaveChain, Nothing, Nothing},
    {"SavingTheMapIsTheFrontEnds", TCommand::SaveMemoryMap, InSystem, Nothing},
    {"TheListOfKeysIsTheFrontEnds", TCommand::ShowKeys, Nothing, Nothing},
    {"OpeningALessonIsTheFrontEnds", TCommand::OpenLesson, Nothing, Nothing},
    {"ChoosingALanguageIsTheFrontEnds", TCommand::LanguageEnglish, [](Window& w) { w.Add(4); }, Nothing},
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandRun : public testing::TestWithParam<CommandCase> {};

} // namespace

// A command leaves the window, the core and the history exactly as the click it stands for.
TEST_P(CommandRun, EqualsTheClick)
{
    const CommandCase& c = GetParam();
    // Both windows go through the same setup, so a difference afterwards comes from the last
    // action. This counts on the two drawing the same random values, as most setups type none.
    Window byKey;
    Window byClick;
    c.setup(byKey);
    c.setup(byClick);
    // The result tells whose command it is, not whether anything happened: Take must give the same
    // answer with 3 values in the stack and with the take side locked. For a command that is not
    // the core's it is false, and carrying it out is left to the front-end.
    EXPECT_EQ(byKey.core.Run(c.command), FORM::IsCoreCommand(c.command));
    c.click(byClick);
    const ShownState key = byKey.Now();
    const ShownState click = byClick.Now();
    EXPECT_TRUE(key == click) << Difference(key, click);
    EXPECT_EQ(byKey.core.History().Csv(), byClick.core.History().Csv());
    // Undo and redo move along the history instead of adding to it, so the position is checked
    // apart from the entries.
    EXPECT_EQ(byKey.core.History().Position(), byClick.core.History().Position());
}

// With an empty prefix the tests are named like CommandRun.EqualsTheClick/CtrlZStepsBack. The row
// names become part of test names, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(, CommandRun, testing::ValuesIn(CommandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EnterInTheValueField, AddsAsTheButtonDoes)
{
    Window byEnter;
    Window byClick;
    // A typed value takes the random draw out of the comparison and lets the last check name the
    // number expected in the first cell.
    for (Window* w : {&byEnter, &byClick})
        w->TypeValue("73");
    byEnter.core.OnEnter(FORM::TControl::edStkAdd);
    byClick.Add();
    EXPECT_TRUE(byEnter.Now() == byClick.Now()) << Difference(byEnter.Now(), byClick.Now());
    EXPECT_EQ(byEnter.core.Model().Stack->Cells[0], 73);
}

TEST(EnterInTheValueField, DoesNothingWhileTheAddSideIsLocked)
{
    Window w;
    // The stack has room for 25 values, so the 26th add meets a full stack and locks the add side.
    w.Add(26);
    ASSERT_FALSE(w.view.Enabled(C::btnStkAdd));
    const ShownState before = w.Now();
    // The entries are counted too, because an Enter that is ignored must not leave a step to undo.
    const int entries = w.core.History().Count();
    w.core.OnEnter(FORM::TControl::edStkAdd);
    EXPECT_TRUE(w.Now() == before) << Difference(w.Now(), before);
    EXPECT_EQ(w.core.History().Count(), entries);
}

// The keys the program answers to. Every command has a row; no key is given twice.
TEST(Shortcuts, AreTheProgramsKeys)
{
    // The order counts, since the table is compared as a whole. Redo has two rows, so it is the
    // keys that must be unique and not the commands.
    const std::vector<std::pair<TCommand, std::string>> expected = {
        {TCommand::Add, "Enter"},
        {TCommand::Take, "Ctrl+D"},
        {TCommand::ShowStack, "F2"},
        {TCommand::ShowQueue, "F3"},
        {TCommand::ShowSystem, "F4"},
        {TCommand::PreviousStack, "PgUp"},
        {TCommand::NextStack, "PgDown"},
        {TCommand::Method0, "F5"},
        {TCommand::Method1, "F6"},
        {TCommand::Method2, "F7"},
        {TCommand::Method3, "F8"},
        {TCommand::Undo, "Ctrl+Z"},
        {TCommand::Redo, "Ctrl+Y"},
        {TCommand::Redo, "Ctrl+Shift+Z"},
        {TCommand::ExplainRepacking, "Ctrl+E"},
        {TCommand::ShowHistory, "Ctrl+H"},
        {TCommand::ShowExercises, "F9"},
        {TCommand::SaveChain, "Ctrl+S"},
        {TCommand::SaveMemoryMap, "Ctrl+Shift+S"},
        {TCommand::OpenLesson, "Ctrl+Shift+L"},
        {TCommand::ShowKeys, "F1"},
        {TCommand::LanguageRussian, "Ctrl+Shift+1"},
        {TCommand::LanguageEnglish, "Ctrl+Shift+2"},
    };
    std::vector<std::pair<TCommand, std::string>> table;
    std::set<std::string> keys;
    for (const FORM::TShortcut& s : FORM::Shortcuts()) {
        table.emplace_back(s.Command, s.Keys);
        // insert reports false for a key already in the set, so a key given twice is named in the
        // failure.
        EXPECT_TRUE(keys.insert(s.Keys).second) << s.Keys;
        EXPECT_STRNE(I18N::Text(s.Caption), "");
    }
    EXPECT_EQ(table, expected);
    EXPECT_STREQ(FORM::CommandCaption(TCommand::Redo), "Повторить");
    EXPECT_STREQ(FORM::CommandCaption(TCommand::Take), "Достать");
}

// A key that a browser or the desktop keeps for itself never reaches the program: the page cannot
// take it back from the browser, nor the window from the desktop.
TEST(Shortcuts, LeaveTheBrowsersAndTheDesktopsKeysAlone)
{
    // The keys are compared as exact text, so they are written as the tables write them, with Ctrl
    // before Shift; the other order would match nothing.
    const std::set<std::string> taken = {
        "Ctrl+L",       "Ctrl+W",       "Ctrl+T",       "Ctrl+N",       "Ctrl+Q",         "Ctrl+Tab",
        "Ctrl+Shift+N", "Ctrl+Shift+T", "Ctrl+Shift+W", "Ctrl+Shift+Q", "Ctrl+Shift+Tab", "Ctrl+Shift+U",
        "Ctrl+Shift+E", "Ctrl+Shift+I", "Ctrl+Shift+J", "F10",          "F11",            "F12",
        "Alt+F4",       "Alt+Tab",      "Ctrl+Alt+T",   "Ctrl+Alt+L",   "Ctrl+Alt+Del",   "Alt+F2"};
    for (const FORM::TShortcut& s : FORM::Shortcuts())
        EXPECT_FALSE(taken.contains(s.Keys)) << s.Keys;
    for (const FORM::TPlayerKey& k : FORM::PlayerKeys())
        EXPECT_FALSE(taken.contains(k.Keys)) << k.Keys;
}

// Each language's command is offered while the other language is shown, and is the window's,
// not the core's.
TEST(LanguageCommands, ChooseTheOtherLanguage)
{
    Window w;
    EXPECT_EQ(FORM::LanguageOf(TCommand::LanguageRussian), I18N::TLanguage::Russian);
    EXPECT_EQ(FORM::LanguageOf(TCommand::LanguageEnglish), I18N::TLanguage::English);
    EXPECT_EQ(FORM::LanguageOf(TCommand::ShowKeys), std::nullopt);
    EXPECT_FALSE(FORM::CommandEnabled(w.core, TCommand::LanguageRussian));
    EXPECT_TRUE(FORM::CommandEnabled(w.core, TCommand::LanguageEnglish));
    w.core.ChangeLanguage(I18N::TLanguage::English);
    // Both answers are taken while English is shown and checked once Russian is back, so no later
    // test starts in the wrong language.
    const bool russian = FORM::CommandEnabled(w.core, TCommand::LanguageRussian);
    const bool english = FORM::CommandEnabled(w.core, TCommand::LanguageEnglish);
    w.core.ChangeLanguage(I18N::TLanguage::Russian);
    EXPECT_TRUE(russian);
    EXPECT_FALSE(english);
    // The menu's own items are the others; the languages follow them, a group of their own.
    const std::vector<TCommand> menu = FORM::MenuCommands();
    EXPECT_EQ(std::count(menu.begin(), menu.end(), TCommand::LanguageEnglish), 0);
    EXPECT_EQ(menu.back(), TCommand::ShowKeys);
    EXPECT_TRUE(FORM::StartsMenuGroup(TCommand::ShowKeys));
    EXPECT_TRUE(FORM::StartsMenuGroup(TCommand::LanguageRussian));
}

// The list of keys (F1) holds every command once, with all of its keys, in the menu's words
// without the ellipsis, then the explanation's keys and the one that closes a companion.
TEST(KeyRows, ListEveryCommandWithItsKeysThenThePlayersKeys)
{
    const std::vector<FORM::TKeyRow> rows = FORM::KeyRows();
    std::vector<std::pair<std::string, std::string>> lines;
    for (const FORM::TKeyRow& row : rows)
        lines.emplace_back(row.Keys, row.Caption);
    // The 23 shortcuts make 22 lines, as the two for Redo share one. Four keys of the player and
    // Esc follow, which gives 27. The two languages are named each in its own tongue.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Enter в поле значения", "Добавить"},
        {"Ctrl+D", "Достать"},
        {"F2", "Стек"},
        {"F3", "Очередь"},
        {"F4", "Система стеков"},
        {"PgUp", "Предыдущий стек"},
        {"PgDown", "Следующий стек"},
        {"F5", "Метод 1: поровну"},
        {"F6", "Метод 2: тенденции роста"},
        {"F7", "Метод 3: комбинированный"},
        {"F8", "Метод 4: адаптивный"},
        {"Ctrl+Z", "Отменить"},
        {"Ctrl+Y, Ctrl+Shift+Z", "Повторить"},
        {"Ctrl+E", "Объяснить перепаковку"},
        {"Ctrl+H", "История"},
        {"F9", "Упражнения"},
        {"Ctrl+S", "Сохранить цепочку"},
        {"Ctrl+Shift+S", "Сохранить карту памяти"},
        {"Ctrl+Shift+L", "Открыть урок"},
        {"F1", "Клавиши"},
        {"Ctrl+Shift+1", "Русский"},
        {"Ctrl+Shift+2", "English"},
        {"\u2190", "Перепаковка: шаг анимации назад"},
        {"\u2192", "Перепаковка: шаг анимации вперёд"},
        {"Home", "Перепаковка: к началу анимации"},
        {"End", "Перепаковка: к концу анимации"},
        {"Esc", "Закрыть окно «Клавиши», «Перепаковка» или «История»"},
    };
    EXPECT_EQ(lines, expected);

    // Nothing but the building of the rows stands between the two switches, so the ASSERT below
    // cannot leave the test with English still on.
    I18N::SetLanguage(I18N::TLanguage::English);
    const std::vector<FORM::TKeyRow> english = FORM::KeyRows();
    I18N::SetLanguage(I18N::TLanguage::Russian);
    ASSERT_EQ(english.size(), rows.size());
    // The indexes are those of the list above: 12 is the merged line of Redo, and 18 and 19 come
    // after it, so a line split or lost on the way would shift them.
    EXPECT_EQ(english[0].Keys, "Enter in the value field");
    EXPECT_EQ(english[0].Caption, "Add");
    EXPECT_EQ(english[12].Caption, "Redo");
    EXPECT_EQ(english[18].Caption, "Open a lesson");
    EXPECT_EQ(english[19].Caption, "Keys");
    EXPECT_EQ(english.back().Caption, "Close the window \"Keys\", \"Repacking\" or \"History\"");
}

// The memory map is the system's alone: its command is offered only while the system is shown, and
// the front-ends save it only then.
TEST(MemoryMapCommand, IsOfferedOnlyWhileTheSystemIsShown)
{
    Window w;
    EXPECT_FALSE(FORM::CommandEnabled(w.core, TCommand::SaveMemoryMap)) << "the stack";
    w.Choose(C::rbQueue);
    EXPECT_FALSE(FORM::CommandEnabled(w.core, TCommand::SaveMemoryMap)) << "the queue";
    w.Choose(C::rbNStacks);
    EXPECT_TRUE(FORM::CommandEnabled(w.core, TCommand::SaveMemoryMap)) << "the system";
}

// Ctrl+S saves what the window in front shows; the memory map is the main window's wherever the
// focus is.
TEST(SaveTargets, AreWhatTheWindowInFrontShows)
{
    using FORM::TFrontWindow;
    using FORM::TSaved;
    // The window in front matters when the chain is asked for: the history gives the history, the
    // repacking gives the picture of before and after. A request for the memory map stays as it
    // is.
    const struct {
        TSaved asked;
        TFrontWindow front;
        TSaved saved;
    } cases[] = {
        {TSaved::Chain, TFrontWindow::Main, TSaved::Chain},
        {TSaved::Chain, TFrontWindow::History, TSaved::History},
        {TSaved::Chain, TFrontWindow::Repacking, TSaved::BeforeAfter},
        {TSaved::MemoryMap, TFrontWindow::History, TSaved::MemoryMap},
        {TSaved::MemoryMap, TFrontWindow::Repacking, TSaved::MemoryMap},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FORM::SaveTargetOf(c.asked, c.front), c.saved)
            << static_cast<int>(c.asked) << " with " << static_cast<int>(c.front) << " in front";
}

// The pictures' tooltips name the menu and, for what each picture offers, its keys and what they do
// in the words of the menu, lower-cased and without the ellipsis of a command that opens something.
TEST(PictureHints, NameTheMenuAndTheKeysOfWhatThePictureOffers)
{
    const std::string menu =
        "Правая кнопка мыши — меню: объяснение перепаковки, история, сохранение картинок;\n";
    // Redo is given with Ctrl+Y alone, although Ctrl+Shift+Z does the same; both stand in the list
    // of keys.
    EXPECT_EQ(FORM::PictureHint(FORM::TControl::imgStk),
              menu +
                  "Ctrl+Z — отменить, Ctrl+Y — повторить, Ctrl+E — объяснить перепаковку, Ctrl+H — история, "
                  "Ctrl+S — сохранить цепочку");
    // The system's picture offers its map and the paging between stacks, and leaves out undo, redo
    // and the history.
    EXPECT_EQ(FORM::PictureHint(FORM::TControl::imgNStks),
              menu + "Ctrl+E — объяснить перепаковку, Ctrl+Shift+S — сохранить карту памяти, "
                     "PgUp — предыдущий стек, PgDown — следующий стек");
}

namespace {

// One checked button belongs to the structures and one to the methods. The methods keep theirs
// even while the stack or the queue is shown, so a row has to fill both places.
struct TabStopCase {
    const char* name;
    std::function<void(Window&)> check;
    C checked[2]; // the checked button of each group afterwards
};

const TabStopCase TabStopCases[] = {
    {"AClick", [](Window& w) { w.Choose(C::rbQueue); }, {C::rbQueue, C::rbReloc0}},
    {"F4AndF8",
     [](Window& w) {
         // F4 must come first, because a method command does nothing outside the system.
         w.core.Run(TCommand::ShowSystem);
         w.core.Run(TCommand::Method3);
     },
     {C::rbNStacks, C::rbReloc3}},
    {"AStepBack",
     [](Window& w) {
         // Of three steps two are undone: the first undo goes from the stack back to the system
         // with rbReloc2, the second takes the method back to rbReloc0.
         w.Choose(C::rbNStacks);
         w.Choose(C::rbReloc2);
         w.Choose(C::rbStack);
         w.core.Undo();
         w.core.Undo();
     },
     {C::rbNStacks, C::rbReloc0}},
    {"AStepToAnyPoint",
     [](Window& w) {
         // Positions count the steps made: 1 is the system, 2 the method, 3 the queue. StepTo(2)
         // therefore ends in the system with rbReloc1.
         w.Choose(C::rbNStacks);
         w.Choose(C::rbReloc1);
         w.Choose(C::rbQueue);
         w.core.StepTo(2);
     },
     {C::rbNStacks, C::rbReloc1}},
    {"ATimerTickAfterAStepForward",
     [](Window& w) {
         // Here the system comes back from the history and not by a click, and the tick that
         // follows must not upset the tab stops.
         w.Choose(C::rbNStacks);
         w.core.Undo();
         w.core.Redo();
         w.Tick(C::chbAuto2, true);
         w.core.Tick(FORM::TControl::Timer2);
     },
     {C::rbNStacks, C::rbReloc0}},
};

void PrintTo(const TabStopCase& c, std::ostream* os) { *os << c.name; }

class RadioTabStops : public testing::TestWithParam<TabStopCase> {};

} // namespace

// In a group of radio buttons only the checked one is a tab stop, however it came to be checked.
TEST_P(RadioTabStops, AreTheCheckedButtonsOnly)
{
    Window w;
    GetParam().check(w);
    const C radios[] = {C::rbStack, C::rbQueue,  C::rbNStacks, C::rbReloc0,
                        C::rbReloc1, C::rbReloc2, C::rbReloc3};
    // All seven buttons are looked at, so one that an earlier choice left as a tab stop is found
    // as well.
    for (C radio : radios) {
        const bool checked = radio == GetParam().checked[0] || radio == GetParam().checked[1];
        EXPECT_EQ(w.view.Checked(radio), checked) << FORM::ControlName(radio);
        EXPECT_EQ(w.view.At(radio).tabStop, checked) << FORM::ControlName(radio);
    }
}

INSTANTIATE_TEST_SUITE_P(, RadioTabStops, testing::ValuesIn(TabStopCases),
                         [](const testing::TestParamInfo<TabStopCase>& info) {
                             return std::string(info.param.name);
                         });

// The core hands a step's changes over in one call, and has nothing to ask of its front-end.
TEST(ViewCalls, AreOneShowPerStep)
{
    Window w;
    w.Choose(C::rbNStacks);
    const int shows = w.view.shows;
    w.Add();
    EXPECT_EQ(w.view.shows, shows + 1);
    w.Tick(C::chbAuto2, true);
    const int ticking = w.view.shows;
    for (int k = 0; k < 20; ++k)
        w.core.OnTimer(C::Timer2);
    // A tick may have nothing to show, so 20 ticks give at most 20 calls, but at least one of them
    // must show something.
    EXPECT_LE(w.view.shows, ticking + 20);
    EXPECT_GT(w.view.shows, ticking);
}
