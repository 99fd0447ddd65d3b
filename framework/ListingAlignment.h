// Which listing columns print right-aligned: those whose field's type is in the numeric set of
// the kind of grid the list screen uses. A classic grid's set holds the numeric types only; the
// grid views' set also holds text and date-time fields, but not fixed-length or wide text.
#pragma once

#include "platform/db/Field.h"

#include <string_view>

namespace korvo::formulas {

enum class ListingGrid { Classic, TableView, BandedView };

// The type as the dataset has it and as the column was declared (fixed-length "CHAR(n)" and
// wide "NCHAR", "NVARCHAR2" text stay left-aligned in the views).
bool RightAligned(ListingGrid grid, db::DataType type, std::string_view declaredType);
// A column bound to no field is left-aligned.
bool RightAligned(ListingGrid grid, const db::Field* field);

} // namespace korvo::formulas
