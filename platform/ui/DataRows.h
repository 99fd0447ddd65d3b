// Reading the rows of a dataset for a grid without disturbing its current record.
#pragma once

#include <string>

#include "platform/db/Variant.h"

namespace korvo::db {
class Query;
}

namespace korvo::ui {

// The text of field in row (0-based), "" when there is no such row or field. Rows are read
// where they are (the cursor never moves, no dataset event fires); the record in edit or
// insert state shows its typed values.
std::string CellAt(db::Query* query, int row, const std::string& field);
// The same, as the field's value; Null when there is no such row or field.
db::Variant ValueAt(db::Query* query, int row, const std::string& field);
// Rows a grid shows: the dataset's records plus the one being inserted; 0 when closed. Reads
// every row: a grid that shows some rows asks HasRow instead.
int RowsOf(db::Query* query);
// Whether the grid has row (0-based); reads the dataset's rows only up to it.
bool HasRow(db::Query* query, int row);
// 0-based current row, -1 when none.
int CurrentRowOf(const db::Query* query);
// Makes row (as the grid shows it) current; false when out of range or the dataset is
// closed. Leaving a record in edit or insert state posts it (or cancels it when nothing was
// typed), as any move does; a cancelled insert gives its row back, so the rows below it move
// up one and the grid's row still names the record it showed.
bool MoveToRow(db::Query* query, int row);

}  // namespace korvo::ui
