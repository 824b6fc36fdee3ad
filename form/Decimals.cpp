#include "form/Decimals.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace FORM {

namespace {

std::string Written(double V, bool Fixed, int Digits)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (Fixed)
        out << std::fixed;
    out << std::setprecision(Digits) << V;
    return out.str();
}

double ReadBack(const std::string& Text)
{
    std::istringstream in(Text);
    in.imbue(std::locale::classic());
    double v = 0.0;
    in >> v;
    return v;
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

// Written in the classic locale, whatever the front-end set: the decimal mark is the language's.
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
