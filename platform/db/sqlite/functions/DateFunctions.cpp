// Date arithmetic and functions: date + days, date - date, ROUND and TRUNC of a date,
// ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN.
#include "platform/db/TextUtil.h"
#include "platform/db/sqlite/functions/DateText.h"
#include "platform/db/dialect/FunctionNames.h"
#include "platform/db/sqlite/functions/FunctionSupport.h"

#include <cmath>

namespace korvo::db::sqlite::fn {

using namespace dialect::fn;
namespace {

void dateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto date = dateArg(argv[0]);
        const auto days = numberArg(ctx, argv[1]);
        if (nullResult(ctx, date, days))
            return;
        // Days may have a fraction: adding 0.5 moves the date on by 12 hours.
        resultDate(ctx, partsOfDays(daysOf(*date) + days->value()));
    });
}

// In days, whole when the difference is; seconds are the dates' resolution.
void dateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto a = dateArg(argv[0]);
        const auto b = dateArg(argv[1]);
        if (nullResult(ctx, a, b))
            return;
        // Rounding to whole seconds removes the noise of subtracting two floating-point day
        // counts. Exactly 3 days are 259200 seconds and give the integer 3; 36 hours are 129600
        // and give 1.5.
        const auto seconds = std::llround((daysOf(*a) - daysOf(*b)) * 86400.0);
        if (seconds % 86400 == 0)
            resultNumber(ctx, Number::of(static_cast<std::int64_t>(seconds / 86400)));
        else
            resultNumber(ctx, Number::of(static_cast<double>(seconds) / 86400.0));
    });
}

enum class Unit { Year, Quarter, Month, Week, Day, Hour, Minute };

// Several format words name the same unit, in any case of letters. A word outside these lists
// raises ORA-01899.
Unit unitOf(const std::string& format)
{
    const std::string f = toUpper(format);
    for (const char* year : {"YYYY", "YYY", "YY", "Y", "YEAR", "SYYYY", "RRRR", "RR", "SYEAR"})
        if (f == year)
            return Unit::Year;
    if (f == "Q")
        return Unit::Quarter;
    for (const char* month : {"MM", "MON", "MONTH", "RM"})
        if (f == month)
            return Unit::Month;
    for (const char* week : {"D", "DY", "DAY"})
        if (f == week)
            return Unit::Week;
    for (const char* day : {"DD", "DDD", "J"})
        if (f == day)
            return Unit::Day;
    for (const char* hour : {"HH", "HH12", "HH24"})
        if (f == hour)
            return Unit::Hour;
    if (f == "MI")
        return Unit::Minute;
    throw FunctionError("ORA-01899: bad precision specifier");
}

// The start of the unit that holds `p`.
DateParts startOf(DateParts p, Unit unit)
{
    switch (unit) {
    // Each case resets its own field and falls through to the finer ones, so a year sets month and
    // day to 1 and the time to zero. The order of these cases matters.
    case Unit::Year: p.month = 1; [[fallthrough]];
    case Unit::Month: p.day = 1; [[fallthrough]];
    case Unit::Day: p.hour = 0; [[fallthrough]];
    case Unit::Hour: p.minute = 0; [[fallthrough]];
    case Unit::Minute: p.second = 0; break;
    // Integer division finds the quarter's first month: August is (8 - 1) / 3 * 3 + 1 = 7.
    case Unit::Quarter: return startOf(DateParts{p.year, (p.month - 1) / 3 * 3 + 1, 1, 0, 0, 0, 0}, Unit::Day);
    case Unit::Week: {
        const DateParts day = startOf(p, Unit::Day);
        const double days = daysOf(day);
        // A week starts on a day whose number leaves 1 when divided by 7: day 10 goes back 2 to
        // day 8, and day 8 stays. fmod keeps the sign, so adding 7 and reducing again handles
        // negative numbers: day -3 goes back 3 to -6. The time was dropped first, as its fraction
        // would otherwise shift the result.
        const double sunday = days - std::fmod(std::fmod(days - 1, 7.0) + 7.0, 7.0);
        return partsOfDays(sunday);
    }
    }
    return p;
}

// The start of the next unit.
DateParts nextOf(const DateParts& start, Unit unit)
{
    DateParts p = start;
    switch (unit) {
    case Unit::Year: ++p.year; return p;
    case Unit::Quarter:
    case Unit::Month: {
        const int months = unit == Unit::Quarter ? 3 : 1;
        // Months counted from year 0, which carries into the next year: October 2024 plus a
        // quarter is 24300, and that is year 2025, month 1.
        const int index = p.year * 12 + p.month - 1 + months;
        p.year = index / 12;
        p.month = index % 12 + 1;
        return p;
    }
    case Unit::Week: return partsOfDays(daysOf(start) + 7);
    case Unit::Day: return partsOfDays(daysOf(start) + 1);
    case Unit::Hour: return partsOfDays(daysOf(start) + 1.0 / 24);
    case Unit::Minute: return partsOfDays(daysOf(start) + 1.0 / 1440);
    }
    return p;
}

