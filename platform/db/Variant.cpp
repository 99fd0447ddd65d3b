/*
 * Converts a stored value to the kind a caller asks for, switching on the alternative that value_
 * holds. The conversions lean on each other: asInteger() takes floats and date-times through
 * asFloat(), and displayText() and asBlob() start from asText(). type() is the index in value_, so
 * VariantType and the alternatives of the std::variant must stay in the same order. Text is parsed
 * strictly, and a failed conversion throws rather than giving a default.
 */
#include "platform/db/Variant.h"

#include "platform/db/Errors.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/TextUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace korvo::db {
namespace {

// A number as the server writes it: optional sign, digits, optional point and digits,
// optional exponent. Blanks around it are ignored.
std::optional<double> parseNumber(std::string_view text)
{
    std::string_view s = trimmed(text);
    // std::from_chars reads a minus sign but not a plus.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "12x"; the isfinite check refuses "inf" and
    // "nan", which from_chars accepts.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string floatText(double v)
{
    // Whole numbers are written without point or exponent, and negative zero reads "0". The 1e15
    // limit also keeps the cast within the range of long long.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    // 15 significant digits: what a double holds exactly, so 0.1 + 0.2 reads "0.3". Never
    // the locale's decimal comma: this text is read back by parseNumber.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

[[noreturn]] void cannotConvert(const std::string& text, const char* kind)
{
    throw EConvertError("'" + text + "' is not a valid " + kind + " value");
}

} // namespace

const char* variantTypeName(VariantType type)
{
    switch (type) {
    case VariantType::Null: return "Null";
    case VariantType::Integer: return "Integer";
    case VariantType::Float: return "Float";
    case VariantType::Text: return "Text";
    case VariantType::DateTime: return "DateTime";
    case VariantType::Blob: return "Blob";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

std::int64_t Variant::asInteger() const
{
    switch (type()) {
    case VariantType::Null: return 0;
    case VariantType::Integer: return std::get<std::int64_t>(value_);
    case VariantType::Text: {
        const std::string_view s = trimmed(text());
        std::int64_t v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole trimmed text must be an integer: the text "12.5" is refused, while a float of
        // 12.5 rounds to 13.
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size())
            return v;
        cannotConvert(text(), "integer");
    }
    case VariantType::Blob: throw EConvertError("Could not convert a blob into an integer");
    default: break;
    }
    // Only floats and date-times get here; a date-time gives its day count, rounded.
    const double f = asFloat();
    // Written as a negated "less than" so that NaN is refused too. The limit lies just under 2^63,
    // about 9.22e18, which keeps llround in range.
    if (!(std::fabs(f) < 9.2e18))
        throw EConvertError("'" + asText() + "' is out of the integer range");
    return std::llround(f);
}

double Variant::asFloat() const
{
    switch (type()) {
    case VariantType::Null: return 0.0;
    case VariantType::Integer: return static_cast<double>(std::get<std::int64_t>(value_));
    case VariantType::Float: return std::get<double>(value_);
    case VariantType::DateTime: return std::get<DateTime>(value_).days;
    case VariantType::Text:
        // cannotConvert() does not return, so a text that fails to parse never reaches the blob
        // case.
        if (auto v = parseNumber(text()))
            return *v;
        cannotConvert(text(), "floating point");
    case VariantType::Blob: break;
    }
    throw EConvertError("Could not convert a blob into a floating point value");
}

std::string Variant::asText() const
{
    switch (type()) {
    case VariantType::Null: return {};
    case VariantType::Integer: return std::to_string(std::get<std::int64_t>(value_));
    case VariantType::Float: return floatText(std::get<double>(value_));
    case VariantType::Text: return text();
    case VariantType::DateTime: return toDisplayText(std::get<DateTime>(value_));
    case VariantType::Blob: {
        const Blob& b = std::get<Blob>(value_);
        return std::string(b.begin(), b.end());
    }
    }
    return {};
}

std::string Variant::displayText() const
{
    std::string out = asText();
    const char separator = decimalSeparator();
    // Limited to floats, so points inside a text or a date-time stay as they are.
    if (type() == VariantType::Float && separator != '.')
        std::replace(out.begin(), out.end(), '.', separator);
    return out;
}

DateTime Variant::asDateTime() const
{
    switch (type()) {
    case VariantType::Null: return DateTime{};
    case VariantType::DateTime: return std::get<DateTime>(value_);
    case VariantType::Integer:
    case VariantType::Float: return DateTime{asFloat()};
    case VariantType::Text:
        // ISO text is tried first and the display format second; only when both fail is the text
        // refused.
        if (auto v = parseIsoText(text()))
            return *v;
        if (auto v = parseDisplayText(text()))
            return *v;
        cannotConvert(text(), "date and time");
    case VariantType::Blob: break;
    }
    throw EConvertError("Could not convert a blob into a date and time");
}

Blob Variant::asBlob() const
{
    if (type() == VariantType::Blob)
        return std::get<Blob>(value_);
    // Other kinds give the bytes of their text form, so a null becomes an empty blob and the
    // integer 12 the two bytes "12".
    const std::string s = asText();
    return Blob(s.begin(), s.end());
}

bool Variant::operator==(const Variant& other) const
{
    // Numbers are compared as doubles, which makes the integer 1 equal to the float 1.0.
    if (isNumeric() && other.isNumeric())
        return asFloat() == other.asFloat();
    // Different alternatives are unequal here, so the text "1" does not equal the integer 1; two
    // nulls do match.
    return value_ == other.value_;
}

} // namespace korvo::db
