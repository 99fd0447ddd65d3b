#include "platform/ui/DataRows.h"

#include "platform/db/Query.h"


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
  const bool inserting = query.state() == db::DataSetState::Insert;
  query.updateRecord();
  const bool keep = query.modified();
  if (keep)
    query.post();
  else
    query.cancel();
  return inserting && !keep && row > edited ? row - 1 : row;
}

}  // namespace

std::string CellAt(db::Query* query, int row, const std::string& field) {
  return ValueAt(query, row, field).asText();
}

db::Variant ValueAt(db::Query* query, int row, const std::string& field) {
  if (!HasRow(query, row)) return {};
  const db::Field* f = query->findField(field);
  return f ? query->valueAt(row + 1, f->index()) : db::Variant();
}

int RowsOf(db::Query* query) {
  if (!Open(query)) return 0;
  return query->recordCount() + (query->state() == db::DataSetState::Insert ? 1 : 0);
}

bool HasRow(db::Query* query, int row) { return Open(query) && row >= 0 && query->recordExists(row + 1); }

int CurrentRowOf(const db::Query* query) {
  if (!Open(query) || query->isEmpty()) return -1;
  return query->recNo() - 1;
}

bool MoveToRow(db::Query* query, int row) {
  if (!HasRow(query, row)) return false;
  if (Editing(*query)) row = LeaveEditing(*query, row);
  if (!HasRow(query, row)) row = RowsOf(query) - 1;  // the cancelled insert was the last row
  if (row < 0) return false;
  query->setRecNo(row + 1);
  return true;
}

}  // namespace korvo::ui
