#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Strategies.h"
#include "form/RepackingExplain.h"
#include "pictures/MemMap.h"
#include "tests/pictures/RecordingImage.h"

namespace {

using DSTRUCT::StackCount;
using DSTRUCT::TBlockMove;
using DSTRUCT::TRepacking;
using FORM::TRepackingExplain;
using Row = std::vector<std::string>;
using Ints = std::array<int, StackCount>;
using Bases = std::array<int, StackCount + 1>;

const Bases EqualBases{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};

// A record as a repacking fills it, from the numbers of a worked example: the sizes, the cells
// received and moved follow from the bases and the counts (the pending element counted).
TRepacking Record(int number, int method, int stack, int value, int freeCells, const Bases& oldBases,
                  const Bases& newBases, const Ints& counts, const Ints& growth,
                  const std::array<double, StackCount>& shares, std::initializer_list<TBlockMove> moves = {})
{
    TRepacking r;
    r.Number = number;
    r.Method = method;
    r.Stack = stack;
    r.Value = value;
    r.FreeCells = freeCells;
    for (int k = 0; k < StackCount; ++k) {
        DSTRUCT::TStackRepacking& s = r.Stacks[k];
        s.Count = counts[k];
        s.OldBase = oldBases[k];
        s.OldSize = oldBases[k + 1] - oldBases[k];
        s.Growth = growth[k];
        s.Share = shares[k];
        s.ExactPart = freeCells * shares[k];
        s.NewBase = newBases[k];
        s.NewSize = newBases[k + 1] - newBases[k];
        s.Received = s.NewSize - s.Count;
        s.Moved = s.NewBase != s.OldBase ? s.Count - (k == stack ? 1 : 0) : 0;
        r.CellsMoved += s.Moved;
    }
    for (const TBlockMove& m : moves)
        r.Moves[r.MoveCount++] = m;
    return r;
}

constexpr std::array<double, StackCount> Tenths{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};

// Stacks 1 … 9 hold two elements each and stack 0 overflows on its sixth push, equal shares:
// stacks 1 … 3 move up, highest first, stack 4 stays, stacks 5 … 9 move down in ascending order.
TRepacking EqualShareWithRunUp()
{
    return Record(1, 0, 0, 60, 26, EqualBases, {0, 8, 12, 16, 20, 24, 28, 32, 36, 40, 50},
                  {6, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {}, Tenths,
                  {{3, 3, 15, 16, 2},
                   {2, 2, 10, 12, 2},
                   {1, 1, 5, 8, 2},
                   {5, 5, 25, 24, 2},
                   {6, 6, 30, 28, 2},
                   {7, 7, 35, 32, 2},
                   {8, 8, 40, 36, 2},
                   {9, 9, 45, 40, 2}});
}

// The growth trend on a new system: stack 1 holds 3 elements, stack 2 one, stack 0 overflows.
TRepacking GrowthTruncation()
{
    return Record(1, 1, 0, 6, 40, EqualBases, {0, 29, 43, 48, 48, 48, 48, 48, 48, 48, 50},
                  {6, 3, 1, 0, 0, 0, 0, 0, 0, 0}, {6, 3, 1}, {6.0 / 10, 3.0 / 10, 1.0 / 10},
                  {{1, 1, 5, 29, 3}, {2, 2, 10, 43, 1}});
}

const std::string Nothing = "остальные стеки не росли и свободных ячеек не получают, кроме стека 10; ";

TEST(RepackingTable, HasTheElevenColumnsOfTheWindow)
{
    EXPECT_EQ(TRepackingExplain::Columns(),
              (Row{"стек", "элементов", "старая база", "ёмкость", "рост", "доля", "×F точно", "получено",
                   "новая база", "ёмкость", "перенесено"}));
}

TEST(RepackingTable, GrowthTrendFirstRepackingGivesTheOverflowingStackEveryCell)
{
    const TRepackingExplain e(Record(1, 1, 0, 6, 44, EqualBases, {0, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
                                     {6}, {6}, {1.0}));

    EXPECT_EQ(e.Title(), "Перепаковка № 1: стек № 1 переполнился при добавлении 6");
    EXPECT_EQ(e.Row(0), (Row{"1", "6", "0", "5", "6", "1", "44", "44", "0", "50", "0"}));
    EXPECT_EQ(e.Row(1), (Row{"2", "0", "5", "5", "0", "0", "0", "0", "50", "0", "0"}));
    EXPECT_EQ(e.Row(9), (Row{"10", "0", "45", "5", "0", "0", "0", "0", "50", "0", "0"}));
    EXPECT_EQ(e.Rule(), "Свободные ячейки F = 44 делятся пропорционально росту стеков с прошлой перепаковки: "
                        "стек 1 вырос на 6 из 6 → ⌊44 × 1⌋ = 44; " +
                            Nothing + "стек № 10 получает остаток: 0 ячеек.");
}

TEST(RepackingTable, GrowthTrendSecondRepackingLeavesTheStackThatDidNotGrowItsElementsOnly)
{
    const TRepackingExplain e(Record(2, 1, 1, 7, 43, {0, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
                                     {0, 6, 50, 50, 50, 50, 50, 50, 50, 50, 50}, {6, 1}, {0, 1}, {0.0, 1.0},
                                     {{1, 1, 50, 6, 0}}));

    EXPECT_EQ(e.Title(), "Перепаковка № 2: стек № 2 переполнился при добавлении 7");
    EXPECT_EQ(e.Row(0), (Row{"1", "6", "0", "50", "0", "0", "0", "0", "0", "6", "0"}));
    EXPECT_EQ(e.Row(1), (Row{"2", "1", "50", "0", "1", "1", "43", "43", "6", "44", "0"}));
    EXPECT_EQ(e.Rule(), "Свободные ячейки F = 43 делятся пропорционально росту стеков с прошлой перепаковки: "
                        "стек 2 вырос на 1 из 1 → ⌊43 × 1⌋ = 43; " +
                            Nothing + "стек № 10 получает остаток: 0 ячеек.");
}

TEST(RepackingTable, TruncationShowsTheExactProductJustBelowAWholeNumberAndTheCellItLoses)
{
    const TRepackingExplain e(GrowthTruncation());

    EXPECT_EQ(e.Row(0), (Row{"1", "6", "0", "5", "6", "0,6", "23,999999999999999111", "23", "0", "29", "0"}));
    EXPECT_EQ(e.Row(1), (Row{"2", "3", "5", "5", "3", "0,3", "11,999999999999999555", "11", "29", "14", "3"}));
    EXPECT_EQ(e.Row(2), (Row{"3", "1", "10", "5", "1", "0,1", "4,000000000000000222", "4", "43", "5", "1"}));
    EXPECT_EQ(e.Row(9), (Row{"10", "0", "45", "5", "0", "0", "0", "2", "48", "2", "0"}));
    EXPECT_EQ(e.Totals(), (Row{"Итого", "10", "", "50", "10", "1", "", "40", "", "50", "4"}));
    EXPECT_EQ(e.Rule(), "Свободные ячейки F = 40 делятся пропорционально росту стеков с прошлой перепаковки: "
                        "стек 1 вырос на 6 из 10 → ⌊40 × 0,6⌋ = 23 (доля в двоичной записи чуть меньше 0,6), "
                        "стек 2 вырос на 3 из 10 → ⌊40 × 0,3⌋ = 11 (доля в двоичной записи чуть меньше 0,3), "
                        "стек 3 вырос на 1 из 10 → ⌊40 × 0,1⌋ = 4; " +
                            Nothing + "стек № 10 получает остаток: 2 ячейки.");
}

TEST(RepackingTable, EqualShareGivesEachATenthAndTheRestToTheLastStack)
{
    const TRepackingExplain e(EqualShareWithRunUp());

    EXPECT_EQ(e.Row(0), (Row{"1", "6", "0", "5", "—", "0,1", "2,6", "2", "0", "8", "0"}));
    EXPECT_EQ(e.Row(9), (Row{"10", "2", "45", "5", "—", "0,1", "2,6", "8", "40", "10", "2"}));
    EXPECT_EQ(e.Totals(), (Row{"Итого", "24", "", "50", "—", "1", "", "26", "", "50", "16"}));
    EXPECT_EQ(e.Rule(), "Свободные ячейки F = 26 делятся поровну: ⌊F/10⌋ = 2 каждому, остаток 6 стеку 10.");
}

TEST(RepackingTable, CombinedSchemeNamesStacksWithTheSameShareTogether)
{
    const TRepacking r = Record(1, 2, 0, 6, 44, EqualBases, {0, 10, 14, 18, 22, 26, 30, 34, 38, 42, 50}, {6},
                                {6}, Tenths);

    EXPECT_EQ(TRepackingExplain(r).Rule(),
              "Свободные ячейки F = 44 делятся по комбинированной схеме: доля стека = (1 − α) × 1/10 + α × "
              "рост стека / 6, α = 0: стек 1 (рост 6) → ⌊44 × 0,1⌋ = 4; стеки 2, 3, 4, 5, 6, 7, 8, 9 (рост 0) → "
              "⌊44 × 0,1⌋ = 4; стек № 10 получает остаток: 8 ячеек.");
}

struct AlphaCase {
    const char* name;
    double alpha;
    double alphaAfter;
    bool updated;
    std::string ending;
};

void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

class AdaptiveRule : public testing::TestWithParam<AlphaCase> {};

// The adaptive timing example: repacking 1 raises Alpha, 2 and 3 come too soon, 4 raises it again,
// 6 lowers it; an update that finds the same count keeps it.
TEST_P(AdaptiveRule, SaysWhetherAndWhyAlphaChanged)
{
    const AlphaCase& c = GetParam();
    TRepacking r = Record(1, 3, 0, 6, 44, EqualBases, {0, 10, 14, 18, 22, 26, 30, 34, 38, 42, 50}, {6}, {6},
                          Tenths);
    r.Alpha = c.alpha;
    r.AlphaAfter = c.alphaAfter;
    r.AlphaUpdated = c.updated;

    const std::string rule = TRepackingExplain(r).Rule();
    EXPECT_NE(rule.find(", α = " + std::string(c.alpha == 0.0 ? "0" : c.alpha < 0.15 ? "0,1" : "0,2") + ": "),
              std::string::npos)
        << rule;
    EXPECT_TRUE(rule.ends_with("; " + c.ending + ".")) << rule;
}

INSTANTIATE_TEST_SUITE_P(
    TimingExample, AdaptiveRule,
    testing::Values(
        AlphaCase{"FirstRepackingRaisesAlpha", 0.0, 0.1, true,
                  "перепаковки участились, и α для следующих перепаковок растёт до 0,1"},
        AlphaCase{"RepackingWithinFiveSecondsLeavesIt", 0.1, 0.1, false,
                  "α не меняется: с его прошлого изменения прошло не больше 5 с"},
        AlphaCase{"ThreeRepackingsAfterOneRaiseIt", 0.1, 0.2, true,
                  "перепаковки участились, и α для следующих перепаковок растёт до 0,2"},
        AlphaCase{"TwoAfterThreeLowerIt", 0.2, 0.1, true,
                  "перепаковки стали реже, и α для следующих перепаковок уменьшается до 0,1"},
        AlphaCase{"AsManyAsBeforeKeepIt", 0.2, 0.2, true, "перепаковки идут так же часто, и α остаётся 0,2"}),
    [](const testing::TestParamInfo<AlphaCase>& info) { return info.param.name; });

// Animation.

using Calls = std::vector<std::string>;
constexpr int MapWidth = 360;
constexpr int MapHeight = 30;

Calls Frame(const TRepackingExplain& e, int step)
{
    RecordingImage image(MapWidth, MapHeight);
    image.Dirty();
    e.DrawFrame(step, image);
    return image.Calls;
}

Calls MapOf(DSTRUCT::TMultiStack& system, int active)
{
    RecordingImage image(MapWidth, MapHeight);
    image.Dirty();
    system.PrintMemMap(active, image, VCL::clFrameBlue, VCL::clActiveLime, VCL::clCellGreen, VCL::clPaleMint);
    return image.Calls;
}

// The example run on a real system: frame 0 is its map before the push that repacks, the last
// frame its map after, each with the block of that frame highlighted.
TEST(RepackingAnimation, FirstAndLastFramesAreTheSystemsMapsBeforeAndAfter)
{
    const TRepackingExplain e(EqualShareWithRunUp());
    DSTRUCT::TMultiStack system;
    int value = 1;
    for (int k = 1; k < StackCount; ++k)
        for (int n = 0; n < 2; ++n)
            system.Put(k, value++);
    for (int n = 0; n < 5; ++n)
        system.Put(0, value++);
    ASSERT_EQ(system.GetRelocCount(), 0);

    EXPECT_EQ(Frame(e, 0), MapOf(system, 0));
    system.Put(0, value);
    ASSERT_EQ(system.GetRelocCount(), 1);
    ASSERT_EQ(e.StepCount(), 8);
    EXPECT_EQ(Frame(e, e.StepCount()), MapOf(system, 9));
    EXPECT_EQ(Frame(e, e.StepCount() + 5), Frame(e, e.StepCount()));
}

TEST(RepackingAnimation, EachStepPutsTheRecordsNextBlockAtItsNewPlaceInTheLoopsOrder)
{
    const TRepacking r = EqualShareWithRunUp();
    const TRepackingExplain e(r);
    std::array<int, StackCount + 1> bases = EqualBases;
    for (int step = 1; step <= e.StepCount(); ++step) {
        const TBlockMove* move = e.MoveAt(step);
        ASSERT_EQ(move, &e.Record().Moves[step - 1]);
        for (int k = move->FirstStack; k <= move->LastStack; ++k)
            bases[k] = r.Stacks[k].NewBase;
        const DSTRUCT::TMemLayout layout = e.LayoutAt(step);
        for (int k = 0; k < StackCount; ++k) {
            SCOPED_TRACE("step " + std::to_string(step) + ", stack " + std::to_string(k));
            EXPECT_EQ(layout.Regions[k].Base, bases[k]);
            EXPECT_EQ(layout.Regions[k].Size, bases[k + 1] - bases[k]);
            const int pushed = step == e.StepCount() ? 0 : k == r.Stack;
            EXPECT_EQ(layout.Regions[k].Count, r.Stacks[k].Count - pushed);
        }
    }
    EXPECT_EQ(e.MoveAt(0), nullptr);
    EXPECT_EQ(e.MoveAt(e.StepCount() + 1), nullptr);
    // After the first step stack 3 stands one cell higher: stack 2's region reaches it.
    EXPECT_EQ(e.LayoutAt(1).Regions[2].Size, 6);
    EXPECT_EQ(e.LayoutAt(1).Regions[3].Size, 4);
}

TEST(RepackingAnimation, StepTextsFollowTheMovesAndEndWithThePush)
{
    const TRepackingExplain e(EqualShareWithRunUp());

    EXPECT_EQ(e.StepText(0), "стек № 1 полон: перепаковка переносит 16 ячеек за 8 шагов.");
    EXPECT_EQ(e.StepText(1), "Шаг 1 из 8: стек № 4 (2 ячейки) переносится вверх из ячеек 15–16 в ячейки 16–17.");
    EXPECT_EQ(e.StepText(4), "Шаг 4 из 8: стек № 6 (2 ячейки) переносится вниз из ячеек 25–26 в ячейки 24–25.");
    EXPECT_EQ(e.StepText(8), "Шаг 8 из 8: стек № 10 (2 ячейки) переносится вниз из ячеек 45–46 в ячейки 40–41; "
                             "затем значение 60 добавляется в стек № 1.");
}

TEST(RepackingAnimation, TheFrameHighlightsTheBlockThatMovedAtIt)
{
    TRepacking r = GrowthTruncation();
    r.Moves[0] = {1, 2, 5, 29, 4}; // a block of two stacks
    r.MoveCount = 1;
    const TRepackingExplain e(r);

    const auto active = [](const Calls& calls) {
        int n = 0;
        for (const std::string& c : calls)
            n += c.find("pen=00FFD7") != std::string::npos;
        return n;
    };
    EXPECT_EQ(active(Frame(e, 0)), 1);
    EXPECT_EQ(active(Frame(e, 1)), 2);
    EXPECT_EQ(e.StepText(1), "Шаг 1 из 1: стеки № 2–3 (4 ячейки) переносятся вверх из ячеек 5–8 в ячейки 29–32; "
                             "затем значение 6 добавляется в стек № 1.");
}

TEST(RepackingPicture, BeforeAndAfterAreTwoLabelledMapsOneAboveTheOther)
{
    const TRepackingExplain e(EqualShareWithRunUp());
    RecordingImage image(10, 10, 16);

    e.DrawBeforeAfter(image, MapWidth);

    EXPECT_EQ(image.Width(), MapWidth);
    EXPECT_EQ(image.Height(), FORM::BeforeAfterHeight);
    std::vector<std::string> texts;
    for (const std::string& c : image.Calls)
        if (c.starts_with("Text("))
            texts.push_back(c);
    EXPECT_EQ(texts, (Calls{"Text(4,2,\"До перепаковки\") brush=C8FAA0", "Text(4,50,\"После перепаковки\") brush=C8FAA0"}));
    const auto has = [&image](const std::string& call) {
        return std::find(image.Calls.begin(), image.Calls.end(), call) != image.Calls.end();
    };
    // Stack 0's frame: 5 cells before, 8 after, under its label.
    EXPECT_TRUE(has("Rect(1,19,29,46) pen=00FFD7/2 brush=clear"));
    EXPECT_TRUE(has("Rect(1,67,48,94) pen=00FFD7/2 brush=clear"));
}

// Real records: every repacking of a system run at random, for every method, explained from its
// record alone, starts from the system's layout before the push, ends on its layout after it, and
// its frames always share out the whole memory with every region holding its elements.
TEST(RepackingAnimation, RealRecordsOfEveryMethodRunFromTheLayoutBeforeToTheLayoutAfter)
{
    const auto same = [](const DSTRUCT::TMemLayout& a, const DSTRUCT::TMemLayout& b) {
        for (int k = 0; k < StackCount; ++k)
            if (a.Regions[k].Base != b.Regions[k].Base || a.Regions[k].Size != b.Regions[k].Size ||
                a.Regions[k].Count != b.Regions[k].Count)
                return false;
        return true;
    };
    for (int method = 0; method < DSTRUCT::RelocMethodCount; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        std::time_t now = 0;
        const auto system = DSTRUCT::NewSystem(method, [&now] { return now; });
        TRepacking record;
        system->RecordRepackings(&record);
        std::mt19937 random(static_cast<unsigned>(method) + 1);
        int repackings = 0;
        for (int op = 0; op < 3000; ++op) {
            now += static_cast<std::time_t>(random() % 3);
            const int stack = static_cast<int>(random() % StackCount);
            if (random() % 3 == 0) {
                system->Get(stack);
                system->RetCode = 0;
                continue;
            }
            const DSTRUCT::TMemLayout before = DSTRUCT::MemLayoutOf(*system);
            const int count = system->GetRelocCount();
            system->Put(stack, op);
            system->RetCode = 0;
            if (system->GetRelocCount() == count)
                continue;
            ++repackings;
            const TRepackingExplain e(record);
            ASSERT_TRUE(same(e.LayoutAt(0), before)) << "repacking " << repackings;
            ASSERT_TRUE(same(e.LayoutAt(e.StepCount()), DSTRUCT::MemLayoutOf(*system))) << "repacking " << repackings;
            for (int step = 0; step <= e.StepCount(); ++step) {
                const DSTRUCT::TMemLayout layout = e.LayoutAt(step);
                int cells = 0;
                for (const DSTRUCT::TMemRegion& region : layout.Regions) {
                    ASSERT_EQ(region.Base, cells);
                    ASSERT_LE(region.Count, region.Size);
                    cells += region.Size;
                }
                ASSERT_EQ(cells, DSTRUCT::MemLimit);
            }
        }
        EXPECT_GT(repackings, 100);
    }
}

// The player.

struct PlayerStep {
    const char* action;
    int step;
    bool playing;
};

void Press(FORM::TRepackingPlayer& p, const std::string& action)
{
    if (action == "play") p.Play();
    else if (action == "pause") p.Pause();
    else if (action == "toggle") p.TogglePlay();
    else if (action == "forward") p.StepForward();
    else if (action == "back") p.StepBack();
    else if (action == "rewind") p.Rewind();
    else if (action == "end") p.ToEnd();
    else if (action == "tick") p.Tick();
    else FAIL() << action;
}

TEST(RepackingPlayer, PlaysStepsAndPausesAtTheEnd)
{
    FORM::TRepackingPlayer p;
    p.SetRecordCount(1);
    p.SetStepCount(3);
    const PlayerStep script[] = {
        {"tick", 0, false},   {"play", 0, true},    {"tick", 1, true},     {"tick", 2, true},
        {"tick", 3, false},   {"tick", 3, false},   {"play", 0, true},     {"tick", 1, true},
        {"forward", 2, false}, {"forward", 3, false}, {"forward", 3, false}, {"back", 2, false},
        {"toggle", 2, true},  {"toggle", 2, false}, {"rewind", 0, false},  {"back", 0, false},
        {"end", 3, false},
    };
    for (const PlayerStep& s : script) {
        Press(p, s.action);
        EXPECT_EQ(p.Step(), s.step) << "after " << s.action;
        EXPECT_EQ(p.Playing(), s.playing) << "after " << s.action;
    }
}

TEST(RepackingPlayer, AnAnimationWithoutStepsNeverPlays)
{
    FORM::TRepackingPlayer p;
    p.SetRecordCount(1);
    p.SetStepCount(0);
    p.Play();
    EXPECT_FALSE(p.Playing());
    EXPECT_FALSE(p.Tick());
    EXPECT_TRUE(p.AtEnd());
}

TEST(RepackingPlayer, FollowsNewRecordsOnlyWhileShowingTheNewest)
{
    FORM::TRepackingPlayer p;
    EXPECT_EQ(p.Record(), -1);
    p.SetRecordCount(2);
    EXPECT_EQ(p.Record(), 1);
    p.SetStepCount(4);
    p.Play();
    EXPECT_TRUE(p.PageEarlier());
    EXPECT_EQ(p.Record(), 0);
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(p.StepCount(), 0);
    EXPECT_FALSE(p.PageEarlier());
    EXPECT_FALSE(p.CanPageEarlier());
    p.SetRecordCount(3); // an older record stays shown
    EXPECT_EQ(p.Record(), 0);
    EXPECT_TRUE(p.PageLater());
    EXPECT_TRUE(p.PageLater());
    EXPECT_FALSE(p.PageLater());
    EXPECT_EQ(p.Record(), 2);
    p.SetRecordCount(4); // the newest shown: the next newest follows
    EXPECT_EQ(p.Record(), 3);
    p.SetRecordCount(1); // the list was cut: the record shown must still exist
    EXPECT_EQ(p.Record(), 0);
    p.SetRecordCount(0);
    EXPECT_EQ(p.Record(), -1);
}

// A full list drops its oldest record for each new one. The player, shown record 2 of 5 at frame 2
// (or the record named), tells a record that has moved from another one.
TEST(RepackingPlayer, TellsAMovedRecordFromAnotherWhenOldOnesAreDropped)
{
    struct Case {
        const char* what;
        int shown;
        int count;
        int dropped;
        int record;
        bool another;
    };
    const Case cases[] = {
        {"the newest shown follows the new newest", 4, 5, 1, 4, true},
        {"an older record shown stays shown, one place nearer the start", 2, 5, 1, 1, false},
        {"two dropped at once move it two places", 2, 5, 2, 0, false},
        {"a record shown that is dropped gives way to the oldest left", 0, 5, 1, 0, true},
        {"nothing new keeps everything", 2, 5, 0, 2, false},
        {"a list cut below the record shown ends at its newest", 2, 2, 0, 1, true},
        {"an emptied list shows nothing", 2, 0, 0, -1, true},
    };
    for (const Case& c : cases) {
        FORM::TRepackingPlayer p;
        p.SetRecords(5, 0);
        p.PageTo(c.shown);
        p.SetStepCount(4);
        p.StepForward();
        p.StepForward();
        EXPECT_EQ(p.SetRecords(c.count, c.dropped), c.another) << c.what;
        EXPECT_EQ(p.Record(), c.record) << c.what;
        EXPECT_EQ(p.Step(), c.another ? 0 : 2) << c.what;
        EXPECT_EQ(p.Dropped(), c.dropped) << c.what;
    }
}

TEST(RepackingPlayer, FasterLevelsTickSoonerAndLevelsAreClamped)
{
    FORM::TRepackingPlayer p;
    EXPECT_EQ(p.Speed(), FORM::PlayerDefaultSpeed);
    for (int level = FORM::PlayerMinSpeed; level < FORM::PlayerMaxSpeed; ++level)
        EXPECT_GT(FORM::TRepackingPlayer::IntervalOf(level), FORM::TRepackingPlayer::IntervalOf(level + 1));
    p.SetSpeed(FORM::PlayerMaxSpeed + 3);
    EXPECT_EQ(p.Speed(), FORM::PlayerMaxSpeed);
    p.SetSpeed(FORM::PlayerMinSpeed - 1);
    EXPECT_EQ(p.Speed(), FORM::PlayerMinSpeed);
    EXPECT_EQ(p.IntervalMs(), FORM::TRepackingPlayer::IntervalOf(FORM::PlayerMinSpeed));
}

} // namespace

// A front-end explains a record anew when it holds none or one of another repacking, also one
// that took an undone repacking's place and number; the same record moved in the list keeps it.
TEST(ExplainsAnother, TellsAnotherRepackingFromTheSameOne)
{
    const TRepacking held = EqualShareWithRunUp();
    const TRepackingExplain shown(held);
    EXPECT_TRUE(FORM::ExplainsAnother(nullptr, held));
    EXPECT_FALSE(FORM::ExplainsAnother(&shown, held));
    TRepacking otherValue = held;
    otherValue.Value = held.Value + 1;
    EXPECT_TRUE(FORM::ExplainsAnother(&shown, otherValue)) << "the same number, another add";
    EXPECT_TRUE(FORM::ExplainsAnother(&shown, GrowthTruncation()));
    TRepacking otherBases = held;
    otherBases.Stacks[3].NewBase += 1;
    EXPECT_TRUE(FORM::ExplainsAnother(&shown, otherBases));
}
