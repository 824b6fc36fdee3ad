#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/form/FormFixture.h"
#include "tests/form/ShownState.h"

namespace {

using C = FORM::TControl;

// What the model's runs did, summed over all of them, so that a run that never reached a case
// cannot pass for one that checked it.
struct Reached {
    int undos = 0;
    int redos = 0;
    int jumps = 0;
    int failures = 0;
    int repackings = 0;
    int timerEntries = 0;
    int dropsAhead = 0;
};
int Position(const Window& w) { return w.core.History().Position(); }
int Count(const Window& w) { return w.core.History().Count(); }

// An operation of the user: it always makes an entry, and drops the steps ahead.
void ExpectEntry(const Window& w, int before, const std::vector<ShownState>& snaps, Reached& reached)
{
    ASSERT_EQ(Position(w), before + 1);
    ASSERT_EQ(Count(w), Position(w));
    if (static_cast<int>(snaps.size()) > before + 1)
        ++reached.dropsAhead;
}

// One record for each applied entry that repacked, numbered as the window counted its repackings.
void ExpectRecordsOfTheAppliedEntries(const FORM::TFormCore& core)
{
    const FORM::THistory& history = core.History();
    int records = 0;
    for (int i = 0; i < history.Position(); ++i) {
        if (!history.Entry(i).Repacked)
            continue;
        ASSERT_EQ(core.RepackingOfEntry(i), records) << "entry " << i;
        ++records;
    }
    ASSERT_EQ(core.Repackings().size(), static_cast<std::size_t>(records));
    if (records > 0 && core.Model().StructKind == FORM::skNStacks &&
        history.Entry(history.Position() - 1).Repacked) {
        ASSERT_EQ(core.Repackings().back().Number, core.Model().System->RelocCount);
    }
}

void RunModel(unsigned seed, Reached& reached)
{
    Window w;
    auto& view = w.view;
    auto& core = w.core;
    const auto Position = [&w] { return ::Position(w); };
    const auto Count = [&w] { return ::Count(w); };
    std::mt19937 random(seed);
    core.SeedRandom(seed);
    std::vector<ShownState> snaps = {w.Now()};
    const C structures[] = {C::rbStack, C::rbQueue, C::rbNStacks};
    const C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};

