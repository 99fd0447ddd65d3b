#include "platform/grid/DataController.h"

#include "platform/db/Field.h"
#include "platform/grid/Column.h"
#include "platform/grid/TableView.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace korvo::grid {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// Puts the cursor back and the controls on again whatever happens during a walk.
class CursorWalk {
 public:
  CursorWalk(db::Query& query, bool& walking) : query_(query), walking_(walking), recNo_(query.recNo()) {
    walking_ = true;
    query_.disableControls();
  }
  ~CursorWalk() {
    try {
      if (recNo_ > 0) query_.setRecNo(recNo_);
    } catch (...) {
      // The row vanished under us: the dataset keeps whatever row it is on.
    }
    query_.enableControls();
    walking_ = false;
  }
  CursorWalk(const CursorWalk&) = delete;
  CursorWalk& operator=(const CursorWalk&) = delete;

 private:
  db::Query& query_;
  bool& walking_;
  int recNo_;
};

}  // namespace

DataController::DataController(TableView& view) : view_(view) {}

DataController::~DataController() = default;

void DataController::SetDataSource(db::DataSource* source) {
  setDataSource(source);
  Invalidate();
}

bool DataController::Browsing() const {
  db::Query* query = DataSet();
  return query != nullptr && query->active() && query->state() == db::DataSetState::Browse;
}

int DataController::RowCount() const {
  db::Query* query = DataSet();
  if (query == nullptr || !query->active()) return 0;
  return query->recordCount();
}

int DataController::FocusedRowIndex() const {
  db::Query* query = DataSet();
  if (query == nullptr || !query->active() || query->isEmpty()) return -1;
  return query->recNo() - 1;
}

void DataController::SetFocusedRowIndex(int row) {
  if (row < 0 || row >= RowCount()) {
    throw std::out_of_range("The grid has no row " + std::to_string(row + 1) + ".");
  }
  DataSet()->setRecNo(row + 1);
}

db::Field* DataController::FieldOf(const Column& column) const {
  db::Query* query = DataSet();
  if (query == nullptr || !query->active() || column.FieldName().empty()) return nullptr;
  return query->findField(column.FieldName());
}

std::string DataController::CellText(int row, const Column& column) const {
  if (row < 0 || row >= RowCount() || column.FieldName().empty()) return {};
  if (row == FocusedRowIndex()) {
    db::Field* field = FieldOf(column);
    return field != nullptr ? field->asText() : std::string();
  }
  EnsureCache();
  return CachedText(row, column.FieldName());
}

void DataController::EnsureCache() const {
  if (cacheValid_ || walking_ || !Browsing()) return;
  db::Query& query = *DataSet();
  fieldNames_ = query.fieldNames();
  rows_.clear();
  {
    CursorWalk walk(query, walking_);
    for (query.first(); !query.eof(); query.next()) {
      std::vector<std::string> texts;
      texts.reserve(fieldNames_.size());
      for (int i = 0; i < query.fieldCount(); ++i) texts.push_back(query.field(i).asText());
      rows_.push_back(std::move(texts));
    }
  }
  cacheValid_ = true;
}

std::string DataController::CachedText(int row, const std::string& fieldName) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  for (std::size_t i = 0; i < fieldNames_.size(); ++i) {
    if (SameName(fieldNames_[i], fieldName)) return rows_[static_cast<std::size_t>(row)][i];
  }
  return {};
}

bool DataController::Locate(const Column& column, std::string_view text) {
  if (!Browsing() || FieldOf(column) == nullptr) return false;
  const int count = RowCount();
  for (int row = std::max(FocusedRowIndex(), 0); row < count; ++row) {
    if (StartsWithIgnoringCase(CellText(row, column), text)) {
      if (row != FocusedRowIndex()) SetFocusedRowIndex(row);
      return true;
    }
  }
  return false;
}

void DataController::Invalidate() {
  cacheValid_ = false;  // the stale rows stay readable until the dataset browses again
  view_.Changed(ViewChange::Rows);
}

void DataController::activeChanged() {
  if (!walking_) Invalidate();
}

void DataController::dataSetChanged() {
  if (!walking_) Invalidate();
}

// Only the current record changed, and it is read live; a post reports dataSetChanged.
void DataController::recordChanged(db::Field*) {
  if (!walking_) view_.Changed(ViewChange::Rows);
}

void DataController::editingChanged() {
  if (!walking_) view_.Changed(ViewChange::Rows);
}

void DataController::scrolled() {
  if (!walking_) view_.Changed(ViewChange::Selection);
}

}  // namespace korvo::grid
