// Registration of the server's routines on a connection.
#pragma once

#include "platform/db/sqlite/EmbeddedServer.h"

#include <memory>

struct sqlite3;

namespace korvo::server {

struct SessionContext;

// Registers every routine on `db`: the packages (their Oracle names added to `routines`), the
// session functions the dialect adapter calls (korvo_nextval, korvo_sysdate, korvo_user,
// korvo_set_role) and the Oracle built-ins. The connection takes ownership of `session`: SQLite
// destroys it when the connection closes. Throws ServerError when a registration fails.
void registerRoutines(sqlite3* db, std::unique_ptr<SessionContext> session, db::sqlite::RoutineSet& routines);

// Pieces of registerRoutines, one per family; `session` is owned elsewhere.
void registerSessionFunctions(sqlite3* db, SessionContext* session);
void registerOracleBuiltins(sqlite3* db, SessionContext* session);
void registerPackages(sqlite3* db, SessionContext* session, db::sqlite::RoutineSet& routines);

} // namespace korvo::server
