// Writes the state fuzzer's seeds: documents of states a window reaches, one for each structure
// and method, into the folder named.
#include <fstream>
#include <iostream>
#include <string>

#include "form/StateText.h"
#include "tests/form/RecordingView.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: state_seeds FOLDER\n";
        return 2;
    }
    using C = FORM::TControl;
    RecordingView view;
    FORM::TFormCore core(view);
    view.core = &core;
    core.FormCreate(view.Form());
    core.SeedRandom(1);
    int written = 0;
    bool read = true;
    const auto write = [&](FORM::TLanguage language) {
        const std::string text = FORM::WriteStateText(core.Model(), language);
        read = read && FORM::ReadStateText(text);
        std::ofstream(std::string(argv[1]) + "/state" + std::to_string(written++) + ".json") << text;
    };
    write(FORM::TLanguage::Russian);
    for (int k = 0; k < 30; ++k)
        core.OnClicked(FORM::TControl::btnStkAdd);
    view.UserChecks(C::rbQueue, true);
    for (int k = 0; k < 30; ++k)
        core.OnClicked(FORM::TControl::btnStkAdd);
    for (int k = 0; k < 7; ++k)
        core.OnClicked(FORM::TControl::btnStkRead);
    write(FORM::TLanguage::English);
    view.UserChecks(C::rbNStacks, true);
    for (C method : {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3}) {
        view.UserChecks(method, true);
        for (int k = 0; k < 60; ++k)
            core.Tick(FORM::TControl::Timer2);
        write(written % 2 == 0 ? FORM::TLanguage::Russian : FORM::TLanguage::English);
    }
    // A seed the reader refuses would leave the fuzzer's round trip untried.
    if (!read)
        std::cerr << "state_seeds: a state written was not read back\n";
    return read ? 0 : 1;
}
