/*
 * Converts numbers to and from text, both in the plain form and by an Oracle number format model.
 * Number::of() decides whether a value is held as a 64-bit integer or as a double, and the other
 * functions branch on that to keep integers exact. model() parses a format into a Model, which
 * formatNumber() and parseFormattedNumber() both follow; the latter reduces its input to a plain
 * number and leaves the rest to parseNumber(). Text that is no number gives nullopt from
 * parseNumber() and ORA-01722 from parseFormattedNumber().
 */
#include "platform/db/sqlite/functions/NumberText.h"

#include "platform/db/sqlite/functions/FunctionError.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korvo::db::sqlite::fn {
namespace {

[[noreturn]] void invalidNumber() { throw FunctionError("ORA-01722: invalid number"); }
[[noreturn]] void invalidFormat() { throw FunctionError("ORA-01481: invalid number format model"); }

// The decimal digits of |v| rounded to 15 significant digits, and the power of ten of the
// first one: 1234.5 -> "12345", 3.
void significantDigits(double v, std::string& digits, int& exponent)
{
    char buffer[64];
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 comes out as "3" with exponent
    // -1, not as 0.30000000000000004.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    digits.clear();
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // One digit is kept so that zero is "0" and not an empty string.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

struct Model {
    bool fill = false;          // FM
    bool leadingSign = false;   // S first
    bool trailingSign = false;  // S or MI last
    bool minusOnly = false;     // MI: a blank for positive numbers
    bool dollar = false;
    std::string integer;        // 9, 0 and group characters (',' or 'G'), left to right
    std::string fraction;       // 9 and 0
    bool point = false;
    char pointChar = '.';       // '.' or 'D'
    // Characters of the widest output, with one for the sign: '999.99' has 3 + 2 + 1 + 1 = 7. It
    // sets how many '#' stand for a number that does not fit.
    size_t width = 0;
};

// Reads a model case-insensitively and refuses what does not fit its place: a group character at
// the start or after the point, a second point or '$', an S that is neither first nor last, an MI
// that is not last, or a trailing sign next to a leading one.
Model model(std::string_view format)
{
    Model m;
    std::string f;
    for (char c : format)
        f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t i = 0;
    if (f.compare(0, 2, "FM") == 0) {
        m.fill = true;
        i = 2;
    }
    if (i < f.size() && f[i] == 'S') {
        m.leadingSign = true;
        ++i;
    }
    for (; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '$' && !m.dollar) {
            m.dollar = true;
        } else if (c == '9' || c == '0') {
            (m.point ? m.fraction : m.integer) += c;
        } else if ((c == ',' || c == 'G') && !m.point) {
            if (m.integer.empty())
                invalidFormat();
            m.integer += c;
        } else if ((c == '.' || c == 'D') && !m.point) {
            m.point = true;
            m.pointChar = c;
        } else if (c == 'S' && i + 1 == f.size() && !m.leadingSign) {
            m.trailingSign = true;
        } else if (c == 'M' && f.compare(i, 2, "MI") == 0 && i + 2 == f.size() && !m.leadingSign) {
            m.trailingSign = m.minusOnly = true;
            ++i;
        } else {
            invalidFormat();
        }
    }
    m.width = m.integer.size() + m.fraction.size() + (m.point ? 1 : 0) + (m.dollar ? 1 : 0) + 1;
    return m;
}

// The digits of |n| rounded to `decimals` places: integer part and fraction part.
void roundedDigits(const Number& n, size_t decimals, std::string& whole, std::string& fraction)
{
    if (n.isInteger) {
        const std::int64_t v = n.integer;
        // Adding 1 before the negation and again afterwards as unsigned avoids the overflow of
        // negating INT64_MIN.
        whole = std::to_string(v < 0 ? -(v + 1) + std::uint64_t{1} : static_cast<std::uint64_t>(v));
        // Zero has an empty integer part, in both branches, so that formatNumber() can decide
        // whether a 0 is shown.
        if (whole == "0")
            whole.clear();
        fraction.assign(decimals, '0');
        return;
    }
    // Rounds by scaling to a whole number and then cuts the digits apart: 0.05 with 2 decimals
    // becomes 5, is padded to "005", and splits into "0" and "05".
    const double scaled = std::round(std::fabs(n.real) * std::pow(10.0, static_cast<double>(decimals)));
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::fixed, 0);
    std::string digits(buffer, result.ptr);
    if (digits.size() <= decimals)
        digits.insert(0, decimals - digits.size() + 1, '0');
    whole = digits.substr(0, digits.size() - decimals);
    fraction = digits.substr(digits.size() - decimals);
    while (!whole.empty() && whole.front() == '0')
        whole.erase(0, 1);
}

} // namespace

