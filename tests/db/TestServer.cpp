/*
 * Presents a private in-memory SQLite database to the adapter as the server it expects. Opening a
 * connection creates the fixture tables, registers the callbacks as SQL functions and fills the
 * profile that maps server routine names onto them. Callbacks that keep state write to one
 * process-wide log, so a company set on one connection outlives it while its tables do not.
 * makeDatabase registers the server and prepares a Database without calling open on it; exec and
 * scalar then work on the Database they are given.
 */
#include "TestServer.h"

#include "platform/db/Errors.h"

#include <sqlite3.h>

namespace korvo::db::test {
namespace {

// The sequence starts at 0, so its first NEXTVAL gives 1. Rows 2 and 3 of pessoa leave out
// different columns, which gives tests a null date and a null number beside filled ones.
const char* kSchema = R"(
CREATE TABLE dual (dummy VARCHAR2(1));
INSERT INTO dual VALUES ('X');
CREATE TABLE seq (name TEXT PRIMARY KEY, value INTEGER);
INSERT INTO seq VALUES ('KORVO.SEQ_TESTE', 0);
CREATE TABLE pessoa (
  id NUMBER PRIMARY KEY,
  nome VARCHAR2(40) NOT NULL,
  nascimento DATE,
  salario NUMBER(12,2),
  obs CLOB,
  foto BLOB);
INSERT INTO pessoa VALUES (1, 'Ana', '1990-05-17 00:00:00', 1500.5, 'primeira', NULL);
INSERT INTO pessoa VALUES (2, 'Bruno', NULL, 2000, NULL, NULL);
INSERT INTO pessoa VALUES (3, 'Carla', '1985-01-31 08:15:00', NULL, NULL, NULL);
CREATE TABLE formula (id NUMBER PRIMARY KEY, uf VARCHAR2(2) NOT NULL UNIQUE, texto VARCHAR2(100));
CREATE TABLE digitos (n NUMBER);
INSERT INTO digitos VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9);
)";

// Nothing here resets it between opens, so a test that counts calls should compare with the value
// it read beforehand.
ServerLog g_log;

void fail(sqlite3_context* ctx, const std::string& message) { sqlite3_result_error(ctx, message.c_str(), -1); }

// Raises the counter and reads it back in one statement through RETURNING. A name with no row in
// seq updates nothing and returns no row, which becomes the error. The update runs on the calling
// connection, so rolling back its transaction also takes the number back.
void nextval(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const std::string name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "UPDATE seq SET value = value + 1 WHERE name = ?1 RETURNING value", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW)
        sqlite3_result_int64(ctx, sqlite3_column_int64(s, 0));
    else
        fail(ctx, "Sequence " + name + " does not exist");
    // Must follow the reading of the column, because finalizing frees the row; a statement left
    // open would keep the connection from closing fully.
    sqlite3_finalize(s);
}

// A fixed time keeps results repeatable. SQLITE_STATIC fits a literal, which lives as long as the
// program, so SQLite need not copy it.
void sysdate(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_text(ctx, "2026-12-15 10:30:00", -1, SQLITE_STATIC); }
void user(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_text(ctx, "TESTER", -1, SQLITE_STATIC); }

void setRole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::string role = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string pw = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // Returns before the assignment, so a wrong password leaves the logged role as it was.
    if (pw != "secret") {
        fail(ctx, "ORA-01979: missing or invalid password for role '" + role + "'");
        return;
    }
    g_log.role = role;
    sqlite3_result_int(ctx, 1);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, g_log.company); }

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    g_log.company = sqlite3_value_double(argv[0]);
    sqlite3_result_null(ctx);
}

void setNls(sqlite3_context* ctx, int, sqlite3_value**)
{
    ++g_log.nlsCalls;
    sqlite3_result_null(ctx);
}

// falha(text): fails with that text, for a statement that breaks off in the middle of its rows.
void falha(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fail(ctx, reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
}

class TestServer : public sqlite::EmbeddedServer {
public:
    sqlite3* open(const sqlite::ParamMap& params, sqlite::ServerProfile& profile) override
    {
        // Refusing before anything is opened leaves no handle to release, and the attempt is not
        // counted in opens.
        auto it = params.find("PASSWORD");
        if (it != params.end() && it->second == "refused")
            throw EDatabaseError("Login refused");
        sqlite3* db = nullptr;
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        // The functions are registered without user data, which is why they reach their state
        // through g_log.
        auto fn = [&](const char* name, int args, void (*f)(sqlite3_context*, int, sqlite3_value**)) {
            sqlite3_create_function(db, name, args, SQLITE_UTF8, nullptr, f, nullptr, nullptr);
        };
        fn("test_nextval", 1, nextval);
        fn("test_sysdate", 0, sysdate);
        fn("test_user", 0, user);
        fn("test_set_role", 2, setRole);
        fn("test_get_empresa", 0, getEmpresa);
        fn("test_set_empresa", 1, setEmpresa);
        fn("test_set_nls", 0, setNls);
        fn("falha", 1, falha);
        using sqlite::ValueKind;
        // Pairs each server routine with the function that answers for it and the kind of its
        // result; None goes with the two that return SQL null.
        profile.routines = {{"KORVO.PKG_KORVO.GET_EMPRESA", {"test_get_empresa", ValueKind::Number}},
                            {"KORVO.PKG_KORVO.SET_EMPRESA", {"test_set_empresa", ValueKind::None}},
                            {"KORVO.SET_NLS_PARAMETERS", {"test_set_nls", ValueKind::None}},
                            {"FALHA", {"falha", ValueKind::Text}}};
        profile.nextval = "test_nextval";
        profile.sysdate = "test_sysdate";
        profile.user = "test_user";
        profile.setRole = "test_set_role";
        ++g_log.opens;
        return db;
    }
};

} // namespace

ServerLog& serverLog() { return g_log; }

void registerTestServer()
{
    // The initializer of a local static runs once even with several threads, so each makeDatabase
    // call can ask for registration.
    static const bool once = [] {
        sqlite::registerEmbeddedServer("TESTSRV", std::make_shared<TestServer>());
        return true;
    }();
    (void)once;
}

std::unique_ptr<Database> makeDatabase(const std::string& name)
{
    registerTestServer();
    auto db = std::make_unique<Database>(name);
    db->setDriverName("TESTSRV");
    db->params().setText("USER NAME=tester\nPASSWORD=pw");
    return db;
}

void exec(Database& db, const std::string& sql)
{
    Query q(db);
    q.setSql(sql);
    q.execSql();
}

// Three digits make 0 to 999 and the added 1 shifts that to 1 to 1000: digits 0, 4, 2 give 43.
// There is no ORDER BY, so a caller that needs an order must add one.
std::string countingTo(int count)
{
    const std::string n = "a.n * 100 + b.n * 10 + c.n + 1";
    return "select " + n + " n from digitos a, digitos b, digitos c where " + n + " <= " + std::to_string(count);
}

std::string scalar(Database& db, const std::string& sql)
{
    Query q(db);
    q.setSql(sql);
    q.open();
    return q.field(0).isNull() ? "NULL" : q.field(0).asText();
}

} // namespace korvo::db::test
