#include "platform/grid/AutoWidth.h"

#include <cmath>

namespace korvo::grid {

std::vector<int> ShareWidth(const std::vector<int>& widths, int available) {
  long long total = 0;
  for (int width : widths) total += width > 0 ? width : 0;
  if (total == 0 || available <= 0) return widths;
  std::vector<int> shared;
  shared.reserve(widths.size());
  long long before = 0;
  int given = 0;
  for (int width : widths) {
    before += width > 0 ? width : 0;
    // Each edge where the exact proportional share puts it: the widths add up exactly.
    const int edge = static_cast<int>(std::llround(static_cast<double>(before) * available / total));
    shared.push_back(edge - given);
    given = edge;
  }
  return shared;
}

}  // namespace korvo::grid
