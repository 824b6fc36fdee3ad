#include "web/LaidOutForm.h"

#include <cstring>

#include "i18n/Catalogue.h"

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
        // A group box's caption is the form's, in the program's language.
        form.At(control).Text = I18N::FormText(form.At(control).Text.c_str());
    }
    form.At(FORM::TControl::Timer1).Enabled = false;
    form.At(FORM::TControl::Timer2).Enabled = false;
    form.OuterWidth = LaidOutWidth;
    form.OuterHeight = LaidOutHeight;
    return form;
}

} // namespace WEB
