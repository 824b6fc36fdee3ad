/*
 * Finds texts in two constant tables, one indexed by id and one searched by the form's captions,
 * and picks the Russian or the English of a pair. Named places are filled by Fill; a counted text
 * goes through PluralForm, which chooses the form, and FormOf, which cuts it out of the stored
 * string. Overloads without a language read the one shared variable that SetLanguage writes.
 * LanguageOfEnvironment only returns its answer, so the caller has to pass it on.
 */
#include "i18n/Catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace I18N {

namespace {

constexpr int RussianForms = 3;
constexpr int EnglishForms = 2;
// Between the forms of a counted text (i18n/gencatalogue.mjs).
constexpr char FormSeparator = '\037';

// A text by id in each language, or a caption of the form: its Russian and its English.
struct TPair {
    const char* Russian;
    const char* English;
};

// Indexed by the id's numeric value, so the order here must be that of TText. The same include
// yields these texts while the macro is defined and the form's captions without it.
constexpr TPair Texts[] = {
#define DS_CATALOGUE_TEXTS
#include "i18n/CatalogueTable.inc"
#undef DS_CATALOGUE_TEXTS
};

constexpr TPair FormTexts[] = {
#include "i18n/CatalogueTable.inc"
};

TLanguage current = TLanguage::Russian;

const char* Of(const TPair& Pair, TLanguage Language)
{
    return Language == TLanguage::English ? Pair.English : Pair.Russian;
}

// The Index-th form of a counted text (counted from the first again past the last), or a text's
// one text.
std::string_view FormOf(TText Id, TLanguage Language, int Index)
{
    const auto index = static_cast<std::size_t>(Id);
    if (index >= std::size(Texts))
        return {};
    const std::string_view forms = Of(Texts[index], Language);
    const int count = Language == TLanguage::English ? EnglishForms : RussianForms;
    std::size_t start = 0;
    // Each pass skips one form. An uncounted text has no separator, so its form 0 is the whole
    // text and its form 1 is empty.
    for (int i = 0; i < Index % count; ++i) {
        const std::size_t separator = forms.find(FormSeparator, start);
        if (separator == std::string_view::npos)
            return {};
        start = separator + 1;
    }
    // For the last form find gives npos; the length is then still huge and substr cuts it at the
    // end.
    return forms.substr(start, forms.find(FormSeparator, start) - start);
}

// Names of places are ASCII letters, as the catalogue's generator checks; "{…}" or "{}" in a text
// is text.
bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

} // namespace

void SetLanguage(TLanguage Language) { current = Language; }

TLanguage Language() { return current; }

// A counted text comes back here with all its forms and the separators between them; Counted gives
// a single form. An id past the table gives an empty string, not null.
const char* Text(TText Id, TLanguage Language)
{
    const auto index = static_cast<std::size_t>(Id);
    return index < std::size(Texts) ? Of(Texts[index], Language) : "";
}

const char* Text(TText Id) { return Text(Id, current); }

std::string Text(TText Id, TNamedValues Values) { return Fill(Text(Id, current), Values); }

std::string Fill(std::string_view Template, TNamedValues Values)
{
    std::string text;
    for (std::size_t i = 0; i < Template.size();) {
        // Without a closing brace the name stays empty, and the brace is copied like any other
        // character.
        const std::size_t end = Template[i] == '{' ? Template.find('}', i) : std::string_view::npos;
        const std::string_view name =
            end != std::string_view::npos ? Template.substr(i + 1, end - i - 1) : std::string_view{};
        if (!name.empty() && std::all_of(name.begin(), name.end(), IsAsciiLetter)) {
            const auto* value =
                std::find_if(Values.begin(), Values.end(), [name](const auto& v) { return v.first == name; });
            if (value != Values.end()) {
                text += value->second;
                i = end + 1;
                continue;
            }
        }
        // Only one character is copied, so a place inside a failed one is still found: in
        // "{a{stack}" the name "a{stack" is refused, then "{stack}" is filled.
        text += Template[i++];
    }
    return text;
}

