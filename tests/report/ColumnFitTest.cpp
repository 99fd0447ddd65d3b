// Fitting listing columns across the page: orientation, columns kept, their offsets.
#include "platform/report/ColumnFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::report {
namespace {

// "index@left" for each column kept, "L" first when the page turned.
std::string Describe(const ColumnFit& fit) {
  // Starts with "P" when the page stays upright. Offsets are cut to whole numbers, which loses
  // nothing with the whole widths used below.
  std::string text = fit.landscape ? "L" : "P";
  for (const ColumnPlace& place : fit.placed)
    text += " " + std::to_string(place.column) + "@" + std::to_string(static_cast<int>(place.left));
  return text;
}

TEST(ColumnFit, PortraitUntilAColumnOverflowsThenLandscapeOnceAndDropsWhatStillDoesNotFit) {
  // Portrait width, landscape width, left edge of the first column and gap between columns. Widths
  // 100, 200, 300 thus start at 0, 110 and 320.
  const PageWidths listing{718, 1046, 0, 10};
  struct Case {
    const char* what;
    std::vector<double> widths;
    const char* expected;
  } cases[] = {
      {"no columns", {}, "P"},
      {"all fit", {100, 200, 300}, "P 0@0 1@110 2@320"},
      {"right edge exactly on the band's edge", {300, 408}, "P 0@0 1@310"},
      {"one unit beyond turns the page", {300, 409}, "L 0@0 1@310"},
      {"the turn keeps every column that fits the wider page", {400, 400, 200}, "L 0@0 1@410 2@820"},
      {"a column too wide even in landscape is left out", {500, 600, 30}, "L 0@0 2@510"},
      {"after a drop, a later narrower column still fits", {700, 400, 300, 20}, "L 0@0 2@710 3@1020"},
      {"wider than any page alone", {1100, 50}, "L 1@0"},
      {"landscape is the last resort: no further turn", {718, 318, 5}, "L 0@0 1@728"},
  };
  // A dropped column takes neither room nor gap. With 700, 400, 300, 20 the second would end at
  // 1110, beyond 1046, so the third takes its place at 710 and ends at 1010, and the fourth runs
  // from 1020 to 1040.
  for (const Case& c : cases) EXPECT_EQ(Describe(FitColumns(c.widths, listing)), c.expected) << c.what;
}

TEST(ColumnFit, FirstColumnStartsWhereTheCallerSays) {
  // The gap follows the first column as usual: 4 + 100 + 10 = 114.
  EXPECT_EQ(Describe(FitColumns({100, 100}, {718, 1046, 4, 10})), "P 0@4 1@114");
}

}  // namespace
}  // namespace korvo::report
