/*
 * Keeps one open engine handle and prepares statements on it: the SQL is translated against the
 * connection's catalog and profile, then handed to a SqliteStatement that shares the handle and
 * the language settings. Transaction calls go to the engine as plain text through run. Failures of
 * translation or engine leave as EDatabaseError with the statement's secrets hidden.
 */
#include "platform/db/sqlite/SqliteConnection.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/SqliteStatement.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/sqlite/functions/OracleFunctions.h"

#include <sqlite3.h>

namespace korvo::db::sqlite {

void throwEngineError(sqlite3* db, int code, std::string_view statement)
{
    // Message and extended code belong to the handle's latest call, so this must run before
    // another engine call.
    const std::string message = oracle::hideSecrets(db ? sqlite3_errmsg(db) : sqlite3_errstr(code), statement);
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    throw EDatabaseError(extended, message, oracle::scrubSecrets(statement));
}

SqliteConnection::SqliteConnection(sqlite3* db, ServerProfile profile, EngineQuirks quirks)
    : db_(db), profile_(std::move(profile)), quirks_(quirks), catalog_(db)
{
    try {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        settings_ = fn::registerOracleFunctions(db_);
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

std::unique_ptr<DriverStatement> SqliteConnection::prepare(const std::string& sql,
                                                           const std::vector<std::string>& paramNames)
{
    Translation translation;
    try {
        translation = translateStatement(sql, catalog_, profile_, paramNames);
    } catch (const dialect::OracleError& error) {
        throw EDatabaseError(SQLITE_ERROR, error.what(), oracle::scrubSecrets(sql));
    }
    if (translation.changesDefinitions)
        catalog_.clear();
    return std::make_unique<SqliteStatement>(db_, sql, std::move(translation), quirks_, *settings_);
}

void SqliteConnection::run(const std::string& sql)
{
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwEngineError(db_, rc, sql);
}

// The engine leaves autocommit while a transaction is open, including one begun by an outermost
// SAVEPOINT.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
void SqliteConnection::startTransaction() { run(quirks_.beginTransaction); }
void SqliteConnection::commit() { run("COMMIT"); }
void SqliteConnection::rollback() { run("ROLLBACK"); }
void SqliteConnection::beginNested(const std::string& name) { run("SAVEPOINT " + name); }

void SqliteConnection::endNested(const std::string& name, bool keep)
{
    // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE follows in both cases.
    if (!keep)
        run("ROLLBACK TO " + name);
    run("RELEASE " + name);
}

} // namespace korvo::db::sqlite
