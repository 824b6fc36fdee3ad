#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "form/StateText.h"
#include "i18n/Catalogue.h"

// A state's document packed into a link's fragment (docs/state.md, "The state link"): compressed
// by a small LZ coder of our own, which the page's script can decode as simply, then written in
// base64url, so that the state travels in the address and is sent to no server.
namespace FORM {

constexpr int StateLinkVersion = 1;
// The fragment's key: a link is the page's address with "#state=" and the packed text.
inline constexpr const char* StateLinkKey = "state=";
// A packed text longer than this is refused before it is decoded: a written state packs to about
// 1,600 characters, and mail and chat programs cut links past a few thousand.
constexpr std::size_t StateLinkLimit = 8 * 1024;
// What a link may unpack to, said by its header and checked before a byte is unpacked: a state
// document's own limit.
constexpr std::size_t StateLinkUnpackedLimit = StateTextLimit;

// Why a link was refused, with the numbers its message names.
struct TStateLinkError {
    I18N::TText Reason = I18N::TText::LinkDamaged;
    std::string Args[2];

    std::string Message(TLanguage Language) const;
};

struct TStateLinkRead {
    std::optional<std::string> Text;
    TStateLinkError Error;

    explicit operator bool() const { return Text.has_value(); }
};

// "1.BNwP…": the version, a dot and the packed bytes in base64url without padding. Empty when the
// text is over StateLinkUnpackedLimit or packs to more than StateLinkLimit: such a state goes in a
// file.
std::string PackStateLink(std::string_view Text);
// The packed text alone, or a whole link whose fragment holds it after StateLinkKey.
TStateLinkRead UnpackStateLink(std::string_view Link);

// The coder itself, apart from the link's text form: the unpacked size as a LEB128 number, its
// Adler-32 (4 bytes, most significant first), then the runs (docs/state.md).
std::string Compress(std::string_view Text);
// Refused when the bytes are damaged or say they unpack to more than Limit.
TStateLinkRead Decompress(std::string_view Packed, std::size_t Limit);

} // namespace FORM
