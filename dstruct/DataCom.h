#pragma once

#include <optional>

#include "i18n/Catalogue.h"

namespace DSTRUCT {

constexpr int DS_ERR_EMPTY = -101;
constexpr int DS_ERR_FULL = -102;
constexpr int DS_ERR_NOMEM = -103;

// The texts the window shows for the codes, in the program's language (in Russian spelled as
// users of the program know them).
const char* ErrorText(int code);
const char* ErrorText(int code, FORM::TLanguage Language);
// The catalogue's text for a code, none for a code without one.
std::optional<I18N::TText> ErrorTextOf(int code);

// Root of every structure: the code of the last failed operation, 0 when none.
// No operation throws; callers read RetCode after each Put or Get and reset it to 0.
class TDataCom {
public:
    TDataCom() : RetCode(0) {}
    virtual ~TDataCom() = default;

    int RetCode;
};

} // namespace DSTRUCT
