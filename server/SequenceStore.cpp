/*
 * Draws sequence numbers from a separate SQLite file. The connection opens on the first draw and
 * is then reused until the store is destroyed. A draw normalizes the name, resolves it to its full
 * form, then increments and reads the value in one statement.
 */
#include "server/SequenceStore.h"

#include "server/ServerError.h"
#include "server/Statement.h"
#include "platform/db/Utf8Text.h"

#include <sqlite3.h>

namespace korvo::server {

namespace {

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

SequenceStore::SequenceStore(std::filesystem::path file, int busyTimeoutMs)
    : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs)
{
}

SequenceStore::~SequenceStore()
{
    sqlite3_close_v2(db_);
}

sqlite3* SequenceStore::connection()
{
    if (db_)
        return db_;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle that has to be closed.
        sqlite3_close_v2(db);
        throw ServerError("ORA-02289: sequence does not exist (sequence file unavailable)", rc);
    }
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    db_ = db;
    execScript(db_, "PRAGMA synchronous = FULL"); // a value handed out is on disk
    return db_;
}

// A name without a schema is completed only if it is unique. With A.SEQ and B.SEQ stored, "SEQ"
// matches twice and comes back unchanged, so the update in next finds no row and reports a missing
// sequence.
std::string SequenceStore::resolve(const std::string& name)
{
    if (name.find('.') != std::string::npos)
        return name;
    Statement find(connection(), "SELECT name FROM sequence WHERE substr(name, instr(name, '.') + 1) = ?1");
    find.bind(1, name);
    std::string found;
    int matches = 0;
    while (find.step()) {
        found = find.text(0);
        ++matches;
    }
    return matches == 1 ? found : name;
}

std::int64_t SequenceStore::next(std::string_view name)
{
    const std::string wanted = db::upperUtf8(trimmed(name));
    // Returns the value after the increment: a last_value of 41 with a step of 1 yields 42.
    Statement draw(connection(),
                   "UPDATE sequence SET last_value = last_value + increment_by WHERE name = ?1 RETURNING last_value");
    draw.bind(1, resolve(wanted));
    if (!draw.step())
        throw ServerError("ORA-02289: sequence does not exist");
    const std::int64_t value = draw.integer(0);
    // The value is read while its row is current; the statement must then finish, since autocommit
    // takes effect only when it completes.
    draw.run();
    return value;
}

} // namespace korvo::server
