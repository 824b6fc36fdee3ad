#include "web/WebView.h"

#include <emscripten/val.h>

#include <utility>

namespace WEB {

namespace {

emscripten::val View() { return emscripten::val::global("DSView"); }

TEventHandler& Handler()
{
    static TEventHandler handler;
    return handler;
}

} // namespace

void TWebView::SetText(const std::string& Control, const std::string& Text)
{
    View().call<void>("setText", Control, Text);
}

std::string TWebView::Text(const std::string& Control) const
{
    return View().call<std::string>("text", Control);
}

void TWebView::SetEnabled(const std::string& Control, bool Enabled)
{
    View().call<void>("setEnabled", Control, Enabled);
}

bool TWebView::Enabled(const std::string& Control) const { return View().call<bool>("enabled", Control); }

void TWebView::SetChecked(const std::string& Control, bool Checked)
{
    View().call<void>("setChecked", Control, Checked);
}

bool TWebView::Checked(const std::string& Control) const { return View().call<bool>("checked", Control); }

void TWebView::SetVisible(const std::string& Control, bool Visible)
{
    View().call<void>("setVisible", Control, Visible);
}

bool TWebView::Visible(const std::string& Control) const { return View().call<bool>("visible", Control); }

void TWebView::SetReadOnly(const std::string& Control, bool ReadOnly)
{
    View().call<void>("setReadOnly", Control, ReadOnly);
}

void TWebView::SetPosition(const std::string& Control, int Position)
{
    View().call<void>("setPosition", Control, Position);
}

int TWebView::Position(const std::string& Control) const { return View().call<int>("position", Control); }

void TWebView::SetRange(const std::string& Control, int Min, int Max)
{
    View().call<void>("setRange", Control, Min, Max);
}

void TWebView::SetBounds(const std::string& Control, const TBounds& Bounds)
{
    View().call<void>("setBounds", Control, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

TBounds TWebView::Bounds(const std::string& Control) const
{
    const emscripten::val b = View().call<emscripten::val>("bounds", Control);
    return {b["left"].as<int>(), b["top"].as<int>(), b["width"].as<int>(), b["height"].as<int>()};
}

void TWebView::OnEvent(TEventHandler Receiver) { Handler() = std::move(Receiver); }

void Dispatch(const std::string& Control, const std::string& Event)
{
    if (Handler())
        Handler()(Control, Event);
}

} // namespace WEB