std::string Text(TText Id, TLanguage Language, TNamedValues Values)
{
    return Fill(Text(Id, Language), Values);
}

// In Russian 21 gives form 0, 22 gives 1, and 12 and 111 give 2, because 11 to 14 are tested
// before the last digit. Taking the remainder before abs keeps the lowest int from overflowing.
int PluralForm(int N, TLanguage Language)
{
    if (Language == TLanguage::English)
        return N == 1 ? 0 : 1;
    // Russian numerals agree with the noun by their last digits.
    const int lastTwo = std::abs(N % 100);
    const int last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return 2;
    if (last == 1)
        return 0;
    return last >= 2 && last <= 4 ? 1 : 2;
}

std::string Counted(int N, TText Id, TLanguage Language)
{
    const std::string_view form = FormOf(Id, Language, PluralForm(N, Language));
    const std::string number = std::to_string(N);
    std::string text;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // A percent sign without an "n" after it, or at the very end, stays as text.
        if (form[i] == '%' && i + 1 < form.size() && form[i + 1] == 'n') {
            text += number;
            ++i;
        } else {
            text += form[i];
        }
    }
    return text;
}

// The result is either the caller's own pointer or one from the table, so it may live only as long
// as the argument does.
const char* FormText(const char* Russian, TLanguage Language)
{
    if (Language == TLanguage::Russian)
        return Russian;
    for (const TPair& pair : FormTexts)
        if (std::strcmp(pair.Russian, Russian) == 0)
            return pair.English;
    return Russian;
}

const char* FormText(const char* Russian) { return FormText(Russian, current); }

// When several captions read the same in Language, the first place is returned.
int FormTextIndex(std::string_view Text, TLanguage Language)
{
    for (std::size_t i = 0; i < std::size(FormTexts); ++i)
        if (Of(FormTexts[i], Language) == Text)
            return static_cast<int>(i);
    return -1;
}

// Index is used unchecked: it must be a place FormTextIndex found, not its −1.
const char* FormTextAt(int Index, TLanguage Language) { return Of(FormTexts[Index], Language); }

std::optional<TLanguage> LanguageNamed(std::string_view Name)
{
    const std::string_view code = Name.substr(0, Name.find_first_of("_.@-"));
    // ASCII letters alone: std::tolower takes no negative char and follows the locale.
    const auto named = [code](std::string_view Short) {
        // Only the name's letters are lowered, so Short must be lower case. Lengths must match
        // too: "EN" is accepted, "eng" is not.
        return std::equal(code.begin(), code.end(), Short.begin(), Short.end(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    };
    if (named("en"))
        return TLanguage::English;
    if (named("ru"))
        return TLanguage::Russian;
    return std::nullopt;
}

TLanguage LanguageOfEnvironment()
{
    // POSIX's order: the first of these that is set decides, whatever it names.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. LC_ALL=C ends the search with Russian even if LANG is
        // en_US.
        if (value != nullptr && *value != '\0')
            return LanguageNamed(value).value_or(TLanguage::Russian);
    }
    return TLanguage::Russian;
}

const char* LanguageCode(TLanguage Language) { return Language == TLanguage::English ? "en" : "ru"; }

std::vector<std::string> AllTexts(TLanguage Language)
{
    std::vector<std::string> all;
    const int forms = Language == TLanguage::English ? EnglishForms : RussianForms;
    // Form 0 is kept even when empty, so each id gives at least one element; later forms are added
    // only when they have text.
    for (std::size_t i = 0; i < std::size(Texts); ++i)
        for (int form = 0; form < forms; ++form)
            if (const std::string_view text = FormOf(static_cast<TText>(i), Language, form);
                form == 0 || !text.empty())
                all.emplace_back(text);
    for (const TPair& pair : FormTexts)
        all.emplace_back(Of(pair, Language));
    return all;
}

} // namespace I18N
