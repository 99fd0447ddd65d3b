// Dates as texts: Oracle's date format models in both directions (TO_DATE, TO_CHAR), and the
// ISO text "yyyy-mm-dd hh:nn:ss" in which the engine keeps DATE values (it sorts and compares
// as the dates do).
//
// Format elements (case-insensitive): YYYY RRRR YY RR MM MON MONTH DD DDD D DY DAY HH HH12 HH24
// MI SS AM PM Q, FM (no padding), "quoted text", and punctuation or blanks. Reading a text, a
// separator of the format matches any run of punctuation or blanks ('15/12/2026' reads by
// 'DD-MM-YYYY'), numbers may carry fewer digits, and the time missing at the end is 00. Two-digit
// years: YY in the current century, RR (and a two-digit YYYY or RRRR) in 1950..2049.
#pragma once

#include "platform/db/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvo::db::sqlite::fn {

// Throws FunctionError ("ORA-01821: date format not recognized") for an unknown element.
void checkDateFormat(std::string_view format);

// TO_DATE: throws FunctionError with Oracle's text ("ORA-01843: not a valid month", ...).
DateParts parseDate(std::string_view text, std::string_view format, bool portuguese);

// TO_CHAR of a date.
std::string formatDate(const DateParts& date, std::string_view format, bool portuguese);

// The engine's form of a date; seconds are whole.
std::string isoText(const DateParts& date);
// A DATE value as the engine holds it; nullopt when it is not one.
std::optional<DateParts> isoParts(std::string_view text);

int daysInMonth(int year, int month);

// Day counts: the date of a day count (rounded to the second), and back. ORA-01841 outside
// the years 1 to 9999.
DateParts partsOfDays(double days);
double daysOf(const DateParts& date);

} // namespace korvo::db::sqlite::fn
