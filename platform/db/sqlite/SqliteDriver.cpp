/*
 * Opens connections from a driver name and a parameter list. The list becomes a map with
 * upper-cased names, the quirks are read from it, and the handle comes from the server registered
 * for the name or, for SQLITE without one, straight from the file. The quirks are set on the raw
 * handle before a SqliteConnection takes it over. The server registry is shared by the process and
 * used under its mutex.
 */
#include "platform/db/sqlite/SqliteDriver.h"

#include "platform/db/Errors.h"
#include "platform/db/TextUtil.h"
#include "platform/db/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <charconv>
#include <map>
#include <mutex>

namespace korvo::db::sqlite {
namespace {

struct ServerRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<EmbeddedServer>> servers;   // upper-cased driver name
};

ServerRegistry& servers()
{
    // Built on first use, so a server registered during static initialization finds it ready.
    static ServerRegistry r;
    return r;
}

std::shared_ptr<EmbeddedServer> serverFor(const std::string& driverName)
{
    ServerRegistry& r = servers();
    std::lock_guard lock(r.mutex);
    auto it = r.servers.find(toUpper(driverName));
    // The shared pointer is copied under the lock, so the server stays alive for the caller even
    // if its registration is replaced meanwhile.
    return it == r.servers.end() ? nullptr : it->second;
}

ParamMap paramMap(const StringList& params)
{
    ParamMap out;
    for (const std::string& line : params.lines()) {
        // Only the first equals sign splits: "PASSWORD=a=b" gives "a=b". A line without one is
        // skipped, and a repeated name keeps its last value.
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            out[toUpper(line.substr(0, eq))] = line.substr(eq + 1);
    }
    return out;
}

sqlite3* openPlain(const ParamMap& params)
{
    auto it = params.find("DATABASE NAME");
    if (it == params.end() || it->second.empty())
        throw EDatabaseError("The parameter DATABASE NAME must name the database file");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(it->second.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still give a handle, which holds the message and must be closed. The
        // message is copied before that.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw EDatabaseError(rc, message, {});
    }
    return db;
}

void applyQuirks(sqlite3* db, const EngineQuirks& quirks)
{
    if (quirks.doubleQuotedStringsOff) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }
    if (quirks.caseSensitiveLike)
        sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, quirks.busyTimeoutMs);
}

// Milliseconds of BUSY TIMEOUT; throws on anything but a whole number from 0 up.
int busyTimeoutOf(const std::string& text)
{
    int ms = -1;
    const char* end = text.data() + text.size();
    // The parse stops at the first character that does not fit: "500ms" gives 500 with the end not
    // reached, and is refused. Empty text and values too large for an int give an error code.
    const auto [at, ec] = std::from_chars(text.data(), end, ms);
    if (ec != std::errc() || at != end || ms < 0)
        throw EDatabaseError("The parameter BUSY TIMEOUT must be a whole number of milliseconds, not '" + text + "'");
    return ms;
}

EngineQuirks quirksFor(const ParamMap& params)
{
    EngineQuirks quirks;
    auto integers = params.find("ENABLE INTEGERS");
    // Only TRUE, in any case, turns integers on; another value or no parameter keeps numbers as
    // floats.
    quirks.numbersAsFloat = integers == params.end() || !equalsNoCase(integers->second, "TRUE");
    if (auto busy = params.find("BUSY TIMEOUT"); busy != params.end())
        quirks.busyTimeoutMs = busyTimeoutOf(busy->second);
    return quirks;
}

// Every driver name is served here: through its embedded server, or plainly for "SQLITE".
const bool registered = [] {
    registerDriver("*", std::make_shared<SqliteDriver>());
    return true;
}();

} // namespace

EmbeddedServer::~EmbeddedServer() = default;

void registerEmbeddedServer(const std::string& driverName, std::shared_ptr<EmbeddedServer> server)
{
    ServerRegistry& r = servers();
    std::lock_guard lock(r.mutex);
    r.servers[toUpper(driverName)] = std::move(server);
}

std::unique_ptr<DriverConnection> SqliteDriver::connect(const std::string& driverName, const StringList& params)
{
    (void)registered;
    const ParamMap map = paramMap(params);
    // Read before opening, so that a bad BUSY TIMEOUT fails while there is no handle to close.
    const EngineQuirks quirks = quirksFor(map);
    ServerProfile profile;
    sqlite3* db = nullptr;
    if (auto server = serverFor(driverName))
        db = server->open(map, profile);
    else if (equalsNoCase(driverName, "SQLITE"))
        db = openPlain(map);
    else
        throw EDatabaseError("No database server is registered for the driver '" + driverName + "'");
    if (!db)
        throw EDatabaseError("The database server for '" + driverName + "' gave no connection");
    applyQuirks(db, quirks);
    return std::make_unique<SqliteConnection>(db, std::move(profile), quirks);
}

} // namespace korvo::db::sqlite
