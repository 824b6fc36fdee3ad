#pragma once

#include <functional>
#include <string>

// The page's controls as the window's behaviour sees them: each is addressed by its name in the
// form (`btnStkAdd`, `edStkAdd`, `tbActive`, `TForm1` for the window itself) and is the page
// element with that id. The calls go to DSView of web/page/view.js.
//
// The controls behave as the window relies on: writing a text into an edit that differs from
// its text raises the edit's "change" at once, as typing does; changing a check box's state or
// checking a radio button raises its "click"; moving a track bar or a spin edit to another
// position raises its "change". Those events arrive, like the user's, through OnEvent, before
// the call that caused them returns.
namespace WEB {

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Events: "click" (button, check box, radio button), "change" (edit, track bar, spin edit),
// "resize" and "close" (TForm1).
using TEventHandler = std::function<void(const std::string& Control, const std::string& Event)>;

class TWebView {
public:
    void SetText(const std::string& Control, const std::string& Text);
    std::string Text(const std::string& Control) const;
    void SetEnabled(const std::string& Control, bool Enabled);
    bool Enabled(const std::string& Control) const;
    void SetChecked(const std::string& Control, bool Checked);
    bool Checked(const std::string& Control) const;
    void SetVisible(const std::string& Control, bool Visible);
    bool Visible(const std::string& Control) const;
    void SetReadOnly(const std::string& Control, bool ReadOnly);
    // Track bars, progress bars and spin edits.
    void SetPosition(const std::string& Control, int Position);
    int Position(const std::string& Control) const;
    void SetRange(const std::string& Control, int Min, int Max);
    // Left and top within the parent's client area; for TForm1 the window's outer size, frame
    // and caption included, as the height rule counts it.
    void SetBounds(const std::string& Control, const TBounds& Bounds);
    TBounds Bounds(const std::string& Control) const;

    // The window's behaviour plugs in here: every event of every control arrives at this one
    // handler, named by control and event.
    static void OnEvent(TEventHandler Handler);
};

// Called by the page for each event (bound as Module.dispatch).
void Dispatch(const std::string& Control, const std::string& Event);

} // namespace WEB
