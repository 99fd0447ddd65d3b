// The session functions: korvo_session_id, the ones behind the dialect's SYSDATE, USER, NEXTVAL and
// SET ROLE (named to the driver in the server profile), korvo_nls_parameter, korvo_session_roles.
#include "server/Password.h"
#include "server/Statement.h"
#include "server/routines/RoutineSupport.h"
#include "server/routines/Routines.h"
#include "server/text/Clock.h"
#include "platform/db/Errors.h"
#include "platform/db/sqlite/functions/OracleFunctions.h"
#include "platform/db/Utf8Text.h"

#include <cstdlib>
#include <set>

namespace korvo::server {

namespace {

void sessionId(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { resultText(ctx, sessionOf(ctx).sessionId); });
}

void sessionUser(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { resultText(ctx, sessionOf(ctx).user); });
}

// The server clock: the machine's local time shifted by the setting 'CLOCK OFFSET SECONDS'.
double clockOffsetSeconds(sqlite3* db)
{
    Statement setting(db, "SELECT value FROM main.server_setting WHERE name = 'CLOCK OFFSET SECONDS'");
    if (!setting.step() || setting.isNull(0))
        return 0;
    return sqlite3_column_double(setting.handle(), 0);
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { resultText(ctx, isoNow(clockOffsetSeconds(sqlite3_context_db_handle(ctx)))); });
}

void nextval(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto name = textArg(argv[0]);
        if (!name)
            throw ServerError("ORA-02289: sequence does not exist");
        sqlite3_result_int64(ctx, sessionOf(ctx).sequences.next(*name));
    });
}

void nlsParameter(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto name = textArg(argv[0]);
        const auto& nls = sessionOf(ctx).nls;
        const auto found = name ? nls.find(db::upperUtf8(*name)) : nls.end();
        if (found == nls.end())
            sqlite3_result_null(ctx);
        else
            resultText(ctx, found->second);
    });
}

// The roles granted to `grantee` directly.
std::set<std::string> directRoles(sqlite3* db, const std::string& grantee)
{
    Statement grants(db, R"(SELECT r.name FROM sys."user$" g
                              JOIN sys."sysauth$" a ON a."grantee#" = g."user#"
                              JOIN sys."user$" r ON r."user#" = a."privilege#"
                             WHERE g.name = ?1 AND r."type#" = 0)");
    grants.bind(1, grantee);
    std::set<std::string> roles;
    while (grants.step())
        roles.insert(grants.text(0));
    return roles;
}

// `role` and every role it carries, through any number of roles.
std::set<std::string> roleClosure(sqlite3* db, const std::string& role)
{
    Statement closure(db, R"(WITH RECURSIVE carried(id) AS (
                                 SELECT "user#" FROM sys."user$" WHERE name = ?1 AND "type#" = 0
                                 UNION
                                 SELECT a."privilege#" FROM sys."sysauth$" a JOIN carried c ON a."grantee#" = c.id)
                             SELECT u.name FROM carried c JOIN sys."user$" u ON u."user#" = c.id)");
    closure.bind(1, role);
    std::set<std::string> roles;
    while (closure.step())
        roles.insert(closure.text(0));
    return roles;
}

// The stored hash of a password role; nothing for a role without password.
std::optional<std::string> rolePasswordHash(sqlite3* db, const std::string& role)
{
    Statement hash(db, R"(SELECT c.password_hash FROM sys."user$" u JOIN sys.credential c ON c."user#" = u."user#"
                           WHERE u.name = ?1 AND u."type#" = 0)");
    hash.bind(1, role);
    if (!hash.step())
        return std::nullopt;
    return hash.text(0);
}

// SET ROLE role IDENTIFIED BY password: the role must be granted to the session user directly;
// a password role needs its password. Enables the role and the roles it carries, disabling the
// others. The password appears in no message.
void setRole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        SessionContext& session = sessionOf(ctx);
        const std::string role = db::upperUtf8(textArg(argv[0]).value_or(""));
        const auto password = textArg(argv[1]);
        if (!directRoles(db, session.user).count(role))
            throw ServerError("ORA-01924: role '" + role + "' not granted or does not exist");
        if (const auto hash = rolePasswordHash(db, role); hash && !(password && verifyPassword(*password, *hash)))
            throw ServerError("ORA-01979: missing or invalid password for role '" + role + "'");
        session.enabledRoles = roleClosure(db, role);
        sqlite3_result_null(ctx);
    });
}

void sessionRoles(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        std::string roles;
        for (const auto& role : sessionOf(ctx).enabledRoles)
            roles += (roles.empty() ? "" : ",") + role;
        resultText(ctx, roles);
    });
}

struct Function {
    const char* name;
    int argc;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
    int flags;
};

constexpr int kInnocuous = SQLITE_INNOCUOUS;
constexpr int kDirectOnly = SQLITE_DIRECTONLY;

// korvo_session_id is not here: it owns the session (see registerRoutines).
constexpr Function kFunctions[] = {
    {"korvo_user", 0, sessionUser, kInnocuous},
    {"korvo_sysdate", 0, sysdate, 0},
    {"korvo_nextval", 1, nextval, kDirectOnly},
    {"korvo_set_role", 2, setRole, kDirectOnly},
    {"korvo_nls_parameter", 1, nlsParameter, 0},
    {"korvo_session_roles", 0, sessionRoles, 0},
};

} // namespace

void registerSessionFunctions(sqlite3* db, SessionContext* session, db::sqlite::ServerProfile& profile)
{
    for (const auto& f : kFunctions)
        check(db, sqlite3_create_function_v2(db, f.name, f.argc, SQLITE_UTF8 | f.flags, session, f.call, nullptr,
                                             nullptr, nullptr));
    profile.user = "korvo_user";
    profile.sysdate = "korvo_sysdate";
    profile.nextval = "korvo_nextval";
    profile.setRole = "korvo_set_role";
}

void registerRoutines(sqlite3* db, std::unique_ptr<SessionContext> session, db::sqlite::ServerProfile& profile)
{
    SessionContext* raw = session.release();
    // From here SQLite owns the session: it deletes it when the connection closes, or at once
    // when this registration fails.
    const int rc = sqlite3_create_function_v2(db, "korvo_session_id", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, raw,
                                              sessionId, nullptr, nullptr,
                                              [](void* p) { delete static_cast<SessionContext*>(p); });
    check(db, rc);
    registerSessionFunctions(db, raw, profile);
    registerPackages(db, raw, profile);
    try {
        db::sqlite::fn::registerOracleFunctions(db);
    } catch (const db::EDatabaseError& error) {
        throw ServerError(error.what(), error.engineCode());
    }
}

} // namespace korvo::server
