/*
 * Tracks which record of a growing and shortening list is shown and which frame of its animation,
 * with plain integers and no clock of its own. Showing another record goes through PageTo, which
 * clears the step count, so the caller has to give the new one with SetStepCount before Play can
 * do anything. The frame stays within 0 … stepCount_, and playing ends on the last one.
 */
#include "form/RepackingPlayer.h"

#include <algorithm>
#include <iterator>

namespace FORM {

void TRepackingPlayer::SetRecordCount(int Count) { SetRecords(Count, dropped_); }

// A record is known by its place counted from the list's beginning, drops included.
bool TRepackingPlayer::SetRecords(int Count, int Dropped)
{
    // The place counted with the drops must be taken before the members change: 2 dropped and
    // record 3 give 5, which after 4 drops is record 1.
    const int shown = record_ < 0 ? -1 : dropped_ + record_;
    const bool onNewest =
        record_ < 0 || follow_ == TFollow::Always || (FollowsNewest() && record_ == recordCount_ - 1);
    recordCount_ = std::max(0, Count);
    dropped_ = Dropped;
    if (recordCount_ == 0) {
        record_ = -1;
        SetStepCount(0);
        return shown >= 0;
    }
    // A record that has been dropped gives a negative index, which the clamp turns into 0, the
    // oldest left.
    const int target = onNewest ? recordCount_ - 1 : std::clamp(shown - dropped_, 0, recordCount_ - 1);
    // The same record under a new index: only the index changes, so its frame and playing go on.
    if (dropped_ + target == shown) {
        record_ = target;
        return false;
    }
    PageTo(target);
    return true;
}

bool TRepackingPlayer::PageTo(int Record)
{
    if (Record < 0 || Record >= recordCount_)
        return false;
    record_ = Record;
    SetStepCount(0);
    return true;
}

bool TRepackingPlayer::PageEarlier() { return PageTo(record_ - 1); }
bool TRepackingPlayer::PageLater() { return PageTo(record_ + 1); }

void TRepackingPlayer::SetStepCount(int Count)
{
    stepCount_ = std::max(0, Count);
    step_ = 0;
    playing_ = false;
}

void TRepackingPlayer::Retell(int Count)
{
    stepCount_ = std::max(0, Count);
    step_ = std::min(step_, stepCount_);
    // AtEnd() must see the new count and the clamped frame: frame 5 retold with 3 steps becomes
    // frame 3 and stops.
    playing_ = playing_ && !AtEnd();
}

void TRepackingPlayer::Play()
{
    if (stepCount_ == 0)
        return;
    if (AtEnd())
        step_ = 0;
    playing_ = true;
}

void TRepackingPlayer::Pause() { playing_ = false; }

void TRepackingPlayer::TogglePlay()
{
    if (playing_)
        Pause();
    else
        Play();
}

bool TRepackingPlayer::StepForward()
{
    playing_ = false;
    if (step_ >= stepCount_)
        return false;
    ++step_;
    return true;
}

bool TRepackingPlayer::StepBack()
{
    playing_ = false;
    if (step_ <= 0)
        return false;
    --step_;
    return true;
}

void TRepackingPlayer::Rewind()
{
    playing_ = false;
    step_ = 0;
}

void TRepackingPlayer::ToEnd()
{
    playing_ = false;
    step_ = stepCount_;
}

bool TRepackingPlayer::Tick()
{
    if (!playing_)
        return false;
    if (step_ < stepCount_)
        ++step_;
    // Stopping in the tick that reaches the last frame makes TimerInterval() 0 at once, with no
    // idle tick after it.
    if (step_ >= stepCount_)
        playing_ = false;
    return true;
}

void TRepackingPlayer::SetSpeed(int Level) { speed_ = std::clamp(Level, PlayerMinSpeed, PlayerMaxSpeed); }

int TRepackingPlayer::IntervalOf(int Level)
{
    // Milliseconds between frames, slowest level first: slow enough at the start to follow one
    // block with the eye, fast enough at the end to see the whole repacking as one movement.
    static constexpr int intervals[] = {1200, 800, 500, 300, 150};
    // Ties the table to the range of levels, so that the clamped index always fits: level 3 reads
    // intervals[2], 500.
    static_assert(std::size(intervals) == PlayerMaxSpeed - PlayerMinSpeed + 1);
    return intervals[std::clamp(Level, PlayerMinSpeed, PlayerMaxSpeed) - PlayerMinSpeed];
}

} // namespace FORM
