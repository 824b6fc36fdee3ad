#pragma once

#include <string>

#include "form/Language.h"

namespace FORM {

// A number as the language writes it: a decimal comma in Russian, a point in English. Exact: the
// shortest decimal that reads back as the same double, so 0.1525 stays 0,1525 and an Alpha of
// three steps of 0.1 shows as 0,30000000000000004.
std::string ExactDecimal(double V, TLanguage Language);
// At most three decimals, rounded, for the table's narrow columns.
std::string RoundedDecimal(double V, TLanguage Language);
// A decimal written with a point, in the language's way.
std::string LocalDecimal(std::string Text, TLanguage Language);

} // namespace FORM
