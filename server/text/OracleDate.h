// TO_DATE of the Oracle dialect. DATE values are stored as ISO text "YYYY-MM-DD HH:MM:SS"
// (which sorts and compares as the dates do); this turns a text written in an Oracle date format
// into that form.
//
// Format elements (case-insensitive): YYYY, RRRR, YY, RR, MM, DD, HH24, HH12, HH, MI, SS.
// Any other punctuation or blank in the format matches any run of punctuation or blanks in the
// text, as Oracle does: '15/12/2026' is read by 'DD-MM-YYYY'. Numbers may carry fewer digits than
// the element ('1/2/2026'). When the text ends early, the remaining time elements are 00.
// Two-digit years: YY is in the current century, RR in 1950..2049.
#pragma once

#include <string>
#include <string_view>

namespace korvo::server {

// Throws ServerError with the Oracle error text ("ORA-01843: not a valid month", ...).
std::string toIsoDate(std::string_view text, std::string_view format);

// The current local time, shifted by `offsetSeconds`, as ISO text.
std::string isoNow(double offsetSeconds);

} // namespace korvo::server
