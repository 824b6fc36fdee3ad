// libFuzzer entry for the state document's reader: every input must be read or refused without a
// fault, and a document it accepts must be written back as one it reads to the same state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "form/StateText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const FORM::TStateTextRead read = FORM::ReadStateText(text);
    if (!read) {
        for (FORM::TLanguage language : {FORM::TLanguage::Russian, FORM::TLanguage::English})
            if (read.Error.Message(language).empty())
                std::abort();
        return 0;
    }
    const std::string written = FORM::WriteStateText(*read.Value, read.Value->Language);
    const FORM::TStateTextRead again = FORM::ReadStateText(written);
    if (!again || FORM::WriteStateText(*again.Value, again.Value->Language) != written)
        std::abort();
    return 0;
}
