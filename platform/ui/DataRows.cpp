#include "platform/ui/DataRows.h"

#include "platform/db/Query.h"

#include <algorithm>

namespace korvo::ui {
namespace {

bool Editing(const db::Query& query) {
  return query.state() == db::DataSetState::Edit || query.state() == db::DataSetState::Insert;
}

bool Open(const db::Query* query) { return query && query->active(); }

// Posts the record being edited, or cancels it when nothing was typed, as a move would; the
// row the grid meant, once a cancelled insert has taken its row away.
int LeaveEditing(db::Query& query, int row) {
  const int edited = CurrentRowOf(&query);
  const int before = RowsOf(&query);
  query.updateRecord();
  if (query.modified())
    query.post();
  else
    query.cancel();
  return RowsOf(&query) < before && row > edited ? row - 1 : row;
}

}  // namespace

std::string CellAt(db::Query* query, int row, const std::string& field) {
  return ValueAt(query, row, field).asText();
}

db::Variant ValueAt(db::Query* query, int row, const std::string& field) {
  // Only the rows up to this one are fetched: the first screenful of a large list is as quick
  // as that of a small one.
  if (!Open(query) || !query->hasRecord(row + 1)) return {};
  const db::Field* f = query->findField(field);
  return f ? query->valueAt(row + 1, f->index()) : db::Variant();
}

int RowsOf(db::Query* query) {
  if (!Open(query)) return 0;
  return query->recordCount() + (query->state() == db::DataSetState::Insert ? 1 : 0);
}

int CurrentRowOf(const db::Query* query) {
  if (!Open(query) || query->isEmpty()) return -1;
  return query->recNo() - 1;
}

bool MoveToRow(db::Query* query, int row) {
  if (!Open(query) || row < 0 || row >= RowsOf(query)) return false;
  if (Editing(*query)) row = LeaveEditing(*query, row);
  const int rows = RowsOf(query);
  if (rows == 0) return false;
  query->setRecNo(std::min(row, rows - 1) + 1);
  return true;
}

}  // namespace korvo::ui
