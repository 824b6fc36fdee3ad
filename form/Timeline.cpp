/*
 * Keeps the repacking records in step with the history by giving each the number of the entry that
 * made it, counted from the start and in ascending order. Two parallel vectors hold the records
 * and their numbers, and a count marks how many of them are shown. KeepRepacking must run before
 * Add, since it numbers the record for the entry that Add then makes.
 */
#include "form/Timeline.h"

#include <algorithm>
#include <utility>

namespace FORM {

void TTimeline::Reset(const TModel& Initial)
{
    repackings_.clear();
    repackingEntries_.clear();
    visibleRepackings_ = 0;
    repackingsDropped_ = 0;
    history_.Reset(Initial);
}

void TTimeline::KeepRepacking(const DSTRUCT::TRepacking& Record)
{
    DropHiddenRepackings();
    // Both vectors lose their oldest element together, so an index keeps meaning the same record
    // in each.
    if (repackings_.size() >= static_cast<std::size_t>(RepackingLimit)) {
        repackings_.erase(repackings_.begin());
        repackingEntries_.erase(repackingEntries_.begin());
        ++repackingsDropped_;
    }
    repackings_.push_back(Record);
    // The entry this operation is about to add.
    repackingEntries_.push_back(history_.Dropped() + history_.Position() + 1);
    visibleRepackings_ = static_cast<int>(repackings_.size());
}

void TTimeline::Add(THistoryEntry Entry, const TModel& After)
{
    DropHiddenRepackings();
    history_.Add(std::move(Entry), After);
}

void TTimeline::DropHiddenRepackings()
{
    repackings_.resize(static_cast<std::size_t>(visibleRepackings_));
    repackingEntries_.resize(static_cast<std::size_t>(visibleRepackings_));
}

// The records of the entries applied are shown; those of the entries ahead wait for a step forward.
bool TTimeline::MoveTo(int Position)
{
    history_.MoveTo(Position);
    const int applied = history_.Dropped() + history_.Position();
    const auto end = std::upper_bound(repackingEntries_.begin(), repackingEntries_.end(), applied);
    // Numbers {2, 5, 7} with 5 entries applied give 2 shown records.
    const int visible = static_cast<int>(end - repackingEntries_.begin());
    return std::exchange(visibleRepackings_, visible) != visible;
}

int TTimeline::RepackingOfEntry(int Entry) const
{
    // Entry counts from 0 but numbers count from 1: with 3 dropped, Entry 0 is number 4.
    const int number = history_.Dropped() + Entry + 1;
    const auto at = std::lower_bound(repackingEntries_.begin(), repackingEntries_.end(), number);
    if (at == repackingEntries_.end() || *at != number)
        return -1;
    const int index = static_cast<int>(at - repackingEntries_.begin());
    return index < visibleRepackings_ ? index : -1;
}

} // namespace FORM
