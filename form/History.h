#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dstruct/MultiRoot.h"
#include "dstruct/State.h"
#include "form/Controls.h"
#include "form/Language.h"
#include "i18n/Catalogue.h"

namespace FORM {

// States kept, the oldest dropped beyond it.
constexpr int HistoryLimit = 10000;

// The controls whose state a step of the history puts back; the rest follow from the core's state.
constexpr std::array<TControl, 8> HistoryTexts = {TControl::edStkAdd, TControl::edStkRead, TControl::edStkLen,
                                                  TControl::edMem,    TControl::edActive,  TControl::edReloc,
                                                  TControl::edMaxCol, TControl::GroupBox1};
constexpr std::array<TControl, 12> HistoryEnabled = {
    TControl::btnStkAdd, TControl::edStkAdd, TControl::chbStkRand, TControl::btnStkRead,
    TControl::edStkRead, TControl::chbAuto,  TControl::Label5,     TControl::Label6,
    TControl::Label7,    TControl::edMaxCol, TControl::tbInOut,    TControl::tbTime};
constexpr std::array<TControl, 10> HistoryChecked = {
    TControl::chbStkRand, TControl::chbAuto,  TControl::chbAuto2, TControl::rbStack,  TControl::rbQueue,
    TControl::rbNStacks,  TControl::rbReloc0, TControl::rbReloc1, TControl::rbReloc2, TControl::rbReloc3};
constexpr std::array<TControl, 6> HistoryValues = {TControl::tbActive,   TControl::tbInOut,
                                                   TControl::tbTime,     TControl::prbarMem,
                                                   TControl::prbarReloc, TControl::edMaxCol};

// What the window shows that the core's fields do not determine. Bit k of Enabled and Checked
// belongs to entry k of HistoryEnabled and HistoryChecked.
struct TViewState {
    std::array<std::string, HistoryTexts.size()> Texts;
    std::uint32_t Enabled = 0;
    std::uint32_t Checked = 0;
    std::array<int, HistoryValues.size()> Values = {};
    bool AddReadOnly = false;

    bool operator==(const TViewState&) const = default;
};

// One state of the window and its structures. A structure that an operation left unchanged is
// shared with the state before, which keeps a long history small.
struct TFormState {
    int StructKind = 0;
    int AddValue = 0;
    int StkCount = 0;
    int QueCount = 0;
    bool AddLocked = false;
    bool TakeLocked = true;
    bool AutoOn = false;
    int AutoMaxCount = 1;
    int ActiveStack = 0;
    int RelocMethod = 0;
    int RelocScale = 500;
    std::array<int, DSTRUCT::StackCount> NStkCount = {};
    std::shared_ptr<const DSTRUCT::TLinearState> Stack;
    std::shared_ptr<const DSTRUCT::TLinearState> Queue;
    std::shared_ptr<const DSTRUCT::TSystemState> System;
    TViewState View;

    // Structures compared by value.
    bool operator==(const TFormState& Other) const;
};

// The state as a step of the history shows it: both timers stopped and the automatic controls
// as when their box is unchecked.
TFormState WithTimersStopped(TFormState State);

// Who made an operation.
enum class TSource { User, Timer1, Timer2 };

// The places of the history's words that a number goes in: "{value}", "{stack}", "{method}".
enum class TSaidPlace : std::uint8_t { None, Value, Stack, Method };

// Words of the history as the catalogue's text and the numbers put in its places, so that they
// can be said again in another language: "Добавить 42 в стек № 3" is AddToSystem with 42 as its
// value and 3 as its stack. Without a text they are the one number alone (a value taken), or,
// with none either, words that are kept as they were written.
struct TSaid {
    static constexpr std::int16_t NoText = -1;
    std::int16_t Text = NoText; // an I18N::TText
    // Where each of Numbers goes; None past the last number.
    std::array<TSaidPlace, 2> Places = {};
    std::array<std::int32_t, 2> Numbers = {};

    bool operator==(const TSaid&) const = default;
};

TSaid Said(I18N::TText Text, std::initializer_list<std::pair<TSaidPlace, int>> Numbers = {});
TSaid SaidNumber(int Number);
// The words in Language, or Kept when they are words kept as written.
std::string SaidIn(const TSaid& Said, TLanguage Language, const std::string& Kept);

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
    std::shared_ptr<const TFormState> Whole;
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
    TFormState State(int Position) const;
    // Starts afresh from one state.
    void Reset(TFormState Initial);
    // Appends an operation after the current position, dropping the entries ahead of it, then the
    // oldest beyond the bound. Structures equal to those of the state before are shared with it.
    void Add(THistoryEntry Entry, TFormState After);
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
    const TFormState& Materialise(int Index) const;
    void DropOldest();

    std::deque<TStoredState> states_;
    mutable int cachedIndex_ = -1;
    mutable TFormState cached_;
    std::deque<THistoryEntry> entries_;
    int position_ = 0;
    int dropped_ = 0;
};

// The list separator of the language's spreadsheets: a Russian one writes decimals with a comma
// and so separates fields by ';'.
char CsvSeparator(TLanguage Language);
inline constexpr const char* Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Quotes a CSV field when it holds the separator, a quote or a line break, doubling the quotes.
std::string CsvField(const std::string& Field, char Separator = ',');

} // namespace FORM
