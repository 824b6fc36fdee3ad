#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "form/Model.h"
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

// The controls whose being enabled a document says, in its order (their texts are WrittenTexts');
// what the others show follows from its fields or is the form's.
constexpr std::array<TControl, 12> StateEnabled = {
    TControl::btnStkAdd, TControl::edStkAdd, TControl::chbStkRand, TControl::btnStkRead,
    TControl::edStkRead, TControl::chbAuto,  TControl::Label5,     TControl::Label6,
    TControl::Label7,    TControl::edMaxCol, TControl::tbInOut,    TControl::tbTime};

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
    std::optional<TModel> Value;
    TStateTextError Error;

    explicit operator bool() const { return Value.has_value(); }
};

// The document of a model, its texts said in Language. A document read gives the model Base with
// what the document says: the form's captions and what no state changes stay as Base has them.
std::string WriteStateText(const TModel& State, TLanguage Language);
TStateTextRead ReadStateText(std::string_view Text, const TModel& Base = {});

} // namespace FORM
