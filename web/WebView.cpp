#include "web/WebView.h"

#include <emscripten/val.h>

#include <string_view>
#include <utility>

namespace WEB {

namespace {

emscripten::val View() { return emscripten::val::global("DSView"); }

TEventHandler& Handler()
{
    static TEventHandler handler;
    return handler;
}

// A held step's writes travel as one text: records apart by RecordEnd, fields by FieldEnd, the
// first field the call (web/page/view.js, apply).
constexpr char RecordEnd = '\x1e';
constexpr char FieldEnd = '\x1f';

bool Sendable(std::string_view Field)
{
    return Field.find(RecordEnd) == std::string_view::npos && Field.find(FieldEnd) == std::string_view::npos;
}

bool Sendable(int) { return true; }

void Append(std::string& Record, std::string_view Field)
{
    Record += FieldEnd;
    Record += Field;
}

void Append(std::string& Record, int Field) { Append(Record, std::to_string(Field)); }

void Append(std::string& Record, bool Field) { Append(Record, std::string_view(Field ? "1" : "")); }

} // namespace

// Outside a held step, and for a field that would break the batch's text (a user's text may hold
// anything), the call goes to the page at once, after what waits before it.
template <typename... Fields>
void TWebView::Write(const char* Call, const std::string& Control, Fields... Values)
{
    if (holding_ && Sendable(Control) && (Sendable(Values) && ...)) {
        if (!pending_.empty())
            pending_ += RecordEnd;
        pending_ += Call;
        Append(pending_, Control);
        (Append(pending_, Values), ...);
        return;
    }
    Flush();
    View().call<void>(Call, Control, Values...);
}

void TWebView::Flush() const
{
    if (pending_.empty())
        return;
    View().call<void>("apply", pending_, false);
    pending_.clear();
}

int TWebView::Hold(bool On)
{
    if (On) {
        holding_ = true;
        return View().call<int>("hold", true);
    }
    holding_ = false;
    return View().call<int>("apply", std::exchange(pending_, std::string()), true);
}

void TWebView::SetText(const std::string& Control, const std::string& Text)
{
    Write("setText", Control, Text);
}

std::string TWebView::Text(const std::string& Control) const
{
    Flush();
    return View().call<std::string>("text", Control);
}

void TWebView::SetTip(const std::string& Control, const std::string& Tip) { Write("setTip", Control, Tip); }

std::string TWebView::Tip(const std::string& Control) const
{
    Flush();
    return View().call<std::string>("tip", Control);
}

void TWebView::SetEnabled(const std::string& Control, bool Enabled) { Write("setEnabled", Control, Enabled); }

bool TWebView::Enabled(const std::string& Control) const
{
    Flush();
    return View().call<bool>("enabled", Control);
}

void TWebView::SetChecked(const std::string& Control, bool Checked) { Write("setChecked", Control, Checked); }

bool TWebView::Checked(const std::string& Control) const
{
    Flush();
    return View().call<bool>("checked", Control);
}

void TWebView::SetVisible(const std::string& Control, bool Visible) { Write("setVisible", Control, Visible); }

bool TWebView::Visible(const std::string& Control) const
{
    Flush();
    return View().call<bool>("visible", Control);
}

void TWebView::SetReadOnly(const std::string& Control, bool ReadOnly)
{
    Write("setReadOnly", Control, ReadOnly);
}

void TWebView::SetPosition(const std::string& Control, int Position)
{
    Write("setPosition", Control, Position);
}

int TWebView::Position(const std::string& Control) const
{
    Flush();
    return View().call<int>("position", Control);
}

void TWebView::SetRange(const std::string& Control, int Min, int Max)
{
    Write("setRange", Control, Min, Max);
}

TRange TWebView::Range(const std::string& Control) const
{
    Flush();
    const emscripten::val r = View().call<emscripten::val>("range", Control);
    return {r["min"].as<int>(), r["max"].as<int>()};
}

void TWebView::SetBounds(const std::string& Control, const TBounds& Bounds)
{
    Write("setBounds", Control, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

TBounds TWebView::Bounds(const std::string& Control) const
{
    Flush();
    const emscripten::val b = View().call<emscripten::val>("bounds", Control);
    return {b["left"].as<int>(), b["top"].as<int>(), b["width"].as<int>(), b["height"].as<int>()};
}

void TWebView::ScrollIntoView(const std::string& Control, int Left, int Right)
{
    Write("scrollIntoView", Control, Left, Right);
}

void TWebView::OnEvent(TEventHandler Receiver) { Handler() = std::move(Receiver); }

void Dispatch(const std::string& Control, const std::string& Event)
{
    if (Handler())
        Handler()(Control, Event);
}

} // namespace WEB
