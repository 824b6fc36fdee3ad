#include "form/History.h"

#include <algorithm>

namespace FORM {

namespace {

template <typename Pointer>
bool SameValue(const Pointer& a, const Pointer& b)
{
    if (a == b)
        return true;
    return a != nullptr && b != nullptr && *a == *b;
}

template <std::size_t N>
std::uint32_t BitOf(const std::array<TControl, N>& Controls, TControl Control)
{
    const auto at = std::find(Controls.begin(), Controls.end(), Control);
    return at == Controls.end() ? 0 : std::uint32_t{1} << (at - Controls.begin());
}

// The heap a string holds beyond its own object: none while it fits the object's small buffer.
std::size_t HeapOf(const std::string& Text)
{
    const auto data = reinterpret_cast<std::uintptr_t>(Text.data());
    const auto object = reinterpret_cast<std::uintptr_t>(&Text);
    const bool inside = data >= object && data < object + sizeof Text;
    return inside ? 0 : Text.capacity() + 1;
}

// A shared structure's block: the value and the counts of make_shared's one allocation.
constexpr std::size_t SharedBlockOverhead = 2 * sizeof(long);

template <typename T>
std::size_t StructureBytes(const std::shared_ptr<const T>& State);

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

constexpr const char* CsvLineEnd = "\r\n";

} // namespace

bool TFormState::operator==(const TFormState& Other) const
{
    return StructKind == Other.StructKind && AddValue == Other.AddValue && StkCount == Other.StkCount &&
           QueCount == Other.QueCount && AddLocked == Other.AddLocked && TakeLocked == Other.TakeLocked &&
           AutoOn == Other.AutoOn && AutoMaxCount == Other.AutoMaxCount && ActiveStack == Other.ActiveStack &&
           RelocMethod == Other.RelocMethod && RelocScale == Other.RelocScale &&
           NStkCount == Other.NStkCount && View == Other.View && SameValue(Stack, Other.Stack) &&
           SameValue(Queue, Other.Queue) && SameValue(System, Other.System);
}

TFormState WithTimersStopped(TFormState State)
{
    State.AutoOn = false;
    State.View.Checked &=
        ~(BitOf(HistoryChecked, TControl::chbAuto) | BitOf(HistoryChecked, TControl::chbAuto2));
    for (TControl c : {TControl::Label5, TControl::Label6, TControl::Label7, TControl::edMaxCol,
                       TControl::tbInOut, TControl::tbTime})
        State.View.Enabled &= ~BitOf(HistoryEnabled, c);
    return State;
}

THistory::THistory() { states_.emplace_back(); }

std::string CsvField(const std::string& Field)
{
    if (Field.find_first_of(",\"\r\n") == std::string::npos)
        return Field;
    std::string quoted = "\"";
    for (char c : Field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string THistory::Csv() const
{
    std::string csv = "№,Действие,Результат,Применено";
    csv += CsvLineEnd;
    for (int i = 0; i < Count(); ++i) {
        const THistoryEntry& entry = Entry(i);
        csv += std::to_string(dropped_ + i + 1) + ',' + CsvField(entry.Action) + ',' +
               CsvField(entry.Outcome) + ',' + (i < position_ ? "да" : "нет");
        csv += CsvLineEnd;
    }
    return csv;
}

void THistory::Reset(TFormState Initial)
{
    states_.clear();
    entries_.clear();
    states_.push_back(std::move(Initial));
    position_ = 0;
    dropped_ = 0;
}

void THistory::Add(THistoryEntry Entry, TFormState After)
{
    states_.resize(static_cast<std::size_t>(position_) + 1);
    entries_.resize(static_cast<std::size_t>(position_));
    const TFormState& before = states_.back();
    if (SameValue(After.Stack, before.Stack))
        After.Stack = before.Stack;
    if (SameValue(After.Queue, before.Queue))
        After.Queue = before.Queue;
    if (SameValue(After.System, before.System))
        After.System = before.System;
    states_.push_back(std::move(After));
    entries_.push_back(std::move(Entry));
    ++position_;
    while (states_.size() > static_cast<std::size_t>(HistoryLimit)) {
        states_.pop_front();
        entries_.pop_front();
        --position_;
        ++dropped_;
    }
}

void THistory::MoveTo(int Position)
{
    if (Position >= 0 && Position <= Count())
        position_ = Position;
}

std::size_t THistory::MemoryBytes() const
{
    std::size_t bytes =
        sizeof *this + states_.size() * sizeof(TFormState) + entries_.size() * sizeof(THistoryEntry);
    const TFormState* previous = nullptr;
    for (const TFormState& state : states_) {
        for (const std::string& text : state.View.Texts)
            bytes += HeapOf(text);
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
