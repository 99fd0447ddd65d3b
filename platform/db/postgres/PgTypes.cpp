/*
 * Converts in both directions between libpq's textual results and Variants. On the way in, a
 * column's type identifier selects a field class, and readValue parses each cell according to that
 * class. On the way out, BoundValues owns the bytes of the parameters and fill lends a command
 * pointers to them. The BoundValues object must therefore stay unchanged until the command has
 * run.
 */
#include "platform/db/postgres/PgTypes.h"

#include "platform/db/Errors.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>
#include <optional>

namespace korvo::db::postgres {
namespace {

// PostgreSQL stores a declared length plus 4 in the type modifier, and -1 when none was declared:
// varchar(20) has modifier 24. For numeric the precision sits in the upper 16 bits and the scale
// in the lower: numeric(10,2) is 655366, and taking off 4 leaves 10 * 65536 + 2.
std::string declaredName(Oid oid, int modifier)
{
    switch (oid) {
    case kVarchar: return modifier > 4 ? "varchar(" + std::to_string(modifier - 4) + ")" : "varchar";
    case kBpchar: return modifier > 4 ? "char(" + std::to_string(modifier - 4) + ")" : "char";
    case kNumeric:
        if (modifier < 4)
            return "numeric";
        return "numeric(" + std::to_string(((modifier - 4) >> 16) & 0xffff) + ","
               + std::to_string((modifier - 4) & 0xffff) + ")";
    case kText: return "text";
    case kInt2: return "smallint";
    case kInt4: return "integer";
    case kInt8: return "bigint";
    case kFloat4: return "real";
    case kFloat8: return "double precision";
    case kDate: return "date";
    case kTimestamp: return "timestamp";
    case kTimestampTz: return "timestamptz";
    case kBytea: return "bytea";
    default: return {};
    }
}

double parseDouble(std::string_view text)
{
    double value = 0;
    // from_chars ignores the locale, so the point is the decimal sign everywhere. The whole text
    // must be consumed: trailing characters or a value out of range raise the conversion error.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

// "2026-01-31 10:00:00[.123456][+03[:30]]": the time as written, its zone left out.
Variant readDateTime(std::string_view text)
{
    std::string_view local = text;
    // The search starts after the 19 characters of date and time, so the hyphens of the date are
    // not taken for a zone's sign.
    const size_t zone = local.find_first_of("+-", 19);
    if (local.size() > 19 && zone != std::string_view::npos)
        local = local.substr(0, zone);
    const size_t dot = local.find('.');
    // At most three digits of the fraction are kept, cut and not rounded: ".123987" becomes
    // ".123".
    std::string trimmed(local.substr(0, dot == std::string_view::npos ? local.size() : std::min(local.size(), dot + 4)));
    if (const auto value = parseIsoText(trimmed))
        return Variant(*value);
    // A text that does not parse as a date is handed over as text, not refused.
    return Variant(std::string(text));
}

// Whole numbers beyond 2^53 lose digits as doubles: they stay integers whatever the field class.
std::optional<Variant> exactWhole(std::string_view text)
{
    constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Gives nothing for a fraction such as "12.50", for a value beyond 64 bits and for the range a
    // double holds exactly. 42 is left to the double path, while 9007199254740993 (2^53 + 1) is
    // returned as an integer.
    if (ec != std::errc() || end != text.data() + text.size() || (value <= kExactInDouble && value >= -kExactInDouble))
        return std::nullopt;
    return Variant(value);
}

std::string numberText(double value)
{
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 goes out as "0.1".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

} // namespace

DataType dataTypeOf(Oid oid, bool numbersAsFloat)
{
    switch (oid) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return numbersAsFloat ? DataType::Float : DataType::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric: return DataType::Float;
    case kDate:
    case kTimestamp:
    case kTimestampTz: return DataType::DateTime;
    case kBytea: return DataType::Blob;
    default: return DataType::String;
    }
}

ColumnInfo describeColumn(const pg_result* result, int column, bool numbersAsFloat)
{
    ColumnInfo info;
    info.name = PQfname(result, column);
    const Oid oid = PQftype(result, column);
    const int modifier = PQfmod(result, column);
    info.type = dataTypeOf(oid, numbersAsFloat);
    info.declaredType = declaredName(oid, modifier);
    // The size is set only for character columns with a declared length; others keep the default
    // of ColumnInfo.
    if ((oid == kVarchar || oid == kBpchar) && modifier > 4)
        info.size = modifier - 4;
    return info;
}

Variant readValue(const pg_result* result, int row, int column, DataType type)
{
    if (PQgetisnull(result, row, column))
        return Variant();
    const std::string_view text(PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column)));
    switch (type) {
    case DataType::Float:
        // Tried before the double, so large keys in numeric columns keep their last digits.
        if (auto whole = exactWhole(text))
            return std::move(*whole);
        return Variant(parseDouble(text));
    case DataType::Integer: {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size())
            return Variant(value);
        // A number that is not a whole 64-bit value falls back to a double instead of failing.
        return Variant(parseDouble(text));
    }
    case DataType::DateTime: return readDateTime(text);
    case DataType::Blob: {
        size_t length = 0;
        // libpq allocates the decoded bytes, so they are copied into the Blob and released with
        // PQfreemem. A null pointer means decoding failed.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result, row, column)), &length);
        if (!bytes)
            throw EDatabaseError("A binary value could not be read");
        Blob blob(bytes, bytes + length);
        PQfreemem(bytes);
        return Variant(std::move(blob));
    }
    default: return Variant(std::string(text));
    }
}

void BoundValues::add(const Variant& value, const ValueQuirks& quirks)
{
    Slot slot;
    switch (value.type()) {
    case VariantType::Null: slot.null = true; break;
    case VariantType::Integer: slot.bytes = std::to_string(value.asInteger()); break;
    case VariantType::Float: slot.bytes = numberText(value.asFloat()); break;
    case VariantType::Text:
        slot.null = value.text().empty() && quirks.emptyTextIsNull;
        slot.bytes = value.text();
        break;
    case VariantType::DateTime: slot.bytes = toIsoText(value.asDateTime()); break;
    case VariantType::Blob: {
        const Blob blob = value.asBlob();
        slot.bytes.assign(blob.begin(), blob.end());
        // Raw bytes may contain zeros, so they go in binary format, where libpq relies on the
        // length instead of a terminator.
        slot.binary = true;
        break;
    }
    }
    // The order of the calls is the numbering: the first slot added becomes $1.
    slots_.push_back(std::move(slot));
}

void BoundValues::addText(std::string text)
{
    // This slot is never null, even for an empty text, because the quirk for empty texts is not
    // applied here.
    Slot slot;
    slot.bytes = std::move(text);
    slots_.push_back(std::move(slot));
}

void BoundValues::fill(Command& command) const
{
    command.values.clear();
    command.lengths.clear();
    command.binary.clear();
    for (const Slot& slot : slots_) {
        // The pointers lead into slots_; adding a value or destroying this object afterwards would
        // leave the command with dangling ones.
        command.values.push_back(slot.null ? nullptr : slot.bytes.c_str());
        command.lengths.push_back(static_cast<int>(slot.bytes.size()));
        command.binary.push_back(slot.binary ? 1 : 0);
    }
}

} // namespace korvo::db::postgres
