// The classic data grid: one row per record of its data source, columns bound to fields, a
// selected column, title clicks; and the control grid, which repeats a panel of data-aware
// controls for each record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/GridControl.h"

namespace korvo::ui {

class DBGrid;

class KORVO_API GridColumn {
 public:
  explicit GridColumn(DBGrid& grid) : grid_(grid) {}
  DBGrid& Grid() const { return grid_; }
  int Index() const;

  std::string fieldName;
  std::string title;  // empty: the field name
  int width = 64;
  bool visible = true;

  std::string Title() const { return title.empty() ? fieldName : title; }

 private:
  DBGrid& grid_;
};

using TitleClickEvent = Event<GridColumn*>;

class KORVO_API DBGrid : public GridControl {
 public:
  explicit DBGrid(Component* owner);
  ~DBGrid() override;
  std::string ClassName() const override { return "TDBGrid"; }
  Kind GetKind() const override { return Kind::DBGrid; }

  db::DataSource* DataSource() const { return link_.dataSource(); }
  void SetDataSource(db::DataSource* source) { link_.setDataSource(source); }

  // Columns as designed; with none, the grid shows every field of the dataset. A default
  // column keeps its settings (a hidden one stays hidden) while its field stays in the dataset.
  GridColumn& AddColumn(std::string fieldName, std::string title = "", int width = 64);
  void ClearColumns();
  int ColumnCountDesigned() const { return static_cast<int>(columns_.size()); }
  // Every column, shown or hidden, designed or default: Column(0 .. ColumnListCount() - 1).
  int ColumnListCount() const { return static_cast<int>(ColumnList().size()); }
  GridColumn* Column(int index) const;
  // The column-th visible column: what the common grid interface (ColumnCount, ColumnTitle,
  // CellText, title clicks) counts in; nullptr when out of range.
  GridColumn* VisibleColumn(int column) const;

  // The selected (focused) column; clamped to the columns there are.
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  TitleClickEvent OnTitleClick;

  int ColumnCount() const override;
  std::string ColumnTitle(int column) const override;
  std::string ColumnFieldName(int column) const override;
  int RowCount() const override;
  int CurrentRow() const override;
  std::string CellText(int row, int column) const override;
  bool UserSelectRow(int row) override;
  bool UserTitleClick(int column) override;
  db::DataSource* RowSource() const override { return DataSource(); }

  void KeyDown(int& key, unsigned modifiers) override;

 private:
  class Link : public db::DataLink {
   public:
    explicit Link(DBGrid& grid) : grid_(grid) {}

   protected:
    void activeChanged() override { grid_.DataChanged(); }
    void dataSetChanged() override { grid_.DataChanged(); }
    void recordChanged(db::Field*) override { grid_.Notify(Aspect::Rows); }
    void editingChanged() override { grid_.Notify(Aspect::Rows); }
    void scrolled() override { grid_.Notify(Aspect::Selection); }

   private:
    DBGrid& grid_;
  };

  void DataChanged();
  const std::vector<std::unique_ptr<GridColumn>>& ColumnList() const;

  Link link_{*this};
  std::vector<std::unique_ptr<GridColumn>> columns_;
  mutable std::vector<std::unique_ptr<GridColumn>> defaultColumns_;
  int selectedIndex_ = 0;
  bool readOnly_ = false;
};

// Repeats its child controls for each record, RowsShown records at a time; the children edit
// the current record. As a grid, its columns are the data-aware children (titled by their field).
//
// Keys pressed in its controls: Ins opens a new record before the current one; Ctrl+Del deletes
// the current record, and so does Del outside a text box (in one, Del edits the text); Up and
// Down in a text box move to the record above or below.
class KORVO_API DBCtrlGrid : public GridControl {
 public:
  explicit DBCtrlGrid(Component* owner);
  ~DBCtrlGrid() override;
  std::string ClassName() const override { return "TDBCtrlGrid"; }
  Kind GetKind() const override { return Kind::DBCtrlGrid; }
  bool Focusable() const override { return false; }

  db::DataSource* DataSource() const { return link_.dataSource(); }
  void SetDataSource(db::DataSource* source) { link_.setDataSource(source); }
  // Records shown at a time.
  int RowsShown() const { return rowsShown_; }
  void SetRowsShown(int rows);
  bool AllowInsert() const { return allowInsert_; }
  void SetAllowInsert(bool allow) { allowInsert_ = allow; }
  bool AllowDelete() const { return allowDelete_; }
  void SetAllowDelete(bool allow) { allowDelete_ = allow; }

  // The data-aware controls on it in tab order: column i of the grid is control i.
  std::vector<Control*> DataControls() const;

  void ChildKeyDown(Control& child, int& key, unsigned modifiers) override;

  int ColumnCount() const override;
  std::string ColumnTitle(int column) const override;
  std::string ColumnFieldName(int column) const override;
  int RowCount() const override;
  int CurrentRow() const override;
  std::string CellText(int row, int column) const override;
  bool UserSelectRow(int row) override;
  bool UserTitleClick(int) override { return false; }
  db::DataSource* RowSource() const override { return DataSource(); }

 private:
  class Link : public db::DataLink {
   public:
    explicit Link(DBCtrlGrid& grid) : grid_(grid) {}

   protected:
    void activeChanged() override { grid_.Notify(Aspect::Rows); }
    void dataSetChanged() override { grid_.Notify(Aspect::Rows); }
    void editingChanged() override { grid_.Notify(Aspect::Rows); }
    void scrolled() override { grid_.Notify(Aspect::Selection); }

   private:
    DBCtrlGrid& grid_;
  };

  std::vector<std::string> FieldNames() const;

  Link link_{*this};
  int rowsShown_ = 3;
  bool allowInsert_ = true;
  bool allowDelete_ = true;
};

}  // namespace korvo::ui
