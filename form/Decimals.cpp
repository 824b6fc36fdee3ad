#include "form/Decimals.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace FORM {

namespace {

// The C library's decimal mark: a front-end may have set a locale that writes a comma.
std::string_view DecimalMark()
{
    const char* mark = std::localeconv()->decimal_point;
    return mark != nullptr && *mark != '\0' ? mark : ".";
}

// printf's digits, not a stream's: a stream would bring the whole of the library's locales into
// the web edition's module for this one use.
std::string Written(double V, bool Fixed, int Digits)
{
    const char* format = Fixed ? "%.*f" : "%.*g";
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, Digits, V)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, Digits, V);
    const std::string_view mark = DecimalMark();
    if (const std::size_t at = text.find(mark); mark != "." && at != std::string::npos)
        text.replace(at, mark.size(), ".");
    return text;
}

double ReadBack(std::string Text)
{
    const std::string_view mark = DecimalMark();
    if (const std::size_t at = Text.find('.'); mark != "." && at != std::string::npos)
        Text.replace(at, 1, mark);
    return std::strtod(Text.c_str(), nullptr);
}

constexpr int MaxFixedDigits = 40; // enough for any share or Alpha a method gives
constexpr int RoundTripDigits = 17;
constexpr long long Thousandths = 1000;

} // namespace

std::string LocalDecimal(std::string Text, TLanguage Language)
{
    if (Language == TLanguage::Russian)
        for (char& c : Text)
            if (c == '.')
                c = ',';
    return Text;
}

// Written with the point whatever locale the front-end set; the decimal mark is the language's.
std::string ExactDecimal(double V, TLanguage Language)
{
    if (!std::isfinite(V))
        return LocalDecimal(Written(V, false, RoundTripDigits), Language);
    for (int digits = 0; digits <= MaxFixedDigits; ++digits) {
        const std::string text = Written(V, true, digits);
        if (ReadBack(text) == V)
            return LocalDecimal(text == "-0" ? "0" : text, Language);
    }
    return LocalDecimal(Written(V, false, RoundTripDigits), Language);
}

std::string RoundedDecimal(double V, TLanguage Language)
{
    const long long thousandths = std::llround(V * Thousandths);
    const long long magnitude = thousandths < 0 ? -thousandths : thousandths;
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / Thousandths);
    std::string fraction = std::to_string(magnitude % Thousandths + Thousandths).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return LocalDecimal(text, Language);
}

} // namespace FORM
