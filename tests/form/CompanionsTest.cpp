/*
 * Checks how the explanation of a repacking and the player of its animation follow the system of
 * stacks. The tests provoke repackings by adding values, then page, play or step through the
 * history, and look at the player handed to the view and at the explanation the core holds. The
 * player counts records from 0 and the explanation from 1; with nothing to show, the player gives
 * -1 and the explanation is null.
 */
#include <gtest/gtest.h>

#include "form/RepackingExplain.h"
#include "i18n/Catalogue.h"
#include "tests/form/FormFixture.h"

namespace {

using FORM::TPlayerCommand;

// The repacking's explanation as the core drives it and hands it to a front-end: the recording
// view keeps what the core handed, and nothing is read back from it.
class CompanionsTest : public FormTest {
protected:
    CompanionsTest() { Choose(C::rbNStacks); }
    // The language outlives the fixture, and a test that switches it may leave early at an ASSERT,
    // so it is put back here.
    ~CompanionsTest() override { I18N::SetLanguage(FORM::TLanguage::Russian); }

    // Adds onto Stack until the system repacks once more.
    void RepackOnto(int Stack)
    {
        Slide(C::tbActive, Stack);
        const std::size_t before = core.Repackings().size();
        // The limit of 50 ends the loop if no repacking comes. The add that repacks is the last
        // one made, and the test of the history counts on that.
        for (int k = 0; k < 50 && core.Repackings().size() == before; ++k)
            Add();
        ASSERT_EQ(core.Repackings().size(), before + 1);
    }
    // A repacking of stack 1 that moves the cells of stack 2: an animation of more than one step.
    void RepackWithMoves()
    {
        // The second stack must hold something before the first outgrows its room, or no cells of
        // it would have to move.
        Slide(C::tbActive, 1);
        Add(2);
        RepackOnto(0);
    }
    const FORM::TRepackingPlayer& Player() const { return view.companions.Player; }
    int ShownNumber() const
    {
        // Numbers start at 1, so 0 can stand for no explanation.
        const FORM::TRepackingExplain* explain = core.Explanation();
        return explain != nullptr ? explain->Record().Number : 0;
    }
};

TEST_F(CompanionsTest, ShowsTheNewestRepackingUntilPagedBackThenStaysUntilToldToFollow)
{
    EXPECT_EQ(Player().Record(), -1);
    EXPECT_EQ(core.Explanation(), nullptr);
    RepackOnto(0);
    EXPECT_EQ(Player().Record(), 0);
    EXPECT_EQ(ShownNumber(), 1);
    RepackOnto(1);
    EXPECT_EQ(Player().Record(), 1) << "the newest, as it comes";
    EXPECT_EQ(ShownNumber(), 2);
    ASSERT_NE(core.Explanation(), nullptr);
    EXPECT_EQ(Player().StepCount(), core.Explanation()->StepCount());

    const int explained = view.explanationsShown;
    // Following has not been switched on here, so the page back holds: the third repacking raises
    // the count to 3 and number 1 stays shown. In the next test following is on, and a new
    // repacking brings the newest back.
    core.OnPlayer(TPlayerCommand::PageEarlier);
    EXPECT_EQ(Player().Record(), 0);
    EXPECT_EQ(ShownNumber(), 1);
    EXPECT_EQ(view.explanationsShown, explained + 1) << "another explanation is handed";
    EXPECT_FALSE(Player().CanPageEarlier());
    EXPECT_TRUE(Player().CanPageLater());

    RepackOnto(2);
    EXPECT_EQ(Player().RecordCount(), 3);
    EXPECT_EQ(ShownNumber(), 1) << "a record paged to stays while new ones come";
    core.OnFollowNewest(true);
    EXPECT_EQ(Player().Record(), 2) << "following, the newest at once";
    EXPECT_EQ(ShownNumber(), 3);
    EXPECT_TRUE(Player().FollowsNewest());
}

// Paging while following the newest shows the record paged to until the list changes, as the
// window has always done.
TEST_F(CompanionsTest, APageBackWhileFollowingHoldsUntilTheNextRepacking)
{
    RepackOnto(0);
    RepackOnto(1);
    core.OnFollowNewest(true);
    core.OnPlayer(TPlayerCommand::PageEarlier);
    EXPECT_EQ(ShownNumber(), 1);
    // A step without a repacking, to show that it takes a change of the list to end the page back.
    Slide(C::tbActive, 3);
    EXPECT_EQ(ShownNumber(), 1) << "a step that made no repacking";
    RepackOnto(2);
    EXPECT_EQ(ShownNumber(), 3);
}

TEST_F(CompanionsTest, ThePlayersTimerRunsWhileItPlaysAtItsSpeedAndStopsAtTheEnd)
{
    RepackWithMoves();
    const int steps = Player().StepCount();
    ASSERT_GT(steps, 1);
    EXPECT_EQ(view.playerTimer, 0);

    core.OnPlayer(TPlayerCommand::TogglePlay);
    EXPECT_TRUE(Player().Playing());
    EXPECT_EQ(view.playerTimer, FORM::TRepackingPlayer::IntervalOf(FORM::PlayerDefaultSpeed));
    // A new speed must reach the running timer at once.
    core.OnPlayerSpeed(FORM::PlayerMaxSpeed);
    EXPECT_EQ(view.playerTimer, FORM::TRepackingPlayer::IntervalOf(FORM::PlayerMaxSpeed));
    // The animation runs from step 0 to steps. With 3 steps, two ticks lead to 1 and 2 with the
    // timer on, and the tick after the loop reaches 3 and stops it.
    for (int k = 1; k < steps; ++k) {
        core.OnPlayerTimer();
        EXPECT_EQ(Player().Step(), k);
        EXPECT_NE(view.playerTimer, 0) << "at step " << k;
    }
    core.OnPlayerTimer();
    EXPECT_TRUE(Player().AtEnd());
    EXPECT_FALSE(Player().Playing());
    EXPECT_EQ(view.playerTimer, 0) << "the last frame stops the timer";

    // A tick that comes late, the timer stopped, changes nothing and hands nothing.
    const int shows = view.shows;
    core.OnPlayerTimer();
    EXPECT_EQ(view.shows, shows);
    EXPECT_TRUE(Player().AtEnd());
}

TEST_F(CompanionsTest, TheButtonsAndKeysStepThePlayer)
{
    RepackWithMoves();
    const int steps = Player().StepCount();
    ASSERT_GT(steps, 1);
    // The presses build on one another: to 1, to the end, held there, one back, to 0 and held
    // there. Neither end wraps round.
    const struct {
        TPlayerCommand command;
        int step;
    } presses[] = {{TPlayerCommand::StepForward, 1},     {TPlayerCommand::ToEnd, steps},
                   {TPlayerCommand::StepForward, steps}, {TPlayerCommand::StepBack, steps - 1},
                   {TPlayerCommand::Rewind, 0},          {TPlayerCommand::StepBack, 0}};
    for (const auto& press : presses) {
        core.OnPlayer(press.command);
        EXPECT_EQ(Player().Step(), press.step) << static_cast<int>(press.command);
    }
    core.OnPlayer(TPlayerCommand::TogglePlay);
    core.OnPlayer(TPlayerCommand::StepForward);
    EXPECT_FALSE(Player().Playing()) << "a step pauses";
    EXPECT_EQ(view.playerTimer, 0);
}

TEST_F(CompanionsTest, AStepWithoutARepackingKeepsTheFrameAndHandsNothingOfTheExplanation)
{
    RepackWithMoves();
    core.OnPlayer(TPlayerCommand::StepForward);
    const int explained = view.explanationsShown;
    // The slide and the add are two steps. lastChanges speaks of the latest one, while the counter
    // covers both.
    Slide(C::tbActive, 5);
    Add();
    EXPECT_FALSE(view.lastChanges.Player);
    EXPECT_FALSE(view.lastChanges.Explanation);
    EXPECT_EQ(view.explanationsShown, explained);
    EXPECT_EQ(Player().Step(), 1);
}

TEST_F(CompanionsTest, PagedToTheRecordItShowsTheAnimationStartsAgain)
{
    RepackWithMoves();
    core.OnPlayer(TPlayerCommand::ToEnd);
    // Asking for the record already shown starts it anew, from the last frame back to 0. With one
    // record there is no index 5, and that call leaves the shown record alone.
    core.OnShowRepacking(0);
    EXPECT_EQ(Player().Step(), 0);
    EXPECT_EQ(Player().StepCount(), core.Explanation()->StepCount());
    core.OnShowRepacking(5);
    EXPECT_EQ(Player().Record(), 0) << "no record there";
}

TEST_F(CompanionsTest, AChangeOfLanguageTellsTheSameFrameAgainAndPlaysOn)
{
    RepackWithMoves();
    // The step comes before the play, because a step pauses the player.
    core.OnPlayer(TPlayerCommand::StepForward);
    core.OnPlayer(TPlayerCommand::TogglePlay);
    const int explained = view.explanationsShown;
    core.ChangeLanguage(FORM::TLanguage::English);
    ASSERT_NE(core.Explanation(), nullptr);
    EXPECT_EQ(core.Explanation()->Language(), FORM::TLanguage::English);
    EXPECT_EQ(view.explanationsShown, explained + 1);
    EXPECT_EQ(Player().Step(), 1);
    EXPECT_TRUE(Player().Playing());
    EXPECT_NE(view.playerTimer, 0);
}

// The explanation follows the history: a step back past a repacking hides it, a step forward shows
// it again, and a new operation after steps back explains the repacking it made.
TEST_F(CompanionsTest, StepsOfTheHistoryHideAndShowTheRecords)
{
    RepackOnto(0);
    // The last add made the repacking, so one position less is the state just before it.
    const int afterFirst = core.History().Position();
    RepackOnto(1);
    core.StepTo(afterFirst);
    EXPECT_EQ(Player().RecordCount(), 1);
    EXPECT_EQ(ShownNumber(), 1);
    const int explained = view.explanationsShown;
    core.StepTo(afterFirst - 1);
    EXPECT_EQ(Player().Record(), -1);
    EXPECT_EQ(core.Explanation(), nullptr);
    EXPECT_EQ(view.explanationsShown, explained + 1) << "no explanation is one to hand";
    core.StepTo(core.History().Count());
    EXPECT_EQ(ShownNumber(), 2);

    // The undone second record was made by stack 1. The new one takes its place and its number 2,
    // so the number cannot tell them apart and the stack is checked.
    core.StepTo(afterFirst);
    RepackOnto(3);
    EXPECT_EQ(Player().RecordCount(), 2);
    EXPECT_EQ(ShownNumber(), 2);
    ASSERT_NE(core.Explanation(), nullptr);
    EXPECT_EQ(core.Explanation()->Record().Stack, 3) << "the new repacking, not the undone one";
}

} // namespace
