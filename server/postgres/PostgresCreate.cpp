// createOnPostgres: the KORVO schemas, roles and seed on an empty PostgreSQL database, in one
// transaction, so a failure leaves the database as it was. Passwords never travel in clear:
// login passwords go as SCRAM verifiers computed here, the role password as a bound value.
#include "server/postgres/PostgresServer.h"

#include "server/DemoLogo.h"
#include "server/Password.h"
#include "server/ServerError.h"
#include "server/SqlScripts.h"

#include <libpq-fe.h>

#include <memory>

namespace korvo::server {

namespace {

constexpr std::string_view kRoleAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kUserAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
constexpr const char* kDemoUsers[] = {"ADMIN", "CONSULTA", "GESTOR", "RESTRITO"};
// Pairs of schema and script, run in this order by build.
constexpr const char* kSeeds[][2] = {
    {"korvo", "seed/korvo.sql"}, {"korvo_fis", "seed/korvo_fis.sql"},
    {"korvo_ven", "seed/korvo_ven.sql"}, {"korvo_mat", "seed/korvo_mat.sql"},
};

std::string oneLine(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
        // Skips a blank at the start or after another blank, so "a\n\tb" becomes "a b"; the loop
        // below drops the one that may remain at the end.
        if (!(c == ' ' && (out.empty() || out.back() == ' ')))
            out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

struct ConnectionCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Conn = std::unique_ptr<PGconn, ConnectionCloser>;
using Res = std::unique_ptr<PGresult, ResultCloser>;

Conn connect(const std::string& uri, const std::string& password)
{
    const char* keys[] = {"connect_timeout", "application_name", "dbname", "password", "client_encoding", nullptr};
    // libpq lets later entries override earlier ones, and the final argument 1 makes it expand the
    // URI given as dbname. The URI may therefore change the timeout and application name, while a
    // separate password and UTF8 override the URI. A null password is skipped, which keeps the one
    // in the URI.
    const char* values[] = {"10", "korvo-init", uri.c_str(), password.empty() ? nullptr : password.c_str(), "UTF8", nullptr};
    Conn conn(PQconnectdbParams(keys, values, 1));
    // libpq returns a null connection when it runs out of memory; other failures come back as an
    // object with a bad status.
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK)
        throw ServerError(oneLine(conn ? PQerrorMessage(conn.get()) : "sem memória"));
    return conn;
}

void check(PGconn* conn, const Res& result, const std::string& what)
{
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return;
    // The primary field leaves out detail and context lines. It is null when there is no result at
    // all, and then the connection's own message is used.
    const char* primary = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    throw ServerError(what + ": " + oneLine(primary ? primary : PQerrorMessage(conn)));
}

void execScript(PGconn* conn, std::string_view script, const std::string& what)
{
    // PQexec accepts several statements separated by semicolons, stops at the first failure and
    // returns the last result. The temporary Res is cleared whether check returns or throws.
    check(conn, Res(PQexec(conn, std::string(script).c_str())), what);
}

std::string firstValue(PGconn* conn, const std::string& sql)
{
    Res r(PQexec(conn, sql.c_str()));
    check(conn, r, sql);
    // No row and a NULL value both read as an empty string.
    return PQntuples(r.get()) > 0 ? PQgetvalue(r.get(), 0, 0) : "";
}

void setLoginPassword(PGconn* conn, const std::string& user, const std::string& password)
{
    char* verifier = PQencryptPasswordConn(conn, password.c_str(), user.c_str(), "scram-sha-256");
    if (!verifier)
        throw ServerError("Não foi possível gerar a senha de " + user);
    // ALTER ROLE takes no bound parameters, so both parts are quoted into the text. Quoting the
    // identifier also keeps its upper case, which PostgreSQL would otherwise fold to lower case.
    char* name = PQescapeIdentifier(conn, user.c_str(), user.size());
    char* literal = PQescapeLiteral(conn, verifier, std::string(verifier).size());
    const std::string sql = std::string("ALTER ROLE ") + name + " PASSWORD " + literal;
    // Freed before execScript, which may throw; sql already holds its own copy.
    PQfreemem(literal);
    PQfreemem(name);
    PQfreemem(verifier);
    execScript(conn, sql, "senha de " + user);
}

void setRolePassword(PGconn* conn, const std::string& role, const std::string& password)
{
    const char* values[] = {role.c_str(), password.c_str()};
    // The hash and its salt are computed by the database, so the table stores no readable
    // password.
    Res r(PQexecParams(conn,
                       "INSERT INTO korvo_compat.role_password (role_name, password_hash) "
                       "VALUES ($1, korvo_crypto.crypt($2, korvo_crypto.gen_salt('bf', 8)))",
                       2, nullptr, values, nullptr, nullptr, 0));
    check(conn, r, "senha do papel " + role);
}

void storeLogo(PGconn* conn)
{
    const auto logo = demoLogoBitmap();
    const char* values[] = {reinterpret_cast<const char*>(logo.data())};
    const int lengths[] = {static_cast<int>(logo.size())};
    // Format 1 sends the bitmap as raw bytes with an explicit length; as text it would end at the
    // first zero byte.
    const int formats[] = {1};
    Res r(PQexecParams(conn, "UPDATE korvo_fis.empresa SET logotipo = $1 WHERE codigo_empresa = 1", 1, nullptr, values,
                       lengths, formats, 0));
    check(conn, r, "logotipo");
}

// Must run inside an open transaction, because SET LOCAL has no effect outside one. The order
// matters: seeds need their schemas, and ALTER ROLE fails for a user that does not exist yet.
Configuration build(PGconn* conn)
{
    Configuration config;
    execScript(conn, sqlScript("postgres/roles.sql"), "papéis");
    execScript(conn, sqlScript("postgres/schema.sql"), "esquemas");
    execScript(conn, sqlScript("postgres/oracle.sql"), "valores do Oracle");
    execScript(conn, sqlScript("postgres/formula.sql"), "validação de fórmulas");
    execScript(conn, sqlScript("postgres/wording.sql"), "mensagens de erro");
    // The search path goes in front of the seed so that unqualified names resolve in that seed's
    // schema.
    for (const auto& [schema, seed] : kSeeds)
        execScript(conn, "SET LOCAL search_path = " + std::string(schema) + ";\n" + std::string(sqlScript(seed)), seed);
    // Without this, the path of the last seed, korvo_mat, would still apply to the steps below.
    execScript(conn, "SET LOCAL search_path = korvo_compat, pg_catalog, public", "search_path");
    execScript(conn, sqlScript("postgres/grants.sql"), "permissões");
    // An UPDATE changes existing rows, so this has to follow the seeds.
    storeLogo(conn);
    // A leading letter keeps the password one word in "SET ROLE ... IDENTIFIED BY".
    const std::string rolePassword = randomText(1, kRoleAlphabet.substr(0, 26)) + randomText(28, kRoleAlphabet);
    setRolePassword(conn, "KORVO_USER", rolePassword);
    // The database keeps a hash, so the returned configuration is how the caller learns the
    // password.
    config.set("ROLE KORVO_USER PASSWORD", rolePassword);
    for (const char* user : kDemoUsers) {
        const std::string password = randomText(16, kUserAlphabet);
        setLoginPassword(conn, user, password);
        config.set(std::string("USER ") + user + " PASSWORD", password);
    }
    return config;
}

} // namespace

Configuration createOnPostgres(const std::string& uri, const std::string& password)
{
    Conn conn = connect(uri, password);
    const std::string database = firstValue(conn.get(), "SELECT current_database()");
    // to_regnamespace gives NULL for a missing schema instead of an error, and a boolean arrives
    // as the text "t". Checking before BEGIN leaves nothing to roll back.
    if (firstValue(conn.get(), "SELECT to_regnamespace('korvo_compat') IS NOT NULL") == "t")
        throw ServerError("A base " + database + " já contém os esquemas KORVO.");
    execScript(conn.get(), "SET client_min_messages = warning; BEGIN", "BEGIN");
    Configuration config;
    try {
        config = build(conn.get());
        // Inside the try block, so a failed commit is reported like a failed build. PostgreSQL
        // roles are transactional too, so a rollback also removes those created here.
        execScript(conn.get(), "COMMIT", "COMMIT");
    } catch (...) {
        // The result is cleared unchecked, so a failing rollback cannot replace the original
        // error.
        PQclear(PQexec(conn.get(), "ROLLBACK"));
        throw;
    }
    // Set last because assigning build's result replaces the whole configuration.
    config.set("SERVER NAME", uriWithoutPassword(uri));
    return config;
}

} // namespace korvo::server
