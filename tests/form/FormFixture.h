/*
 * Gives a test a core wired to a recording view, with short calls for user actions. Clicks go
 * straight to the core; checks, typing and slides go through the view, which points back to it.
 * Results are read from the model or the view's texts.
 */
#pragma once

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "form/FormCore.h"
#include "form/Pictures.h"
#include "tests/form/RecordingView.h"

// A started window without a toolkit: FormCreate, then the first layout pass that showing the
// window runs, with a known random sequence.
class FormTest : public testing::Test {
protected:
    using C = FORM::TControl;
    static constexpr unsigned Seed = 20261215;

    FormTest() : core(view)
    {
        view.core = &core;
        core.FormCreate(view.Form());
        core.SeedRandom(Seed);
        core.FormResize();
    }

    // What the user does, as the front-end reports it.
    void Add(int n = 1)
    {
        for (int k = 0; k < n; ++k)
            core.OnClicked(FORM::TControl::btnStkAdd);
    }
    // On an empty structure this still makes a history entry, marked failed.
    void Take(int n = 1)
    {
        for (int k = 0; k < n; ++k)
            core.OnClicked(FORM::TControl::btnStkRead);
    }
    void Choose(C radio) { view.UserChecks(radio, true); }
    void Tick(C box, bool checked) { view.UserChecks(box, checked); }
    void Type(const std::string& text) { view.UserTypes(C::edStkAdd, text); }
    void TypeValue(const std::string& text)
    {
        // With the box off, later adds keep using the typed text.
        Tick(C::chbStkRand, false);
        Type(text);
    }
    void TypeMaxCount(const std::string& text) { view.UserTypes(C::edMaxCol, text); }
    void Slide(C bar, int position) { view.UserSlides(bar, position); }
    // Needs the system chosen and empty. A sixth add to one stack would repack, so each gets five;
    // the next Add then finds no memory.
    void FillSystem()
    {
        for (int i = 0; i < DSTRUCT::StackCount; ++i) {
            Slide(C::tbActive, i);
            Add(5);
        }
    }
    int SystemTotal() const
    {
        int total = 0;
        for (int count : core.Model().NStkCount)
            total += count;
        return total;
    }
    std::string Text(C c) const { return view.Text(c); }

    // Must stay above core, whose constructor takes it: members are built in declaration order.
    RecordingView view;
    FORM::TFormCore core;
};
