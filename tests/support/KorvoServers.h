// The KORVO server on each engine, for tests written once and run on both: the embedded server
// (a seeded database folder) and the server on PostgreSQL (a database copied from the template
// of the throwaway cluster that CTest starts; see cmake/KorvoTesting.cmake).
#pragma once

#include "platform/db/Database.h"
#include "server/Configuration.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace korvo::test {

enum class Engine { SQLite, PostgreSQL };

std::string engineName(Engine engine);

class KorvoServer {
public:
    virtual ~KorvoServer();
    virtual Engine engine() const = 0;
    // SERVER NAME of a Database: the folder, or the postgresql:// URI.
    virtual const std::string& serverName() const = 0;
    // The role password and the demo users' passwords.
    virtual const server::Configuration& configuration() const = 0;

    // A Database with the driver name "ORACLE" connected as `user` (its own password unless
    // `password` is given). The name is unique, so that many can be open at once.
    std::unique_ptr<db::Database> connect(const std::string& user, const std::string* password = nullptr) const;

    // Runs SQL in PostgreSQL's own dialect as the cluster's superuser on this server's database
    // (PostgreSQL only): what a test needs to do behind the module's back.
    virtual std::string superuserValue(const std::string& sql) const;
};

// The server of `engine` for this test program: created at first use, removed at exit. Null
// with the reason in `why` when the engine cannot run here: no cluster.conf in the cluster's
// state folder (KORVO_PG_STATE, else the build's pg-cluster), as when a test binary runs by hand.
KorvoServer* korvoServer(Engine engine, std::string& why);

} // namespace korvo::test

