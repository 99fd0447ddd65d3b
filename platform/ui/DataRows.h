// Reading the rows of a dataset for a grid without disturbing its current record.
#pragma once

#include <string>

namespace korvo::db {
class Query;
}

namespace korvo::ui {

// The text of field in row (0-based). Other rows than the current one are read by moving
// there and back with the controls disabled; while the record is being edited only the current
// row can be read (moving would post it), and other rows read as "".
std::string CellAt(db::Query* query, int row, const std::string& field);
// Rows of an open dataset, 0 when closed.
int RowsOf(db::Query* query);
// 0-based current row, -1 when none.
int CurrentRowOf(const db::Query* query);
// Makes row current; false when out of range or the dataset is closed.
bool MoveToRow(db::Query* query, int row);

}  // namespace korvo::ui
