/*
 * Gives a view row-and-column access to a dataset and passes the dataset's events back to the
 * view. Cells are read through the ui row helpers without moving the cursor; a toggle moves the
 * cursor first and then edits the current record. Events reach the view as Rows changes, except
 * scrolling, which is a Selection change.
 */
#include "platform/grid/DataController.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/grid/Column.h"
#include "platform/grid/TableView.h"
#include "platform/ui/DataRows.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace korvo::grid {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal, given only the start of b, would read past
  // its end if b were shorter.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter for bytes above 0x7F: std::toupper is undefined for a negative char.
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

}  // namespace

DataController::DataController(TableView& view) : view_(view) {}

DataController::~DataController() = default;

void DataController::SetDataSource(db::DataSource* source) {
  setDataSource(source);
  view_.Changed(ViewChange::Rows);
}

bool DataController::Browsing() const {
  db::Query* query = DataSet();
  return query != nullptr && query->active() && query->state() == db::DataSetState::Browse;
}

int DataController::RowCount() const { return ui::RowsOf(DataSet()); }

int DataController::FocusedRowIndex() const { return ui::CurrentRowOf(DataSet()); }

void DataController::SetFocusedRowIndex(int row) {
  if (!ui::MoveToRow(DataSet(), row)) {
    // The message counts rows from 1, so a bad row 5 is reported as row 6.
    throw std::out_of_range("The grid has no row " + std::to_string(row + 1) + ".");
  }
}

db::Field* DataController::FieldOf(const Column& column) const {
  db::Query* query = DataSet();
  if (query == nullptr || !query->active() || column.FieldName().empty()) return nullptr;
  return query->findField(column.FieldName());
}

std::string DataController::CellText(int row, const Column& column) const {
  return ui::CellAt(DataSet(), row, column.FieldName());
}

bool DataController::Locate(const Column& column, std::string_view text) {
  // Outside browse state the search is refused, so it cannot move the cursor off a record being
  // edited.
  if (!Browsing() || FieldOf(column) == nullptr) return false;
  // Starting at the current row lets a longer search text stay on the row it already matches.
  // FocusedRowIndex gives -1 when there is no current row, which becomes 0 here.
  for (int row = std::max(FocusedRowIndex(), 0); ui::HasRow(DataSet(), row); ++row) {
    if (StartsWithIgnoringCase(CellText(row, column), text)) {
      if (row != FocusedRowIndex()) SetFocusedRowIndex(row);
      return true;
    }
  }
  return false;
}

bool DataController::ToggleCheck(int row, const Column& column) {
  db::Field* field = FieldOf(column);
  if (field == nullptr || column.Editor() != EditorKind::CheckBox || !column.Editable() ||
      !view_.Options().editing || !ui::HasRow(DataSet(), row)) {
    return false;
  }
  // The field is read and written at the current record, so the cursor must move before the value
  // is tested.
  SetFocusedRowIndex(row);
  db::Query& query = *DataSet();
  // A value other than the checked one counts as unticked: with "Y" and "N", a field holding "?"
  // becomes "Y".
  const bool checked = field->asText() == column.CheckedValue();
  query.edit();
  field->setAsText(checked ? column.UncheckedValue() : column.CheckedValue());
  query.post();
  return true;
}

void DataController::activeChanged() { view_.Changed(ViewChange::Rows); }

void DataController::dataSetChanged() { view_.Changed(ViewChange::Rows); }

// Only the current record changed; a post reports dataSetChanged.
void DataController::recordChanged(db::Field*) { view_.Changed(ViewChange::Rows); }

void DataController::editingChanged() { view_.Changed(ViewChange::Rows); }

void DataController::scrolled() { view_.Changed(ViewChange::Selection); }

}  // namespace korvo::grid
