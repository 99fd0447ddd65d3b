// A table view of a grid: its columns in display order, the focused column, the sort marker,
// the view's options and style sheet, and the data controller that feeds it rows.
//
// Sorting is a marker the view shows on one column at a time; the rows come in the order of
// the dataset, and a screen that wants another order rewrites its query when a header is
// clicked (the header-click handler runs before the marker moves, so it still sees the
// order the user is leaving).
#pragma once

#include "platform/common/Export.h"
#include "platform/grid/Column.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::grid {

class StyleSheet;

// What changed in a view, for whoever draws it.
enum class ViewChange { Columns, Rows, Selection, Options, Style };

struct KORVO_API TableViewOptions {
  bool incrementalSearch = false;
  bool editing = true;
  bool inserting = true;
  bool deleting = true;
  bool deleteConfirmation = true;
  bool cancelOnExit = true;
  bool columnAutoWidth = false;  // columns share the grid's width
  bool groupByBox = true;
  bool header = true;
  bool footer = false;
};

class KORVO_API TableView {
 public:
  TableView();
  virtual ~TableView();
  TableView(const TableView&) = delete;
  TableView& operator=(const TableView&) = delete;

  // --- columns ---
  Column& CreateColumn(std::string name = {});
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  Column& GetColumn(int index) const;  // throws std::out_of_range
  Column* FindColumn(std::string_view name) const;
  Column* FindColumnByField(std::string_view fieldName) const;  // case-insensitive
  int IndexOf(const Column& column) const;  // -1 for a column of another view
  std::vector<Column*> Columns() const;
  // The columns a user sees, in order.
  virtual std::vector<Column*> VisibleColumns() const;

  // --- focus ---
  Column* FocusedColumn() const { return focused_; }
  int FocusedColumnIndex() const { return focused_ != nullptr ? IndexOf(*focused_) : -1; }
  // A column of another view raises std::invalid_argument; nullptr clears the focus.
  void SetFocusedColumn(Column* column);

  // --- sorting ---
  Column* SortedColumn() const;
  // Marks the column with the order and unmarks every other one.
  void SortBy(Column& column, SortOrder order);
  // Ascending becomes descending; descending or none becomes ascending.
  void ToggleSorting(Column& column);
  // The user clicked the column's header: it takes the focus, OnHeaderClick runs, then the
  // column's sort marker toggles.
  void ClickHeader(Column& column);

  // --- appearance and behaviour ---
  const TableViewOptions& Options() const { return options_; }
  void SetOptions(const TableViewOptions& options);
  const StyleSheet* GetStyleSheet() const { return styleSheet_; }
  void SetStyleSheet(const StyleSheet* sheet);
  // The empty-grid text in the grid pack's current language.
  std::string NoDataText() const;

  // --- events ---
  std::function<void(TableView&)> OnDblClick;
  std::function<void(TableView&, Column&)> OnHeaderClick;
  // Runs the double-click handler, as a double-click on a row does.
  void DblClick();

  // The one observer that draws the view (its grid control) hears every change here.
  void SetChangeObserver(std::function<void(ViewChange)> observer);
  void Changed(ViewChange change) const;

 private:
  std::vector<std::unique_ptr<Column>> columns_;
  Column* focused_ = nullptr;
  TableViewOptions options_;
  const StyleSheet* styleSheet_ = nullptr;
  std::function<void(ViewChange)> observer_;
};

}  // namespace korvo::grid
