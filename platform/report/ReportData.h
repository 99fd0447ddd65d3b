// The rows a report prints, walked from the first to the last. Layout reads each field of the
// current row as the text to print, formatted by whoever supplies the rows (a grid supplies
// what its cells show).
#pragma once

#include "platform/common/Export.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::report {

class KORVO_API ReportData {
 public:
  ReportData() = default;
  ReportData(const ReportData&) = delete;
  ReportData& operator=(const ReportData&) = delete;
  virtual ~ReportData();
  // The position of a field by name (ignoring case), -1 when there is none.
  virtual int FieldIndex(std::string_view name) const = 0;
  // Back before the first row: the next Next() gives the first row.
  virtual void Rewind() = 0;
  // Moves to the next row; false when there is none.
  virtual bool Next() = 0;
  // A field of the current row as text.
  virtual std::string Text(int field) const = 0;
  // Rows in all, -1 when not known beforehand.
  virtual int RowCount() const { return -1; }
};

// Rows read by position through a function: a grid's cells, a generated table.
class KORVO_API RowsByIndex : public ReportData {
 public:
  using CellText = std::function<std::string(int row, int field)>;
  RowsByIndex(std::vector<std::string> fields, int rows, CellText cell);

  int FieldIndex(std::string_view name) const override;
  void Rewind() override { row_ = -1; }
  bool Next() override;
  std::string Text(int field) const override;
  int RowCount() const override { return rows_; }

 private:
  std::vector<std::string> fields_;
  int rows_;
  CellText cell_;
  int row_ = -1;
};

// Rows held as texts; for fixtures and small tables.
class KORVO_API TextRows : public RowsByIndex {
 public:
  TextRows(std::vector<std::string> fields, std::vector<std::vector<std::string>> rows);

 private:
  std::vector<std::vector<std::string>> cells_;
};

}  // namespace korvo::report
