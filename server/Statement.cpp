/*
 * Wraps SQLite's prepared-statement calls and turns their error codes into ServerError through
 * check. A caller prepares, binds, steps, and reads columns while the last step returned true.
 * Whole scripts bypass the class: execScript hands them to sqlite3_exec.
 */
#include "server/Statement.h"

#include "server/ServerError.h"

#include <sqlite3.h>

namespace korvo::server {

void check(sqlite3* db, int rc)
{
    // ROW and DONE count as success because step passes its result through here.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    throw ServerError(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db)
{
    // The size is passed because a view need not end in a null byte. With no tail pointer, text
    // after the first statement is ignored.
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the handle is released here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        check(db, rc);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may die before step runs.
    check(db_, sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    check(db_, sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value)
{
    check(db_, sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bindNull(int index)
{
    check(db_, sqlite3_bind_null(stmt_, index));
    return *this;
}

Statement& Statement::bindBlob(int index, const void* data, int size)
{
    check(db_, sqlite3_bind_blob(stmt_, index, data, size, SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step()
{
    if (!stmt_)
        return false; // an empty statement (only blanks or comments)
    const int rc = sqlite3_step(stmt_);
    check(db_, rc);
    return rc == SQLITE_ROW;
}

void Statement::run()
{
    while (step()) {
    }
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const
{
    const auto* data = sqlite3_column_text(stmt_, column);
    // NULL reads as an empty string; isNull tells them apart. The byte count preserves embedded
    // null bytes.
    return data ? std::string(reinterpret_cast<const char*>(data), sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

void execScript(sqlite3* db, std::string_view sql)
{
    const std::string script(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied before sqlite3_free releases the engine's text.
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw ServerError(message, rc);
    }
}

} // namespace korvo::server
