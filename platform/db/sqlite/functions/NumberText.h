// Numbers as texts, as the Oracle server writes and reads them: TO_CHAR and TO_NUMBER with and
// without a format model, and the implicit conversions, which use the session's decimal
// character.
//
// A whole number keeps all its digits (the engine keeps 64-bit integers); any other number
// keeps 15 significant digits, what a double holds without noise (0.1 + 0.2 reads ".3"). As on
// the server, a number below one has no leading zero (".5") and there is no exponent below
// 1E+40.
//
// Format models: 9 0 , . G D S MI $ and the prefix FM; anything else is ORA-01481.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvo::db::sqlite::fn {

struct Number {
    bool isInteger = false;
    std::int64_t integer = 0;
    double real = 0;

    static Number of(std::int64_t v) { return {true, v, static_cast<double>(v)}; }
    static Number of(double v);   // an integer when it is one and fits
    double value() const { return isInteger ? static_cast<double>(integer) : real; }
};

std::string numberText(const Number& n, char decimal);

// The implicit conversion: blanks around, a sign, digits with `decimal`, an exponent;
// nullopt for anything else.
std::optional<Number> parseNumber(std::string_view text, char decimal);

// TO_CHAR(n, format). Too many digits for the format give '#' over its width, as on the server.
std::string formatNumber(const Number& n, std::string_view format, char decimal, char group);

// TO_NUMBER(text, format): the format's group characters are skipped and its decimal character
// read as the decimal point. Throws FunctionError ORA-01722 when the text is not a number.
Number parseFormattedNumber(std::string_view text, std::string_view format, char decimal, char group);

} // namespace korvo::db::sqlite::fn
