#include "dstruct/DataCom.h"

#include "i18n/Catalogue.h"

namespace DSTRUCT {

const char* ErrorText(int code)
{
    using I18N::TText;
    switch (code) {
    case DS_ERR_EMPTY: return I18N::Text(TText::ErrorEmpty);
    case DS_ERR_FULL: return I18N::Text(TText::ErrorFull);
    case DS_ERR_NOMEM: return I18N::Text(TText::ErrorNoMemory);
    default: return "";
    }
}

} // namespace DSTRUCT
