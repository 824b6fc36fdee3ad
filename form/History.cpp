/*
 * Keeps the states and descriptions that undo and redo walk through, storing most states as
 * compact differences so that a long run stays small. State 0 is held whole, and so is each state
 * whose number falls on the keyframe interval; the others hold the bytes, texts and structures
 * that changed since the state before. Add encodes a new state against the current one, and
 * Materialise decodes by replaying changes from the nearest whole state, or from the cached state
 * when that is closer. Entry i leads from state i to state i + 1, so there is always one state
 * more than entries, and position_ is the index of the current state.
 */
#include "form/History.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "i18n/Catalogue.h"

namespace FORM {

namespace {

// The heap a string holds beyond its own object: none while it fits the object's small buffer.
std::size_t HeapOf(const std::string& Text)
{
    // The addresses are compared as integers because ordering pointers into unrelated objects with
    // < is unspecified.
    const auto data = reinterpret_cast<std::uintptr_t>(Text.data());
    const auto object = reinterpret_cast<std::uintptr_t>(&Text);
    const bool inside = data >= object && data < object + sizeof Text;
    // The extra byte is the terminating null, which capacity() leaves out.
    return inside ? 0 : Text.capacity() + 1;
}

// A shared structure's block: the value and the counts of make_shared's one allocation.
constexpr std::size_t SharedBlockOverhead = 2 * sizeof(long);

// Left without a general definition, so a call for a structure type that has no specialisation
// fails to link instead of returning a wrong size.
template <typename T>
std::size_t StructureBytes(const std::shared_ptr<const T>& State);

// Cells is a vector with its own allocation, so its capacity is counted on top of the shared
// block.
template <>
std::size_t StructureBytes(const std::shared_ptr<const DSTRUCT::TLinearState>& State)
{
    return State == nullptr
               ? 0
               : sizeof(DSTRUCT::TLinearState) + SharedBlockOverhead + State->Cells.capacity() * sizeof(int);
}

template <>
std::size_t StructureBytes(const std::shared_ptr<const DSTRUCT::TSystemState>& State)
{
    return State == nullptr ? 0 : sizeof(DSTRUCT::TSystemState) + SharedBlockOverhead;
}

// The fields of a state that are not texts or a stack's or queue's cells, as plain bytes: a state's
// changes are the runs of these bytes that differ. Padding is zeroed, so equal states have equal
// bytes.
struct TFixedFields {
    // Holds only the base part of a TModel; its Literals, Stack and Queue are compared and stored
    // separately.
    TModelValues Values;
    // Tells a state with no system from one whose system bytes happen to be all zero.
    std::uint8_t HasSystem;
    DSTRUCT::TSystemState System;
};
// The memcpy calls to and from TFixedBytes are defined only for trivially copyable types. A string
// or vector added to TModelValues or TSystemState stops the build here and has to be stored the
// way the texts are.
static_assert(std::is_trivially_copyable_v<TFixedFields>);

using TFixedBytes = std::array<std::uint8_t, sizeof(TFixedFields)>;

TFixedBytes FixedBytesOf(const TModel& State)
{
    TFixedFields f;
    std::memset(static_cast<void*>(&f), 0, sizeof f);
    f.Values = State;
    f.HasSystem = State.System != nullptr;
    // Without a system these bytes stay zero, so two such states show no difference here.
    if (State.System)
        std::memcpy(&f.System, State.System.get(), sizeof f.System);
    TFixedBytes bytes;
    std::memcpy(bytes.data(), &f, sizeof f);
    return bytes;
}

// The system is made anew only when its bytes changed, so that states in a row share it.
void SetFixedBytes(TModel& State, const TFixedBytes& Bytes, bool SystemChanged)
{
    TFixedFields f;
    std::memcpy(&f, Bytes.data(), sizeof f);
    // Assigns the base part alone, leaving the texts, the stack and the queue as ApplyChanges set
    // them.
    static_cast<TModelValues&>(State) = f.Values;
    if (f.HasSystem == 0)
        State.System.reset();
    else if (SystemChanged || State.System == nullptr)
        State.System = std::make_shared<const DSTRUCT::TSystemState>(f.System);
}

// A run of changed bytes that ends beyond this offset touches the system.
constexpr std::size_t SystemOffset = offsetof(TFixedFields, System);

// Unsigned LEB128, and zigzag for the signed values.
void PutNumber(std::vector<std::uint8_t>& Out, std::uint64_t Value)
{
    // Seven bits go out per byte, lowest first, with the high bit set while more follow: 300
    // becomes 0xAC, 0x02. The do loop makes zero take one byte, which the reader needs to find.
    do {
        std::uint8_t byte = Value & 0x7F;
        Value >>= 7;
        Out.push_back(static_cast<std::uint8_t>(byte | (Value != 0 ? 0x80 : 0)));
    } while (Value != 0);
}

// Small magnitudes of either sign stay short: 0, -1, 1, -2 become 0, 1, 2, 3. Adding 1 before
// negating keeps the lowest 64-bit value from overflowing.
void PutSigned(std::vector<std::uint8_t>& Out, std::int64_t Value)
{
    PutNumber(Out, Value < 0 ? (static_cast<std::uint64_t>(-(Value + 1)) << 1) | 1
                             : static_cast<std::uint64_t>(Value) << 1);
}

// Reads back what PutNumber and PutSigned wrote, in the same order. It keeps a reference to the
// bytes, so the vector must outlive the reader.
class TReader {
public:
    explicit TReader(const std::vector<std::uint8_t>& Bytes) : bytes_(Bytes) {}
    std::uint64_t Number()
    {
        std::uint64_t value = 0;
        for (int shift = 0; at_ < bytes_.size(); shift += 7) {
            const std::uint8_t byte = bytes_[at_++];
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        return value;
    }
    std::int64_t Signed()
    {
        const std::uint64_t value = Number();
        return (value & 1) != 0 ? -static_cast<std::int64_t>(value >> 1) - 1
                                : static_cast<std::int64_t>(value >> 1);
    }
    // Returns a pointer into the vector itself and moves past Count bytes; callers copy from it at
    // once.
    const std::uint8_t* Take(std::size_t Count)
    {
        const std::uint8_t* at = bytes_.data() + at_;
        at_ += Count;
        return at;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

// The order of the fields is the format: TakeLinear reads them in the same order, so the two
// change together.
void PutLinear(std::vector<std::uint8_t>& Out, const DSTRUCT::TLinearState& State)
{
    PutSigned(Out, State.MemSize);
    PutSigned(Out, State.DataCount);
    PutSigned(Out, State.Top);
    PutSigned(Out, State.Head);
    PutNumber(Out, State.Cells.size());
    for (int cell : State.Cells)
        PutSigned(Out, cell);
}

std::shared_ptr<const DSTRUCT::TLinearState> TakeLinear(TReader& In)
{
    auto state = std::make_shared<DSTRUCT::TLinearState>();
    state->MemSize = static_cast<int>(In.Signed());
    state->DataCount = static_cast<int>(In.Signed());
    state->Top = static_cast<int>(In.Signed());
    state->Head = static_cast<int>(In.Signed());
    state->Cells.resize(In.Number());
    for (int& cell : state->Cells)
        cell = static_cast<int>(In.Signed());
    return state;
}

// What changed from Before to After: the runs of fixed bytes that differ (each as its distance from
// the end of the run before, its length and its bytes), a mask of the texts that changed and
// those texts, and the stack's and the queue's states that changed.
std::vector<std::uint8_t> ChangesBetween(const TModel& Before, const TModel& After)
{
    std::vector<std::uint8_t> out;
    const TFixedBytes a = FixedBytesOf(Before);
    const TFixedBytes b = FixedBytesOf(After);
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < b.size();) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        // An equal stretch of one or two bytes is bridged, a longer one ends the run. With
        // differences at 4, 5 and 8, the equal bytes 6 and 7 are taken in and the run is 4 to 9,
        // end excluded.
        std::size_t end = i;
        // Runs closer than a few bytes are one: the gap costs less than a new run's header.
        while (end < b.size() && (a[end] != b[end] || (end + 2 < b.size() && (a[end + 1] != b[end + 1] ||
                                                                              a[end + 2] != b[end + 2]))))
            ++end;
        runs.emplace_back(i, end);
        i = end;
    }
    PutNumber(out, runs.size());
    std::size_t last = 0;
    for (const auto& [begin, end] : runs) {
        // Runs [4, 9) and [20, 21) are written as distance 4, length 5, then distance 11, length
        // 1; small distances keep the numbers to one byte.
        PutNumber(out, begin - last);
        PutNumber(out, end - begin);
        out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(begin),
                   b.begin() + static_cast<std::ptrdiff_t>(end));
        last = end;
    }