    for (int step = 0; step < 1000; ++step) {
        const int before = Position();
        const int roll = static_cast<int>(random() % 100);
        const bool inSystem = core.Model().StructKind == FORM::skNStacks;
        SCOPED_TRACE("step " + std::to_string(step) + " roll " + std::to_string(roll));

        if (roll < 40) {
            // Adding and taking, by the button or Enter in the field.
            const bool add = roll < 30;
            if (!view.Enabled(add ? C::btnStkAdd : C::btnStkRead))
                continue;
            if (add && roll < 5)
                core.OnEnter(FORM::TControl::edStkAdd);
            else if (add)
                w.Add();
            else
                w.Take();
            ASSERT_NO_FATAL_FAILURE(ExpectEntry(w, before, snaps, reached));
        } else if (roll < 44) {
            // The system most often: its operations are the ones with the most state.
            const C radio = structures[random() % 5 / 2];
            if (view.Checked(radio))
                continue;
            w.Choose(radio);
            ASSERT_NO_FATAL_FAILURE(ExpectEntry(w, before, snaps, reached));
        } else if (roll < 46) {
            const int active = static_cast<int>(random() % DSTRUCT::StackCount);
            if (!inSystem || view.Value(C::tbActive) == active)
                continue;
            w.Slide(C::tbActive, active);
            ASSERT_NO_FATAL_FAILURE(ExpectEntry(w, before, snaps, reached));
        } else if (roll < 49) {
            const C radio = methods[random() % 4];
            if (!inSystem || view.Checked(radio))
                continue;
            w.Choose(radio);
            ASSERT_NO_FATAL_FAILURE(ExpectEntry(w, before, snaps, reached));
        } else if (roll < 62) {
            // A tick of a running timer.
            const C timer = inSystem ? C::Timer2 : C::Timer1;
            if (!view.timers.contains(timer))
                continue;
            const ShownState seen = w.Now();
            const int entries = Count();
            if (timer == C::Timer1)
                core.Tick(FORM::TControl::Timer1);
            else
                core.Tick(FORM::TControl::Timer2);
            const bool changed = !(w.Now() == seen);
            ASSERT_EQ(Position(), changed ? before + 1 : before);
            if (!changed) {
                ASSERT_EQ(Count(), entries);
                continue;
            }
            ASSERT_EQ(Count(), Position());
            ++reached.timerEntries;
        } else if (roll < 68) {
            // What is not an operation makes no entry: the timers' boxes, the random box, typing.
            const int entries = Count();
            const int what = static_cast<int>(random() % 4);
            if (what == 0 && view.Enabled(C::chbAuto))
                w.Tick(C::chbAuto, !view.Checked(C::chbAuto));
            else if (what == 1 && inSystem)
                w.Tick(C::chbAuto2, !view.Checked(C::chbAuto2));
            else if (what == 2 && view.Enabled(C::chbStkRand))
                w.Tick(C::chbStkRand, !view.Checked(C::chbStkRand));
            else if (what == 3 && view.Enabled(C::edStkAdd) && !view.At(C::edStkAdd).readOnly)
                w.Type(std::to_string(static_cast<int>(random() % 200) - 50));
            ASSERT_EQ(Count(), entries);
            ASSERT_EQ(Position(), before);
            continue;
        } else {
            // A step: back, forward or anywhere.
            int target = before;
            if (roll < 79) {
                ASSERT_EQ(core.Undo(), before > 0);
                target = before > 0 ? before - 1 : before;
                reached.undos += before > 0;
            } else if (roll < 90) {
                ASSERT_EQ(core.Redo(), before < Count());
                target = before < Count() ? before + 1 : before;
                reached.redos += before < Count();
            } else {
                target = static_cast<int>(random() % (static_cast<unsigned>(Count()) + 1));
                core.StepTo(target);
                ++reached.jumps;
            }
            ASSERT_EQ(Position(), target);
            if (target == before && (roll < 90))
                continue; // nothing to step to: nothing was done
            const ShownState expected = WithTimersStopped(snaps[static_cast<std::size_t>(target)]);
            const ShownState now = w.Now();
            ASSERT_TRUE(now == expected)
                << "at " << target << " of " << Count() << ": " << Difference(now, expected);
            ASSERT_NO_FATAL_FAILURE(ExpectRecordsOfTheAppliedEntries(core));
            continue;
        }

        ASSERT_NO_FATAL_FAILURE(ExpectRecordsOfTheAppliedEntries(core));
        const FORM::THistoryEntry& entry = core.History().Entry(Position() - 1);
        reached.failures += entry.Failed;
        reached.repackings += entry.Repacked;
        snaps.resize(static_cast<std::size_t>(before) + 1);
        snaps.push_back(w.Now());
    }
}

} // namespace

