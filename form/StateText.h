#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "form/History.h"
#include "i18n/Catalogue.h"

// A state of the window as a JSON document (docs/state.md): written by the program, read back
// with every field checked, so that a document from anywhere either rebuilds a state the window
// could have reached or is refused with the field that is wrong.
namespace FORM {

inline constexpr const char* StateFormat = "dstructs-state";
constexpr int StateVersion = 1;

// A document is refused before it is parsed when it is larger than this: a written one is about
// 2 KiB.
constexpr std::size_t StateTextLimit = 64 * 1024;
// Objects and lists nested deeper than this are refused; the format itself nests four deep (the
// system's cells).
constexpr int StateDepthLimit = 8;
// A text of a control, in bytes of UTF-8; the longest the window shows is a caption.
constexpr std::size_t StateShownTextLimit = 256;
// The timers' sliders as the form makes them.
constexpr int TimerBarMinimum = 1;
constexpr int TimerBarMaximum = 40;
// The memory's and the repackings' bars show a percentage.
constexpr int PercentBarMaximum = 100;
// The adaptive scheme's period, in seconds: the strategy's own is 5.
constexpr int AdaptPeriodLimit = 3600;

struct TStateText {
    TFormState State;
    TLanguage Language = TLanguage::Russian;
};

// Why a document was refused: the field's path (e.g. "system.bases[3]", empty for the whole
// document) and the reason with what it names.
struct TStateTextError {
    I18N::TText Reason = I18N::TText::StateNotJson;
    std::string Field;
    // The reason's other places by name, as {"limit", "4096"}; those not used have no name.
    std::pair<const char*, std::string> Values[3] = {{"", {}}, {"", {}}, {"", {}}};

    std::string Message(TLanguage Language) const;
};

struct TStateTextRead {
    std::optional<TStateText> Value;
    TStateTextError Error;

    explicit operator bool() const { return Value.has_value(); }
};

// The document of a state, as the history captures one, and the language it is shown in.
std::string WriteStateText(const TFormState& State, TLanguage Language);
TStateTextRead ReadStateText(std::string_view Text);

} // namespace FORM
