/*
 * Converts between day counts, calendar parts and text. Encoding turns a date into days since 1970
 * with daysFromCivil(), shifts them to the 1899-12-30 base and adds the time as a fraction;
 * decoding goes back through civilFromDays(). Both text writers decode first, and both parsers
 * fill a DateParts and end in encodeChecked(), so bad input gives nullopt where encodeDateTime()
 * would throw.
 */
#include "platform/db/DateTime.h"

#include "platform/db/Errors.h"

#include <cmath>
#include <cstdio>

namespace korvo::db {
namespace {

// 1899-12-30 counted from 1970-01-01.
constexpr long kEpochOffset = -25569;

// Days since 1970-01-01 of the proleptic Gregorian calendar (H. Hinnant's algorithm).
long daysFromCivil(int y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306
    // and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d)
{
    z += 719468;
    // The inverse of daysFromCivil(), splitting the count into 400-year eras of 146097 days. For z
    // = -25569 the shifted count is 693899, so era is 4, doe 109511, yoe 299, doy 304 and mp 9,
    // which reads as 1899-12-30. The subtraction for negative z makes the division round down.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool digits(std::string_view s, size_t pos, size_t n, int& out)
{
    // Exactly n digits are needed, with no sign or blank, so a parsed number is never negative. On
    // failure out may hold a partial value.
    if (pos + n > s.size())
        return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Parses "hh:nn[:ss[.zzz]]" at pos to the end of the text.
bool parseTime(std::string_view s, size_t pos, DateParts& p)
{
    // The tests run in this order so that s[pos + 2] is read only once it is known to exist.
    // Seconds and milliseconds that are not given keep their default of 0.
    if (!digits(s, pos, 2, p.hour) || pos + 2 >= s.size() || s[pos + 2] != ':' || !digits(s, pos + 3, 2, p.minute))
        return false;
    pos += 5;
    if (pos == s.size())
        return true;
    if (s[pos] != ':' || !digits(s, pos + 1, 2, p.second))
        return false;
    pos += 3;
    if (pos == s.size())
        return true;
    if (s[pos] != '.' || !digits(s, pos + 1, 3, p.millisecond))
        return false;
    return pos + 4 == s.size();
}

std::optional<DateTime> encodeChecked(const DateParts& p)
{
    // Lower bounds and milliseconds need no test here, since digits() yields no negative number
    // and at most three digits are read for the milliseconds.
    if (!isValidDate(p.year, p.month, p.day) || p.hour > 23 || p.minute > 59 || p.second > 59)
        return std::nullopt;
    return encodeDateTime(p);
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

bool isValidDate(int year, int month, int day)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes lengths.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    // Century years are leap only when 400 divides them: 2000 has a February 29, 1900 has none.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

DateTime encodeDateTime(const DateParts& p)
{
    if (!isValidDate(p.year, p.month, p.day) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59
        || p.second < 0 || p.second > 59 || p.millisecond < 0 || p.millisecond > 999)
        throw EConvertError("Invalid date or time");
    const double days = static_cast<double>(daysFromCivil(p.year, p.month, p.day) - kEpochOffset);
    const double time = (((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond) / 86400000.0;
    // Before the base day the time is subtracted, so the fraction's size is still the time of day:
    // 1899-12-29 06:00 is day -1 and becomes -1.25.
    return DateTime{days >= 0 ? days + time : days - time};
}

// The range test is written as a negated "inside", so NaN, which fails every comparison, is
// refused too.
DateParts decodeDateTime(DateTime value)
{
    // Day counts of 0001-01-01 and of the end of 9999-12-31 (earlier times count down from a
    // negative day).
    if (!(value.days > -693594.0 && value.days < 2958466.0))
        throw EConvertError("The day count " + std::to_string(value.days) + " is not a date between 0001-01-01 and 9999-12-31");
    // Negative day counts carry the time as a positive fraction below the whole day.
    double whole = std::trunc(value.days);
    // The sign is dropped, so -1.25 gives the whole day -1 and the fraction 0.25, which is 06:00
    // on 1899-12-29.
    double fraction = std::fabs(value.days - whole);
    // Rounding to the nearest millisecond absorbs the small error of a binary fraction; truncating
    // could turn 12:00:00 into 11:59:59.999.
    long long ms = std::llround(fraction * 86400000.0);
    if (ms >= 86400000LL) {
        ms -= 86400000LL;
        whole += value.days >= 0 ? 1 : -1;
    }
    DateParts p;
    civilFromDays(static_cast<long>(whole) + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

std::string toIsoText(DateTime value)
{
    const DateParts p = decodeDateTime(value);
    char buf[40];
    if (p.millisecond)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour,
                      p.minute, p.second, p.millisecond);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
    return buf;
}

std::optional<DateTime> parseIsoText(std::string_view text)
{
    const std::string_view s = trimmed(text);
    DateParts p;
    // digits() checks its own bounds, but s[4] and s[7] rely on the length test that comes before
    // them. A well-formed text with an impossible date, such as 2024-02-30, passes here and is
    // refused by encodeChecked().
    if (!digits(s, 0, 4, p.year) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, p.month) || s[7] != '-'
        || !digits(s, 8, 2, p.day))
        return std::nullopt;
    if (s.size() > 10 && ((s[10] != ' ' && s[10] != 'T') || !parseTime(s, 11, p)))
        return std::nullopt;
    return encodeChecked(p);
}

std::string toDisplayText(DateTime value)
{
    const DateParts p = decodeDateTime(value);
    char buf[40];
    // Milliseconds are not written and do not count here: half a second past midnight shows the
    // date alone.
    if (p.hour || p.minute || p.second)
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute,
                      p.second);
    else
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
    return buf;
}

std::optional<DateTime> parseDisplayText(std::string_view text)
{
    const std::string_view s = trimmed(text);
    DateParts p;
    if (!digits(s, 0, 2, p.day) || s.size() < 10 || s[2] != '/' || !digits(s, 3, 2, p.month) || s[5] != '/'
        || !digits(s, 6, 4, p.year))
        return std::nullopt;
    if (s.size() > 10 && (s[10] != ' ' || !parseTime(s, 11, p)))
        return std::nullopt;
    return encodeChecked(p);
}

} // namespace korvo::db
