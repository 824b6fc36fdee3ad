#pragma once

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "form/FormCore.h"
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
        core.FormCreate();
        core.SeedRandom(Seed);
        core.FormResize();
    }

    // What the user does: the control changes, then the platform raises its event.
    void Add(int n = 1)
    {
        for (int k = 0; k < n; ++k)
            core.btnStkAddClick();
    }
    void Take(int n = 1)
    {
        for (int k = 0; k < n; ++k)
            core.btnStkReadClick();
    }
    void Choose(C radio)
    {
        const C group[] = {C::rbStack, C::rbQueue, C::rbNStacks};
        const C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
        const bool isMethod = std::find(std::begin(methods), std::end(methods), radio) != std::end(methods);
        for (C c : isMethod ? std::vector<C>(std::begin(methods), std::end(methods))
                            : std::vector<C>(std::begin(group), std::end(group)))
            view.SetChecked(c, c == radio);
        switch (radio) {
        case C::rbStack: core.rbStackClick(); break;
        case C::rbQueue: core.rbQueueClick(); break;
        case C::rbNStacks: core.rbNStacksClick(); break;
        case C::rbReloc0: core.rbReloc0Click(); break;
        case C::rbReloc1: core.rbReloc1Click(); break;
        case C::rbReloc2: core.rbReloc2Click(); break;
        case C::rbReloc3: core.rbReloc3Click(); break;
        default: break;
        }
    }
    void Tick(C box, bool checked)
    {
        if (view.Checked(box) == checked)
            return;
        view.SetChecked(box, checked);
        if (box == C::chbStkRand)
            core.chbStkRandClick();
        else if (box == C::chbAuto)
            core.chbAutoClick();
        else if (box == C::chbAuto2)
            core.chbAuto2Click();
    }
    void Type(const std::string& text)
    {
        view.SetText(C::edStkAdd, text);
        core.edStkAddChange();
    }
    void TypeValue(const std::string& text)
    {
        Tick(C::chbStkRand, false);
        Type(text);
    }
    void TypeMaxCount(const std::string& text)
    {
        view.SetText(C::edMaxCol, text);
        core.edMaxColChange();
    }
    void Slide(C bar, int position)
    {
        if (view.Value(bar) == position)
            return;
        view.SetValue(bar, position);
        if (bar == C::tbActive)
            core.tbActiveChange();
    }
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
        for (int count : core.NStkCount)
            total += count;
        return total;
    }
    std::string Text(C c) const { return view.Text(c); }

    RecordingView view;
    FORM::TFormCore core;
};
