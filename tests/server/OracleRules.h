// The Oracle server's rules as a table of statements and what each gives, run through the
// database engine on any db::Database that holds the KORVO schemas: the embedded server here,
// another server with the same schemas elsewhere.
#pragma once

#include "platform/db/Database.h"

#include <span>
#include <string>

namespace korvo::server::test {

struct OracleCase {
    const char* rule;        // what the case guards
    const char* statement;
    // The first row, its values as the dataset's text joined by " | " ("NULL" for a null,
    // "<no rows>" without rows); for any other statement the rows it changed. An error: its
    // Oracle text; "ERROR" for any error. "*" for any result that is not an error.
    const char* expected;
    // The result columns: "NAME Class" or "NAME String(size)", joined by " | "; empty: not checked.
    const char* columns = "";
    // Parameters bound as texts: "NAME=value;NAME2=value".
    const char* params = "";
};

// The rows the cases read, written in the session that runs them after it is prepared as the
// host prepares its own (role, national-language settings, company).
std::span<const char* const> oracleFixture();
std::span<const OracleCase> oracleCases();

// Runs one case; empty when it holds, else what was found instead.
std::string runOracleCase(db::Database& database, const OracleCase& c);

} // namespace korvo::server::test
