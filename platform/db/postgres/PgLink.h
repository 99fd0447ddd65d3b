// One libpq connection and what the driver keeps about it: the transaction it is in (one the
// module started, or a read transaction the driver opened itself so that cursors can live), the
// cursors open in it, and the statements it has prepared.
//
// Engine quirks, as data:
// - Oracle keeps a transaction going after a failed statement; PostgreSQL aborts it. Inside a
//   transaction every statement runs under a savepoint, so a failure undoes only that statement.
// - Outside a transaction Oracle commits each statement; a query's rows are read through a
//   cursor, which lives in a transaction: the driver opens a read transaction for it and ends it
//   when the last cursor closes. Anything that writes first makes every cursor read its rest
//   (the engine's Connection asks its readers), so no write ever waits in that transaction.
#pragma once

#include "platform/db/Field.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace korvo::db::postgres {

using Oid = unsigned int;

struct ResultDeleter {
    void operator()(pg_result* r) const;
};
using Result = std::unique_ptr<pg_result, ResultDeleter>;

// A command with its values in text form (nullptr: null), or binary where `binary` says so.
struct Command {
    enum class Kind { Run, Prepare, Describe };
    std::string sql;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> binary;
    std::vector<Oid> types;   // empty: the server infers them
    std::string prepared;     // Run: that prepared statement (`sql` unused); Prepare, Describe: its name
    Kind kind = Kind::Run;
};

struct PreparedInfo {
    std::string name;
    std::vector<Oid> paramTypes;
    std::vector<ColumnInfo> columns;
    std::vector<Oid> columnTypes;
};

class PgLink {
public:
    explicit PgLink(pg_conn* conn);
    ~PgLink();
    PgLink(const PgLink&) = delete;
    PgLink& operator=(const PgLink&) = delete;

    pg_conn* conn() const { return conn_; }
    void close();

    // The statement as the module wrote it, for errors (secrets hidden there).
    // Runs commands in one round trip; returns their results, or throws the first failure.
    std::vector<Result> run(const std::vector<Command>& commands, const std::string& forError);
    Result run(const Command& command, const std::string& forError);
    Result run(const std::string& sql, const std::string& forError);

    // Parses and describes a statement of `paramCount` parameters once per connection; `types`
    // gives their types (0, or none at all: the server infers them).
    const PreparedInfo& prepare(const std::string& sql, size_t paramCount, std::vector<Oid> types,
                                const std::string& forError);

    // Transactions.
    bool inExplicit() const { return explicit_; }
    bool inBlock() const { return explicit_ || readTx_; }
    std::uint64_t generation() const { return generation_; }
    void startExplicit();
    void commitExplicit();
    void rollbackExplicit();

    // Cursors: opened with openCursor, closed with closeCursor (once, in the generation that
    // opened it). The first one outside a transaction starts the read transaction.
    std::string openCursor(const Command& declareTail, int firstBatch, Result& firstRows, const std::string& forError);
    Result fetch(const std::string& cursor, int count, const std::string& forError);
    void closeCursor(const std::string& cursor, std::uint64_t generation);

    // Runs `commands` as one statement: under a savepoint inside a transaction, in a transaction
    // of their own when several run outside one. Returns the last command's result.
    Result runStatement(const std::vector<Command>& commands, const std::string& forError);

private:
    void endReadTransaction(bool keep);
    void transactionEnded();
    std::vector<Result> guarded(std::vector<Command> commands, const std::string& forError);

    pg_conn* conn_;
    bool explicit_ = false;
    bool readTx_ = false;
    int cursors_ = 0;
    int nextCursor_ = 0;
    std::uint64_t generation_ = 0;
    std::map<std::string, PreparedInfo> prepared_;
};

// SQLSTATE "23505" as a number (base 36), so that it fits the engine code of an error.
int sqlStateCode(const char* state);

// An EDatabaseError for a failed result (or the connection's last error when `result` is null).
[[noreturn]] void throwEngineError(pg_conn* conn, const pg_result* result, const std::string& forError);

} // namespace korvo::db::postgres
