// Registration of the server's routines on a connection.
#pragma once

#include "platform/db/sqlite/EmbeddedServer.h"

#include <memory>

struct sqlite3;

namespace korvo::server {

struct SessionContext;

// Registers every routine on `db` and names them in `profile`: the packages, the session
// functions behind SYSDATE, USER, sequences and SET ROLE, and Oracle's built-in functions.
// The connection takes ownership of `session`: SQLite destroys it when the connection closes.
// Throws ServerError when a registration fails.
void registerRoutines(sqlite3* db, std::unique_ptr<SessionContext> session, db::sqlite::ServerProfile& profile);

// Pieces of registerRoutines, one per family; `session` is owned elsewhere.
void registerSessionFunctions(sqlite3* db, SessionContext* session, db::sqlite::ServerProfile& profile);
void registerPackages(sqlite3* db, SessionContext* session, db::sqlite::ServerProfile& profile);

} // namespace korvo::server
