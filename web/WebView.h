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

struct TRange {
    int Min = 0;
    int Max = 0;
};

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Events: "click" (button, check box, radio button), "change" (edit, track bar, spin edit),
// "resize" and "close" (TForm1).
using TEventHandler = std::function<void(const std::string& Control, const std::string& Event)>;

//
// While the program holds the page's events back (Hold), its writes wait and reach the page in
// one call: before the page is next read, and when the hold ends. A call into the page costs more
// than a tick's whole step in the core, and a tick writes a control more than once.
class TWebView {
public:
    void SetText(const std::string& Control, const std::string& Text);
    std::string Text(const std::string& Control) const;
    // The tooltip of a control.
    void SetTip(const std::string& Control, const std::string& Tip);
    std::string Tip(const std::string& Control) const;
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
    TRange Range(const std::string& Control) const;
    // Left and top within the parent's client area; for TForm1 the window's outer size, frame
    // and caption included, as the height rule counts it.
    void SetBounds(const std::string& Control, const TBounds& Bounds);
    TBounds Bounds(const std::string& Control) const;
    // Scrolls a scroll box, before the page's next frame, as little as brings the columns
    // Left … Right−1 of its content into view; Left = Right = 0 scrolls it to the start.
    void ScrollIntoView(const std::string& Control, int Left, int Right);

    // Holds back the events of the program's own changes, or lets them through again once the
    // waiting writes are made. Returns how many changes have come from outside the program (the
    // user, a script) since the page started.
    int Hold(bool On);

    // The window's behaviour plugs in here: every event of every control arrives at this one
    // handler, named by control and event.
    static void OnEvent(TEventHandler Handler);

private:
    template <typename... Fields>
    void Write(const char* Call, const std::string& Control, Fields... Values);
    void Flush() const;

    bool holding_ = false;
    mutable std::string pending_;
};

// Called by the page for each event (bound as Module.dispatch).
void Dispatch(const std::string& Control, const std::string& Event);

} // namespace WEB
