// Fitting the columns of a listing across a page, decided from widths alone.
//
// Columns are placed left to right, each `gap` units to the right of the right edge of the
// last one placed (the first at `firstLeft`). A column whose right edge lies beyond the
// portrait width turns the page to landscape, once; a column that still does not fit is left
// out, and a later, narrower one may still fit after it.
#pragma once

#include "platform/common/Export.h"

#include <vector>

namespace korvo::report {

struct ColumnPlace {
  int column = 0;  // index into the widths given
  double left = 0;
};

struct ColumnFit {
  bool landscape = false;
  std::vector<ColumnPlace> placed;  // in column order
};

struct PageWidths {
  double portrait = 0;
  double landscape = 0;
  double firstLeft = 0;
  double gap = 0;
};

KORVO_API ColumnFit FitColumns(const std::vector<double>& widths, const PageWidths& page);

}  // namespace korvo::report
