// The rows of an open dataset for a report, read where they are: the dataset's cursor does not
// move and none of its events fire while the report prints.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/ReportData.h"

namespace korvo::db {
class Query;
}

namespace korvo::report {

class KORVO_API QueryRows : public RowsByIndex {
 public:
  // A closed dataset gives no rows.
  explicit QueryRows(db::Query& query);
};

}  // namespace korvo::report
