/*
 * Turns a text handed to the program into a model, and a model into a link. ReadGivenState checks
 * the size, trims the text, then tells a JSON document from a link; a link is unpacked first, and
 * both end in ReadDocument, which reads over a base model. Refusals at each stage pass through
 * Refused, so they share one sentence in the base model's language. ShareLink goes the other way:
 * it writes the state, packs it and rebuilds the page's address around it.
 */
#include "form/StateShare.h"

#include <algorithm>

#include "form/FormCore.h"
#include "form/Lesson.h"
#include "form/StateLink.h"
#include "i18n/Catalogue.h"

namespace FORM {

namespace {

using T = I18N::TText;

// A file written by another editor may start with a byte-order mark and blank lines.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\n";

std::string_view Trimmed(std::string_view Given)
{
    // The mark is looked for before the blanks are cut, so one that follows a blank stays in the
    // text.
    if (Given.starts_with(ByteOrderMark))
        Given.remove_prefix(ByteOrderMark.size());
    const std::size_t from = Given.find_first_not_of(Blanks);
    if (from == std::string_view::npos)
        return {};
    Given.remove_prefix(from);
    // At least one character is not blank here, so the search for the last one cannot fail.
    return Given.substr(0, Given.find_last_not_of(Blanks) + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

TStateOpened Refused(const std::string& Reason, TLanguage Language)
{
    TStateOpened opened;
    opened.Message = I18N::Text(T::StateRefused, Language, {{"reason", Reason}});
    return opened;
}

TStateOpened ReadDocument(std::string_view Text, const TModel& Base)
{
    TStateTextRead read = ReadStateText(Text, Base);
    // The reason is told in the window's language, not in the one the document names.
    if (!read)
        return Refused(read.Error.Message(Base.Language), Base.Language);
    TStateOpened opened;
    opened.Value = std::move(read.Value);
    return opened;
}

} // namespace

std::string RefuseGivenSize(std::size_t Size, TLanguage Language)
{
    if (Size <= StateGivenLimit)
        return {};
    TStateTextError tooLarge;
    tooLarge.Reason = T::StateTooLarge;
    tooLarge.Values[0] = {"limit", std::to_string(StateGivenLimit)};
    return Refused(tooLarge.Message(Language), Language).Message;
}

TStateOpened ReadGivenState(std::string_view Given, const TModel& Base)
{
    const TLanguage language = Base.Language;
    if (std::string tooLarge = RefuseGivenSize(Given.size(), language); !tooLarge.empty()) {
        TStateOpened refused;
        refused.Message = std::move(tooLarge);
        return refused;
    }
    const std::string_view text = Trimmed(Given);
    // A document is an object; a link holds its state after '#', and its packed text alone starts
    // with the version's digits.
    if (text.starts_with('{'))
        return ReadDocument(text, Base);
    // This comes after the test for a brace because a document's own strings may hold a '#'.
    if (text.find('#') != std::string_view::npos || (!text.empty() && IsDigit(text.front()))) {
        const TStateLinkRead link = UnpackStateLink(text);
        if (!link)
            return Refused(link.Error.Message(language), language);
        return ReadDocument(*link.Text, Base);
    }
    return Refused(I18N::Text(T::StateNotGiven, language), language);
}

std::string OpenGivenState(TFormCore& Core, std::string_view Given)
{
    const TStateOpened opened = ReadGivenState(Given, Core.Model());
    if (!opened)
        return opened.Message;
    // The core is touched only here, after the whole text has been accepted.
    Core.StartFrom(*opened.Value);
    return {};
}

std::string ShareLink(std::string_view PageAddress, const TModel& State)
{
    const std::string packed = PackStateLink(WriteStateText(State, State.Language));
    if (packed.empty())
        return {};
    // Without a '#' find gives npos, and substr then keeps the whole address.
    PageAddress = PageAddress.substr(0, PageAddress.find('#'));
    const std::size_t query = PageAddress.find('?');
    std::string link(PageAddress.substr(0, query));
    // A lesson in the address would start again from its first step's state once loaded, over
    // the state shared; the address's other parameters (a language) stay.
    if (query != std::string_view::npos) {
        std::string_view rest = PageAddress.substr(query + 1);
        char separator = '?';
        while (!rest.empty()) {
            const std::string_view parameter = rest.substr(0, rest.find('&'));
            // The extra one drops the '&' after the parameter; the last parameter has none, so min
            // keeps the cut within the text. From "?a=1&&b=2" the parameters are "a=1", an empty
            // one that is skipped, and "b=2", which gives "?a=1&b=2".
            rest.remove_prefix(std::min(rest.size(), parameter.size() + 1));
            const std::string_view key = parameter.substr(0, parameter.find('='));
            if (parameter.empty() || key == LessonAddressKey)
                continue;
            link += separator;
            link += parameter;
            separator = '&';
        }
    }
    return link + "#" + StateLinkKey + packed;
}

} // namespace FORM
