/*
 * Checks the words that describe the drawn structures, first by calling the describing functions
 * with hand-made data, then through the whole form. The form tests act as a user would, typing,
 * choosing, adding and taking, and read the descriptions and announcements that reach the view.
 * Their steps depend on order, because a structure keeps its elements while another is chosen and
 * later steps build on them. The timed tests compare two strings, the one the view holds and one
 * made afresh from the model, to measure how far the first lags behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form/Describe.h"
#include "tests/form/FormFixture.h"

using I18N::TLanguage;

namespace {

// One row of the table. The flag queue picks the function under test, and stack is passed on for
// stacks alone: 0 gives the plain heading, a positive number the heading with that number, so 3 is
// worded "Стек № 3".
struct LinearCase {
    const char* name;
    bool queue;
    std::vector<int> cells;
    int stack;
    TLanguage language;
    const char* words;
};

class DescribesAChain : public testing::TestWithParam<LinearCase> {};

TEST_P(DescribesAChain, InWords)
{
    const LinearCase& c = GetParam();
    EXPECT_EQ(c.queue ? FORM::DescribeQueue(c.cells, c.language) : FORM::DescribeStack(c.cells, c.stack, c.language),
              c.words);
}

constexpr TLanguage Ru = TLanguage::Russian;
constexpr TLanguage En = TLanguage::English;

// The lengths are picked for the Russian plural: 1 and 21 take "элемент", 2 and 3 "элемента", 6
// and 11 "элементов", so 11 must not follow its last digit. The names become parts of test names,
// so they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DescribesAChain,
    testing::Values(
        LinearCase{"AStackFromItsBottomToItsTop", false, {54, 93, 42, 32, 27, 11}, 0, Ru,
                   "Стек, 6 элементов: 54, 93, 42, 32, 27, вершина 11"},
        LinearCase{"AnEmptyStack", false, {}, 0, Ru, "Стек пуст"},
        LinearCase{"AStackOfOne", false, {7}, 0, Ru, "Стек, 1 элемент: вершина 7"},
        LinearCase{"AStackOfThree", false, {1, 2, 3}, 0, Ru, "Стек, 3 элемента: 1, 2, вершина 3"},
        LinearCase{"ElevenTakesTheManyForm", false, std::vector<int>(11, 5), 0, Ru,
                   "Стек, 11 элементов: 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, вершина 5"},
        LinearCase{"TwentyOneTakesTheOneForm", false, std::vector<int>(21, 1), 0, Ru,
                   "Стек, 21 элемент: 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, вершина 1"},
        LinearCase{"AStackOfTheSystem", false, {4, 7}, 3, Ru, "Стек № 3, 2 элемента: 4, вершина 7"},
        LinearCase{"AnEmptyStackOfTheSystem", false, {}, 10, Ru, "Стек № 10 пуст"},
        LinearCase{"AQueueFromItsHeadToItsTail", true, {5, 6, 9}, 0, Ru,
                   "Очередь, 3 элемента: голова 5, 6, хвост 9"},
        LinearCase{"AQueueOfOne", true, {8}, 0, Ru, "Очередь, 1 элемент: голова и хвост 8"},
        LinearCase{"AnEmptyQueue", true, {}, 0, Ru, "Очередь пуста"},
        LinearCase{"AStackInEnglish", false, {54, 93, 11}, 0, En, "Stack, 3 elements: 54, 93, top 11"},
        LinearCase{"AStackOfTheSystemInEnglish", false, {}, 2, En, "Stack 2 is empty"},
        LinearCase{"AQueueInEnglish", true, {8}, 0, En, "Queue, 1 element: head and tail 8"}),
    [](const testing::TestParamInfo<LinearCase>& info) { return std::string(info.param.name); });

TEST(DescribesTheMemoryMap, PerStackItsElementsAndCellsAsTheMapDrawsThemWithTheActiveOneMarked)
{
    DSTRUCT::TSystemState system;
    // The loop runs to StackCount inclusive because a stack's size is the distance to the next
    // base, and the last stack needs one past its own. Equal steps of 5 give five cells to a
    // stack.
    for (int i = 0; i <= DSTRUCT::StackCount; ++i)
        system.NewBase[i] = 5 * i;
    system.NewBase[1] = 7; // stack 1 has 7 cells, stack 2 three
    system.Count[0] = 6;
    system.Count[1] = 1;
    // The active stack is passed counted from 0 but worded from 1, so 1 marks "Стек № 2".
    const std::string ru = FORM::DescribeMemoryMap(system, 1, TLanguage::Russian);
    // Cutting the text before the third stack leaves the total and the two stacks that differ from
    // the rest. The 7 in use are the 6 and 1 elements set above.
    EXPECT_EQ(ru.substr(0, ru.find(" Стек № 3")),
              "Общая память: 50 ячеек, занято 7. Стек № 1: 6 из 7 ячеек; Стек № 2 (активный): 1 из 3 ячеек;");
    EXPECT_NE(ru.find("Стек № 10: 0 из 5 ячеек."), std::string::npos) << ru;
    const std::string en = FORM::DescribeMemoryMap(system, 0, TLanguage::English);
    EXPECT_EQ(en.substr(0, en.find(" Stack 3")),
              "Shared memory: 50 cells, in use 7. Stack 1 (active): 6 of 7 cells; Stack 2: 1 of 3 cells;");
}

using DescribeFormTest = FormTest;

TEST_F(DescribeFormTest, ThePicturesDescriptionsFollowEveryOperationAndSwitch)
{
    TypeValue("7");
    Add(2);
    EXPECT_EQ(view.At(C::imgStk).description, "Стек, 2 элемента: 7, вершина 7");
    Take();
    EXPECT_EQ(view.At(C::imgStk).description, "Стек, 1 элемент: вершина 7");
    Choose(C::rbQueue);
    EXPECT_EQ(view.At(C::imgStk).description, "Очередь пуста");
    Choose(C::rbNStacks);
    // The slider counts from 0, so position 2 is the stack worded as No. 3.
    Slide(C::tbActive, 2);
    Add();
    EXPECT_EQ(view.At(C::imgStk).description, "Стек № 3, 1 элемент: вершина 7");
    EXPECT_NE(view.At(C::imgNStks).description.find("Стек № 3 (активный): 1 из 5 ячеек"), std::string::npos)
        << view.At(C::imgNStks).description;
    // The stack still holds the one element left by the earlier take, which shows that work on the
    // other structures did not touch it.
    Choose(C::rbStack);
    EXPECT_EQ(view.At(C::imgNStks).description, "") << "no map outside the system";
    EXPECT_EQ(view.At(C::imgStk).description, "Стек, 1 элемент: вершина 7");
}

TEST_F(DescribeFormTest, WhatTheStudentSeesFailRepackOrSwitchIsAnnouncedAndATimersOperationsAreNot)
{
    TypeValue("7");
    // Twenty-five adds fill the stack and give one announcement each. The next one fails, and must
    // still add exactly one.
    Add(25);
    EXPECT_EQ(view.announced.size(), 25u);
    Add();
    ASSERT_EQ(view.announced.size(), 26u);
    EXPECT_EQ(view.announced.back(), "Добавить 7 в стек: Struct is full");

    Choose(C::rbNStacks);
    EXPECT_EQ(view.announced.back(), "Структура: система стеков");
    Choose(C::rbReloc1);
    EXPECT_EQ(view.announced.back(), "Метод 2: тенденции роста");
    // Five elements fill the five cells that stack 1 starts with, so the next add has to repack.
    Add(5);
    const auto before = view.announced.size();
    Add();
    ASSERT_EQ(view.announced.size(), before + 1) << "the sixth element overflows stack 1";
    EXPECT_EQ(view.announced.back(), "Добавить 7 в стек № 1: Перепаковка № 1");

    // The same words again are said again.
    Choose(C::rbStack);
    // The stack is full from the first part of the test, so two elements must go before two adds
    // can succeed with identical words.
    Take(2);
    Add();
    Add();
    EXPECT_EQ(view.announced.end()[-1], view.announced.end()[-2]);

    Choose(C::rbNStacks);
    // Counted after the switch, whose own announcement would otherwise spoil the comparison.
    const auto quiet = view.announced.size();
    Tick(C::chbAuto2, true);
    for (int k = 0; k < 400; ++k)
        core.Tick(FORM::TControl::Timer2);
    // The user's sixth add above already made one repacking, so a count above 1 proves that the
    // timer made another and had something to keep quiet about.
    ASSERT_GT(core.Model().System->RelocCount, 1) << "the timer repacked";
    EXPECT_EQ(view.announced.size(), quiet) << "nothing of the timer's is said";
}

// A done add or take is said with what it gave, in the window's language, and said again in the
// other one when the language changes.
TEST_F(DescribeFormTest, ADoneAddOrTakeSaysWhatItGave)
{
    struct Case {
        C structure;
        const char* added;
        const char* taken;
        const char* takenInEnglish;
    };
    const Case cases[] = {
        {C::rbStack, "Добавлено 17 в стек", "Извлечено 17 из стека", "Took 17 from the stack"},
        {C::rbQueue, "Добавлено 17 в очередь", "Извлечено 17 из очереди", "Took 17 from the queue"},
        {C::rbNStacks, "Добавлено 17 в стек № 2", "Извлечено 17 из стека № 2", "Took 17 from stack No. 2"},
    };
    TypeValue("17");
    // Set before any structure is chosen, the slider leaves stack No. 2 active for the last case.
    Slide(C::tbActive, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        Choose(c.structure);
        Add();
        EXPECT_EQ(view.announced.back(), c.added);
        Take();
        EXPECT_EQ(view.announced.back(), c.taken);
        // No operation runs between the two checks, so the English words must come from the
        // announcement already made. Russian is put back for the next round.
        core.ChangeLanguage(TLanguage::English);
        EXPECT_EQ(core.Shown().Announcement.Text, c.takenInEnglish);
        core.ChangeLanguage(TLanguage::Russian);
    }
    core.ChangeLanguage(TLanguage::English);
    Add();
    EXPECT_EQ(view.announced.back(), "Added 17 to stack No. 2");
    core.ChangeLanguage(TLanguage::Russian);
}

// The pictures' words while a timer runs: made again at most once a DescriptionInterval of the
// timer's ticks, never further behind the pictures than that, and exact after a step of the
// user's or once the timer stops.
struct TimedCase {
    // The box starts the timer when ticked, and interval is the period the view must then have
    // been given for it.
    const char* name;
    FORM::TControl structure;
    FORM::TControl box;
    FORM::TControl timer;
    int interval;
};

class DescribesWhileATimerRuns : public FormTest, public testing::WithParamInterface<TimedCase> {
protected:
    // Both descriptions are joined, so a lag in either picture shows as a difference.
    std::string Said() const
    {
        return view.At(C::imgStk).description + "\n" + view.At(C::imgNStks).description;
    }
    std::string Exact() const
    {
        const FORM::TPictureWords words = FORM::DescribePictures(core.Model(), TLanguage::Russian);
        return words.Chain + "\n" + words.Map;
    }
    // Ticks until the words are behind the pictures; false if they never are.
    bool TickUntilBehind()
    {
        for (int k = 0; k < 100; ++k) {
            core.OnTimer(GetParam().timer);
            if (Said() != Exact())
                return true;
        }
        return false;
    }
};

TEST_P(DescribesWhileATimerRuns, TheWordsLagByLessThanTheIntervalAndAreExactAfterAUsersStepAndTheStop)
{
    const TimedCase& c = GetParam();
    Choose(c.structure);
    TypeMaxCount("20");
    Tick(c.box, true);
    ASSERT_EQ(view.timers[c.timer], c.interval);
    // With a quotient of n, the words shown must match one of the latest n states, the current one
    // included.
    const int lag = FORM::DescriptionInterval / c.interval; // ticks the words may miss, less one

    constexpr int Ticks = 400;
    // The history begins with the state before the first tick, so after tick k it holds k + 1
    // entries.
    std::vector<std::string> exact{Exact()};
    ASSERT_EQ(Said(), exact.back());
    int made = 0;
    int changed = 0;
    for (int k = 1; k <= Ticks; ++k) {
        const std::string before = Said();
        core.OnTimer(c.timer);
        exact.push_back(Exact());
        changed += exact.end()[-1] != exact.end()[-2];
        made += Said() != before;
        // The minimum keeps the window inside the history during the first ticks, when fewer than
        // lag entries exist.
        const auto recent = exact.end() - std::min<std::ptrdiff_t>(lag, std::ssize(exact));
        const bool recentWords = std::find(recent, exact.end(), Said()) != exact.end();
        EXPECT_TRUE(recentWords) << "tick " << k << " shows words older than the interval: " << Said();
    }
    EXPECT_GT(changed, Ticks / lag) << "the timer changes the pictures more often than the words";
    EXPECT_LE(made, Ticks / lag + 1) << "the words are made at most once an interval";

    // The words must be stale first, or the equality after the user's step would prove nothing.
    // The same holds before the timer is stopped.
    ASSERT_TRUE(TickUntilBehind());
    Take();
    EXPECT_EQ(Said(), Exact()) << "a step of the user's says the pictures as they are";

    ASSERT_TRUE(TickUntilBehind());
    Tick(c.box, false);
    EXPECT_TRUE(view.timers.empty());
    EXPECT_EQ(Said(), Exact()) << "the stopped timer leaves the words matching the pictures";
}

INSTANTIATE_TEST_SUITE_P(
    Timers, DescribesWhileATimerRuns,
    testing::Values(TimedCase{"Timer1OfTheStack", FORM::TControl::rbStack, FORM::TControl::chbAuto,
                              FORM::TControl::Timer1, FORM::Timer1Interval},
                    TimedCase{"Timer2OfTheSystem", FORM::TControl::rbNStacks, FORM::TControl::chbAuto2,
                              FORM::TControl::Timer2, FORM::Timer2Interval}),
    [](const testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

} // namespace
