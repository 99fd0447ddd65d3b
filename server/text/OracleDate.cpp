/*
 * Turns a date text into ISO text under an Oracle format, and gives the clock's time in the same
 * layout. toIsoDate walks format and text with one index each: a separator skips a run in both, an
 * element takes digits that store checks and keeps in Fields. Checks that need the whole date wait
 * until the walk ends, since day, month and year may come in any order. isoNow fills the same
 * Fields from the local clock, so both share formatIso. No state is kept between calls.
 */
#include "server/text/OracleDate.h"

#include "server/ServerError.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace korvo::server {

namespace {

enum class Element { Year4, Year2, YearRR, Month, Day, Hour24, Hour12, Minute, Second, Separator };

struct FormatElement {
    std::string_view name;
    Element element;
    int digits;
};

// Longer names first, so "HH24" wins over "HH" and "YYYY" over "YY".
constexpr FormatElement kElements[] = {
    {"YYYY", Element::Year4, 4}, {"RRRR", Element::Year4, 4}, {"HH24", Element::Hour24, 2},
    {"HH12", Element::Hour12, 2}, {"YY", Element::Year2, 2}, {"RR", Element::YearRR, 2},
    {"MM", Element::Month, 2},   {"DD", Element::Day, 2},     {"HH", Element::Hour12, 2},
    {"MI", Element::Minute, 2},  {"SS", Element::Second, 2},
};

// Only the text is upper-cased, so the prefix must already be in capitals, as the names in
// kElements are.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool isSeparator(char c)
{
    // The cast matters: isalnum is undefined for a negative char, which a byte of accented text
    // can be.
    return !std::isalnum(static_cast<unsigned char>(c));
}

bool isTimeElement(Element e)
{
    return e == Element::Hour24 || e == Element::Hour12 || e == Element::Minute || e == Element::Second
        || e == Element::Separator;
}

// -1 marks a date part not read yet, which toIsoDate rejects at the end; time parts start at 0, so
// leaving them out means midnight.
struct Fields {
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
};

int currentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

bool leap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; store guarantees that for parsed dates.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

// The value comes from digits alone and is never negative, so hours, minutes and seconds need only
// an upper limit.
void store(Fields& f, Element element, int value, int digitsRead)
{
    switch (element) {
    case Element::Year4:
        // Expansion comes before the range check, so "00" becomes 2000 and passes, while "0000"
        // stays 0 and fails. "26" gives 2026 and "75" gives 1975.
        if (digitsRead <= 2) // RRRR and YYYY accept a two-digit year like RR
            value += value < 50 ? 2000 : 1900;
        if (value < 1 || value > 9999)
            throw ServerError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        f.year = value;
        break;
    case Element::Year2:
        // Integer division keeps the century: in 2026, 75 gives 2000 + 75 = 2075, where RR gives
        // 1975.
        f.year = currentYear() / 100 * 100 + value;
        break;
    case Element::YearRR:
        f.year = value + (value < 50 ? 2000 : 1900);
        break;
    case Element::Month:
        if (value < 1 || value > 12)
            throw ServerError("ORA-01843: not a valid month");
        f.month = value;
        break;
    case Element::Day:
        // Only the widest limit can be tested here, since month and year may not be known yet;
        // toIsoDate checks the month's real length later.
        if (value < 1 || value > 31)
            throw ServerError("ORA-01847: day of month must be between 1 and last day of month");
        f.day = value;
        break;
    case Element::Hour24:
        if (value > 23)
            throw ServerError("ORA-01850: hour must be between 0 and 23");
        f.hour = value;
        break;
    case Element::Hour12:
        if (value < 1 || value > 12)
            throw ServerError("ORA-01849: hour must be between 1 and 12");
        // 12 becomes 0 and 1 to 11 stay as they are.
        f.hour = value % 12;
        break;
    case Element::Minute:
        if (value > 59)
            throw ServerError("ORA-01851: minutes must be between 0 and 59");
        f.minute = value;
        break;
    case Element::Second:
        if (value > 59)
            throw ServerError("ORA-01852: seconds must be between 0 and 59");
        f.second = value;
        break;
    case Element::Separator:
        break;
    }
}

std::string formatIso(const Fields& f)
{
    // Room for six full-range ints, so optimised builds can prove nothing is cut off.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return buffer;
}

} // namespace

std::string toIsoDate(std::string_view text, std::string_view format)
{
    Fields fields;
    std::size_t t = 0;
    std::size_t f = 0;
    while (f < format.size()) {
        if (isSeparator(format[f])) {
            // Either run may differ in length, and the text's may be empty: '01022026' is read by
            // 'DD/MM/YYYY' too.
            while (f < format.size() && isSeparator(format[f]))
                ++f;
            while (t < text.size() && isSeparator(text[t]))
                ++t;
            continue;
        }
        const FormatElement* match = nullptr;
        for (const auto& candidate : kElements)
            if (startsWithNoCase(format.substr(f), candidate.name)) {
                match = &candidate;
                break;
            }
        if (!match)
            throw ServerError("ORA-01821: date format not recognized");
        f += match->name.size();
        // The text has run out: time elements keep their 0, but a date element has no default. The
        // loop goes on so that later elements are still checked.
        if (t >= text.size()) {
            if (!isTimeElement(match->element))
                throw ServerError("ORA-01840: input value not long enough for date format");
            continue;
        }
        int value = 0;
        int digits = 0;
        // Reading stops at the element's width or at the first non-digit. With 'DDMMYYYY',
        // '01022026' splits into 1, 2 and 2026; with 'DD/MM/YYYY', '1/2/2026' gives the same.
        while (t < text.size() && digits < match->digits && std::isdigit(static_cast<unsigned char>(text[t]))) {
            value = value * 10 + (text[t] - '0');
            ++t;
            ++digits;
        }
        if (digits == 0)
            throw ServerError("ORA-01858: a non-numeric character was found where a numeric was expected");
        store(fields, match->element, value, digits);
    }
    while (t < text.size() && std::isspace(static_cast<unsigned char>(text[t])))
        ++t;
    if (t < text.size())
        throw ServerError("ORA-01830: date format picture ends before converting entire input string");
    // Also catches a format that has no year, month or day element at all. It must come before the
    // length check, which would otherwise index the table with month -1.
    if (fields.year < 0 || fields.month < 0 || fields.day < 0)
        throw ServerError("ORA-01840: input value not long enough for date format");
    if (fields.day > daysInMonth(fields.year, fields.month))
        throw ServerError("ORA-01839: date not valid for month specified");
    return formatIso(fields);
}

std::string isoNow(double offsetSeconds)
{
    // The shift is applied to the instant, before conversion to local time, so an offset across a
    // clock change counts elapsed seconds. Fractions of a second are dropped from the text.
    const auto now = std::chrono::system_clock::now()
                   + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(offsetSeconds));
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    Fields fields;
    fields.year = local.tm_year + 1900;
    fields.month = local.tm_mon + 1;
    fields.day = local.tm_mday;
    fields.hour = local.tm_hour;
    fields.minute = local.tm_min;
    fields.second = local.tm_sec;
    return formatIso(fields);
}

} // namespace korvo::server
