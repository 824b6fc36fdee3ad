#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <string>

#include "avi/AviClip.h"
#include "form/LogoClip.h"
#include "i18n/Catalogue.h"
#include "vcl/web/Animate.h"
#include "web/WebForm.h"

// The web edition's entry. The page loads the module, puts the logo clip into its current
// directory and calls start(); every event of its controls then comes in through dispatch(),
// with its value, which the window's front-end (WEB::TWebForm) hands to the core.
namespace {

using FORM::LogoClipName;

struct TWebWindow {
    VCL::TAnimate Animate1{"Animate1"};
    std::unique_ptr<WEB::TWebForm> Form;
};

std::unique_ptr<TWebWindow> Window;

// Starts the window and returns the clip's message, or an empty text. As on the desktop, the
// platform's message comes first, then the file, the folder it was looked for in (the page's
// folder on its server, mirrored in the module's files) and why it cannot be read. The desktop
// stops there; the page shows it in a note and the window runs with an empty logo place.
// A clip over the reader's size limit never reaches the module's files: the page stops
// downloading it before it costs the tab memory and says so here, so that the message is still
// the reader's own.
std::string Start(bool ClipTooLarge)
{
    auto window = std::make_unique<TWebWindow>();
    const AVI::TClipError error =
        ClipTooLarge ? AVI::TClipError::FileTooLarge : window->Animate1.Open(LogoClipName);
    std::string message;
    if (error == AVI::TClipError::None) {
        window->Animate1.SetStopFrame(FORM::LogoStopFrame);
        window->Animate1.SetActive(true);
    } else {
        message = std::string(I18N::Text(I18N::TText::ClipCannotOpen)) + '\n' + AVI::DescribeFailure(LogoClipName, error);
    }
    window->Form = std::make_unique<WEB::TWebForm>();
    window->Form->FormCreate();
    Window = std::move(window);
    return message;
}

} // namespace

EMSCRIPTEN_BINDINGS(dstructs)
{
    // The page downloads no more of the clip than the reader takes.
    emscripten::constant("clipFileBytes", AVI::MaxFileBytes);
    emscripten::function("start", &Start);
    // "ru" or "en": the language of every text the program makes. Before start() it is the
    // language the window starts in; after, the session goes on in it, its texts said again.
    emscripten::function(
        "setLanguage", +[](const std::string& Code) {
            const FORM::TLanguage language = I18N::LanguageNamed(Code).value_or(FORM::TLanguage::Russian);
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
