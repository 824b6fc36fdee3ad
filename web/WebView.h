#pragma once

#include "form/Shown.h"
#include "web/Batch.h"

namespace WEB {

// Renders a step's changes in the page: one call into it with the step's batch, as a call into
// the page costs more than a tick's whole step in the core. Rendering raises none of the
// controls' events.
class TWebView {
public:
    void Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes);

private:
    TBatch batch_;
};

} // namespace WEB
