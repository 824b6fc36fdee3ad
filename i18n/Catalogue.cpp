#include "i18n/Catalogue.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace I18N {

namespace {

struct TPair {
    const char* Russian;
    const char* English;
};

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

} // namespace

void SetLanguage(TLanguage Language) { current = Language; }

TLanguage Language() { return current; }

const char* Text(TText Id, TLanguage Language)
{
    const auto index = static_cast<std::size_t>(Id);
    return index < std::size(Texts) ? Of(Texts[index], Language) : "";
}

const char* Text(TText Id) { return Text(Id, current); }

std::string Text(TText Id, std::initializer_list<std::string_view> Args)
{
    const std::string_view pattern = Text(Id);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto arg = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && arg < Args.size()) {
            text += *(Args.begin() + arg);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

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

std::optional<TLanguage> LanguageNamed(std::string_view Name)
{
    const std::string_view code = Name.substr(0, Name.find_first_of("_.@-"));
    if (code == "en")
        return TLanguage::English;
    if (code == "ru")
        return TLanguage::Russian;
    return std::nullopt;
}

TLanguage LanguageOfEnvironment()
{
    // POSIX's order: the first of these that is set decides, whatever it names.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return LanguageNamed(value).value_or(TLanguage::Russian);
    }
    return TLanguage::Russian;
}

const char* LanguageCode(TLanguage Language) { return Language == TLanguage::English ? "en" : "ru"; }

std::vector<std::string> AllTexts(TLanguage Language)
{
    std::vector<std::string> all;
    for (const TPair& pair : Texts)
        all.emplace_back(Of(pair, Language));
    for (const TPair& pair : FormTexts)
        all.emplace_back(Of(pair, Language));
    return all;
}

} // namespace I18N
