// Columns that fill the grid's width keep the proportions of their own widths.
#pragma once

#include "platform/common/Export.h"

#include <vector>

namespace korvo::grid {

// The widths shared out over `available` pixels in proportion to `widths`: they add up to
// `available` exactly (rounding goes to the columns in turn, never piling up on the last).
// Nothing to share (no width, or no room): `widths` unchanged.
KORVO_API std::vector<int> ShareWidth(const std::vector<int>& widths, int available);

}  // namespace korvo::grid
