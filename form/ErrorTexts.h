#pragma once

#include <optional>
#include <string>

#include "avi/AviClip.h"
#include "form/Language.h"
#include "i18n/Catalogue.h"

// The structures and the clip's reader report codes and reasons only; these are their words.
namespace FORM {

// The texts the window shows for the structures' codes (DSTRUCT::DS_ERR_…), in the program's
// language (in Russian spelled as users of the program know them).
const char* ErrorText(int Code);
const char* ErrorText(int Code, TLanguage Language);
// The catalogue's text for a code, none for a code without one.
std::optional<I18N::TText> ErrorTextOf(int Code);

// A sentence fragment a user can act on, e.g. "there is no such file".
std::string ClipErrorText(AVI::TClipError Error);
// Names the file with its absolute folder and says why it could not be read, on one line:
// File "logo.avi" in folder "/home/me": there is no such file
std::string DescribeClipFailure(const std::string& Path, AVI::TClipError Error);
// The platform's message that the clip cannot be opened, then on a line of its own the file and why.
std::string ClipOpenFailure(const std::string& Path, AVI::TClipError Error);

} // namespace FORM
