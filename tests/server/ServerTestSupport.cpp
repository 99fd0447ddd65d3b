/*
 * Creates and removes the temporary database folder and runs raw SQLite statements for the server
 * tests. The constructor seeds the folder, connect() opens it with the password its configuration
 * holds, and the helpers work on the resulting connection. A failed statement is reported as a
 * non-fatal test failure, except in error(), where the failure is the result.
 */
#include "tests/server/ServerTestSupport.h"

#include "server/Password.h"

#include <sqlite3.h>

namespace korvo::server::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() : path_(fs::temp_directory_path() / ("korvo-server-test-" + randomHex(6)))
{
    create(path_);
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

Connection TempFolder::connect(const std::string& user) const
{
    return open(path_, user, configuration().userPassword(user));
}

namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

} // namespace

std::string value(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << "\n  " << sqlite3_errmsg(db);
        return "<error>";
    }
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt(raw);
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE)
        return "<no row>";
    if (rc != SQLITE_ROW) {
        ADD_FAILURE() << sql << "\n  " << sqlite3_errmsg(db);
        return "<error>";
    }
    if (sqlite3_column_type(raw, 0) == SQLITE_NULL)
        return "NULL";
    // The text belongs to the statement, so it is copied into the result before Finalizer releases
    // it.
    return reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
}

void exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << sql << "\n  " << (message ? message : "?");
    sqlite3_free(message);
}

std::string error(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return "<no error>";
    // SQLite allocated the message, so it is copied before being freed.
    std::string text = message ? message : "";
    sqlite3_free(message);
    return text;
}

std::string quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

} // namespace korvo::server::test
