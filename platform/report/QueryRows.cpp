/*
 * Walks a db query's records by number and reads their fields as text; a closed query yields no
 * rows and no fields.
 */
#include "platform/report/QueryRows.h"

#include "platform/db/Query.h"

namespace korvo::report {

QueryRows::QueryRows(db::Query& query) : query_(query) {}

int QueryRows::FieldIndex(std::string_view name) const {
  if (!query_.active()) return -1;
  const db::Field* field = query_.findField(std::string(name));
  return field ? field->index() : -1;
}

bool QueryRows::Next() {
  // The position advances only when the next record exists, so Text still reads the last row after
  // the end.
  if (!query_.active() || !query_.recordExists(recNo_ + 1)) return false;
  ++recNo_;
  return true;
}

std::string QueryRows::Text(int field) const {
  if (recNo_ < 1 || field < 0) return {};
  return query_.valueAt(recNo_, field).asText();
}

}  // namespace korvo::report
