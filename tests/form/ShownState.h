#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dstruct/Queue.h"
#include "dstruct/State.h"
#include "form/FormCore.h"
#include "tests/form/FormFixture.h"
#include "tests/form/RecordingView.h"

// Everything a user could see of the window and everything the core holds, as one value: every
// control's state, the window's size, the running timers, the last whole picture of the chain
// and (while it is shown) of the memory map, the core's fields and its structures' states.
// Where the window has scrolled is left out: a step of the history scrolls to the start.
struct ShownState {
    using C = FORM::TControl;

    std::vector<std::string> controls;
    std::string window;
    std::map<C, int> timers;
    std::vector<std::string> chain;
    std::vector<std::string> map;
    std::string core;
    DSTRUCT::TLinearState stack;
    DSTRUCT::TLinearState queue;
    DSTRUCT::TSystemState system;

    bool operator==(const ShownState&) const = default;
};

// The calls from the last painting of the whole image on. That painting keeps the pen's width of
// whatever was drawn before, which changes no pixel of a rectangle in the background's colour
// over the whole image: the width is left out of it.
inline std::vector<std::string> LastPicture(const RecordingImage& image)
{
    const std::string whole =
        "Rect(0,0," + std::to_string(image.Width()) + "," + std::to_string(image.Height()) + ")";
    for (auto at = image.Calls.rbegin(); at != image.Calls.rend(); ++at) {
        if (at->rfind(whole, 0) != 0)
            continue;
        std::vector<std::string> picture(std::next(at).base(), image.Calls.end());
        std::string& background = picture.front();
        const auto slash = background.find('/');
        const auto space = background.find(' ', slash);
        if (slash != std::string::npos && space != std::string::npos)
            background.erase(slash, space - slash);
        return picture;
    }
    return {};
}

inline std::string ControlText(const RecordingView::Control& c)
{
    std::ostringstream out;
    out << '"' << c.text << "\" enabled=" << c.enabled << " checked=" << c.checked << " visible=" << c.visible
        << " readOnly=" << c.readOnly << " value=" << c.value << " range=" << c.minimum << ".." << c.maximum
        << " rect=" << c.rect.Left << "," << c.rect.Top << "," << c.rect.Width << "," << c.rect.Height
        << " error=\"" << c.errorText << '"';
    return out.str();
}

inline ShownState Shown(RecordingView& view, const FORM::TFormCore& core)
{
    ShownState s;
    for (int k = 0; k < FORM::ControlCount; ++k) {
        const auto c = static_cast<FORM::TControl>(k);
        s.controls.push_back(std::string(FORM::ControlName(c)) + ": " + ControlText(view.At(c)));
    }
    s.window = std::to_string(view.OuterWidth()) + "x" + std::to_string(view.OuterHeight()) + " fixed " +
               std::to_string(view.MinHeight()) + ".." + std::to_string(view.MaxHeight()) + " chain " +
               std::to_string(view.chain.Width()) + "x" + std::to_string(view.chain.Height()) + " map " +
               std::to_string(view.map.Width()) + "x" + std::to_string(view.map.Height());
    s.timers = view.timers;
    s.chain = LastPicture(view.chain);
    if (core.Model().StructKind == FORM::skNStacks)
        s.map = LastPicture(view.map);
    std::ostringstream fields;
    fields << "kind=" << core.Model().StructKind << " add=" << core.Model().AddValue
           << " stk=" << core.Model().StkCount << " que=" << core.Model().QueCount
           << " locks=" << core.Model().AddLocked << core.Model().TakeLocked
           << " auto=" << core.Model().AutoOn << " max=" << core.Model().AutoMaxCount
           << " active=" << core.Model().ActiveStack << " method=" << core.Model().RelocMethod
           << " scale=" << core.Model().RelocScale << " readOnly=" << core.Model().AddReadOnly << " counts=";
    for (int count : core.Model().NStkCount)
        fields << count << ' ';
    s.core = fields.str();
    s.stack = *core.Model().Stack;
    s.queue = *core.Model().Queue;
    s.system = *core.Model().System;
    return s;
}

// The first difference, for a failure's message; empty when there is none.
inline std::string Difference(const ShownState& a, const ShownState& b)
{
    for (std::size_t k = 0; k < std::min(a.controls.size(), b.controls.size()); ++k)
        if (a.controls[k] != b.controls[k])
            return a.controls[k] + "\n  vs " + b.controls[k];
    if (a.window != b.window)
        return a.window + "\n  vs " + b.window;
    if (a.timers != b.timers)
        return "timers " + std::to_string(a.timers.size()) + " vs " + std::to_string(b.timers.size());
    if (a.chain != b.chain) {
        std::string text = "chain picture:";
        for (std::size_t k = 0; k < std::max(a.chain.size(), b.chain.size()); ++k)
            if (k >= a.chain.size() || k >= b.chain.size() || a.chain[k] != b.chain[k])
                return text + "\n  " + (k < a.chain.size() ? a.chain[k] : "-") + "\n  vs " +
                       (k < b.chain.size() ? b.chain[k] : "-");
    }
    if (a.map != b.map)
        return "map picture (" + std::to_string(a.map.size()) + " vs " + std::to_string(b.map.size()) +
               " calls)";
    if (a.core != b.core)
        return a.core + "\n  vs " + b.core;
    if (!(a.stack == b.stack))
        return "stack";
    if (!(a.queue == b.queue))
        return "queue";
    if (!(a.system == b.system))
        return "system";
    return {};
}

// What a step of the history shows of a state: both timers stopped, their boxes unchecked and
// the automatic controls disabled.
inline ShownState WithTimersStopped(ShownState s)
{
    using C = FORM::TControl;
    const auto patch = [&](C c, bool enabled, bool checked) {
        const std::string name = std::string(FORM::ControlName(c)) + ": ";
        for (std::string& line : s.controls) {
            if (line.rfind(name, 0) != 0)
                continue;
            const auto set = [&line](const std::string& key, bool on) {
                const auto at = line.find(" " + key + "=");
                line[at + key.size() + 2] = on ? '1' : '0';
            };
            if (!enabled)
                set("enabled", false);
            if (!checked)
                set("checked", false);
        }
    };
    for (C c : {C::chbAuto, C::chbAuto2})
        patch(c, true, false);
    for (C c : {C::Label5, C::Label6, C::Label7, C::edMaxCol, C::tbInOut, C::tbTime})
        patch(c, false, true);
    s.timers.clear();
    const auto at = s.core.find(" auto=");
    s.core[at + 6] = '0';
    return s;
}

// A started window outside a test's own fixture, for tests that run several.
struct Window : FormTest {
    void TestBody() override {}
    ShownState Now() { return Shown(view, core); }

    using FormTest::Add;
    using FormTest::Choose;
    using FormTest::core;
    using FormTest::FillSystem;
    using FormTest::Slide;
    using FormTest::Take;
    using FormTest::Tick;
    using FormTest::Type;
    using FormTest::TypeValue;
    using FormTest::view;
};
