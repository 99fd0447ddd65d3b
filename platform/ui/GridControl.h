// What every data grid offers the drivers and scripts: columns with titles, rows of cell texts,
// a current row, title clicks. The classic DB grid and the grid pack's control derive from it.
#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace korvo::db {
class DataSource;
}

namespace korvo::ui {

class KORVO_API GridControl : public Control {
 public:
  explicit GridControl(Component* owner);
  bool Focusable() const override { return true; }

  virtual int ColumnCount() const = 0;
  virtual std::string ColumnTitle(int column) const = 0;
  virtual std::string ColumnFieldName(int column) const = 0;
  // Data rows the grid shows (all of the dataset's rows).
  virtual int RowCount() const = 0;
  // 0-based current row, -1 when there is none.
  virtual int CurrentRow() const = 0;
  virtual std::string CellText(int row, int column) const = 0;

  // The data source whose rows the grid shows, if it shows one.
  virtual db::DataSource* RowSource() const { return nullptr; }

  // Column index by title or field name (case-insensitive), -1 when none.
  int FindColumn(const std::string& titleOrField) const;

  // --- input from the driver ---
  // Makes row (0-based) current; false when out of range.
  virtual bool UserSelectRow(int row) = 0;
  virtual bool UserTitleClick(int column) = 0;
};

}  // namespace korvo::ui
