// PostgreSQL refuses a text too long for its column without naming the column; Oracle names it
// (ORA-12899). The column is found from the statement as the module wrote it: the target table
// of an INSERT ... VALUES or an UPDATE ... SET and the values given there as literals or bound
// parameters, measured against the column lengths the server reports. A value that is an
// expression is not guessed at: then nothing is found.
#pragma once

#include "platform/db/Variant.h"
#include "platform/db/postgres/PgLink.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::db::postgres {

// "ORA-12899: value too large for column "SCHEMA"."TABLE"."COLUMN" (actual: 3, maximum: 2)" for
// the first value of the statement too long for its column; nothing when none can be told.
std::optional<std::string> valueTooLarge(PgLink& link, std::string_view oracleSql,
                                         const std::vector<std::string>& paramNames,
                                         const std::vector<Variant>& values);

} // namespace korvo::db::postgres
