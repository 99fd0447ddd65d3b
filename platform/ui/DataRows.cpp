#include "platform/ui/DataRows.h"

#include "platform/db/Query.h"

namespace korvo::ui {
namespace {

bool Editing(const db::Query& query) {
  return query.state() == db::DataSetState::Edit || query.state() == db::DataSetState::Insert;
}

std::string CurrentText(db::Query& query, const std::string& field) {
  db::Field* f = query.findField(field);
  return f ? f->asText() : std::string();
}

}  // namespace

std::string CellAt(db::Query* query, int row, const std::string& field) {
  if (!query || !query->active() || query->isEmpty()) return "";
  const int current = CurrentRowOf(query);
  if (row == current) return CurrentText(*query, field);
  if (Editing(*query) || row < 0 || row >= query->recordCount()) return "";
  query->disableControls();
  struct Back {
    db::Query& query;
    int row;
    ~Back() {
      query.setRecNo(row + 1);
      query.enableControls();
    }
  } back{*query, current};
  query->setRecNo(row + 1);
  return CurrentText(*query, field);
}

int RowsOf(db::Query* query) {
  if (!query || !query->active()) return 0;
  return query->recordCount();
}

int CurrentRowOf(const db::Query* query) {
  if (!query || !query->active() || query->isEmpty()) return -1;
  return query->recNo() - 1;
}

bool MoveToRow(db::Query* query, int row) {
  if (!query || !query->active() || row < 0 || row >= query->recordCount()) return false;
  query->setRecNo(row + 1);
  return true;
}

}  // namespace korvo::ui