    // The mask below has one bit per text in 32 bits.
    static_assert(WrittenCount <= 32);
    std::uint32_t texts = 0;
    for (std::size_t k = 0; k < After.Literals.size(); ++k)
        if (Before.Literals[k] != After.Literals[k])
            texts |= std::uint32_t{1} << k;
    PutNumber(out, texts);
    for (std::size_t k = 0; k < After.Literals.size(); ++k)
        if ((texts >> k & 1) != 0) {
            const std::string& text = After.Literals[k];
            PutNumber(out, text.size());
            out.insert(out.end(), text.begin(), text.end());
        }

    const auto changed = [](const auto& x, const auto& y) { return !SameValue(x, y); };
    const std::uint8_t linear = static_cast<std::uint8_t>((changed(Before.Stack, After.Stack) ? 1 : 0) |
                                                          (changed(Before.Queue, After.Queue) ? 2 : 0));
    // Bit 1 stands for the stack and bit 2 for the queue; ApplyChanges tests the same bits in the
    // same order.
    out.push_back(linear);
    for (const auto* state : {&After.Stack, &After.Queue}) {
        const bool isStack = state == &After.Stack;
        if ((linear & (isStack ? 1 : 2)) == 0)
            continue;
        // A structure can change to none, so a byte saying whether one follows comes first.
        out.push_back(*state != nullptr);
        if (*state)
            PutLinear(out, **state);
    }
    // The bytes stay in the history for as long as the state does, so spare capacity would be held
    // all that time.
    out.shrink_to_fit();
    return out;
}

// Moves State one step on, and is right only when State is the one the changes were made from.
// Texts, stack and queue are written into State directly, but the fixed bytes go only into Fixed,
// so the caller must finish with SetFixedBytes. SystemChanged is set here but not cleared, so it
// gathers over several steps.
void ApplyChanges(TModel& State, TFixedBytes& Fixed, bool& SystemChanged,
                  const std::vector<std::uint8_t>& Changes)
{
    TReader in(Changes);
    const std::uint64_t runs = in.Number();
    std::size_t at = 0;
    for (std::uint64_t r = 0; r < runs; ++r) {
        at += in.Number();
        const std::size_t length = in.Number();
        std::memcpy(Fixed.data() + at, in.Take(length), length);
        // Tests the end of the run, since one that starts in the fields before the system can
        // reach into it.
        if (at + length > SystemOffset)
            SystemChanged = true;
        at += length;
    }
    const std::uint64_t texts = in.Number();
    for (std::size_t k = 0; k < State.Literals.size(); ++k)
        if ((texts >> k & 1) != 0) {
            const std::size_t length = in.Number();
            const std::uint8_t* text = in.Take(length);
            State.Literals[k].assign(reinterpret_cast<const char*>(text), length);
        }
    const std::uint8_t linear = *in.Take(1);
    for (auto* state : {&State.Stack, &State.Queue}) {
        const bool isStack = state == &State.Stack;
        if ((linear & (isStack ? 1 : 2)) == 0)
            continue;
        if (*in.Take(1) != 0)
            *state = TakeLinear(in);
        else
            state->reset();
    }
}

} // namespace

// Starts with one default state, so that state 0 exists before the first Add.
THistory::THistory() { Reset({}); }

// Says each entry again from its stored words, passing the present text along. The timer prefix is
// not part of ActionSaid, so it is put back around the new text, and only where ActionSaid has
// words.
void THistory::Retranslate(TLanguage Language)
{
    using T = I18N::TText;
    for (THistoryEntry& entry : entries_) {
        entry.Action = SaidIn(entry.ActionSaid, Language, entry.Action);
        if (entry.ActionSaid.Text != TSaid::NoText && entry.Source != TSource::User)
            entry.Action = I18N::Text(entry.Source == TSource::Timer1 ? T::Timer1Prefix : T::Timer2Prefix,
                                      Language, {{"action", entry.Action}});
        entry.Outcome = SaidIn(entry.OutcomeSaid, Language, entry.Outcome);
    }
}

// Where the comma is the decimal mark, as in Russian regional settings, spreadsheets expect a
// semicolon between fields.
char CsvSeparator(TLanguage Language) { return Language == TLanguage::Russian ? ';' : ','; }

// Quotes a field only when it holds the separator in use, a quote or a line break, and doubles the
// quotes inside: a"b becomes "a""b". A comma alone needs no quoting when the separator is a
// semicolon.
std::string CsvField(const std::string& Field, char Separator)
{
    const char special[] = {Separator, '"', '\r', '\n', '\0'};
    if (Field.find_first_of(special) == std::string::npos)
        return Field;
    std::string quoted = "\"";
    for (char c : Field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string THistory::Csv(TLanguage Language) const
{
    using T = I18N::TText;
    const char s = CsvSeparator(Language);
    std::string csv = Utf8ByteOrderMark;
    const T header[] = {T::CsvNumber, T::CsvAction, T::CsvOutcome, T::CsvApplied};
    for (const T field : header)
        csv += (field == header[0] ? "" : std::string(1, s)) + CsvField(I18N::Text(field, Language), s);
    csv += CsvLineEnd;
    for (int i = 0; i < Count(); ++i) {
        const THistoryEntry& entry = Entry(i);
        // Numbers count from the start of the whole history: after 3 dropped entries the first row
        // is 4. Entries at or past position_ are those undone, and are marked as not applied.
        csv += std::to_string(dropped_ + i + 1) + s + CsvField(entry.Action, s) + s +
               CsvField(entry.Outcome, s) + s + I18N::Text(i < position_ ? T::Yes : T::No, Language);
        csv += CsvLineEnd;
    }
    return csv;
}

void THistory::Reset(TModel Initial)
{
    states_.clear();
    entries_.clear();
    // Initial is copied here and moved into the cache below, so this line has to come first.
    states_.push_back({std::make_shared<const TModel>(Initial), {}});
    position_ = 0;
    dropped_ = 0;
    cached_ = std::move(Initial);
    cachedIndex_ = 0;
}

// Returns a reference to the one cached state, which the next call for another index, Add or Reset
// overwrites. Index must be that of a stored state.
const TModel& THistory::Materialise(int Index) const
{
    if (Index == cachedIndex_)
        return cached_;
    int from = Index;
    // Ends at the latest at state 0, which Reset and DropOldest keep whole.
    while (from > 0 && states_[static_cast<std::size_t>(from)].Whole == nullptr)
        --from;
    // With whole states at 0 and 10 and the cache at 12, state 14 needs only changes 13 and 14.
    // State 11 lies behind the cache, and changes run only forward, so it starts again from 10.
    if (cachedIndex_ >= from && cachedIndex_ < Index)
        from = cachedIndex_;
    else
        cached_ = *states_[static_cast<std::size_t>(from)].Whole;
    TFixedBytes fixed = FixedBytesOf(cached_);
    bool systemChanged = false;
    for (int i = from + 1; i <= Index; ++i) {
        const TStoredState& stored = states_[static_cast<std::size_t>(i)];
        if (stored.Whole) {
            cached_ = *stored.Whole;
            fixed = FixedBytesOf(cached_);
            systemChanged = false;
        } else {
            ApplyChanges(cached_, fixed, systemChanged, stored.Changes);
        }
    }
    // The fixed bytes are turned back into fields once, after the last step, so at most one system
    // is allocated however many steps were replayed.
    SetFixedBytes(cached_, fixed, systemChanged);
    cachedIndex_ = Index;
    return cached_;
}

// Hands out a copy, since the cached state is replaced by later calls.
TModel THistory::State(int Position) const { return Materialise(Position); }

// Takes After as the result of Entry applied to the current state. Any undone steps ahead are
// discarded first, so redo is no longer possible afterwards.
void THistory::Add(THistoryEntry Entry, TModel After)
{
    states_.resize(static_cast<std::size_t>(position_) + 1);
    entries_.resize(static_cast<std::size_t>(position_));
    // Also brings the cache back to a state that still exists when it stood on one just discarded.
    // The reference is to cached_, so it must not be used after After is moved there.
    const TModel& before = Materialise(position_);
    // Equal structures are made to share one object, so whole states do not each hold a copy and
    // MemoryBytes can tell by the pointer.
    if (SameValue(After.Stack, before.Stack))
        After.Stack = before.Stack;
    if (SameValue(After.Queue, before.Queue))
        After.Queue = before.Queue;
    if (SameValue(After.System, before.System))
        After.System = before.System;
    TStoredState stored;
    // Keyframes at fixed numbers of the whole history, so that dropping the oldest moves none.
    if ((dropped_ + position_ + 1) % KeyframeInterval == 0)
        stored.Whole = std::make_shared<const TModel>(After);
    else
        stored.Changes = ChangesBetween(before, After);
    states_.push_back(std::move(stored));
    entries_.push_back(std::move(Entry));
    ++position_;
    cached_ = std::move(After);
    cachedIndex_ = position_;
    // The limit counts states, so one entry fewer than HistoryLimit is kept.
    while (states_.size() > static_cast<std::size_t>(HistoryLimit))
        DropOldest();
}

// The state that becomes the oldest is kept whole: the changes it was stored as are from the one
// that goes.
void THistory::DropOldest()
{
    if (states_[1].Whole == nullptr) {
        // Must run while state 0 is still there, as the changes of state 1 are applied to it.
        const TModel first = Materialise(1);
        states_[1] = {std::make_shared<const TModel>(first), {}};
    }
    states_.pop_front();
    entries_.pop_front();
    // Every index shifts down by one, so the position and the cache keep pointing at the same
    // states.
    --position_;
    ++dropped_;
    --cachedIndex_;
}

// Only the index moves: the states ahead remain for redo until the next Add, and a position out of
// range changes nothing.
void THistory::MoveTo(int Position)
{
    if (Position >= 0 && Position <= Count())
        position_ = Position;
}

std::size_t THistory::MemoryBytes() const
{
    std::size_t bytes =
        sizeof *this + states_.size() * sizeof(TStoredState) + entries_.size() * sizeof(THistoryEntry);
    const TModel* previous = nullptr;
    for (const TStoredState& stored : states_) {
        bytes += stored.Changes.capacity();
        if (!stored.Whole)
            continue;
        const TModel& state = *stored.Whole;
        bytes += sizeof(TModel) + SharedBlockOverhead;
        for (const std::string& text : state.Literals)
            bytes += HeapOf(text);
        // Pointers are compared, not values: a structure shared with the whole state before has
        // already been counted there.
        if (previous == nullptr || state.Stack != previous->Stack)
            bytes += StructureBytes(state.Stack);
        if (previous == nullptr || state.Queue != previous->Queue)
            bytes += StructureBytes(state.Queue);
        if (previous == nullptr || state.System != previous->System)
            bytes += StructureBytes(state.System);
        previous = &state;
    }
    for (const THistoryEntry& entry : entries_)
        bytes += HeapOf(entry.Action) + HeapOf(entry.Outcome);
    return bytes;
}

} // namespace FORM
