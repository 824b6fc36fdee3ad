#include <gtest/gtest.h>

#include <cstdio>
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
        const bool inSystem = core.StructKind == FORM::skNStacks;
        SCOPED_TRACE("step " + std::to_string(step) + " roll " + std::to_string(roll));

        if (roll < 40) {
            // Adding and taking, by the button or Enter in the field.
            const bool add = roll < 30;
            if (!view.Enabled(add ? C::btnStkAdd : C::btnStkRead))
                continue;
            if (add && roll < 5)
                core.edStkAddEnter();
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
                core.Timer1Timer();
            else
                core.Timer2Timer();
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
            ASSERT_TRUE(now == expected) << "at " << target << " of " << Count() << ": "
                                         << Difference(now, expected);
            continue;
        }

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
    std::printf("undos %d redos %d jumps %d failures %d repackings %d ticks %d drops %d\n", reached.undos,
                reached.redos, reached.jumps, reached.failures, reached.repackings, reached.timerEntries,
                reached.dropsAhead);
    EXPECT_GT(reached.undos, 50);
    EXPECT_GT(reached.redos, 20);
    EXPECT_GT(reached.jumps, 20);
    EXPECT_GT(reached.failures, 10);
    EXPECT_GT(reached.repackings, 10);
    EXPECT_GT(reached.timerEntries, 20);
    EXPECT_GT(reached.dropsAhead, 20);
}
