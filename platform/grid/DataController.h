// Feeds a view the rows of the dataset behind a DataSource and follows it: opening, closing,
// scrolling, editing, posting and deleting reach the view as they happen.
//
// Cell texts of rows other than the current one come from a cache read by walking the dataset
// with its controls disabled; the walk puts the cursor back where it was. The cache is never
// read while the dataset is in edit or insert state (moving would post the record): the
// current row is then read live and the other rows keep their last known texts.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/DataSource.h"

#include <string>
#include <string_view>
#include <vector>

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

  // Rows of the dataset; 0 while it is closed.
  int RowCount() const;
  // The current record as a 0-based row; -1 while closed or empty.
  int FocusedRowIndex() const;
  // Moves the dataset's cursor to the row; a row out of range raises std::out_of_range.
  void SetFocusedRowIndex(int row);

  // The dataset field a column shows, or nullptr (no field name, or the dataset lacks it).
  db::Field* FieldOf(const Column& column) const;
  // The text of a column in a row; empty for an unbound column or a row out of range.
  std::string CellText(int row, const Column& column) const;

  // Incremental search: the first row from the current one down whose text in the column
  // begins with text (ignoring ASCII case) becomes current. False, cursor unchanged, if none.
  bool Locate(const Column& column, std::string_view text);

 private:
  void activeChanged() override;
  void dataSetChanged() override;
  void recordChanged(db::Field* field) override;
  void editingChanged() override;
  void scrolled() override;

  void Invalidate();
  bool Browsing() const;
  void EnsureCache() const;
  std::string CachedText(int row, const std::string& fieldName) const;

  TableView& view_;
  mutable bool cacheValid_ = false;
  mutable bool walking_ = false;
  mutable std::vector<std::string> fieldNames_;
  mutable std::vector<std::vector<std::string>> rows_;
};

}  // namespace korvo::grid
