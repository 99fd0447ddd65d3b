/*
 * Turns typed text into numbers without exceptions: an empty optional means the text is not a
 * number. Both parsers trim, drop a leading plus, let from_chars do the conversion and insist that
 * it used up the whole text. parseLocaleDecimal adds only the separator of the user's locale.
 */
#include "session/TextRules.h"

#include "platform/db/TextUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <stdexcept>

namespace korvo::formulas {

std::optional<int> parseWholeNumber(std::string_view text)
{
    std::string digits = db::trim(text);
    // from_chars accepts a minus sign but not a plus.
    if (!digits.empty() && digits.front() == '+')
        digits.erase(0, 1);
    if (digits.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12a" converts to 12 but stops before the a, so the end check refuses it; 2147483648 sets
    // the error, being out of range of a 32-bit int.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text, char decimalSeparator)
{
    std::string number = db::trim(text);
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    if (number.empty())
        return std::nullopt;
    // Only digits, one sign, the separator and an exponent: from_chars would also take
    // "inf" and "nan", which no user writes as a number.
    for (char& c : number) {
        if (c == decimalSeparator)
            c = '.';
        else if (c == '.' && decimalSeparator != '.')
            return std::nullopt;
        else if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

char userDecimalSeparator()
{
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        return '.';   // the environment names a locale the system does not have
    }
}

std::optional<double> parseLocaleDecimal(std::string_view text) { return parseDecimal(text, userDecimalSeparator()); }

} // namespace korvo::formulas
