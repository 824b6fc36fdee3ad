#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/Language.h"

// Every text the program shows, in each of its languages, from one catalogue (i18n/*.ts, turned
// into a table at build time). The language is the process's: one window, one language.
namespace I18N {

enum class TText {
#include "i18n/CatalogueIds.inc"
};

void SetLanguage(TLanguage Language);
TLanguage Language();

const char* Text(TText Id);
const char* Text(TText Id, TLanguage Language);
// Values for a text's places by name: {"stack", "3"} goes where the text says "{stack}" (a name
// is letters alone). A value is put in as it is, never read for places again.
using TNamedValues = std::initializer_list<std::pair<const char*, std::string>>;
// The text with each "{name}" replaced by its value; a place without one stays as written.
std::string Text(TText Id, TNamedValues Values);
std::string Text(TText Id, TLanguage Language, TNamedValues Values);
std::string Fill(std::string_view Template, TNamedValues Values);

// "5 ячеек", "1 cell": the form of a counted text (Qt Linguist's numerus message) that goes with N
// in Language, its "%n" replaced by N.
std::string Counted(int N, TText Id, TLanguage Language);
// Which of the language's plural forms goes with N: Russian one, few, many (1 ячейка, 2 ячейки,
// 5 ячеек, 11 ячеек), English one, other.
int PluralForm(int N, TLanguage Language);

// A text of the form (a caption, a title, a tooltip), written in Russian there, in the language:
// Russian is handed back as it is, and so is a text the catalogue does not hold.
const char* FormText(const char* Russian);
const char* FormText(const char* Russian, TLanguage Language);
// The place among the form's texts of one as shown in Language, −1 when the form has no such text;
// the text at a place, in a language.
int FormTextIndex(std::string_view Text, TLanguage Language);
const char* FormTextAt(int Index, TLanguage Language);

// "en", "en_GB.UTF-8", "ru" …: the language a name or a locale asks for, none when it names neither
// of the program's languages.
std::optional<TLanguage> LanguageNamed(std::string_view Name);
// The language the environment's locale gives (LC_ALL, LC_MESSAGES, LANG, the first one set):
// English for a locale of English, Russian otherwise.
TLanguage LanguageOfEnvironment();
// The short name: "ru", "en".
const char* LanguageCode(TLanguage Language);

// Every text the catalogue holds in a language, each form of a counted one and the form's
// captions included.
std::vector<std::string> AllTexts(TLanguage Language);

} // namespace I18N