// Whole values become integers if they fit. The limit stays below 2^63, about 9.22e18, so the cast
// cannot overflow; infinities fail the limit and NaN fails the comparison with itself, so both
// stay real.
Number Number::of(double v)
{
    if (std::trunc(v) == v && std::fabs(v) < 9.2e18)
        return of(static_cast<std::int64_t>(v));
    return {false, 0, v};
}

std::string numberText(const Number& n, char decimal)
{
    if (n.isInteger)
        return std::to_string(n.integer);
    const double v = n.real;
    if (std::isnan(v))
        return "Nan";
    if (std::isinf(v))
        return v < 0 ? "-Inf" : "Inf";
    std::string digits;
    int exponent = 0;
    significantDigits(v, digits, exponent);
    std::string out = v < 0 ? "-" : "";
    // Plain notation covers first digits from 10^-130 up to 10^39; beyond that the exponent form
    // is used, so 1.5e40 is "1.5E+40".
    if (exponent >= 40 || exponent < -130) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += decimal + digits.substr(1);
        return out + (exponent < 0 ? "E-" : "E+") + (std::abs(exponent) < 10 ? "0" : "") + std::to_string(std::abs(exponent));
    }
    // No zero is written before the decimal character: 0.05 has digits "5" and exponent -2, which
    // gives one zero and ".05".
    if (exponent < 0)
        return out + decimal + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // The exponent tells how many digits stand before the decimal character: 1234.5 has exponent
    // 3, so four. With fewer digits than that, zeros fill up: 1.2e20 is "12" and 19 zeros.
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + decimal + digits.substr(whole);
}

