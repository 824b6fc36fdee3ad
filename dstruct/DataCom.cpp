/*
 * Turns the RetCode values of the structures into catalogue text, in a given language or the
 * current one; a code without a text, 0 included, gives an empty string.
 */
#include "dstruct/DataCom.h"

#include "i18n/Catalogue.h"

namespace DSTRUCT {

std::optional<I18N::TText> ErrorTextOf(int code)
{
    using I18N::TText;
    switch (code) {
    case DS_ERR_EMPTY: return TText::ErrorEmpty;
    case DS_ERR_FULL: return TText::ErrorFull;
    case DS_ERR_NOMEM: return TText::ErrorNoMemory;
    default: return std::nullopt;
    }
}

const char* ErrorText(int code, FORM::TLanguage Language)
{
    const std::optional<I18N::TText> text = ErrorTextOf(code);
    return text ? I18N::Text(*text, Language) : "";
}

const char* ErrorText(int code) { return ErrorText(code, I18N::Language()); }

} // namespace DSTRUCT
