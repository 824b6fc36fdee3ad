#pragma once

namespace FORM {

// Speed levels of the animation, slowest first.
constexpr int PlayerMinSpeed = 1;
constexpr int PlayerMaxSpeed = 5;
constexpr int PlayerDefaultSpeed = 3;

// What the explanation's controls do, without a toolkit: which record of a list is shown, which
// frame of its animation, and whether it plays. The core (TCompanions) forwards the buttons and
// the timer here; a front-end redraws from Record() and Step().
class TRepackingPlayer {
public:
    // The list now holds Count records (oldest first), Dropped of the oldest having gone from its
    // start since it began. A player that follows the newest (FollowsNewest()) and shows it, or
    // shows none, moves on to the newest one; otherwise it stays on the record it shows, wherever
    // that has moved to, or shows the oldest left once that record has gone. True when it now
    // shows another record (from its first frame, paused).
    bool SetRecords(int Count, int Dropped);
    // SetRecords with the drops as they were.
    void SetRecordCount(int Count);
    int RecordCount() const { return recordCount_; }
    int Dropped() const { return dropped_; }
    // The record shown, 0 … RecordCount()−1, or −1 while the list is empty.
    int Record() const { return record_; }
    bool CanPageEarlier() const { return record_ > 0; }
    bool CanPageLater() const { return record_ + 1 < recordCount_; }
    // Paging shows another record from its first frame, paused; TCompanions then gives the
    // player that record's StepCount. False when there is no record that way.
    bool PageEarlier();
    bool PageLater();
    bool PageTo(int Record);

    // The animation of the record shown has Count steps: back to frame 0, paused.
    void SetStepCount(int Count);
    // The record shown is explained again, in another language, with Count steps: the frame and
    // whether it plays stay as they were, so that a change of language does not interrupt it.
    void Retell(int Count);
    int StepCount() const { return stepCount_; }
    int Step() const { return step_; }
    bool AtEnd() const { return step_ == stepCount_; }

    // Whether a new record is shown as it comes, or the one shown stays. The user's choice; until
    // the user makes one, the player follows while no animation plays and stays while one does,
    // so that an animation can be watched to its end while the system goes on repacking.
    bool FollowsNewest() const
    {
        return follow_ == TFollow::Always || (follow_ == TFollow::Auto && !playing_);
    }
    void SetFollowNewest(bool Follow) { follow_ = Follow ? TFollow::Always : TFollow::Never; }
    bool FollowChosen() const { return follow_ != TFollow::Auto; }

    bool Playing() const { return playing_; }
    // Playing from the last frame starts again from frame 0.
    void Play();
    void Pause();
    void TogglePlay();
    // One frame on or back; each pauses. False when there is no frame that way.
    bool StepForward();
    bool StepBack();
    void Rewind();
    void ToEnd();
    // The timer's tick while playing: one frame on, pausing on the last. True when the frame changed.
    bool Tick();

    int Speed() const { return speed_; }
    // Clamped to PlayerMinSpeed … PlayerMaxSpeed.
    void SetSpeed(int Level);
    int IntervalMs() const { return IntervalOf(speed_); }
    static int IntervalOf(int Level);
    // The rule of the player's timer: it ticks (Tick()) every TimerInterval() milliseconds, and
    // does not run while this is 0.
    int TimerInterval() const { return playing_ ? IntervalMs() : 0; }

    bool operator==(const TRepackingPlayer&) const = default;

private:
    int recordCount_ = 0;
    int record_ = -1;
    int dropped_ = 0;
    int stepCount_ = 0;
    int step_ = 0;
    bool playing_ = false;
    int speed_ = PlayerDefaultSpeed;
    enum class TFollow { Auto, Always, Never } follow_ = TFollow::Auto;
};

// The companions' state as plain data: the explanation's player, and which explanation of its
// record is shown (a new count for each one made: another record, or the same in another
// language), so that a front-end tells by comparing two states what to draw again.
struct TCompanionsState {
    TRepackingPlayer Player;
    int Explanation = 0;

    bool operator==(const TCompanionsState&) const = default;
};

} // namespace FORM
