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
#include "platform/grid/DataController.h"
#include "platform/grid/Style.h"
#include "platform/ui/Component.h"
#include "platform/ui/Control.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::grid {

class Grid;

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

// Sender: the view; then the column whose header was clicked.
using HeaderClickEvent = ui::Event<ui::Component*, Column*>;

// How one data cell is drawn.
struct KORVO_API CellLook {
  Color background = Color::White();
  Color text = Color::Black();
  Font font{"Verdana", 8, false};
};
// Sender: the view; the 0-based row, the column, and the look to change.
using CellLookEvent = ui::Event<ui::Component*, int, Column*, CellLook&>;

// A non-visual component of the form, so a screen finds it by name; a Grid shows it.
class KORVO_API TableView : public ui::Component {
 public:
  explicit TableView(ui::Component* owner = nullptr);
  ~TableView() override;
  std::string ClassName() const override { return "TGridTableView"; }

  // The rows: a data controller over the view's DataSource.
  DataController& Controller() { return controller_; }
  const DataController& Controller() const { return controller_; }
  // The grid showing the view, or nullptr.
  Grid* Host() const { return host_; }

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

  // Sets each visible column's width to fit its caption and its cells' texts, estimated at a
  // fixed width per character of the body font (drivers measure nothing here), never below
  // the column's minimum.
  void ApplyBestFit();

  // --- footer ---
  // Shows the row count under the column in the footer, formatted as "Total:,0" says: the
  // text before ",0" followed by the count with "." between thousands ("Total:1.234").
  void SetFooterCount(Column& column, std::string format);
  // The footer text of the column, empty when it has no summary.
  std::string FooterText(const Column& column) const;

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
  // The look of a data cell: the style sheet's content style (rows counted from 1: odd rows
  // take the odd-row style, even rows the even-row style; the current row the selection
  // style), then OnCellLook may change it. Without a sheet, black on white.
  CellLook CellLookOf(int row, Column& column, bool focused);

  // The empty-grid text in the grid pack's current language.
  std::string NoDataText() const;

  // --- events ---
  ui::NotifyEvent OnDblClick;
  HeaderClickEvent OnHeaderClick;
  CellLookEvent OnCellLook;
  // Runs the double-click handler, as a double-click on a row does.
  void DblClick();

  // Tells the grid showing the view what changed.
  void Changed(ViewChange change) const;

 private:
  std::vector<std::unique_ptr<Column>> columns_;
  Column* focused_ = nullptr;
  TableViewOptions options_;
  const StyleSheet* styleSheet_ = nullptr;
  struct FooterCount {
    const Column* column;
    std::string format;
  };
  std::vector<FooterCount> footerCounts_;
  Grid* host_ = nullptr;
  DataController controller_{*this};  // last: it reports to the view while it goes
  friend class Grid;
};

}  // namespace korvo::grid
