#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "form/StateText.h"
#include "tests/form/FormFixture.h"

using FORM::ReadStateText;
using FORM::TLanguage;
using FORM::WriteStateText;

namespace {

// A started window of its own, to take a state read from a document.
struct FreshWindow {
    FreshWindow() : core(view)
    {
        view.core = &core;
        core.FormCreate(view.Form());
        core.FormResize();
    }
    RecordingView view;
    FORM::TFormCore core;
};

// Both pictures drawn afresh, as their calls, from the same canvas: a pen left by the drawing
// before is no part of the state.
std::vector<std::string> Pictures(RecordingView& View, FORM::TFormCore& Core)
{
    for (RecordingImage* image : {&View.chain, &View.map}) {
        image->Calls.clear();
        image->Dirty();
    }
    Core.FormResize();
    std::vector<std::string> calls = View.chain.Calls;
    calls.insert(calls.end(), View.map.Calls.begin(), View.map.Calls.end());
    return calls;
}

} // namespace

class StateTextTest : public FormTest {
protected:
    // One of the student's operations, or a timer's tick, at random.
    void RandomOperation(std::mt19937& random)
    {
        const C structures[] = {C::rbStack, C::rbQueue, C::rbNStacks};
        const C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
        switch (random() % 12) {
        case 0: Choose(structures[random() % 3]); break;
        case 1: Choose(methods[random() % 4]); break;
        case 2: Slide(C::tbActive, static_cast<int>(random() % 10)); break;
        case 3: Tick(C::chbStkRand, random() % 2 == 0); break;
        case 4: TypeValue(std::to_string(static_cast<int>(random() % 2000) - 1000)); break;
        case 5: Tick(C::chbAuto, random() % 2 == 0); break;
        case 6: Tick(C::chbAuto2, random() % 2 == 0); break;
        case 7:
            core.OnTimer(C::Timer1);
            core.OnTimer(C::Timer2);
            break;
        case 8: Take(static_cast<int>(random() % 3)); break;
        case 9:
            if (random() % 2 == 0)
                core.Undo();
            break;
        default: Add(static_cast<int>(random() % 6)); break;
        }
    }
};

// Written, read, applied to a fresh window and written again: the same text, the same state as
// the history captures it and the same pictures, in either language.
TEST_F(StateTextTest, RoundTripsStatesReachedByRandomOperations)
{
    std::mt19937 random(20270103);
    int states = 0;
    for (int run = 0; run < 12; ++run) {
        for (int step = 0; step < 40; ++step) {
            RandomOperation(random);
            if (step % 8 != 7)
                continue;
            const TLanguage language = run % 2 == 0 ? TLanguage::Russian : TLanguage::English;
            core.ChangeLanguage(language);
            const std::string text = WriteStateText(core.CaptureState(), language);
            const FORM::TStateTextRead read = ReadStateText(text);
            ASSERT_TRUE(read) << read.Error.Message(TLanguage::English) << "\n" << text;
            EXPECT_EQ(read.Value->Language, language);

            FreshWindow fresh;
            fresh.core.StartFrom(read.Value->State, read.Value->Language);
            const FORM::TFormState after = fresh.core.CaptureState();
            EXPECT_EQ(WriteStateText(after, language), text);
            EXPECT_TRUE(after == core.CaptureState()) << text;
            EXPECT_EQ(fresh.view.timers, view.timers);
            EXPECT_EQ(Pictures(fresh.view, fresh.core), Pictures(view, core));
            EXPECT_EQ(fresh.core.History().Count(), 0);
            ++states;
        }
    }
    EXPECT_EQ(states, 12 * 5);
}
