#include "web/LaidOutForm.h"

#include <cstring>

namespace WEB {

namespace {

struct TLaidOutControl {
    const char* Name;
    FORM::TControlShown Shown;
};

#include "LaidOutForm.inc"

} // namespace

// The form has widgets the window's behaviour never touches (labels, bevels, the logo) and the
// behaviour has controls the form draws none of (the timers): only the names both know count.
FORM::TShownState LaidOutForm()
{
    FORM::TShownState form;
    for (int c = 0; c < FORM::ControlCount; ++c) {
        const auto control = static_cast<FORM::TControl>(c);
        for (const TLaidOutControl& laidOut : LaidOutControls)
            if (std::strcmp(laidOut.Name, FORM::ControlName(control)) == 0)
                form.At(control) = laidOut.Shown;
    }
    form.At(FORM::TControl::Timer1).Enabled = false;
    form.At(FORM::TControl::Timer2).Enabled = false;
    form.OuterWidth = LaidOutWidth;
    form.OuterHeight = LaidOutHeight;
    return form;
}

} // namespace WEB
