#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "dstruct/Repacking.h"
#include "form/History.h"
#include "form/Model.h"

namespace FORM {

// Repacking records kept for the explanation, the oldest dropped beyond it.
constexpr int RepackingLimit = 1000;

// The window's line of time: the history of its models and the system's repacking records, each
// record tied to the history's entry that made it, so that a step back hides the records made
// after the state it reaches and a step forward shows them again.
class TTimeline {
public:
    const THistory& History() const { return history_; }

    // The records up to the history's position, oldest first.
    std::span<const DSTRUCT::TRepacking> Repackings() const
    {
        return {repackings_.data(), static_cast<std::size_t>(visibleRepackings_)};
    }
    // Records dropped from the start of Repackings() by its bound.
    int RepackingsDropped() const { return repackingsDropped_; }
    // The place in Repackings() of the record made by the history's entry Entry, or −1 when that
    // entry made none, is not applied or its record was dropped.
    int RepackingOfEntry(int Entry) const;

    // Starts afresh from one model, with no records.
    void Reset(const TModel& Initial);
    // A record of the operation under way, which the next Add makes an entry of.
    void KeepRepacking(const DSTRUCT::TRepacking& Record);
    // The operation under way as the history's next entry; the steps ahead, and the records they
    // made, are dropped.
    void Add(THistoryEntry Entry, const TModel& After);
    // Moves the history to Position (0 … History().Count()) and shows the records of the entries
    // applied; true when the records shown changed.
    bool MoveTo(int Position);
    void Retranslate(TLanguage Language) { history_.Retranslate(Language); }

private:
    // A new operation after steps back drops the steps ahead, and the repackings they made with them.
    void DropHiddenRepackings();

    THistory history_;
    // The records of this line of the history, those of the entries ahead included, and the number
    // (counted from the start, as the history numbers them) of the entry that made each.
    std::vector<DSTRUCT::TRepacking> repackings_;
    std::vector<int> repackingEntries_;
    int visibleRepackings_ = 0;
    int repackingsDropped_ = 0;
};

} // namespace FORM