// Accepts blanks around the number but not inside it. The text is rewritten with '.' as its
// decimal character, because std::from_chars knows no other.
std::optional<Number> parseNumber(std::string_view text, char decimal)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        plain += text[i++];
    size_t digits = 0;
    bool point = false, exponent = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            ++digits;
        } else if (c == decimal && !point && !exponent) {
            plain += '.';
            point = true;
        } else if ((c == 'e' || c == 'E') && digits > 0 && !exponent) {
            plain += 'e';
            exponent = true;
            if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-'))
                plain += text[++i];
            // An exponent needs a digit, so "1e" and "1e+" are not numbers.
            if (i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1])))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Rejects a lone sign or decimal character, while ".5" and "5." pass.
    if (digits == 0)
        return std::nullopt;
    // Read as an integer first, since a double can't hold each one above 2^53: 9007199254740993
    // would come out one lower. A number too large for 64 bits falls through to the double below.
    if (!point && !exponent) {
        std::int64_t integer = 0;
        const char* begin = plain.data() + (plain[0] == '+' ? 1 : 0);
        const auto [end, ec] = std::from_chars(begin, plain.data() + plain.size(), integer);
        if (ec == std::errc() && end == plain.data() + plain.size())
            return Number::of(integer);
    }
    double real = 0;
    // std::from_chars does not accept a leading '+', so it is skipped. A value outside the range
    // of a double, such as 1e400, gives nullopt.
    const char* begin = plain.data() + (plain[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, plain.data() + plain.size(), real);
    if (ec != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return Number::of(real);
}

std::string formatNumber(const Number& n, std::string_view format, char decimal, char group)
{
    const Model m = model(format);
    const bool negative = n.value() < 0;
    std::string whole, fraction;
    roundedDigits(n, m.fraction.size(), whole, fraction);
    size_t positions = 0;
    for (char c : m.integer)
        positions += c == '9' || c == '0';
    // Too many integer digits for the model show as '#' rather than a cut number: 1234 in '999'
    // gives four of them.
    if (whole.size() > positions)
        return std::string(m.width, '#');
    // The integer part, right to left: digits, then zeros from the leftmost 0 of the model on.
    const size_t firstZero = m.integer.find('0');
    std::string integer;
    size_t digit = whole.size();
    bool printed = false;
    for (size_t i = m.integer.size(); i-- > 0;) {
        const char c = m.integer[i];
        if (c == ',' || c == 'G') {
            // A group character is printed if a digit or a forced zero follows to its left,
            // otherwise it turns blank: 12 is "0,012" in '0,999' but just "12" after blanks in
            // '9,999'.
            const bool more = digit > 0 || (firstZero != std::string::npos && i > firstZero);
            integer.insert(0, 1, more ? (c == 'G' ? group : ',') : ' ');
            continue;
        }
        if (digit > 0) {
            integer.insert(0, 1, whole[--digit]);
            printed = true;
        } else if (firstZero != std::string::npos && i >= firstZero) {
            integer.insert(0, 1, '0');
            printed = true;
        } else {
            integer.insert(0, 1, ' ');
        }
    }
    // Zero with no fraction in the model still shows one digit.
    if (!printed && m.fraction.empty() && !integer.empty())
        integer.back() = '0';
    std::string frac = fraction;
    // FM drops trailing zeros that stand on a 9 and stops at a model 0. The decimal character
    // stays: 2 in 'FM990.99' is "2.", in 'FM990.00' "2.00".
    if (m.fill) {
        size_t keep = frac.size();
        while (keep > 0 && m.fraction[keep - 1] == '9' && frac[keep - 1] == '0')
            --keep;
        frac.resize(keep);
    }
    std::string body = integer;
    if (m.point)
        body += (m.pointChar == 'D' ? decimal : '.') + frac;
    // The sign goes right before the first non-blank character.
    const size_t start = body.find_first_not_of(' ');
    const std::string pad = body.substr(0, start == std::string::npos ? body.size() : start);
    std::string digits = body.substr(pad.size());
    // Added before the sign, so the sign ends up outside: -12 in '$999' is " -$12".
    if (m.dollar)
        digits.insert(0, 1, '$');
    std::string out;
    if (m.leadingSign)
        out = pad + (negative ? "-" : "+") + digits;
    else if (m.trailingSign)
        out = pad + digits + (negative ? "-" : m.minusOnly ? " " : "+");
    else
        out = pad + (negative ? "-" : " ") + digits;
    if (m.fill) {
        const size_t first = out.find_first_not_of(' ');
        out = first == std::string::npos ? std::string() : out.substr(first);
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
    }
    return out;
}

// Undoes the decoration the model allows and parses what remains. With ',' as decimal and '.' as
// group, "1.234,50" by '9G999D99' becomes "1234.50".
Number parseFormattedNumber(std::string_view text, std::string_view format, char decimal, char group)
{
    const Model m = model(format);
    std::string plain;
    for (char c : text) {
        if (c == '$' && m.dollar)
            continue;
        // Group characters are skipped if the model has the matching one, and before the decimal
        // test; a '.' or ',' that fits neither is an error.
        if ((c == group && m.integer.find('G') != std::string::npos) || (c == ',' && m.integer.find(',') != std::string::npos))
            continue;
        if (m.point && c == (m.pointChar == 'D' ? decimal : '.'))
            plain += '.';
        else if (c == '.' || c == ',')
            invalidNumber();
        else
            plain += c;
    }
    const auto n = parseNumber(plain, '.');
    if (!n)
        invalidNumber();
    return *n;
}

} // namespace korvo::db::sqlite::fn
