// The rows of an open dataset for a report, read where they are: the dataset's cursor does not
// move and none of its events fire while the report prints. Rows are fetched as the report
// reaches them, never all beforehand.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/ReportData.h"

namespace korvo::db {
class Query;
}

namespace korvo::report {

class KORVO_API QueryRows : public ReportData {
 public:
  // A closed dataset gives no rows.
  explicit QueryRows(db::Query& query);

  int FieldIndex(std::string_view name) const override;
  void Rewind() override { recNo_ = 0; }
  bool Next() override;
  std::string Text(int field) const override;

 private:
  db::Query& query_;
  int recNo_ = 0;  // 1-based; 0 before the first row
};

}  // namespace korvo::report
