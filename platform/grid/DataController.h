// Feeds a view the rows of the dataset behind a DataSource and follows it: opening, closing,
// scrolling, editing, posting and deleting reach the view as they happen.
//
// Cells are read from the dataset where they are (Query::valueAt): reading never moves the
// cursor nor fires a dataset event, and the record in edit or insert state shows as typed.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/DataSource.h"

#include <string>
#include <string_view>

namespace korvo::grid {

class Column;
class TableView;

class KORVO_API DataController : private db::DataLink {
 public:
  explicit DataController(TableView& view);
  ~DataController() override;

  db::DataSource* GetDataSource() const { return dataSource(); }
  void SetDataSource(db::DataSource* source);
  // The dataset of the data source, or nullptr.
  db::Query* DataSet() const { return dataSet(); }
  bool Active() const { return active(); }

  // Rows of the dataset, the one being inserted among them; 0 while it is closed.
  int RowCount() const;
  // The current record as a 0-based row; -1 while closed or empty.
  int FocusedRowIndex() const;
  // Moves the dataset's cursor to the row (see ui::MoveToRow for a record being edited); a
  // row out of range raises std::out_of_range.
  void SetFocusedRowIndex(int row);

  // The dataset field a column shows, or nullptr (no field name, or the dataset lacks it).
  db::Field* FieldOf(const Column& column) const;
  // The text of a column in a row; empty for an unbound column or a row out of range.
  std::string CellText(int row, const Column& column) const;

  // Incremental search: the first row from the current one down whose text in the column
  // begins with text (ignoring ASCII case) becomes current. False, cursor unchanged, if none.
  bool Locate(const Column& column, std::string_view text);

  // Ticks or unticks the check-box column in the row: the row becomes current and its field
  // takes the column's other value, posted at once. False, nothing changed, when the column is
  // no editable check box of an editing view or the row does not exist.
  bool ToggleCheck(int row, const Column& column);

 private:
  void activeChanged() override;
  void dataSetChanged() override;
  void recordChanged(db::Field* field) override;
  void editingChanged() override;
  void scrolled() override;

  bool Browsing() const;

  TableView& view_;
};

}  // namespace korvo::grid
