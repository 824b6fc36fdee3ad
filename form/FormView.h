#pragma once

#include "form/Controls.h"
#include "form/Shown.h"
#include "vcl/Graphics.h"

namespace FORM {

// What the window's behaviour needs of a front-end. The core owns what the window shows
// (TShownState); at the end of each step (an event of the user, a tick, a step of the history) it
// hands its front-end the state and what changed since the last one, in one call. A front-end
// renders that and reports what the user does as values (TFormCore's On… calls); it never hands
// the core the state of its controls back.
class TFormView {
public:
    virtual ~TFormView() = default;

    // Render what Changes names of State: the controls, the window's size, the scroll request,
    // and the timers (Timer1 and Timer2 tick every Value milliseconds while Enabled, each running
    // TFormCore::OnTimer). History and Repackings say that lists of them should be refreshed;
    // Player and Explanation that the repacking's explanation (TFormCore::Explanation()) should be
    // drawn again, its player's timer ticking TFormCore::OnPlayerTimer as State.Companions says.
    virtual void Show(const TShownState& State, const TShownChanges& Changes) = 0;

    // The picture of imgStk or imgNStks, which the core draws on: the image takes its bitmap's size
    // and shows every change.
    virtual VCL::TImage& Image(TControl Control) = 0;
};

} // namespace FORM
