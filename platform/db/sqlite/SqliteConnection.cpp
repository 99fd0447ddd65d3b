#include "platform/db/sqlite/SqliteConnection.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/SqliteStatement.h"

#include <sqlite3.h>

namespace korvo::db::sqlite {

void throwEngineError(sqlite3* db, int code, std::string_view statement)
{
    const std::string message = oracle::hideSecrets(db ? sqlite3_errmsg(db) : sqlite3_errstr(code), statement);
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    throw EDatabaseError(extended, message, oracle::scrubSecrets(statement));
}

SqliteConnection::SqliteConnection(sqlite3* db, RoutineSet routines, EngineQuirks quirks)
    : db_(db), routines_(std::move(routines)), quirks_(quirks)
{
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

std::unique_ptr<DriverStatement> SqliteConnection::prepare(const std::string& sql,
                                                           const std::vector<std::string>& paramNames)
{
    return std::make_unique<SqliteStatement>(db_, sql, translateStatement(sql, routines_, paramNames), quirks_);
}

void SqliteConnection::run(const std::string& sql)
{
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwEngineError(db_, rc, sql);
}

bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
void SqliteConnection::startTransaction() { run(quirks_.beginTransaction); }
void SqliteConnection::commit() { run("COMMIT"); }
void SqliteConnection::rollback() { run("ROLLBACK"); }
void SqliteConnection::beginNested(const std::string& name) { run("SAVEPOINT " + name); }

void SqliteConnection::endNested(const std::string& name, bool keep)
{
    if (!keep)
        run("ROLLBACK TO " + name);
    run("RELEASE " + name);
}

} // namespace korvo::db::sqlite
