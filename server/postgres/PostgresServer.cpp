// The KORVO server's profile for the PostgreSQL driver, and the driver name that serves both
// servers: a SERVER NAME that is a postgresql:// URI goes to PostgreSQL, anything else is a
// database folder of the embedded server.
#include "server/postgres/PostgresServer.h"

#include "platform/db/Errors.h"
#include "platform/db/postgres/PgDriver.h"

namespace korvo::server {

namespace {

// Holds no state, so one shared instance can serve many sessions.
class KorvoProfile : public db::postgres::PgServerProfile {
public:
    db::postgres::DialectData open(db::postgres::SessionSql& session, const db::postgres::ParamMap&) override
    {
        std::vector<std::vector<std::optional<std::string>>> routines;
        try {
            routines = session.rows("SELECT oracle_name, function_name FROM korvo_compat.open_session()");
        } catch (const db::EDatabaseError& error) {
            // "does not exist" is how PostgreSQL reports a missing schema or function, which here
            // means that KORVO was not installed; other errors pass unchanged.
            if (std::string(error.message()).find("does not exist") == std::string::npos)
                throw;
            throw db::EDatabaseError("Banco de dados KORVO não encontrado no servidor PostgreSQL (base "
                                     + databaseName(session) + "): crie-o com korvo-host --init-db.");
        }
        db::postgres::DialectData dialect;
        // Cells are optional, so a row lacking either name is skipped; if a name repeats, the last
        // row wins.
        for (const auto& row : routines)
            if (row.size() == 2 && row[0] && row[1])
                dialect.routines[*row[0]] = *row[1];
        dialect.clock = "korvo_compat.sysdate()";
        dialect.sessionUser = "session_user";
        dialect.setRole = "korvo_compat.set_role";
        dialect.setParameter = "korvo_compat.set_parameter";
        return dialect;
    }

private:
    // Used while composing an error message, so a failing query yields "?" instead of replacing
    // that message with another error.
    static std::string databaseName(db::postgres::SessionSql& session)
    {
        try {
            const auto rows = session.rows("SELECT current_database()");
            if (!rows.empty() && !rows[0].empty() && rows[0][0])
                return *rows[0][0];
        } catch (const db::EDatabaseError&) {
        }
        return "?";
    }
};

bool mentions(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// A refused connection in the server's words: one line that names no password.
[[noreturn]] void refuse(const db::EDatabaseError& error, const std::string& server)
{
    const std::string message = error.message();
    // An unknown role and a wrong password get the same answer, so the reply does not reveal which
    // users exist. The patterns match PostgreSQL's English wording; other texts end in the general
    // message below.
    if (mentions(message, "password authentication failed") || mentions(message, "no password supplied")
        || (mentions(message, "role \"") && mentions(message, "does not exist")))
        throw db::EDatabaseError("Usuário ou senha inválidos; acesso negado.");
    if (mentions(message, "database \"") && mentions(message, "does not exist"))
        throw db::EDatabaseError("Base de dados não encontrada no servidor PostgreSQL " + uriWithoutPassword(server) + ".");
    throw db::EDatabaseError("Servidor PostgreSQL inacessível (" + uriWithoutPassword(server) + "): " + message);
}

class ServerRouter : public db::Driver {
public:
    std::unique_ptr<db::DriverConnection> connect(const std::string& driverName, const db::StringList& params) override
    {
        const std::string server = params.value("SERVER NAME");
        // The choice is made at each connect from SERVER NAME, so one driver name can serve both
        // kinds of server. driverName is passed on unchanged because the profile is registered
        // under it.
        if (!db::postgres::isPostgresUri(server))
            return db::findDriver("SQLITE")->connect(driverName, params);
        try {
            return db::findDriver("POSTGRES")->connect(driverName, params);
        } catch (const db::EDatabaseError& error) {
            // An engine error with no statement and code 0 is treated as a refused connection;
            // anything else is rethrown as it came.
            if (error.fromEngine() && error.statement().empty() && error.engineCode() == 0)
                refuse(error, server);
            throw;
        }
    }
};

} // namespace

std::string uriWithoutPassword(const std::string& uri)
{
    std::string out = uri;
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t start = scheme + 3;
        const size_t at = out.find('@', start);
        const size_t slash = out.find('/', start);
        // An '@' after the first slash belongs to the path or query, not to the user part.
        if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
            const size_t colon = out.find(':', start);
            // A colon before '@' starts the password: "owner:x@host:5432/korvo" becomes
            // "owner@host:5432/korvo". A colon after '@' introduces the port and stays.
            if (colon != std::string::npos && colon < at)
                out.erase(colon, at - colon);
        }
    }
    // A password may also be a query parameter, even a repeated one. Each pass removes at least
    // the keyword, so the loop ends.
    for (size_t at = out.find("password="); at != std::string::npos; at = out.find("password=")) {
        // The separator in front goes too, so "?a=1&password=x" becomes "?a=1".
        const size_t from = at > 0 && (out[at - 1] == '&' || out[at - 1] == '?') ? at - 1 : at;
        const size_t end = out.find('&', at);
        const bool first = from < at && out[from] == '?';
        out.erase(from, (end == std::string::npos ? out.size() : end) - from);
        // If the first parameter was removed, the next one needs the question mark:
        // "?password=x&a=1" is first cut to "&a=1" and then becomes "?a=1".
        if (first && from < out.size() && out[from] == '&')
            out[from] = '?';
    }
    return out;
}

void installPostgresProfile(const std::string& driverName)
{
    // Both registrations share the name: the router picks the server, and the profile supplies the
    // dialect for PostgreSQL sessions.
    db::postgres::registerServerProfile(driverName, std::make_shared<KorvoProfile>());
    db::registerDriver(driverName, std::make_shared<ServerRouter>());
}

} // namespace korvo::server
