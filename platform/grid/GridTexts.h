// The grid pack's own texts (the empty-grid text, the group-by box, the sort captions, ...):
// built-in English, translated by the active Localizer.
#pragma once

#include "platform/common/Export.h"

#include <array>
#include <string>
#include <string_view>

namespace korvo::grid {

namespace grid_text {
inline constexpr std::string_view kNoData = "NoDataText";
inline constexpr std::string_view kGroupByBox = "GroupByBoxText";
inline constexpr std::string_view kSortAscending = "SortAscending";
inline constexpr std::string_view kSortDescending = "SortDescending";
inline constexpr std::string_view kClearSorting = "ClearSorting";
inline constexpr std::string_view kDeleteRecordQuestion = "DeleteRecordQuestion";
inline constexpr std::string_view kIncrementalSearch = "IncrementalSearchText";
}  // namespace grid_text

// Every key above.
KORVO_API const std::array<std::string_view, 7>& GridTextKeys();

// The built-in English text of a key; empty for an unknown key.
KORVO_API std::string BuiltInGridText(std::string_view key);

// What a grid shows for the key now: the active localizer's translation, else the built-in text.
KORVO_API std::string GridText(std::string_view key);

}  // namespace korvo::grid
