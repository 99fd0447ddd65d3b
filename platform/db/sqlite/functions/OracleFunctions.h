// Oracle's semantics on SQLite: the engine functions the dialect's statements call
// (dialect/FunctionNames.h), with the session's national-language settings.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/sqlite/functions/OracleSettings.h"

#include <string>

struct sqlite3;

namespace korvo::db::sqlite::fn {

// Registers every function on `db`; the settings they read live as long as the connection
// (or until the functions are registered again). Throws EDatabaseError when the engine refuses.
OracleSettings* registerOracleFunctions(sqlite3* db);

} // namespace korvo::db::sqlite::fn

namespace korvo::db::sqlite {

// Changes one national-language setting of the session on `db` (NLS_DATE_FORMAT,
// NLS_NUMERIC_CHARACTERS, NLS_DATE_LANGUAGE, NLS_LANGUAGE), as ALTER SESSION does. May run
// inside a function of the same connection. Throws EDatabaseError with the Oracle text.
KORVO_API void setSessionParameter(sqlite3* db, const std::string& name, const std::string& value);

} // namespace korvo::db::sqlite
