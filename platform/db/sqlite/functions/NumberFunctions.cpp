// Number functions: ROUND and TRUNC to decimal places (on the decimal digits, so that
// ROUND(2.675, 2) is 2.68 as on the server), MOD, CEIL, FLOOR, SIGN, POWER, ABS.
#include "platform/db/dialect/FunctionNames.h"
#include "platform/db/sqlite/functions/FunctionSupport.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace korvo::db::sqlite::fn {

using namespace dialect::fn;
namespace {

// Converts all arguments before `body` runs, so the functions below can index `n` up to their
// registered argument count without checking for NULL. The first NULL ends the call with a NULL
// result. Running inside guarded() lets conversions and bodies throw: the exception becomes the
// call's SQL error instead of crossing SQLite's C frames.
template <typename Body>
void withNumbers(sqlite3_context* ctx, int argc, sqlite3_value** argv, Body&& body)
{
    guarded(ctx, [&] {
        std::vector<Number> n;
        for (int i = 0; i < argc; ++i) {
            const auto value = numberArg(ctx, argv[i]);
            if (!value) {
                sqlite3_result_null(ctx);
                return;
            }
            n.push_back(*value);
        }
        body(n);
    });
}

// `exponent` may be at most 18, since 10^19 no longer fits in 64 bits; toPlaces() turns larger
// ones away first.
std::int64_t powerOfTen(int exponent)
{
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// `v` to `places` decimal places (negative: tens, hundreds, ...), away from zero on a half when
// rounding, towards zero when truncating. Works on the 15 significant decimal digits.
Number toPlaces(const Number& v, int places, bool truncate)
{
    if (v.isInteger) {
        if (places >= 0)
            return v;
        if (places < -18)
            return Number::of(std::int64_t{0});
        const std::int64_t unit = powerOfTen(-places);
        // Integer division drops the lower digits towards zero, and twice the rest is compared
        // with the unit to find a half. For 1250 and -2 places the unit is 100, 1200 is kept, and
        // the rest 50 * 2 >= 100 makes it 1300; -1250 gives -1300.
        std::int64_t kept = v.integer / unit * unit;
        const std::int64_t rest = v.integer - kept;
        if (!truncate && std::llabs(rest) * 2 >= unit)
            kept += v.integer < 0 ? -unit : unit;
        return Number::of(kept);
    }
    if (!std::isfinite(v.real))
        return v;
    char buffer[64];
    // 14 decimals after the first digit make 15 significant ones. 2.675, stored in binary as
    // slightly less, becomes "2.67500000000000e+00", so the digit 5 is there to round on.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v.real), std::chars_format::scientific, 14).ptr;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // Digits kept: those down to 10^-places.
    const long keep = static_cast<long>(exponent) + 1 + places;
    if (keep <= 0) {
        // With no digit kept, the value can still round up to one unit of the last place, if its
        // first digit stands right behind that place: 0.06 to 1 place has keep 0 and gives 0.1,
        // while 0.004 has keep -1 and gives 0.
        const bool up = !truncate && keep == 0 && digits[0] >= '5';
        const double magnitude = up ? std::pow(10.0, -places) : 0.0;
        return Number::of(v.real < 0 ? -magnitude : magnitude);
    }
    // The value has no digits beyond the requested place, so it is returned without a trip through
    // text.
    if (static_cast<size_t>(keep) >= digits.size())
        return v;
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    int newExponent = exponent;
    if (!truncate && digits[static_cast<size_t>(keep)] >= '5') {
        size_t i = kept.size();
        // The carry runs left over the nines. If all are nines, a new leading 1 shifts the
        // exponent: 9.996 to 2 places keeps "999", which turns into "1000" with exponent 1, that
        // is 10.
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0) {
            kept.insert(0, 1, '1');
            ++newExponent;
        } else {
            ++kept[i - 1];
        }
    }
    // Reading the digits back as text gives the double nearest to the decimal result, where
    // scaling by a power of ten could add an error of its own.
    const std::string back = std::string(v.real < 0 ? "-" : "") + kept.substr(0, 1) + "." + kept.substr(1) + "e"
                           + std::to_string(newExponent);
    double result = 0;
    std::from_chars(back.data(), back.data() + back.size(), result);
    return Number::of(result);
}

// A missing second argument means 0 places, and a fraction in it is cut: 2.9 counts as 2, -1.5 as
// -1.
int placesArg(const std::vector<Number>& n)
{
    return n.size() > 1 ? static_cast<int>(std::trunc(n[1].value())) : 0;
}

void round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withNumbers(ctx, argc, argv, [&](const std::vector<Number>& n) { resultNumber(ctx, toPlaces(n[0], placesArg(n), false)); });
}

void trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withNumbers(ctx, argc, argv, [&](const std::vector<Number>& n) { resultNumber(ctx, toPlaces(n[0], placesArg(n), true)); });
}

// MOD(a, b): a - b * TRUNC(a / b), with the sign of a; MOD(a, 0) is a.
void mod(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withNumbers(ctx, argc, argv, [&](const std::vector<Number>& n) {
        if (n[1].value() == 0) {
            resultNumber(ctx, n[0]);
        } else if (n[0].isInteger && n[1].isInteger) {
            // The remainder of -1 is answered directly because INT64_MIN % -1 overflows in C++.
            // Otherwise % takes the sign of the first operand, as std::fmod does: MOD(-7, 3) is
            // -1.
            resultNumber(ctx, Number::of(n[1].integer == -1 ? std::int64_t{0} : n[0].integer % n[1].integer));
        } else {
            resultNumber(ctx, Number::of(std::fmod(n[0].value(), n[1].value())));
        }
    });
}

// CEIL (Up) and FLOOR.
template <bool Up>
void whole(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Integers pass through untouched, which keeps digits that a double could not hold.
    withNumbers(ctx, argc, argv, [&](const std::vector<Number>& n) {
        if (n[0].isInteger)
            resultNumber(ctx, n[0]);
        else
            resultNumber(ctx, Number::of(Up ? std::ceil(n[0].real) : std::floor(n[0].real)));
    });
}

void sign(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withNumbers(ctx, argc, argv, [&](const std::vector<Number>& n) {
        const double v = n[0].value();
        resultNumber(ctx, Number::of(std::int64_t{v > 0 ? 1 : v < 0 ? -1 : 0}));
    });
}

void abs(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withNumbers(ctx, argc, argv, [&](const std::vector<Number>& n) {
        // INT64_MIN has no positive counterpart in 64 bits, so it takes the branch through double.
        if (n[0].isInteger && n[0].integer != INT64_MIN)
            resultNumber(ctx, Number::of(static_cast<std::int64_t>(std::llabs(n[0].integer))));
        else
            resultNumber(ctx, Number::of(std::fabs(n[0].value())));
    });
}

void power(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withNumbers(ctx, argc, argv, [&](const std::vector<Number>& n) {
        const double base = n[0].value(), exponent = n[1].value();
        // Such a power has no real result and std::pow would return NaN, so it is raised as an
        // error: POWER(-8, 0.5) fails, POWER(-8, 3) is -512.
        if (base < 0 && std::trunc(exponent) != exponent)
            throw FunctionError("ORA-01428: argument '" + numberText(n[0], '.') + "' is out of range");
        resultNumber(ctx, Number::of(std::pow(base, exponent)));
    });
}

// One row per accepted argument count, hence two each for ROUND and TRUNC. No row is marked
// deterministic, as an argument given as text is read by the session's settings.
constexpr FunctionSpec kFunctions[] = {
    {kRound, 1, round, false}, {kRound, 2, round, false},          {kTrunc, 1, trunc, false},
    {kTrunc, 2, trunc, false}, {kMod, 2, mod, false},              {kCeil, 1, whole<true>, false},
    {kFloor, 1, whole<false>, false}, {kSign, 1, sign, false},   {kAbs, 1, abs, false},
    {kPower, 2, power, false},
};

} // namespace

void registerNumberFunctions(sqlite3* db, OracleSettings* settings)
{
    registerFunctions(db, settings, kFunctions, std::size(kFunctions));
}

} // namespace korvo::db::sqlite::fn
