#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "dstruct/State.h"
#include "form/Controls.h"
#include "form/Language.h"
#include "i18n/Catalogue.h"

namespace FORM {

// The structure the window shows (the values of StructKind).
constexpr int skStack = 0;
constexpr int skQueue = 1;
constexpr int skNStacks = 2;

// Repackings the bar's full length stands for, until the count passes it.
constexpr int RelocScaleStart = 500;

// The places of the words' texts that a number goes in: "{value}", "{stack}", "{method}".
enum class TSaidPlace : std::uint8_t { None, Value, Stack, Method };

// Two shared values equal by what they hold: the same pointer, or both set and equal.
template <typename Pointer>
bool SameValue(const Pointer& a, const Pointer& b)
{
    if (a == b)
        return true;
    return a != nullptr && b != nullptr && *a == *b;
}

// Words as the catalogue's text and the numbers put in its places, so that they can be said in
// either language: "Добавить 42 в стек № 3" is AddToSystem with 42 as its value and 3 as its
// stack. Without a text they are the one number alone (a value taken), or, with none either,
// words that are kept as they were written.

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
// Whether the words are one of the structures' error texts, which an edit shows as an error.
bool IsErrorSaid(const TSaid& Said);

// The controls whose texts the window writes: the edits and the structure's group box. Their
// texts are the catalogue's words or, with none, the model's literal (what the user typed, a
// number, a percentage); the other controls show the form's captions.
constexpr std::array<TControl, 8> WrittenTexts = {TControl::edStkAdd, TControl::edStkRead, TControl::edStkLen,
                                                  TControl::edMem,    TControl::edActive,  TControl::edReloc,
                                                  TControl::edMaxCol, TControl::GroupBox1};
constexpr std::size_t WrittenCount = WrittenTexts.size();
// The place of a control in WrittenTexts, or WrittenCount for a control that shows the form's caption.
constexpr std::size_t WrittenIndex(TControl Control)
{
    std::size_t k = 0;
    while (k < WrittenCount && WrittenTexts[k] != Control)
        ++k;
    return k;
}

// What a control shows that belongs to the window's state.
struct TControlState {
    static constexpr std::int16_t NoFormText = -1;
    // A track bar's, a progress bar's or a spin edit's position; a timer's interval.
    std::int32_t Value = 0;
    // The form's caption the control shows (its place among the form's texts), if any.
    std::int16_t FormText = NoFormText;
    bool Enabled = true; // a timer runs while it is enabled
    bool Checked = false;

    bool operator==(const TControlState&) const = default;
};

// The window's variables and what its controls show, as plain bytes: the history keeps the bytes
// that an operation changed, so the type has no padding and no pointers.
struct TModelValues {
    TLanguage Language = TLanguage::Russian;
    int StructKind = skStack;
    int AddValue = 5;
    int StkCount = 0;
    int QueCount = 0;
    // The most elements Timer1 keeps in the stack or the queue (edMaxCol).
    int AutoMaxCount = 1;
    int ActiveStack = 0;
    int RelocMethod = 0;
    int RelocScale = RelocScaleStart;
    std::array<int, DSTRUCT::StackCount> NStkCount = {};
    bool AddLocked = false;
    bool TakeLocked = true;
    bool AutoOn = false;
    // Whether edStkAdd is read-only: the form starts it writable.
    bool AddReadOnly = false;
    std::array<TControlState, ControlCount> Controls;
    // The words of WrittenTexts, in its order.
    std::array<TSaid, WrittenCount> Words;

    TControlState& At(TControl Control) { return Controls[static_cast<std::size_t>(Control)]; }
    const TControlState& At(TControl Control) const { return Controls[static_cast<std::size_t>(Control)]; }
    bool operator==(const TModelValues&) const = default;
};
static_assert(std::is_trivially_copyable_v<TModelValues> &&
              std::has_unique_object_representations_v<TModelValues>);

// All that the window is: its variables, what every control shows, the structures' states and the
// language it speaks. Texts are words and numbers, said in the language only when the window
// shows them. A structure's state is shared between models until it changes, which keeps a long
// history small.
struct TModel : TModelValues {
    std::array<std::string, WrittenCount> Literals;
    std::shared_ptr<const DSTRUCT::TLinearState> Stack;
    std::shared_ptr<const DSTRUCT::TLinearState> Queue;
    std::shared_ptr<const DSTRUCT::TSystemState> System;

    // Structures compared by value.
    bool operator==(const TModel& Other) const;
};

// The text a control shows, in Language: empty for a control whose caption is not the form's.
std::string TextIn(const TModel& Model, TControl Control, TLanguage Language);
// Whether a control shows an error text: the words of a structure's error.
bool ShowsError(const TModel& Model, TControl Control);

// The model as a step of the history shows it: both timers stopped and the automatic controls
// as when their box is unchecked.
TModel WithTimersStopped(TModel Model);

} // namespace FORM
