#pragma once

#include "form/Shown.h"

namespace WEB {

// The form as the page lays it out before the program starts (its captions in the program's
// language): the controls' places, captions,
// ranges and states and the window's outer size. web/tools/genform.mjs writes it from the form
// when it writes the page, so the two cannot differ and the page is never asked for it.
FORM::TShownState LaidOutForm();

} // namespace WEB
