// The native side of a state's round trip between the desktop's core and the page:
//   state_trip make FOLDER PAGE  writes a state a window reached as FOLDER/state.json and its link
//                                 from PAGE as FOLDER/link.txt;
//   state_trip read FILE          opens what FILE holds (a link or a document) in a fresh window
//                                 and prints the document of the state it opened, or the refusal
//                                 on stderr with status 1.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "form/StateShare.h"
#include "form/StateText.h"
#include "tests/form/RecordingView.h"

namespace {

struct TWindow {
    TWindow()
    {
        view.core = &core;
        core.FormCreate(view.Form());
        core.SeedRandom(2027);
        core.FormResize();
    }
    std::string Written() const { return FORM::WriteStateText(core.Model(), core.Model().Language); }

    RecordingView view;
    FORM::TFormCore core{view};
};

} // namespace

int main(int argc, char** argv)
{
    using C = FORM::TControl;
    const std::string command = argc > 1 ? argv[1] : "";
    TWindow window;
    if (command == "make" && argc == 4) {
        // A queue that has wrapped round, then the adaptive scheme after repackings, in English.
        window.view.UserChecks(C::rbQueue, true);
        for (int k = 0; k < 30; ++k)
            window.core.OnClicked(C::btnStkAdd);
        for (int k = 0; k < 9; ++k)
            window.core.OnClicked(C::btnStkRead);
        window.view.UserChecks(C::rbNStacks, true);
        window.view.UserChecks(C::rbReloc3, true);
        for (int k = 0; k < 80; ++k)
            window.core.Tick(C::Timer2);
        window.view.UserSlides(C::tbActive, 6);
        window.core.ChangeLanguage(FORM::TLanguage::English);
        const std::string folder = argv[2];
        std::ofstream(folder + "/state.json", std::ios::binary) << window.Written();
        std::ofstream(folder + "/link.txt", std::ios::binary)
            << FORM::ShareLink(argv[3], window.core.Model());
        return 0;
    }
    if (command == "read" && argc == 3) {
        std::ifstream file(argv[2], std::ios::binary);
        std::stringstream given;
        given << file.rdbuf();
        const std::string refused = FORM::OpenGivenState(window.core, given.str());
        if (!refused.empty()) {
            std::cerr << refused << '\n';
            return 1;
        }
        std::cout << window.Written();
        return 0;
    }
    std::cerr << "usage: state_trip make FOLDER PAGE | state_trip read FILE\n";
    return 2;
}
