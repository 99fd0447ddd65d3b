// The grid control: a control on a form that shows one table view (plain or banded). The
// view, its columns and its data controller hold the state; the grid answers the drivers and
// scripts through the common grid interface and turns the user's input into view actions.
#pragma once

#include "platform/common/Export.h"
#include "platform/ui/GridControl.h"

#include <string>
#include <vector>

namespace korvo::grid {

class Column;
class TableView;
enum class ViewChange;

class KORVO_API Grid : public ui::GridControl {
 public:
  explicit Grid(ui::Component* owner);
  ~Grid() override;

  std::string ClassName() const override { return "TDataGrid"; }
  ui::Kind GetKind() const override { return ui::Kind::Custom; }

  TableView* View() const { return view_; }
  // Shows the view (nullptr: none). The grid lets go of a view destroyed before it.
  void SetView(TableView* view);

  // --- the common grid interface: visible columns of the view, rows of its dataset ---
  int ColumnCount() const override;
  std::string ColumnTitle(int column) const override;
  std::string ColumnFieldName(int column) const override;
  int RowCount() const override;
  int CurrentRow() const override;
  std::string CellText(int row, int column) const override;
  bool UserSelectRow(int row) override;
  bool UserTitleClick(int column) override;
  // The data source of the view's data controller.
  db::DataSource* RowSource() const override;

  // A double-click on a row runs the grid's and then the view's double-click handler.
  void DblClick() override;
  // Space ticks or unticks the current row's check box (the focused column when it is an
  // editable check box, else the first one); other printable characters feed the view's
  // incremental search when the view has it.
  void KeyPress(char32_t& ch) override;
  // The user clicked the check box of a cell (visible column, 0-based row).
  bool UserToggleCheck(int row, int column);
  // Up and Down move the current row, as in the classic grid.
  void KeyDown(int& key, unsigned modifiers) override;
  // The text typed so far in the incremental search.
  const std::string& SearchText() const { return searchText_; }

 private:
  friend class TableView;
  void ViewChanged(ViewChange change);
  void ViewDestroyed();
  Column* VisibleColumn(int column) const;
  Column* SearchColumn() const;
  Column* CheckColumn() const;

  TableView* view_ = nullptr;
  std::string searchText_;
};

}  // namespace korvo::grid
