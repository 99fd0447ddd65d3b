/*
 * Turns dates into text and back by an Oracle format model, and converts them to and from the
 * engine's ISO text and day counts. pieces() cuts a model into elements and literals; parseDate()
 * walks them with a Reader that holds the position in the input, and formatDate() walks them while
 * appending to its output. Parsing collects the fields first and settles the 12-hour clock, the
 * defaults and the length of the month after the loop, because a model may name them in any order.
 * partsOfDays() and daysOf() use one count of days, on which weekday() also rests.
 */
#include "platform/db/sqlite/functions/DateText.h"

#include "platform/db/Utf8Text.h"
#include "platform/db/sqlite/functions/FunctionError.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace korvo::db::sqlite::fn {
namespace {

// Spellings that act alike share a value: RRRR is read as YYYY, and AM, PM, A.M. and P.M. are all
// Meridian. What still differs, such as the dots or the case, has to be taken from the text of the
// Piece.
enum class Element {
    Year4, Year2, YearRR, Month, MonthAbbrev, MonthName, Day, DayOfYear, DayOfWeek, DayAbbrev, DayName,
    Hour12, Hour24, Minute, Second, Meridian, Quarter, FillMode, Literal,
};

struct Piece {
    Element element;
    std::string text;   // the element as written (its case), or the literal
};

struct Name {
    std::string_view name;
    Element element;
};

// Longer names first, so that HH24 wins over HH and MONTH over MON and MM.
constexpr Name kElements[] = {
    {"YYYY", Element::Year4},  {"RRRR", Element::Year4},   {"HH24", Element::Hour24}, {"HH12", Element::Hour12},
    {"MONTH", Element::MonthName}, {"MON", Element::MonthAbbrev}, {"DDD", Element::DayOfYear},
    {"DAY", Element::DayName}, {"A.M.", Element::Meridian}, {"P.M.", Element::Meridian}, {"YY", Element::Year2},
    {"RR", Element::YearRR},   {"MM", Element::Month},     {"DD", Element::Day},      {"DY", Element::DayAbbrev},
    {"HH", Element::Hour12},   {"MI", Element::Minute},    {"SS", Element::Second},   {"AM", Element::Meridian},
    {"PM", Element::Meridian}, {"FM", Element::FillMode},  {"FX", Element::FillMode}, {"D", Element::DayOfWeek},
    {"Q", Element::Quarter},
};

constexpr std::string_view kMonthsEn[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                          "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::string_view kMonthsPt[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                          "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
constexpr std::string_view kMonthAbbrevPt[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                               "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Sunday comes first here and in the two Portuguese tables, so that weekday() - 1 is the index.
constexpr std::string_view kDaysEn[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr std::string_view kDaysPt[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                        "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
// Cutting kDaysPt after three bytes would not give this table: Á takes two bytes in UTF-8, so the
// first three bytes of SÁBADO are just SÁ.
constexpr std::string_view kDayAbbrevPt[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// `prefix` must already be in capitals, as the names in kElements are; just the characters of
// `text` are folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// The double quote is left out because pieces() treats it as the start of quoted text; counted as
// a separator, it would be swallowed by a run such as ' "'.
bool isSeparator(char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '"'; }

// Splits a model from left to right: 'DD/MM hh24' gives Day, "/", Month, " ", Hour24. A letter or
// digit that starts no known element ends the scan with ORA-01821, which is also how a model is
// validated.
std::vector<Piece> pieces(std::string_view format)
{
    std::vector<Piece> out;
    for (size_t i = 0; i < format.size();) {
        if (format[i] == '"') {
            const size_t close = format.find('"', i + 1);
            // A quote that is not closed takes the rest of the model as its literal; `i` then ends
            // up past the size and the loop stops.
            const size_t end = close == std::string_view::npos ? format.size() : close;
            out.push_back({Element::Literal, std::string(format.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        if (isSeparator(format[i])) {
            size_t j = i;
            while (j < format.size() && isSeparator(format[j]))
                ++j;
            out.push_back({Element::Literal, std::string(format.substr(i, j - i))});
            i = j;
            continue;
        }
        // The first hit wins, so the order of kElements decides: with D ahead of DDD, 'DDD' would
        // be read as three days of the week.
        const Name* match = nullptr;
        for (const Name& candidate : kElements)
            if (startsWithNoCase(format.substr(i), candidate.name)) {
                match = &candidate;
                break;
            }
        if (!match)
            throw FunctionError("ORA-01821: date format not recognized");
        // The element is stored as written in the model, since inCaseOf() and the meridian output
        // take their case from it.
        out.push_back({match->element, std::string(format.substr(i, match->name.size()))});
        i += match->name.size();
    }
    return out;
}

// Uses the machine's local time zone, so near midnight on New Year's Eve the result can differ
// from the year in UTC.
int currentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

int currentMonth()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mon + 1;
}

// A name in the case the element was written in: "MON" -> "JAN", "Mon" -> "Jan", "mon" -> "jan".
std::string inCaseOf(std::string_view upperName, const std::string& written)
{
    // The first two letters decide: two capitals give capitals, a small first letter gives small
    // letters whatever follows, and a capital followed by a small letter gives an initial capital.
    const bool firstUpper = std::isupper(static_cast<unsigned char>(written[0]));
    const bool secondUpper = written.size() > 1 && std::isupper(static_cast<unsigned char>(written[1]));
    if (firstUpper && secondUpper)
        return std::string(upperName);
    const std::string lower = lowerUtf8(upperName);
    if (!firstUpper)
        return lower;
    // The initial may take two bytes in UTF-8; cutting after one would split the character before
    // upperUtf8() sees it.
    const size_t first = lower.size() > 1 && (static_cast<unsigned char>(lower[0]) & 0x80) ? 2 : 1;
    return upperUtf8(lower.substr(0, first)) + lower.substr(first);
}

// Widths are counted in characters, not bytes: MARÇO is 5 characters in 6 bytes and gets 4 blanks
// to reach 9. With `fill` set (FM) the text stays as it is.
std::string padded(std::string text, size_t width, bool fill)
{
    const size_t length = utf8Length(text);
    if (!fill && length < width)
        text.append(width - length, ' ');
    return text;
}

// Gives the column width of an unabbreviated name: 9 for the English months (SEPTEMBER), 13 for
// the Portuguese days (SEGUNDA-FEIRA).
size_t longest(const std::string_view* names, size_t count)
{
    size_t width = 0;
    for (size_t i = 0; i < count; ++i)
        width = std::max(width, utf8Length(names[i]));
    return width;
}

// Day of the week, 1 for Sunday.
int weekday(const DateParts& p)
{
    // Day 0 is 1899-12-30, a Saturday, so day 1 is a Sunday: (1 - 1) % 7 + 1 = 1. Adding 7 before
    // the second remainder keeps earlier dates in range: day 0 gives -1, then 6, then 7 for
    // Saturday.
    const long days = static_cast<long>(std::floor(daysOf(DateParts{p.year, p.month, p.day, 0, 0, 0, 0})));
    return static_cast<int>(((days - 1) % 7 + 7) % 7) + 1;
}

// Adds the full months before this one: 1 March 2024 is 1 + 31 + 29 = 61.
int dayOfYear(const DateParts& p)
{
    int day = p.day;
    for (int m = 1; m < p.month; ++m)
        day += daysInMonth(p.year, m);
    return day;
}

// `digits` is a minimum width filled with zeros, so 7 with 2 digits is "07"; under FM the width
// drops to 1 and it is "7". A longer value is not cut.
std::string number(int value, int digits, bool fill)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", fill ? 1 : digits, value);
    return buffer;
}

// A cursor over the input text. A successful read moves `at` past what it used, so the next
// element goes on from there.
struct Reader {
    std::string_view text;
    size_t at = 0;
    bool portuguese;

    bool done() const { return at >= text.size(); }

    // Takes as many digits as there are, up to `most`, which lets "15122026" be read by DDMMYYYY
    // without separators. At least one digit is required.
    int digits(int most)
    {
        int value = 0, read = 0;
        while (at < text.size() && read < most && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++read;
        }
        if (read == 0)
            throw FunctionError("ORA-01858: a non-numeric character was found where a numeric was expected");
        lastDigits = read;
        return value;
    }

    // The index of the name (among `count`) the text continues with; longest first.
    int name(const std::string_view* names, size_t count, size_t prefix)
    {
        // Each name is tried in full and by its first `prefix` bytes, and the longest hit over all
        // names wins: "MARCH 3" uses five bytes, not the three of MAR, which would leave "CH" for
        // the next element. Without a hit `at` stays put, so the caller can try another table.
        int best = -1;
        size_t bestLength = 0;
        for (size_t i = 0; i < count; ++i) {
            const std::string_view full = names[i];
            for (size_t length : {full.size(), prefix}) {
                // Skipping lengths that are not longer than the best hit also means that the
                // earlier name wins a tie.
                if (length == 0 || length > full.size() || length <= bestLength)
                    continue;
                const std::string candidate = upperUtf8(text.substr(at, length));
                if (candidate == full.substr(0, length)) {
                    best = static_cast<int>(i);
                    bestLength = length;
                }
            }
        }
        if (best < 0)
            return -1;
        at += bestLength;
        return best;
    }

    // How many digits the latest digits() call used. The value alone can't tell "0026" from "26",
    // and the year elements treat them differently.
    int lastDigits = 0;
};

} // namespace

// The pieces are dropped; what counts is the exception. A model that passes may still be refused
// by parseDate(), which has no reading for D, DDD and Q.
void checkDateFormat(std::string_view format) { pieces(format); }

// `month` must be 1 to 12, as it indexes the table. February has 29 days in 2000 (divisible by
// 400) but 28 in 1900 (divisible by 100 only).
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}


DateParts parseDate(std::string_view text, std::string_view format, bool portuguese)
{
    DateParts p;
    // -1 marks a field the model has not set, so that the defaults after the loop fill just the
    // gaps.
    p.year = -1;
    p.month = -1;
    p.day = -1;
    int meridian = 0;   // 1 AM, 2 PM
    bool twelveHour = false;
    Reader r{text, 0, portuguese};
    for (const Piece& piece : pieces(format)) {
        if (piece.element == Element::Literal) {
            // The literal's own characters are not compared, and finding no separator is fine too:
            // "15122026" reads by 'DD/MM/YYYY'.
            while (!r.done() && isSeparator(text[r.at]))
                ++r.at;
            continue;
        }
        if (piece.element == Element::FillMode)
            continue;
        // The text may end before the time does: "15/12/2026" reads by 'DD/MM/YYYY HH24:MI'. A
        // date element that finds no text left is an error.
        if (r.done()) {
            const bool time = piece.element == Element::Hour12 || piece.element == Element::Hour24
                           || piece.element == Element::Minute || piece.element == Element::Second
                           || piece.element == Element::Meridian;
            if (!time)
                throw FunctionError("ORA-01840: input value not long enough for date format");
            continue;
        }
        switch (piece.element) {
        case Element::Year4: {
            int year = r.digits(4);
            // One or two digits are taken as a short year: 49 becomes 2049 and 50 becomes 1950.
            // Three or four digits stand as they are, so "0026" is the year 26.
            if (r.lastDigits <= 2)
                year += year < 50 ? 2000 : 1900;
            if (year < 1 || year > 9999)
                throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
            p.year = year;
            break;
        }
        // The century is that of the current year, without the 50-year split of RR: 99 read in
        // 2026 is 2099.
        case Element::Year2: p.year = currentYear() / 100 * 100 + r.digits(2); break;
        case Element::YearRR: {
            const int year = r.digits(4);
            p.year = r.lastDigits > 2 ? year : year + (year < 50 ? 2000 : 1900);
            break;
        }
        case Element::Month:
            p.month = r.digits(2);
            if (p.month < 1 || p.month > 12)
                throw FunctionError("ORA-01843: not a valid month");
            break;
        case Element::MonthAbbrev:
        case Element::MonthName: {
            int m = r.name(portuguese ? kMonthsPt : kMonthsEn, 12, 3);
            if (m < 0 && portuguese)
                m = r.name(kMonthAbbrevPt, 12, 3);
            if (m < 0)
                throw FunctionError("ORA-01843: not a valid month");
            p.month = m + 1;
            break;
        }
        case Element::Day:
            p.day = r.digits(2);
            if (p.day < 1 || p.day > 31)
                throw FunctionError("ORA-01847: day of month must be between 1 and last day of month");
            break;
        case Element::DayAbbrev:
        case Element::DayName:
            if (r.name(portuguese ? kDaysPt : kDaysEn, 7, 3) < 0 && !(portuguese && r.name(kDayAbbrevPt, 7, 3) >= 0))
                throw FunctionError("ORA-01846: not a valid day of the week");
            break;
        case Element::Hour24:
            p.hour = r.digits(2);
            if (p.hour > 23)
                throw FunctionError("ORA-01850: hour must be between 0 and 23");
            break;
        case Element::Hour12:
            p.hour = r.digits(2);
            if (p.hour < 1 || p.hour > 12)
                throw FunctionError("ORA-01849: hour must be between 1 and 12");
            twelveHour = true;
            break;
        case Element::Minute:
            p.minute = r.digits(2);
            if (p.minute > 59)
                throw FunctionError("ORA-01851: minutes must be between 0 and 59");
            break;
        case Element::Second:
            p.second = r.digits(2);
            if (p.second > 59)
                throw FunctionError("ORA-01852: seconds must be between 0 and 59");
            break;
        case Element::Meridian: {
            // Upper-cased so that "pm" matches too. Either spelling is taken whichever one the
            // model uses, and the marker in the text decides, not the model's.
            const std::string word = upperUtf8(text.substr(r.at, 4));
            if (word.starts_with("AM") || word.starts_with("PM"))
                r.at += 2;
            else if (word.starts_with("A.M.") || word.starts_with("P.M."))
                r.at += 4;
            else
                throw FunctionError("ORA-01855: AM/A.M. or PM/P.M. required");
            meridian = word[0] == 'A' ? 1 : 2;
            break;
        }
        default: throw FunctionError("ORA-01821: date format not recognized");
        }
    }
    // Blanks at the end of the input are tolerated; anything else left over means the model was
    // too short.
    while (!r.done() && std::isspace(static_cast<unsigned char>(text[r.at])))
        ++r.at;
    if (!r.done())
        throw FunctionError("ORA-01830: date format picture ends before converting entire input string");
    // Applied after the loop because the marker may stand on either side of the hour. The
    // remainder turns 12 into 0: 12 AM is 0, 12 PM is 12, 3 PM is 15. Without a marker the hour
    // counts as AM.
    if (twelveHour)
        p.hour = p.hour % 12 + (meridian == 2 ? 12 : 0);
    // What the format leaves out: the current year and month, the first day.
    if (p.year < 0)
        p.year = currentYear();
    if (p.month < 0)
        p.month = currentMonth();
    if (p.day < 0)
        p.day = 1;
    // Has to wait until year and month are known, defaults included: the check at the element lets
    // 31 pass for April, and 29 February depends on the year.
    if (p.day > daysInMonth(p.year, p.month))
        throw FunctionError("ORA-01839: date not valid for month specified");
    return p;
}

// Expects a valid date, since month and weekday index the name tables directly.
std::string formatDate(const DateParts& p, std::string_view format, bool portuguese)
{
    std::string out;
    bool fill = false;   // FM: no padding, no leading zeros
    for (const Piece& piece : pieces(format)) {
        switch (piece.element) {
        case Element::Literal: out += piece.text; break;
        // Each FM switches the mode over, so a second one in the model brings padding and leading
        // zeros back for the elements after it.
        case Element::FillMode: fill = !fill; break;
        case Element::Year4: out += number(p.year, 4, fill); break;
        case Element::Year2:
        case Element::YearRR: out += number(p.year % 100, 2, fill); break;
        case Element::Month: out += number(p.month, 2, fill); break;
        case Element::MonthAbbrev:
            out += inCaseOf(portuguese ? kMonthAbbrevPt[p.month - 1] : kMonthsEn[p.month - 1].substr(0, 3), piece.text);
            break;
        case Element::MonthName: {
            const std::string_view* names = portuguese ? kMonthsPt : kMonthsEn;
            // Case is applied first, then the padding: 'Month' gives "May" and six blanks,
            // 'FMMonth' just "May".
            out += padded(inCaseOf(names[p.month - 1], piece.text), longest(names, 12), fill);
            break;
        }
        case Element::Day: out += number(p.day, 2, fill); break;
        case Element::DayOfYear: out += number(dayOfYear(p), 3, fill); break;
        case Element::DayOfWeek: out += std::to_string(weekday(p)); break;
        case Element::DayAbbrev:
            out += inCaseOf(portuguese ? kDayAbbrevPt[weekday(p) - 1] : kDaysEn[weekday(p) - 1].substr(0, 3), piece.text);
            break;
        case Element::DayName: {
            const std::string_view* names = portuguese ? kDaysPt : kDaysEn;
            out += padded(inCaseOf(names[weekday(p) - 1], piece.text), longest(names, 7), fill);
            break;
        }
        // Midnight and noon both show 12: 0 % 12 and 12 % 12 are 0, while 13 gives 01.
        case Element::Hour12: out += number(p.hour % 12 == 0 ? 12 : p.hour % 12, 2, fill); break;
        case Element::Hour24: out += number(p.hour, 2, fill); break;
        case Element::Minute: out += number(p.minute, 2, fill); break;
        case Element::Second: out += number(p.second, 2, fill); break;
        case Element::Meridian: {
            // The model's marker fixes the dots and the case, the hour picks the half of the day:
            // 'a.m.' at 15:00 prints "p.m.".
            const bool dots = piece.text.size() == 4;
            const char* word = p.hour < 12 ? (dots ? "A.M." : "AM") : (dots ? "P.M." : "PM");
            out += std::islower(static_cast<unsigned char>(piece.text[0])) ? lowerUtf8(word) : std::string(word);
            break;
        }
        // Integer division groups the months in threes: March is 2 / 3 + 1 = 1, April 3 / 3 + 1 =
        // 2.
        case Element::Quarter: out += std::to_string((p.month - 1) / 3 + 1); break;
        }
    }
    return out;
}

std::string isoText(const DateParts& p)
{
    // Six ints of at most 11 characters, five separators and the final zero need 72 bytes.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buffer;
}

std::optional<DateParts> isoParts(std::string_view text)
{
    const auto value = parseIsoText(text);
    if (!value)
        return std::nullopt;
    return decodeDateTime(*value);
}

DateParts partsOfDays(double days)
{
    // 0001-01-01 and the end of 9999-12-31 as day counts.
    constexpr double kFirst = -693593.0, kEnd = 2958466.0;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(days >= kFirst && days < kEnd))
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // Rounding down, not towards zero, keeps the time positive before day 0: -0.75 is day -1 plus
    // 0.25, that is 1899-12-29 06:00.
    double whole = std::floor(days);
    long seconds = std::lround((days - whole) * 86400.0);   // a DATE keeps whole seconds
    // A fraction within half a second of midnight rounds to a full day, which would give hour 24;
    // it becomes 00:00:00 of the next day.
    if (seconds == 86400) {
        whole += 1;
        seconds = 0;
    }
    DateParts p = decodeDateTime(DateTime{whole});
    // Checked again because that carry can move the last half second of 9999-12-31 into the year
    // 10000.
    if (whole >= kEnd)
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    p.millisecond = 0;
    return p;
}

// A continuous count: the day's number plus the time as a fraction, also before 1899-12-30.
double daysOf(const DateParts& p)
{
    // Just the date is encoded, at midnight, and the time is always added: 1899-12-29 06:00 is -1
    // + 0.25 = -0.75, which partsOfDays() turns back into the same moment. Milliseconds are not
    // counted.
    const double day = encodeDateTime(DateParts{p.year, p.month, p.day, 0, 0, 0, 0}).days;
    return day + ((p.hour * 60.0 + p.minute) * 60.0 + p.second) / 86400.0;
}

} // namespace korvo::db::sqlite::fn
