// A value as the engine hands it around: null, integer, float, text, date-time or blob.
//
// Conversions follow field semantics: a null reads as 0, 0.0, an empty text or day 0; a text
// that does not hold the requested kind raises EConvertError. Text is UTF-8.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/DateTime.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace korvo::db {

using Blob = std::vector<std::uint8_t>;

enum class VariantType { Null, Integer, Float, Text, DateTime, Blob };

class KORVO_API Variant {
public:
    Variant() = default;
    Variant(std::nullptr_t) {}
    template <std::integral T>
    Variant(T v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(double v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(DateTime v) : value_(v) {}
    Variant(Blob v) : value_(std::move(v)) {}

    VariantType type() const { return static_cast<VariantType>(value_.index()); }
    bool isNull() const { return type() == VariantType::Null; }
    bool isNumeric() const { return type() == VariantType::Integer || type() == VariantType::Float; }

    std::int64_t asInteger() const;   // a float is rounded to the nearest whole number
    double asFloat() const;
    // Floats with up to 15 significant digits and a decimal point whatever the process locale
    // ("1", "12.5"); date-times in the short date format ("dd/mm/yyyy[ hh:nn:ss]").
    std::string asText() const;
    // As a person reads it: asText with the decimal separator of the format settings.
    std::string displayText() const;
    DateTime asDateTime() const;      // from a day count, ISO text or "dd/mm/yyyy[ hh:nn[:ss]]"
    Blob asBlob() const;              // a text gives its bytes

    // Direct access without conversion; the caller checks type() first.
    const std::string& text() const { return std::get<std::string>(value_); }

    // Same kind and value; an integer equals a float of the same value. Null equals only null.
    bool operator==(const Variant& other) const;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, DateTime, Blob> value_;
};

// "Null", "Integer", "Float", "Text", "DateTime", "Blob": for messages.
KORVO_API const char* variantTypeName(VariantType type);

} // namespace korvo::db
