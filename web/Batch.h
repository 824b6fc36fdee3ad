#pragma once

#include <string>

#include "form/Shown.h"

// The page's controls as the window's behaviour renders them: each is the page element whose id
// is its name in the form (`btnStkAdd`, `edStkAdd`, `tbActive`; the window is `TForm1`), and
// DS.view.render of web/page/view.js applies the text TBatch makes of a step's changes.
namespace WEB {

// What the page's companion panels (web/page/panels/companions.js) hear has changed, by these
// names, as the build writes them into the page (web/tools/Wire.cpp).
constexpr int PanelsHistory = 1;
constexpr int PanelsRepacking = 2;

// A step's changes travel to the page as one text, in one call: a call into the page costs more
// than a tick's whole step in the core. Records are apart by '\x1e' and fields by '\x1f', the first
// field saying what the record is:
//   c name fields…   a control: the bits of form/Shown.h's TShownField that follow, then their
//                    values in the order the page applies them: text and whether it is an error
//                    text, enabled, checked, visible, read-only, tab stop, the range (minimum,
//                    maximum) before the value, which it bounds, and the rectangle (left, top,
//                    width, height);
//   w width height   the window's outer size;
//   s name left right  a scroll box to scroll as little as brings those columns into view;
//   a text           a text for a screen reader to say;
//   p what           what the panels show changed (PanelsHistory, PanelsRepacking).
// Flags are "1" or "", numbers decimal. A text may hold anything: '\x1b' escapes itself and the
// separators as '\x1b' followed by '0', '1' or '2'. The text travels as UTF-16.
class TBatch {
public:
    // The timers are not the page's: their fields are left to the caller, and so is FixedHeight:
    // the page's window has no edge to drag, so its height is only ever the one it is given.
    // Empty when nothing the page shows changed.
    const std::u16string& Encode(const FORM::TShownState& State, const FORM::TShownChanges& Changes);

private:
    // Kept between steps, so that a tick makes no new text.
    std::u16string text_;
};

} // namespace WEB
