#pragma once

#include <memory>
#include <span>

#include "dstruct/Repacking.h"
#include "form/Commands.h"
#include "form/RepackingPlayer.h"

namespace FORM {

class TRepackingExplain;

// The companions' behaviour without a toolkit: which repacking the explanation shows, its
// explanation, and the player that animates it, stepped by its buttons and its timer. The core
// owns one and, at the end of each step, syncs it with its list of repackings and hands its
// State() to the front-ends with the window's; a front-end draws the explanation from Explain()
// and runs the player's timer as State().Player.TimerInterval() says.
class TCompanions {
public:
    TCompanions();
    ~TCompanions();
    TCompanions(const TCompanions&) = delete;
    TCompanions& operator=(const TCompanions&) = delete;

    const TCompanionsState& State() const { return state_; }
    // The record shown, explained in the program's language as of the last Sync; nullptr while none.
    const TRepackingExplain* Explain() const { return explain_.get(); }

    void Run(TPlayerCommand Command);
    void SetSpeed(int Level);
    // Following, the newest record is shown at once.
    void SetFollowNewest(bool Follow);
    // Record of the list, as Sync last had it.
    void PageTo(int Record);
    // The player's timer.
    void Tick();

    // The end of a step: Records is the list now, Dropped of its oldest gone from its start since
    // it began, and ListChanged when it may differ from the list of the last Sync (records added,
    // hidden or shown again, or the language changed). Only a changed list moves the player on to
    // another record; whatever record it shows is explained again when it is not the explanation's.
    void Sync(std::span<const DSTRUCT::TRepacking> Records, int Dropped, bool ListChanged);

private:
    TCompanionsState state_;
    std::unique_ptr<const TRepackingExplain> explain_;
    // A command asked for the list to be looked at again.
    bool listPending_ = false;
};

} // namespace FORM
