#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <string>

#include "avi/AviClip.h"
#include "form/ErrorTexts.h"
#include "form/LogoClip.h"
#include "i18n/Catalogue.h"
#include "vcl/web/Animate.h"
#include "web/WebForm.h"

// The web edition's entry. The page loads the module and calls start() with the logo clip it
// fetched; every event of its controls then comes in through dispatch(),
// with its value, which the window's front-end (WEB::TWebForm) hands to the core.
namespace {

using FORM::LogoClipName;

struct TWebWindow {
    VCL::TAnimate Animate1{"Animate1"};
    std::unique_ptr<WEB::TWebForm> Form;
};

std::unique_ptr<TWebWindow> Window;

// Why the page has no bytes of the clip to give, in its own words (web/page/boot.js): what the
// desktop's reader would have found of the file.
struct TClipProblem {
    const char* Word;
    AVI::TClipError Error;
};
constexpr TClipProblem ClipProblems[] = {
    {"missing", AVI::TClipError::Missing},
    {"unreadable", AVI::TClipError::Unreadable},
    // A clip over the reader's size limit never comes: the page stops downloading it before it
    // costs the tab memory, so that the message is still the reader's own.
    {"too large", AVI::TClipError::FileTooLarge},
};

// The clip file as the page fetched it, read as the desktop reads its file: its bytes, or a word
// of ClipProblems. The module has no files of its own, and so none of the C library's file
// machinery in its loader.
AVI::TReadResult ReadClip(const emscripten::val& File)
{
    if (File.isString()) {
        const auto word = File.as<std::string>();
        for (const TClipProblem& problem : ClipProblems)
            if (word == problem.Word)
                return problem.Error;
        return AVI::TClipError::Unreadable;
    }
    const auto bytes = File.as<std::string>();
    if (bytes.size() > AVI::MaxFileBytes)
        return AVI::TClipError::FileTooLarge;
    return AVI::ParseClip({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Starts the window and returns the clip's message, or an empty text. As on the desktop, the
// platform's message comes first, then the file, the folder it was looked for in (Folder, the
// page's folder on its server) and why it cannot be read. The desktop stops there; the page
// shows it in a note and the window runs with an empty logo place.
std::string Start(const emscripten::val& Clip, const std::string& Folder)
{
    auto window = std::make_unique<TWebWindow>();
    const AVI::TClipError error = window->Animate1.Open(ReadClip(Clip));
    std::string message;
    if (error == AVI::TClipError::None) {
        window->Animate1.SetStopFrame(FORM::LogoStopFrame);
        window->Animate1.SetActive(true);
    } else {
        message = FORM::ClipOpenFailure(Folder + LogoClipName, error);
    }
    window->Form = std::make_unique<WEB::TWebForm>();
    window->Form->FormCreate();
    Window = std::move(window);
    return message;
}

} // namespace

EMSCRIPTEN_BINDINGS(dstructs)
{
    // The reader's limit, which the build also writes into the page (web/tools/ClipLimit.cpp): the
    // tests compare the two.
    emscripten::constant("clipFileBytes", AVI::MaxFileBytes);
    emscripten::function("start", &Start);
    // "ru" or "en": the language of every text the program makes. Before start() it is the
    // language the window starts in; after, the session goes on in it, its texts said again.
    emscripten::function(
        "setLanguage", +[](const std::string& Code) {
            const I18N::TLanguage language = I18N::LanguageNamed(Code).value_or(I18N::TLanguage::Russian);
            if (WEB::TWebForm* form = WEB::TWebForm::Current())
                form->Core().ChangeLanguage(language);
            else
                I18N::SetLanguage(language);
        });
    emscripten::function(
        "dispatch", +[](const std::string& Control, const std::string& Event, emscripten::val Value) {
            if (WEB::TWebForm* form = WEB::TWebForm::Current())
                form->HandleEvent(Control, Event, Value);
        });
    emscripten::function(
        "rasteriseAhead", +[](double Milliseconds) {
            return WEB::TWebForm::Current() != nullptr &&
                   WEB::TWebForm::Current()->RasteriseAhead(Milliseconds);
        });
}
