#include <emscripten/bind.h>

#include <string>

#include "form/StateLink.h"
#include "form/StateShare.h"
#include "form/StateText.h"
#include "i18n/Catalogue.h"
#include "web/WebForm.h"

// The window's state handed on from the page and taken in: the link, the document a download
// saves, and whatever the student gives (a link's fragment, a file's text), read by the core's one
// reader, so that the page has no decoder of its own.
namespace {

const FORM::TModel& Model() { return WEB::TWebForm::Current()->Core().Model(); }

// The page's address as it is; the fragment it may have is replaced by the state's.
std::string ShareLink(const std::string& Address) { return FORM::ShareLink(Address, Model()); }

std::string StateLanguage() { return I18N::LanguageCode(Model().Language); }

std::string StateText() { return FORM::WriteStateText(Model(), Model().Language); }

// Starts the window from what is given, or says why not in its language, the window left as it was.
std::string OpenState(const std::string& Given)
{
    WEB::TWebForm& form = *WEB::TWebForm::Current();
    const FORM::TStateOpened opened = FORM::ReadGivenState(Given, form.Core().Model());
    if (!opened)
        return opened.Message;
    form.StartFrom(*opened.Value);
    return {};
}

// A file's size read against the reader's limit before its bytes are read, in the same words.
std::string RefuseFileSize(double Size)
{
    // A size past any a number of bytes can have is past the limit all the same.
    const bool huge = !(Size <= static_cast<double>(FORM::StateGivenLimit));
    return FORM::RefuseGivenSize(huge ? FORM::StateGivenLimit + 1 : static_cast<std::size_t>(Size),
                                 Model().Language);
}

} // namespace

EMSCRIPTEN_BINDINGS(dstructs_state)
{
    emscripten::constant("stateFileExtension", std::string(FORM::StateFileExtension));
    // The link's fragment, after its "#".
    emscripten::constant("stateLinkKey", std::string(FORM::StateLinkKey));
    emscripten::function("shareLink", &ShareLink);
    emscripten::function("stateText", &StateText);
    emscripten::function("stateLanguage", &StateLanguage);
    emscripten::function("openState", &OpenState);
    emscripten::function("refuseStateFileSize", &RefuseFileSize);
}
