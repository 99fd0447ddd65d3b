/*
 * Serves report rows addressed by position: RowsByIndex keeps the field names and the current row
 * and asks a function for each cell, and TextRows supplies a function that reads its own table.
 * Next has to succeed before Text gives anything.
 */
#include "platform/report/ReportData.h"

#include <algorithm>
#include <cctype>

namespace korvo::report {

ReportData::~ReportData() = default;

RowsByIndex::RowsByIndex(std::vector<std::string> fields, int rows, CellText cell)
    : fields_(std::move(fields)), rows_(rows), cell_(std::move(cell)) {}

int RowsByIndex::FieldIndex(std::string_view name) const {
  const auto same = [name](const std::string& field) {
    // The four-iterator form also compares lengths, so a name that is only the start of a field
    // does not match.
    return std::equal(field.begin(), field.end(), name.begin(), name.end(), [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  };
  const auto found = std::find_if(fields_.begin(), fields_.end(), same);
  return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

bool RowsByIndex::Next() {
  // Stopping at rows_ keeps further calls after the end from moving the position; Text then
  // returns empty.
  if (row_ >= rows_) return false;
  return ++row_ < rows_;
}

std::string RowsByIndex::Text(int field) const {
  if (row_ < 0 || row_ >= rows_ || field < 0 || field >= static_cast<int>(fields_.size())) return {};
  return cell_(row_, field);
}

TextRows::TextRows(std::vector<std::string> fields, std::vector<std::vector<std::string>> rows)
    : RowsByIndex(std::move(fields), static_cast<int>(rows.size()),
                  [this](int row, int field) {
                    const auto& cells = cells_[static_cast<std::size_t>(row)];
                    // A row may have fewer cells than there are fields; the missing ones read as
                    // empty.
                    return static_cast<std::size_t>(field) < cells.size() ? cells[static_cast<std::size_t>(field)]
                                                                         : std::string();
                  }),
      cells_(std::move(rows)) {}

}  // namespace korvo::report
