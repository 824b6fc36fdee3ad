// libFuzzer entry for the state link's coder: every input must be unpacked or refused without a
// fault, and every input packed must unpack to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "form/StateLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view input(reinterpret_cast<const char*>(Data), Size);
    const FORM::TStateLinkRead link = FORM::UnpackStateLink(input);
    if (link ? link.Text->size() > FORM::StateLinkUnpackedLimit
             : link.Error.Message(FORM::TLanguage::English).empty())
        std::abort();
    // The bytes as the coder's own, and as a text to pack.
    const FORM::TStateLinkRead bytes = FORM::Decompress(input, FORM::StateLinkUnpackedLimit);
    if (bytes && bytes.Text->size() > FORM::StateLinkUnpackedLimit)
        std::abort();
    const FORM::TStateLinkRead back = FORM::Decompress(FORM::Compress(input), Size);
    if (!back || *back.Text != input)
        std::abort();
    const std::string packed = FORM::PackStateLink(input);
    if (!packed.empty()) {
        const FORM::TStateLinkRead again = FORM::UnpackStateLink(packed);
        if (!again || *again.Text != input)
            std::abort();
    }
    return 0;
}
