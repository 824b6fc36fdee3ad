#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/Model.h"
#include "form/StateText.h"

// A state handed to the window and handed on from it: whatever a student gives (a whole link, its
// packed text alone, or a state file's bytes) read in one place for both front-ends, and the link
// the window's state now travels in.
namespace FORM {

class TFormCore;

// What is given is refused unread when it is longer than this: no link or document is, and a
// front-end reads no more of a file than this and a byte.
constexpr std::size_t StateGivenLimit = StateTextLimit;
// The extension of a state's file, which the save dialog and the page's download give its name.
inline constexpr const char* StateFileExtension = "json";

struct TStateOpened {
    std::optional<TModel> Value;
    // Why it was refused, one sentence in the window's language.
    std::string Message;

    explicit operator bool() const { return Value.has_value(); }
};

// The refusal of what is Size bytes long before a byte of it is read (a file's size, say), or an
// empty text when it is not too large.
std::string RefuseGivenSize(std::size_t Size, TLanguage Language);
// A link or a document read over the window's model Base: a model for TFormCore::StartFrom, or why
// not, said in Base's language.
TStateOpened ReadGivenState(std::string_view Given, const TModel& Base);
// The same, and the window started from it; the window is left exactly as it was on a refusal,
// whose message is returned (empty when opened).
std::string OpenGivenState(TFormCore& Core, std::string_view Given);

// The page's address without its fragment and without a lesson asked for in its query, then
// "#state=" and the state packed: empty when the state is too large for a link.
std::string ShareLink(std::string_view PageAddress, const TModel& State);

} // namespace FORM
