#pragma once

#include <string>

#include "i18n/Catalogue.h"

namespace FORM {

// "3 из 7": the record shown, counted from 1, of those kept.
inline std::string RecordOfCount(int Record, int Count)
{
    return I18N::Text(I18N::TText::RecordOfCount,
                      {{"record", std::to_string(Record + 1)}, {"count", std::to_string(Count)}});
}

} // namespace FORM
