/*
 * Places the columns in one pass, measuring each from the last one placed, so a skipped column
 * leaves no hole.
 */
#include "platform/report/ColumnFit.h"

namespace korvo::report {

ColumnFit FitColumns(const std::vector<double>& widths, const PageWidths& page) {
  ColumnFit fit;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const double left = fit.placed.empty() ? page.firstLeft : fit.placed.back().left + widths[static_cast<std::size_t>(fit.placed.back().column)] + page.gap;
    const double right = left + widths[i];
    // With portrait 190, landscape 277 and gap 5, widths 50, 200 and 30 give right edges 50, 255
    // and 290: the second turns the page, the third is left out.
    if (right > page.portrait && !fit.landscape) fit.landscape = true;
    if (right > (fit.landscape ? page.landscape : page.portrait)) continue;
    fit.placed.push_back({static_cast<int>(i), left});
  }
  return fit;
}

}  // namespace korvo::report
