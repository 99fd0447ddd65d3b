// A small embedded server for the engine's tests: a private in-memory database with a fixture
// schema and the server functions the adapter calls, registered under the driver name "TESTSRV".
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/EmbeddedServer.h"

#include <memory>
#include <string>

namespace korvo::db::test {

// What the test functions saw, for the tests to check.
struct ServerLog {
    std::string role;         // last role set
    double company = 0;       // last company set
    int nlsCalls = 0;
    int opens = 0;
};

ServerLog& serverLog();

// Registers the server once; each open gives a fresh in-memory database.
void registerTestServer();

// A Database on the test server under the given name.
std::unique_ptr<Database> makeDatabase(const std::string& name = "TestDb");

// Runs one statement on the database (through a Query).
void exec(Database& db, const std::string& sql);
// A query of the numbers 1 to `count` (at most 1000) in column N.
std::string countingTo(int count);
// The first column of the first row as text ("NULL" for null).
std::string scalar(Database& db, const std::string& sql);

} // namespace korvo::db::test
