#pragma once

#include "i18n/Language.h"

namespace FORM {

// The core speaks of the catalogue's languages under its own name.
using I18N::TLanguage;

} // namespace FORM
