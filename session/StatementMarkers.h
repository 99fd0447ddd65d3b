// The markers of a list or lookup statement: the comment lines that open its filter section and
// its sort section. A marker counts only where it stands as a line of its own, outside string
// literals and quoted names: a typed value or a caller's literal that holds the same text is
// data, never a place to cut the statement.
#pragma once

#include "platform/db/StringList.h"

#include <string_view>

namespace korvo::formulas {

inline constexpr std::string_view kWhereMarker = "/* Clausula WHERE */";
inline constexpr std::string_view kOrderByMarker = "/* Clausula ORDER BY */";

// Index of the last line of `lines` that is `marker` (blanks around it allowed) and not inside
// a literal; -1 when there is none. A line may hold line breaks of its own (a caller's statement
// kept as one line): the marker must then fill the whole line.
int LastMarkerLine(const db::StringList& lines, std::string_view marker);

} // namespace korvo::formulas
