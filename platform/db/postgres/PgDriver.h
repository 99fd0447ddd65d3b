// The PostgreSQL driver over libpq, registered under the driver name "POSTGRES".
//
// Parameters of a Database: SERVER NAME, a connection URI ("postgresql://host:port/db?...") or
// key=value connection string; USER NAME and PASSWORD, which take the place of the URI's; and
// ENABLE INTEGERS as for the other drivers. The session's dates come in ISO form and texts in
// UTF-8 whatever the URI says.
//
// A server profile registered for a Database's driver name prepares each new connection and
// tells the Oracle-dialect adapter what the server offers (its routines, clock, role function):
// a server that runs on PostgreSQL registers one, the driver itself knows no server.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Driver.h"
#include "platform/db/postgres/PgDialect.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvo::db::postgres {

// A Database's parameter list, names upper-cased.
using ParamMap = std::map<std::string, std::string>;

// What a server profile may do on a new connection: run a statement in PostgreSQL's own
// dialect and read its rows as texts (nullopt for null).
class KORVO_API SessionSql {
public:
    virtual ~SessionSql();
    virtual std::vector<std::vector<std::optional<std::string>>> rows(const std::string& sql) = 0;
};

class KORVO_API PgServerProfile {
public:
    virtual ~PgServerProfile();
    // Prepares the session; throws EDatabaseError with a user-readable line when the database
    // is not the server's.
    virtual DialectData open(SessionSql& session, const ParamMap& params) = 0;
};

// Registers `profile` for the driver name (case-insensitive), replacing any earlier one.
KORVO_API void registerServerProfile(const std::string& driverName, std::shared_ptr<PgServerProfile> profile);

// Whether a SERVER NAME names a PostgreSQL server ("postgresql://..." or "postgres://...").
KORVO_API bool isPostgresUri(const std::string& serverName);

class KORVO_API PgDriver : public Driver {
public:
    std::unique_ptr<DriverConnection> connect(const std::string& driverName, const StringList& params) override;
};

} // namespace korvo::db::postgres
