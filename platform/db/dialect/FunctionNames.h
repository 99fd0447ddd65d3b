// The engine functions that carry Oracle's semantics: the analyser makes Oracle's operators and
// implicit conversions calls of them. The SQLite driver registers them on every connection it
// opens (sqlite/functions/OracleFunctions.h).
#pragma once

namespace korvo::db::dialect::fn {

// Conversions (the session's formats when none is given).
inline constexpr const char* kToNumber = "ora_to_number";       // (text[, format])
inline constexpr const char* kNumberText = "ora_number_text";   // TO_CHAR(number[, format])
inline constexpr const char* kDateText = "ora_date_text";       // TO_CHAR(date[, format])
inline constexpr const char* kToDate = "ora_to_date";           // (text[, format])
// Operators.
inline constexpr const char* kConcat = "ora_concat";            // a || b || ...
inline constexpr const char* kDivide = "ora_div";               // a / b
inline constexpr const char* kDateAdd = "ora_date_add";         // date + days
inline constexpr const char* kDateDiff = "ora_date_diff";       // date - date, in days
// Texts.
inline constexpr const char* kNvl = "ora_nvl";
inline constexpr const char* kSubstr = "ora_substr";
inline constexpr const char* kUpper = "ora_upper";
inline constexpr const char* kLower = "ora_lower";
inline constexpr const char* kInitcap = "ora_initcap";
inline constexpr const char* kReplace = "ora_replace";
inline constexpr const char* kTrim = "ora_trim";
inline constexpr const char* kLtrim = "ora_ltrim";
inline constexpr const char* kRtrim = "ora_rtrim";
inline constexpr const char* kRpad = "ora_rpad";
inline constexpr const char* kLpad = "ora_lpad";
inline constexpr const char* kInstr = "ora_instr";
inline constexpr const char* kLength = "ora_length";
inline constexpr const char* kChr = "ora_chr";
inline constexpr const char* kAscii = "ora_ascii";
// Numbers.
inline constexpr const char* kRound = "ora_round";
inline constexpr const char* kTrunc = "ora_trunc";
inline constexpr const char* kMod = "ora_mod";
inline constexpr const char* kCeil = "ora_ceil";
inline constexpr const char* kFloor = "ora_floor";
inline constexpr const char* kSign = "ora_sign";
inline constexpr const char* kPower = "ora_power";
inline constexpr const char* kAbs = "ora_abs";
// Dates.
inline constexpr const char* kRoundDate = "ora_round_date";
inline constexpr const char* kTruncDate = "ora_trunc_date";
inline constexpr const char* kAddMonths = "ora_add_months";
inline constexpr const char* kLastDay = "ora_last_day";
inline constexpr const char* kMonthsBetween = "ora_months_between";
// Statements.
inline constexpr const char* kSingleRow = "ora_single_row";     // aggregate: a scalar subquery's value
inline constexpr const char* kCheckSize = "ora_check_size";     // (value, max characters, column name)
inline constexpr const char* kSetParameter = "ora_set_parameter"; // (NLS name, value)

} // namespace korvo::db::dialect::fn
