#include "platform/grid/TableView.h"

#include "platform/grid/GridTexts.h"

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

}  // namespace

TableView::TableView() = default;
TableView::~TableView() = default;

Column& TableView::CreateColumn(std::string name) {
  columns_.push_back(std::make_unique<Column>(*this, std::move(name)));
  Changed(ViewChange::Columns);
  return *columns_.back();
}

Column& TableView::GetColumn(int index) const {
  if (index < 0 || index >= ColumnCount()) {
    throw std::out_of_range("The view has no column " + std::to_string(index) + ".");
  }
  return *columns_[static_cast<std::size_t>(index)];
}

Column* TableView::FindColumn(std::string_view name) const {
  for (const auto& column : columns_) {
    if (SameName(column->Name(), name)) return column.get();
  }
  return nullptr;
}

Column* TableView::FindColumnByField(std::string_view fieldName) const {
  for (const auto& column : columns_) {
    if (!column->FieldName().empty() && SameName(column->FieldName(), fieldName)) return column.get();
  }
  return nullptr;
}

int TableView::IndexOf(const Column& column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].get() == &column) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Column*> TableView::Columns() const {
  std::vector<Column*> all;
  for (const auto& column : columns_) all.push_back(column.get());
  return all;
}

std::vector<Column*> TableView::VisibleColumns() const {
  std::vector<Column*> visible;
  for (const auto& column : columns_) {
    if (column->Visible()) visible.push_back(column.get());
  }
  return visible;
}

void TableView::SetFocusedColumn(Column* column) {
  if (column != nullptr && IndexOf(*column) < 0) {
    throw std::invalid_argument("Column \"" + column->Name() + "\" belongs to another view.");
  }
  if (column == focused_) return;
  focused_ = column;
  Changed(ViewChange::Selection);
}

Column* TableView::SortedColumn() const {
  for (const auto& column : columns_) {
    if (column->Sorting() != SortOrder::None) return column.get();
  }
  return nullptr;
}

void TableView::SortBy(Column& column, SortOrder order) {
  if (IndexOf(column) < 0) {
    throw std::invalid_argument("Column \"" + column.Name() + "\" belongs to another view.");
  }
  for (const auto& each : columns_) each->sortOrder_ = SortOrder::None;
  column.sortOrder_ = order;
  Changed(ViewChange::Columns);
}

void TableView::ToggleSorting(Column& column) {
  SortBy(column, column.Sorting() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending);
}

void TableView::ClickHeader(Column& column) {
  SetFocusedColumn(&column);
  if (OnHeaderClick) OnHeaderClick(*this, column);
  ToggleSorting(column);
}

void TableView::SetOptions(const TableViewOptions& options) {
  options_ = options;
  Changed(ViewChange::Options);
}

void TableView::SetStyleSheet(const StyleSheet* sheet) {
  styleSheet_ = sheet;
  Changed(ViewChange::Style);
}

std::string TableView::NoDataText() const { return GridText(grid_text::kNoData); }

void TableView::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}

void TableView::SetChangeObserver(std::function<void(ViewChange)> observer) {
  observer_ = std::move(observer);
}

void TableView::Changed(ViewChange change) const {
  if (observer_) observer_(change);
}

}  // namespace korvo::grid
