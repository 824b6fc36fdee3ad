/*
 * Keeps one repacking player and one stored explanation in step with the core's list of
 * repackings. Commands, speed changes and timer ticks go straight to the player in state_, while
 * Sync settles which record is shown and rebuilds explain_ when the record, its language or its
 * step count no longer fits. Replacing or dropping the explanation raises state_.Explanation, so a
 * reader of State() can tell that its text is stale.
 */
#include "form/Companions.h"

#include "form/RepackingExplain.h"

namespace FORM {

TCompanions::TCompanions() = default;
TCompanions::~TCompanions() = default;

void TCompanions::Run(TPlayerCommand Command)
{
    TRepackingPlayer& player = state_.Player;
    switch (Command) {
    case TPlayerCommand::StepBack: player.StepBack(); break;
    case TPlayerCommand::StepForward: player.StepForward(); break;
    case TPlayerCommand::Rewind: player.Rewind(); break;
    case TPlayerCommand::ToEnd: player.ToEnd(); break;
    case TPlayerCommand::TogglePlay: player.TogglePlay(); break;
    case TPlayerCommand::PageEarlier: player.PageEarlier(); break;
    case TPlayerCommand::PageLater: player.PageLater(); break;
    }
}

void TCompanions::SetSpeed(int Level) { state_.Player.SetSpeed(Level); }

void TCompanions::SetFollowNewest(bool Follow)
{
    state_.Player.SetFollowNewest(Follow);
    // Following can change which record is shown without a change of the list, so the next Sync
    // must call SetRecords even when ListChanged is false.
    listPending_ = true;
}

void TCompanions::PageTo(int Record) { state_.Player.PageTo(Record); }

void TCompanions::Tick() { state_.Player.Tick(); }

// A record that only moved in the list, its older ones dropped, keeps its explanation and the
// frame the player is at; paged to, even to itself, it starts from its first frame.
void TCompanions::Sync(std::span<const DSTRUCT::TRepacking> Records, int Dropped, bool ListChanged)
{
    TRepackingPlayer& player = state_.Player;
    bool another = false;
    if (ListChanged || listPending_)
        another = player.SetRecords(static_cast<int>(Records.size()), Dropped);
    listPending_ = false;
    const int record = player.Record();
    if (record < 0 || record >= static_cast<int>(Records.size())) {
        if (explain_) {
            explain_.reset();
            ++state_.Explanation;
        }
        return;
    }
    const DSTRUCT::TRepacking& shown = Records[static_cast<std::size_t>(record)];
    if (!another && !ExplainsAnother(explain_.get(), shown) && player.StepCount() == explain_->StepCount())
        return;
    // Compared before explain_ is replaced, since the old explanation is what tells a mere change
    // of language from another record.
    const bool retold = !another && InAnotherLanguage(explain_.get(), shown);
    explain_ = std::make_unique<const TRepackingExplain>(shown);
    ++state_.Explanation;
    if (retold)
        player.Retell(explain_->StepCount());
    else
        player.SetStepCount(explain_->StepCount());
}

} // namespace FORM
