// Date-times are day counts from 1899-12-30 with the time of day as the fraction
// (0.125 is three hours). Stored in the database as ISO text "yyyy-mm-dd hh:nn:ss".
#pragma once

#include "platform/common/Export.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace korvo::db {

struct DateTime {
    double days = 0.0;
    auto operator<=>(const DateTime&) const = default;
};

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Throws EConvertError when the parts do not name a real date and time.
KORVO_API DateTime encodeDateTime(const DateParts& parts);
// Throws EConvertError for a day count outside the years 1 to 9999 (also NaN or infinite).
KORVO_API DateParts decodeDateTime(DateTime value);
KORVO_API bool isValidDate(int year, int month, int day);

// "yyyy-mm-dd hh:nn:ss" (".zzz" added when there are milliseconds).
KORVO_API std::string toIsoText(DateTime value);
// "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss[.zzz]]" (also with 'T'); nullopt for anything else.
KORVO_API std::optional<DateTime> parseIsoText(std::string_view text);

// "dd/mm/yyyy", with " hh:nn:ss" when the time is not midnight.
KORVO_API std::string toDisplayText(DateTime value);
// "dd/mm/yyyy" or "dd/mm/yyyy hh:nn[:ss]"; nullopt for anything else.
KORVO_API std::optional<DateTime> parseDisplayText(std::string_view text);

} // namespace korvo::db
