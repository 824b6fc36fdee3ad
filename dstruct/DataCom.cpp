#include "dstruct/DataCom.h"

namespace DSTRUCT {

const char* ErrorText(int code)
{
    switch (code) {
    case DS_ERR_EMPTY: return "Struct is empty";
    case DS_ERR_FULL: return "Struct is full";
    case DS_ERR_NOMEM: return "No memory avaible";
    default: return "";
    }
}

} // namespace DSTRUCT