// Random operations of the user and of both timers, with random steps back, forward and to any
// point. After every step the whole window and core equal the state seen right after the
// operation that made that entry (with the timers stopped); an operation after steps back drops
// the steps ahead; a tick makes an entry exactly when it changed something.
TEST(HistoryModel, EveryStepShowsTheStateOfItsEntryExactly)
{
    Reached reached;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunModel(seed, reached);
        if (testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(reached.undos, 50);
    EXPECT_GT(reached.redos, 20);
    EXPECT_GT(reached.jumps, 20);
    EXPECT_GT(reached.failures, 10);
    EXPECT_GT(reached.repackings, 10);
    EXPECT_GT(reached.timerEntries, 20);
    EXPECT_GT(reached.dropsAhead, 20);
}

namespace {

struct Expected {
    std::string action;
    std::string outcome;
};

std::vector<Expected> Entries(const FORM::THistory& history)
{
    std::vector<Expected> out;
    for (int i = 0; i < history.Count(); ++i)
        out.push_back({history.Entry(i).Action, history.Entry(i).Outcome});
    return out;
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.action == b.action && a.outcome == b.outcome;
}

void PrintTo(const Expected& e, std::ostream* os) { *os << '"' << e.action << "\" → \"" << e.outcome << '"'; }

} // namespace

// Each kind of operation, with its outcome: done, the value taken, a repacking, each error text,
// and the timer that made it.
TEST_F(FormTest, HistorySaysWhatEachOperationDidAndWhatCameOfIt)
{
    TypeValue("42");
    Add();
    Take();
    Take();
    Choose(C::rbQueue);
    for (int k = 0; k < 26; ++k)
        Add();
    Choose(C::rbNStacks);
    Slide(C::tbActive, 2);
    Choose(C::rbReloc1);
    Add(6);
    Tick(C::chbAuto2, true);
    core.Tick(FORM::TControl::Timer2);
    core.Tick(FORM::TControl::Timer2);
    const std::vector<Expected> steps = Entries(core.History());
    std::vector<Expected> expected = {
        {"Добавить 42 в стек", "Готово"},
        {"Достать из стека", "42"},
        {"Достать из стека", "Struct is empty"},
        {"Структура: очередь", ""},
    };
    for (int k = 0; k < 25; ++k)
        expected.push_back({"Добавить 42 в очередь", "Готово"});
    expected.push_back({"Добавить 42 в очередь", "Struct is full"});
    expected.push_back({"Структура: система стеков", ""});
    expected.push_back({"Активный стек № 3", ""});
    expected.push_back({"Метод 2", "тенденции роста"});
    for (int k = 0; k < 5; ++k)
        expected.push_back({"Добавить 42 в стек № 3", "Готово"});
    expected.push_back({"Добавить 42 в стек № 3", "Перепаковка"});
    ASSERT_EQ(steps.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<Expected>(steps.begin(), steps.begin() + static_cast<long>(expected.size())),
              expected);
    for (std::size_t k = expected.size(); k < steps.size(); ++k)
        EXPECT_EQ(steps[k].action.rfind("Таймер 2: ", 0), 0u) << steps[k].action;

    const FORM::THistory& history = core.History();
    EXPECT_TRUE(history.Entry(2).Failed);
    EXPECT_EQ(history.Entry(2).Source, FORM::TSource::User);
    EXPECT_TRUE(history.Entry(static_cast<int>(expected.size()) - 1).Repacked);
    EXPECT_EQ(history.Entry(history.Count() - 1).Source, FORM::TSource::Timer2);
}

TEST_F(FormTest, HistorySaysNoMemoryWhenTheSystemIsFull)
{
    Choose(C::rbNStacks);
    FillSystem();
    Add();
    const FORM::THistoryEntry& last = core.History().Entry(core.History().Count() - 1);
    EXPECT_EQ(last.Outcome, "No memory avaible");
    EXPECT_TRUE(last.Failed);
}

TEST_F(FormTest, Timer1TicksAreSaidToBeTimer1s)
{
    Tick(C::chbAuto, true);
    const int before = core.History().Count();
    for (int k = 0; k < 20; ++k)
        core.Tick(FORM::TControl::Timer1);
    ASSERT_GT(core.History().Count(), before);
    for (int i = before; i < core.History().Count(); ++i) {
        EXPECT_EQ(core.History().Entry(i).Action.rfind("Таймер 1: ", 0), 0u)
            << core.History().Entry(i).Action;
        EXPECT_EQ(core.History().Entry(i).Source, FORM::TSource::Timer1);
    }
}

// Both kinds of step stop whatever timer runs, and leave the automatic controls as unchecking
// their boxes does.
TEST_F(FormTest, StepsStopBothTimers)
{
    Tick(C::chbAuto, true);
    for (int k = 0; k < 30; ++k)
        core.Tick(FORM::TControl::Timer1);
    ASSERT_TRUE(view.timers.contains(C::Timer1));
    ASSERT_TRUE(core.Undo());
    EXPECT_TRUE(view.timers.empty());
    EXPECT_FALSE(view.Checked(C::chbAuto));
    EXPECT_FALSE(core.Model().AutoOn);
    for (C c : {C::Label5, C::Label6, C::Label7, C::edMaxCol, C::tbInOut, C::tbTime})
        EXPECT_FALSE(view.Enabled(c)) << FORM::ControlName(c);

    Choose(C::rbNStacks);
    Tick(C::chbAuto2, true);
    for (int k = 0; k < 10; ++k)
        core.Tick(FORM::TControl::Timer2);
    core.Undo();
    ASSERT_TRUE(core.Redo());
    EXPECT_TRUE(view.timers.empty());
    EXPECT_FALSE(view.Checked(C::chbAuto2));
}

TEST_F(FormTest, AnOperationAfterStepsBackDropsTheStepsAhead)
{
    Add(3);
    core.Undo();
    core.Undo();
    EXPECT_EQ(core.History().Count(), 3);
    EXPECT_TRUE(core.History().CanRedo());
    Take();
    EXPECT_EQ(core.History().Count(), 2);
    EXPECT_EQ(core.History().Position(), 2);
    EXPECT_FALSE(core.History().CanRedo());
    EXPECT_FALSE(core.Redo());
    EXPECT_EQ(core.Model().StkCount, 0);
}

// The front-end hears of every change of the history, and of nothing else.
TEST_F(FormTest, EveryChangeOfTheHistoryIsAnnounced)
{
    const int start = view.historyChanges;
    Add();
    Tick(C::chbStkRand, false);
    Type("17");
    EXPECT_EQ(view.historyChanges, start + 1);
    core.Undo();
    core.Redo();
    core.StepTo(0);
    EXPECT_EQ(view.historyChanges, start + 4);
    EXPECT_FALSE(core.Undo());
    core.StepTo(5);
    EXPECT_EQ(view.historyChanges, start + 4);
}

// Past the bound the oldest state goes; the numbers of the entries kept go on counting.
TEST(HistoryBound, DropsTheOldestStates)
{
    FORM::THistory history;
    FORM::TModel state;
    state.AddValue = -1;
    history.Reset(state);
    const int added = FORM::HistoryLimit + 5;
    for (int i = 0; i < added; ++i) {
        state.AddValue = i;
        history.Add({std::to_string(i), "", FORM::TSource::User, false, false}, state);
    }
    EXPECT_EQ(history.Count(), FORM::HistoryLimit - 1);
    EXPECT_EQ(history.Position(), history.Count());
    EXPECT_EQ(history.Dropped(), 6);
    EXPECT_EQ(history.State(0).AddValue, 5);
    EXPECT_EQ(history.Entry(0).Action, "6");
    EXPECT_EQ(history.State(history.Count()).AddValue, added - 1);
    const std::string csv = history.Csv();
    EXPECT_NE(csv.find("\r\n7;6;;да\r\n"), std::string::npos);
}

// A whole state keeps the system of the state before it when the system did not change, as the
// changes between them do: each state is handed its own copy, as the window captures them.
TEST(HistoryKeyframes, ShareAnUnchangedSystemWithTheStateBefore)
{
    FORM::THistory history;
    FORM::TModel state;
    DSTRUCT::TSystemState system;
    system.Memory[0] = 7;
    state.System = std::make_shared<const DSTRUCT::TSystemState>(system);
    history.Reset(state);
    for (int i = 1; i <= 2 * FORM::KeyframeInterval; ++i) {
        state.AddValue = i;
        state.System = std::make_shared<const DSTRUCT::TSystemState>(system);
        history.Add({std::to_string(i), "", FORM::TSource::User, false, false}, state);
    }
    for (int whole : {FORM::KeyframeInterval, 2 * FORM::KeyframeInterval}) {
        EXPECT_EQ(history.State(whole).System, history.State(whole - 1).System) << "state " << whole;
        EXPECT_EQ(history.State(whole).System->Memory[0], 7);
    }
}

TEST_F(FormTest, TheWindowsHistoryKeepsTenThousandStatesAtMost)
{
    for (int k = 0; k < FORM::HistoryLimit / 2 + 10; ++k) {
        Add();
        Take();
        if (k % 100 == 0) {
            view.chain.Calls.clear();
            view.map.Calls.clear();
        }
    }
    EXPECT_EQ(core.History().Count(), FORM::HistoryLimit - 1);
    EXPECT_EQ(core.History().Dropped(), 2 * (FORM::HistoryLimit / 2 + 10) - (FORM::HistoryLimit - 1));
    // The oldest state kept follows the entries dropped, an add and a take by turns.
    core.StepTo(0);
    const int oldest = core.History().Dropped() % 2;
    EXPECT_EQ(core.Model().StkCount, oldest);
    EXPECT_TRUE(core.Redo());
    EXPECT_EQ(core.Model().StkCount, 1 - oldest);
    EXPECT_FALSE(core.Undo() && core.Undo());
}

struct CsvCase {
    const char* name;
    std::string field;
    std::string written;
};

const CsvCase CsvCases[] = {
    {"PlainTextStaysAsItIs", "Добавить 42 в стек", "Добавить 42 в стек"},
    {"EmptyStaysEmpty", "", ""},
    {"ACommaIsQuoted", "a,b", "\"a,b\""},
    {"QuotesAreDoubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
    {"ALineBreakIsQuoted", "one\ntwo", "\"one\ntwo\""},
    {"AReturnIsQuoted", "one\rtwo", "\"one\rtwo\""},
    {"SpacesNeedNoQuotes", " a ", " a "},
};

class CsvQuoting : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvQuoting, FollowsTheRules) { EXPECT_EQ(FORM::CsvField(GetParam().field), GetParam().written); }

INSTANTIATE_TEST_SUITE_P(, CsvQuoting, testing::ValuesIn(CsvCases),
                         [](const testing::TestParamInfo<CsvCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HistoryCsv, HasAHeaderAndOneRowPerEntryWithWhatIsApplied)
{
    FORM::THistory history;
    history.Add({"Добавить 1, потом \"2\"", "Готово", FORM::TSource::User, false, false}, {});
    history.Add({"Таймер 1: Достать из стека", "1", FORM::TSource::Timer1, false, false}, {});
    history.MoveTo(1);
    EXPECT_EQ(history.Csv(I18N::TLanguage::Russian), "\xEF\xBB\xBF№;Действие;Результат;Применено\r\n"
                             "1;\"Добавить 1, потом \"\"2\"\"\";Готово;да\r\n"
                             "2;Таймер 1: Достать из стека;1;нет\r\n");
    EXPECT_EQ(history.Csv(I18N::TLanguage::English), "\xEF\xBB\xBFNo.,Action,Result,Applied\r\n"
                                                     "1,\"Добавить 1, потом \"\"2\"\"\",Готово,yes\r\n"
                                                     "2,Таймер 1: Достать из стека,1,no\r\n");
}

// Each repacking's record is kept and announced; once the structures fill the records in, they
// name the stack and the value that caused it.
TEST_F(FormTest, RepackingsAreKeptForTheExplanation)
{
    Choose(C::rbNStacks);
    TypeValue("42");
    Add(5);
    EXPECT_TRUE(core.Repackings().empty());
    Add();
    ASSERT_EQ(core.Model().System->RelocCount, 1);
    ASSERT_EQ(core.Repackings().size(), 1u);
    EXPECT_EQ(view.repackingsRecorded, 1);
    const DSTRUCT::TRepacking& record = core.Repackings().back();
    if (record.Number != 0) {
        EXPECT_EQ(record.Number, 1);
        EXPECT_EQ(record.Stack, 0);
        EXPECT_EQ(record.Value, 42);
    }
}

// The records follow the history: a step back hides the repacking it undoes, a step forward shows
// it again, and a new operation after the step back replaces it, so that each record's number is
// the count of repackings the window shows with it.
TEST_F(FormTest, RepackingRecordsFollowTheHistory)
{
    Choose(C::rbNStacks);
    TypeValue("42");
    Add(6);
    ASSERT_EQ(core.Repackings().size(), 1u);
    const int repacked = core.History().Count() - 1;
    EXPECT_EQ(core.RepackingOfEntry(repacked), 0);
    EXPECT_EQ(core.RepackingOfEntry(repacked - 1), -1);

    const int announced = view.repackingsRecorded;
    ASSERT_TRUE(core.Undo());
    EXPECT_TRUE(core.Repackings().empty());
    EXPECT_EQ(core.RepackingOfEntry(repacked), -1) << "an entry ahead of the position";
    EXPECT_EQ(view.repackingsRecorded, announced + 1);
    ASSERT_TRUE(core.Redo());
    ASSERT_EQ(core.Repackings().size(), 1u);
    EXPECT_EQ(core.Repackings().back().Number, 1);
    EXPECT_EQ(view.repackingsRecorded, announced + 2);

    core.Undo();
    Add();
    ASSERT_EQ(core.Repackings().size(), 1u) << "the undone repacking went with the step ahead";
    EXPECT_EQ(core.Repackings().back().Number, 1);
    EXPECT_EQ(Text(C::edReloc), "1");
    core.StepTo(0);
    EXPECT_TRUE(core.Repackings().empty());
    core.StepTo(core.History().Count());
    EXPECT_EQ(core.Repackings().size(), 1u);
}

// Beyond the bound the oldest records go, and are counted so that a list of them can tell a new
// record from a moved one: the records left and those gone are every repacking of the system.
TEST_F(FormTest, RepackingsBeyondTheBoundDropTheOldestAndCountThem)
{
    Choose(C::rbNStacks);
    const int wanted = FORM::RepackingLimit + 3;
    for (int tick = 0; tick < 200 * wanted && core.Model().System->RelocCount < wanted; ++tick)
        core.Tick(FORM::TControl::Timer2);
    ASSERT_EQ(core.Model().System->RelocCount, wanted);
    EXPECT_EQ(core.Repackings().size(), static_cast<std::size_t>(FORM::RepackingLimit));
    EXPECT_EQ(core.RepackingsDropped(), 3);
    EXPECT_EQ(core.Repackings().front().Number, 4);
    EXPECT_EQ(core.Repackings().back().Number, wanted);
    core.FormCreate(view.Form());
    EXPECT_EQ(core.RepackingsDropped(), 0);
}

// States in a row share the structures an operation left alone, and an entry keeps little more
// than what its operation changed: far less than a system of stacks.
TEST_F(FormTest, TheHistoryKeepsOnlyWhatEachOperationChanged)
{
    TypeValue("7");
    Add(20);
    const FORM::THistory& history = core.History();
    for (int k = 1; k <= history.Count(); ++k) {
        const FORM::TModel before = history.State(k - 1);
        const FORM::TModel after = history.State(k);
        EXPECT_EQ(after.System, before.System) << "state " << k;
        EXPECT_EQ(after.Queue, before.Queue) << "state " << k;
    }

    Choose(C::rbNStacks);
    Tick(C::chbAuto2, true);
    const std::size_t bytes = history.MemoryBytes();
    const int entries = history.Count();
    for (int k = 0; k < 3 * FORM::KeyframeInterval; ++k)
        core.OnTimer(C::Timer2);
    ASSERT_GT(history.Count(), entries + FORM::KeyframeInterval);
    const std::size_t perEntry = (history.MemoryBytes() - bytes) / static_cast<std::size_t>(history.Count() - entries);
    EXPECT_LT(perEntry, sizeof(DSTRUCT::TSystemState) / 2);
}

namespace {

// A CSV reader as a spreadsheet reads a file (RFC 4180): a byte-order mark tells UTF-8, fields
// split at the separator outside quotes, a doubled quote inside quotes is one quote, a line break
// inside quotes belongs to the field. False for a file it would not take as UTF-8.
bool ReadCsv(const std::string& File, char Separator, std::vector<std::vector<std::string>>& Rows)
{
    const std::string bom = FORM::Utf8ByteOrderMark;
    if (!File.starts_with(bom))
        return false;
    Rows.assign(1, {std::string()});
    bool quoted = false;
    for (std::size_t i = bom.size(); i < File.size(); ++i) {
        const char c = File[i];
        std::string& field = Rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < File.size() && File[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == Separator) {
            Rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < File.size() && File[i + 1] == '\n') {
            ++i;
            Rows.push_back({std::string()});
        } else {
            field += c;
        }
    }
    if (Rows.back().size() == 1 && Rows.back().front().empty())
        Rows.pop_back();
    return !quoted;
}

} // namespace

// Whatever an entry says, a spreadsheet of either language reads back the same four columns,
// Cyrillic intact.
TEST(HistoryCsv, ReadsBackAsColumnsInEitherLanguage)
{
    FORM::THistory history;
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"Добавить 1; потом 2", "Ёмкость, «полна»"},
        {"Сказал \"да\"", "две\r\nстроки"},
        {"Таймер 2: Достать из стека № 10", ""},
    };
    for (const auto& [action, outcome] : entries)
        history.Add({action, outcome, FORM::TSource::User, false, false}, {});
    history.MoveTo(2);
    for (I18N::TLanguage language : {I18N::TLanguage::Russian, I18N::TLanguage::English}) {
        const char separator = language == I18N::TLanguage::Russian ? ';' : ',';
        EXPECT_EQ(FORM::CsvSeparator(language), separator);
        std::vector<std::vector<std::string>> rows;
        ASSERT_TRUE(ReadCsv(history.Csv(language), separator, rows));
        ASSERT_EQ(rows.size(), entries.size() + 1);
        const bool russian = language == I18N::TLanguage::Russian;
        EXPECT_EQ(rows[0], russian ? (std::vector<std::string>{"№", "Действие", "Результат", "Применено"})
                                   : (std::vector<std::string>{"No.", "Action", "Result", "Applied"}));
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(rows[i + 1], (std::vector<std::string>{std::to_string(i + 1), entries[i].first, entries[i].second,
                                                             i < 2 ? (russian ? "да" : "yes") : (russian ? "нет" : "no")}));
    }
}
