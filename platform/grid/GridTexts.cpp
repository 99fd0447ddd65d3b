/*
 * Keeps the built-in texts in one table, from which both the key list and the lookup are drawn.
 * GridText prefers the active localizer, which itself falls back on BuiltInGridText, so that
 * function must not call GridText or the two would recurse.
 */
#include "platform/grid/GridTexts.h"

#include "platform/grid/Localizer.h"

#include <utility>

namespace korvo::grid {

namespace {
using namespace grid_text;

// The size 7 is repeated in GridTextKeys and its declaration; adding a text means raising them
// together.
const std::array<std::pair<std::string_view, std::string_view>, 7> kBuiltIn = {{
    {kNoData, "<No data to display>"},
    {kGroupByBox, "Drag a column header here to group by that column"},
    {kSortAscending, "Sort Ascending"},
    {kSortDescending, "Sort Descending"},
    {kClearSorting, "Clear Sorting"},
    {kDeleteRecordQuestion, "Delete record?"},
    {kIncrementalSearch, "Search for"},
}};
}  // namespace

const std::array<std::string_view, 7>& GridTextKeys() {
  // Built once, on the first call, so the returned reference stays valid.
  static const std::array<std::string_view, 7> keys = [] {
    std::array<std::string_view, 7> k{};
    for (std::size_t i = 0; i < kBuiltIn.size(); ++i) k[i] = kBuiltIn[i].first;
    return k;
  }();
  return keys;
}

std::string BuiltInGridText(std::string_view key) {
  for (const auto& [name, text] : kBuiltIn) {
    if (name == key) return std::string(text);
  }
  return {};
}

std::string GridText(std::string_view key) {
  if (const Localizer* localizer = Localizer::Current()) return localizer->Text(key);
  return BuiltInGridText(key);
}

}  // namespace korvo::grid
