#include "platform/report/QueryRows.h"

#include "platform/db/Query.h"

namespace korvo::report {

namespace {

std::vector<std::string> FieldsOf(db::Query& query) {
  return query.active() ? query.fieldNames() : std::vector<std::string>();
}

}  // namespace

QueryRows::QueryRows(db::Query& query)
    : RowsByIndex(FieldsOf(query), query.active() ? query.recordCount() : 0,
                  [&query](int row, int field) { return query.valueAt(row + 1, field).asText(); }) {}

}  // namespace korvo::report
