#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form/Model.h"

namespace FORM {

// States kept, the oldest dropped beyond it.
constexpr int HistoryLimit = 10000;

// Who made an operation.
enum class TSource { User, Timer1, Timer2 };

struct THistoryEntry {
    std::string Action; // e.g. "Добавить 42 в стек № 3"
    std::string Outcome; // e.g. "Перепаковка", "17", "No memory avaible"
    TSource Source = TSource::User;
    bool Failed = false;
    bool Repacked = false;
    // Action and Outcome as words to say again (a timer's operation is said with its timer).
    TSaid ActionSaid = {};
    TSaid OutcomeSaid = {};
};

// A state as the history stores it: every KeyframeInterval-th whole, the others as the changes
// from the state before them (the fields' bytes that differ, the texts and the stack's or queue's
// cells that changed), so that an entry costs little more than what its operation changed.
struct TStoredState {
    std::shared_ptr<const TModel> Whole;
    std::vector<std::uint8_t> Changes;
};

constexpr int KeyframeInterval = 64;

// The operations since the start and the state after each: state 0 is the one before the first
// entry, state k the one after entry k. Position is how many entries are applied.
class THistory {
public:
    THistory();

    int Count() const { return static_cast<int>(entries_.size()); }
    const THistoryEntry& Entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    int Position() const { return position_; }
    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < Count(); }
    // Entries dropped from the start by the bound; the number of entry i is Dropped() + i + 1.
    int Dropped() const { return dropped_; }
    // Header row, then one row per entry: number, action, outcome, applied. UTF-8 with a
    // byte-order mark (a spreadsheet reads the file as UTF-8 only then), CRLF line ends, the list
    // separator the language's spreadsheets expect, fields quoted where they need it.
    std::string Csv(TLanguage Language = I18N::Language()) const;

    // The state after Position entries, 0 … Count().
    TModel State(int Position) const;
    // Starts afresh from one state.
    void Reset(TModel Initial);
    // Appends an operation after the current position, dropping the entries ahead of it, then the
    // oldest beyond the bound. Structures equal to those of the state before are shared with it.
    void Add(THistoryEntry Entry, TModel After);
    // Moves the position; the caller restores State(Position).
    void MoveTo(int Position);
    // Says every entry again in Language: its action and outcome, from what they say.
    void Retranslate(TLanguage Language);
    // Bytes the history holds: its states, entries, structures and strings, each shared
    // structure counted once.
    std::size_t MemoryBytes() const;

private:
    // The state at Index, from the keyframe before it: the one asked for last is kept, as the next
    // request is most often for it or for its neighbour.
    const TModel& Materialise(int Index) const;
    void DropOldest();

    std::deque<TStoredState> states_;
    mutable int cachedIndex_ = -1;
    mutable TModel cached_;
    std::deque<THistoryEntry> entries_;
    int position_ = 0;
    int dropped_ = 0;
};

// The list separator of the language's spreadsheets: a Russian one writes decimals with a comma
// and so separates fields by ';'.
char CsvSeparator(TLanguage Language);
inline constexpr const char* Utf8ByteOrderMark = "\xEF\xBB\xBF";
// A spreadsheet on any system reads CRLF as the end of a row.
inline constexpr const char* CsvLineEnd = "\r\n";

// Quotes a CSV field when it holds the separator, a quote or a line break, doubling the quotes.
std::string CsvField(const std::string& Field, char Separator = ',');

} // namespace FORM
