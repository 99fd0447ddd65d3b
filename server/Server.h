// The embedded KORVO server: a database folder with the KORVO schemas on SQLite, their seed data
// and the server packages, so that the module runs on one machine with no setup.
//
//   server::create(folder);                                    // once: schemas, seed, passwords
//   auto config = server::Configuration::read(folder);
//   auto db = server::open(folder, "ADMIN", config.userPassword("ADMIN"));
//   server::installEmbeddedServer("ORACLE");                   // Databases of that driver open here
#pragma once

#include "platform/db/sqlite/EmbeddedServer.h"
#include "server/Configuration.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace korvo::server {

// Creates and seeds a new database folder and writes its configuration file with newly generated
// passwords (printed nowhere). `folder` must not exist or be empty; on failure nothing is left.
void create(const std::filesystem::path& folder);

// Whether `folder` holds a database (its main file), so that a host creates one on first use.
bool databaseExists(const std::filesystem::path& folder);

// Opens a connection as params["USER NAME"] with params["PASSWORD"] on the folder named by
// params["SERVER NAME"] ("BUSY TIMEOUT" in milliseconds is optional). Throws ServerError with a
// user-readable message; the password never appears in it. `profile` names the server's routines
// and session functions for the dialect. The caller closes the handle with sqlite3_close_v2.
sqlite3* openConnection(const db::sqlite::ParamMap& params, db::sqlite::ServerProfile& profile);

struct ConnectionCloser {
    void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// One call: a connection to `folder` as `user`.
Connection open(const std::filesystem::path& folder, const std::string& user, const std::string& password);

// Registers the embedded server for a database driver name, so that a Database of that driver
// connects to the folder named in its parameters; a SERVER NAME that is a postgresql:// URI
// connects to the KORVO server on PostgreSQL instead (server/postgres).
void installEmbeddedServer(const std::string& driverName = "ORACLE");

} // namespace korvo::server