// ROUND and TRUNC share this body. Without a format the unit is the day.
template <bool Round>
void dateToUnit(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto date = dateArg(argv[0]);
        const auto format = argc > 1 ? textArg(ctx, argv[1]) : std::optional<std::string>("DD");
        if (nullResult(ctx, date, format))
            return;
        const Unit unit = unitOf(*format);
        const DateParts start = startOf(*date, unit);
        if (!Round) {
            resultDate(ctx, start);
            return;
        }
        // Half of the unit or more goes up (a month from the 16th, a year from July).
        const DateParts next = nextOf(start, unit);
        // Years, months and quarters go by the calendar and not by half their length. A quarter
        // turns on the 16th of its second month: August 16 gives 1 * 100 + 16 = 116 and goes up to
        // October 1, August 15 gives 115 and falls back to July 1. The other units compare with
        // the midpoint, so noon rounds a day up; the 1e-9 absorbs floating-point error and is far
        // below one second.
        bool up = false;
        if (unit == Unit::Year)
            up = date->month >= 7;
        else if (unit == Unit::Month)
            up = date->day >= 16;
        else if (unit == Unit::Quarter)
            up = (date->month - start.month) * 100 + date->day >= 116;
        else
            up = daysOf(*date) - daysOf(start) >= (daysOf(next) - daysOf(start)) / 2 - 1e-9;
        resultDate(ctx, up ? next : start);
    });
}

DateParts plusMonths(const DateParts& date, long long months)
{
    // Months counted from year 0. The limits admit January of year 1 (12) to December 9999, and
    // they keep the division and remainder below free of negative numbers.
    const long long index = date.year * 12LL + date.month - 1 + months;
    if (index < 12 || index >= 10000LL * 12)
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    DateParts p = date;
    p.year = static_cast<int>(index / 12);
    p.month = static_cast<int>(index % 12) + 1;
    // Tested on the original date: February 28, 2023 plus one month is March 31, but February 28,
    // 2024 gives March 28. Any other day is only cut to the new month's length, so January 30 plus
    // one month ends on the last of February. The time of day is kept.
    const bool lastDay = date.day == daysInMonth(date.year, date.month);
    p.day = lastDay ? daysInMonth(p.year, p.month) : std::min(date.day, daysInMonth(p.year, p.month));
    return p;
}

// ADD_MONTHS(date, n): the same day n months on; the last day of a month stays the last day.
void addMonths(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto date = dateArg(argv[0]);
        const auto months = numberArg(ctx, argv[1]);
        if (nullResult(ctx, date, months))
            return;
        // A fraction of a month is dropped toward zero: 1.9 counts as 1 and -1.9 as -1.
        resultDate(ctx, plusMonths(*date, static_cast<long long>(std::trunc(months->value()))));
    });
}

void lastDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto date = dateArg(argv[0]);
        if (nullResult(ctx, date))
            return;
        // Only the day changes; the time of day stays.
        date->day = daysInMonth(date->year, date->month);
        resultDate(ctx, *date);
    });
}

// MONTHS_BETWEEN(a, b): whole months when the days of the month agree or both are the last
// day; otherwise the rest of the days over a 31-day month.
void monthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto a = dateArg(argv[0]);
        const auto b = dateArg(argv[1]);
        if (nullResult(ctx, a, b))
            return;
        const long long months = (a->year - b->year) * 12LL + (a->month - b->month);
        const bool lastA = a->day == daysInMonth(a->year, a->month), lastB = b->day == daysInMonth(b->year, b->month);
        // The time of day plays no part here: January 31 to February 28, 2023 is exactly one
        // month.
        if (a->day == b->day || (lastA && lastB)) {
            resultNumber(ctx, Number::of(static_cast<std::int64_t>(months)));
            return;
        }
        const double timeA = (a->hour * 3600.0 + a->minute * 60.0 + a->second) / 86400.0;
        const double timeB = (b->hour * 3600.0 + b->minute * 60.0 + b->second) / 86400.0;
        // The rest may be negative and then takes from the whole months. March 15 against January
        // 1 is 2 + 14 / 31, about 2.45; March 1 against January 15 is 2 - 14 / 31, about 1.55. The
        // times count as fractions of a day.
        resultNumber(ctx, Number::of(static_cast<double>(months) + (a->day - b->day + timeA - timeB) / 31.0));
    });
}

constexpr FunctionSpec kFunctions[] = {
    {kDateAdd, 2, dateAdd, false},  {kDateDiff, 2, dateDiff, true},  {kRoundDate, 1, dateToUnit<true>, true},
    {kRoundDate, 2, dateToUnit<true>, true}, {kTruncDate, 1, dateToUnit<false>, true},
    {kTruncDate, 2, dateToUnit<false>, true}, {kAddMonths, 2, addMonths, false}, {kLastDay, 1, lastDay, true},
    {kMonthsBetween, 2, monthsBetween, true},
};

} // namespace

void registerDateFunctions(sqlite3* db, OracleSettings* settings)
{
    registerFunctions(db, settings, kFunctions, std::size(kFunctions));
}

} // namespace korvo::db::sqlite::fn
