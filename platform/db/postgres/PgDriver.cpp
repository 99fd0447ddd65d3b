/*
 * Opens connections over libpq and keeps the registry of server profiles. Connecting turns the
 * parameter list into a map, opens the session, lets the profile registered for the driver name
 * prepare it and report the dialect data, and hands the link and that data to the connection.
 * Without a profile the default dialect data is used. The registry is shared by the process and is
 * read or changed under its mutex.
 */
#include "platform/db/postgres/PgDriver.h"

#include "platform/db/Errors.h"
#include "platform/db/TextUtil.h"
#include "platform/db/postgres/PgConnection.h"

#include <libpq-fe.h>

#include <mutex>

namespace korvo::db::postgres {
namespace {

struct ProfileRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<PgServerProfile>> profiles;   // upper-cased driver name
};

// Built on first use, so a profile registered during static initialisation finds it ready.
ProfileRegistry& profiles()
{
    static ProfileRegistry r;
    return r;
}

std::shared_ptr<PgServerProfile> profileFor(const std::string& driverName)
{
    ProfileRegistry& r = profiles();
    std::lock_guard lock(r.mutex);
    const auto it = r.profiles.find(toUpper(driverName));
    // The shared pointer is copied out under the lock, so the profile stays alive for the caller
    // even if another takes its place.
    return it == r.profiles.end() ? nullptr : it->second;
}

ParamMap paramMap(const StringList& params)
{
    ParamMap out;
    for (const std::string& line : params.lines()) {
        // Split at the first '=' alone, because a value such as a key=value connection string
        // holds more of them. Lines without one are skipped, and a repeated name keeps its last
        // value.
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            out[toUpper(line.substr(0, eq))] = line.substr(eq + 1);
    }
    return out;
}

std::string param(const ParamMap& params, const char* name)
{
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// libpq's messages run over several lines ("connection to server ... failed: FATAL: ..."):
// one line, the server's reason last.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    std::string out;
    for (char c : text)
        if (!(c == ' ' && (out.empty() || out.back() == ' ')))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Opens the connection; the password goes to libpq only, never into a message.
pg_conn* openConnection(const ParamMap& params)
{
    const std::string server = param(params, "SERVER NAME");
    const std::string user = param(params, "USER NAME");
    const std::string password = param(params, "PASSWORD");
    // For a repeated keyword libpq keeps the last value, and the connection string in dbname is
    // expanded where it stands. The timeout and application name before it are therefore defaults
    // it may change, while the user, password, encoding and options after it take precedence.
    std::vector<const char*> keys{"connect_timeout", "application_name", "dbname"};
    std::vector<const char*> values{"10", "korvo", server.empty() ? "postgres" : server.c_str()};
    if (!user.empty()) {
        keys.push_back("user");
        values.push_back(user.c_str());
    }
    if (!password.empty()) {
        keys.push_back("password");
        values.push_back(password.c_str());
    }
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back("options");
    values.push_back("-c DateStyle=ISO,YMD -c IntervalStyle=postgres -c extra_float_digits=1");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn)
        throw EDatabaseError("Out of memory while connecting to the database server");
    if (PQstatus(conn) != CONNECTION_OK) {
        // A failed attempt still gives a connection object: its message is copied first, and then
        // it must be finished here, as no PgLink owns it yet.
        std::string message = oneLine(PQerrorMessage(conn));
        PQfinish(conn);
        if (!password.empty())
            for (size_t at = message.find(password); at != std::string::npos; at = message.find(password))
                message.replace(at, password.size(), "***");
        throw EDatabaseError(0, message.empty() ? "Cannot connect to the database server" : message, {});
    }
    return conn;
}

class LinkSql : public SessionSql {
public:
    explicit LinkSql(PgLink& link) : link_(link) {}

    std::vector<std::vector<std::optional<std::string>>> rows(const std::string& sql) override
    {
        Result r = link_.run(sql, sql);
        std::vector<std::vector<std::optional<std::string>>> out;
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            auto& values = out.emplace_back();
            // PQgetvalue gives an empty text for null, so null is asked for separately.
            for (int col = 0; col < PQnfields(r.get()); ++col)
                values.push_back(PQgetisnull(r.get(), row, col) ? std::nullopt
                                                                : std::optional<std::string>(PQgetvalue(r.get(), row, col)));
        }
        return out;
    }

private:
    PgLink& link_;
};

const bool registered = [] {
    registerDriver("POSTGRES", std::make_shared<PgDriver>());
    return true;
}();

} // namespace

SessionSql::~SessionSql() = default;
PgServerProfile::~PgServerProfile() = default;

void registerServerProfile(const std::string& driverName, std::shared_ptr<PgServerProfile> profile)
{
    ProfileRegistry& r = profiles();
    std::lock_guard lock(r.mutex);
    r.profiles[toUpper(driverName)] = std::move(profile);
}

bool isPostgresUri(const std::string& serverName)
{
    return serverName.rfind("postgresql://", 0) == 0 || serverName.rfind("postgres://", 0) == 0;
}

std::unique_ptr<DriverConnection> PgDriver::connect(const std::string& driverName, const StringList& params)
{
    (void)registered;
    const ParamMap map = paramMap(params);
    ValueQuirks quirks;
    quirks.numbersAsFloat = !equalsNoCase(param(map, "ENABLE INTEGERS"), "TRUE");
    // The link owns the connection before the profile runs, so a profile that throws still leaves
    // it closed.
    auto link = std::make_shared<PgLink>(openConnection(map));
    DialectData dialect;
    if (auto profile = profileFor(driverName)) {
        LinkSql session(*link);
        dialect = profile->open(session, map);
    }
    return std::make_unique<PgConnection>(std::move(link), std::move(dialect), quirks);
}

} // namespace korvo::db::postgres
