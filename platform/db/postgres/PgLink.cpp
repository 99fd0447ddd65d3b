/*
 * Runs commands on one libpq connection and keeps its transaction state. A single command runs
 * directly; several go out as one pipeline with one sync, which saves round trips. Inside a
 * transaction guarded puts a savepoint around them, because PostgreSQL otherwise refuses further
 * work after an error until rollback. A cursor opened outside a transaction starts a read
 * transaction, which ends with its last cursor or is taken over by startExplicit. The end of a
 * transaction raises the generation, by which a late closeCursor knows that its cursor is gone.
 */
#include "platform/db/postgres/PgLink.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/postgres/PgTypes.h"

#include <libpq-fe.h>

#include <cctype>
#include <string_view>

namespace korvo::db::postgres {
namespace {

constexpr const char* kStatementSavepoint = "korvo_statement";

std::string withoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool failed(const pg_result* r)
{
    if (!r)
        return true;
    const ExecStatusType status = PQresultStatus(r);
    return status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR
           || status == PGRES_PIPELINE_ABORTED;
}

// The queueing counterpart of execute, for pipeline mode, where libpq does not allow the blocking
// calls. The two must treat a Command alike, since the number of commands decides which one runs
// it.
int send(pg_conn* conn, const Command& c)
{
    const int n = static_cast<int>(c.values.size());
    const Oid* types = c.types.empty() ? nullptr : c.types.data();
    switch (c.kind) {
    case Command::Kind::Prepare:
        return PQsendPrepare(conn, c.prepared.c_str(), c.sql.c_str(), static_cast<int>(c.types.size()), types);
    case Command::Kind::Describe: return PQsendDescribePrepared(conn, c.prepared.c_str());
    case Command::Kind::Run: break;
    }
    // A Run command with a prepared name runs that statement and ignores its sql. The final 0 in
    // both calls asks for results as text.
    if (!c.prepared.empty())
        return PQsendQueryPrepared(conn, c.prepared.c_str(), n, c.values.data(), c.lengths.data(), c.binary.data(), 0);
    return PQsendQueryParams(conn, c.sql.c_str(), n, types, c.values.data(), c.lengths.data(), c.binary.data(), 0);
}

pg_result* execute(pg_conn* conn, const Command& c)
{
    const int n = static_cast<int>(c.values.size());
    const Oid* types = c.types.empty() ? nullptr : c.types.data();
    switch (c.kind) {
    case Command::Kind::Prepare:
        return PQprepare(conn, c.prepared.c_str(), c.sql.c_str(), static_cast<int>(c.types.size()), types);
    case Command::Kind::Describe: return PQdescribePrepared(conn, c.prepared.c_str());
    case Command::Kind::Run: break;
    }
    if (!c.prepared.empty())
        return PQexecPrepared(conn, c.prepared.c_str(), n, c.values.data(), c.lengths.data(), c.binary.data(), 0);
    return PQexecParams(conn, c.sql.c_str(), n, types, c.values.data(), c.lengths.data(), c.binary.data(), 0);
}

Command plain(std::string sql)
{
    Command c;
    c.sql = std::move(sql);
    return c;
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The engine's run-time errors that Oracle words otherwise, where the two mean the same.
// A text the engine could not read as a date while it read the statement (a literal compared
// with a date column): with a character that is neither a digit, a blank nor punctuation it is
// refused as the session's date format refuses it in TO_DATE.
bool hasLetterInDateText(const std::string& message)
{
    // The prefix ends with the opening quote, and the text up to the last quote is examined: "12
    // JAN" gives true at J, "2020-13-45" gives false. Bytes from 0x80 up are parts of non-ASCII
    // characters and count as letters.
    for (const char* type : {"timestamp", "date"}) {
        const std::string prefix = std::string("invalid input syntax for type ") + type + ": \"";
        if (!startsWith(message, prefix))
            continue;
        const size_t end = message.rfind('"');
        if (end == std::string::npos || end < prefix.size())
            return false;
        for (size_t i = prefix.size(); i < end; ++i) {
            const unsigned char c = static_cast<unsigned char>(message[i]);
            if (c >= 0x80 || std::isalpha(c))
                return true;
        }
        return false;
    }
    return false;
}

std::string inOracleWords(const char* state, std::string message)
{
    // The tests on the message expect the server's English text; in another language the engine's
    // own wording is kept, except for 22012, where the code is enough.
    const std::string_view code = state ? state : "";
    if (code == "21000" && startsWith(message, "more than one row returned by a subquery"))
        return "ORA-01427: single-row subquery returns more than one row";
    if (code == "22012")
        return "ORA-01476: divisor is equal to zero";
    if (code == "22P02")
        for (const char* type : {"numeric", "integer", "bigint", "smallint", "double precision", "real"})
            if (startsWith(message, std::string("invalid input syntax for type ") + type + ":"))
                return "ORA-01722: invalid number";
    if (code == "22007" && hasLetterInDateText(message))
        return "ORA-01858: a non-numeric character was found where a numeric was expected";
    return message;
}

} // namespace

int sqlStateCode(const char* state)
{
    // Reads the state as a number in base 36, A as 10 and Z as 35, so states of five digits or
    // capitals get distinct codes: 22012 becomes 3452582. A null state gives 0.
    int code = 0;
    for (const char* c = state; c && *c; ++c) {
        const int digit = *c >= '0' && *c <= '9' ? *c - '0' : *c >= 'A' && *c <= 'Z' ? *c - 'A' + 10 : 0;
        code = code * 36 + digit;
    }
    return code;
}

void ResultDeleter::operator()(pg_result* r) const { PQclear(r); }

void throwEngineError(pg_conn* conn, const pg_result* result, const std::string& forError)
{
    std::string message;
    int code = 0;
    if (result && PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) {
        message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
            message += std::string("\n") + detail;
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        // The code is taken from the engine's state even when the message is reworded, so callers
        // can go on testing it, as prepare does.
        code = sqlStateCode(state);
        message = inOracleWords(state, std::move(message));
    } else {
        message = withoutTrailingBlanks(conn ? PQerrorMessage(conn) : "");
        if (message.empty())
            message = "The connection to the database server was lost";
    }
    throw EDatabaseError(code, oracle::hideSecrets(message, forError), oracle::scrubSecrets(forError));
}

PgLink::PgLink(pg_conn* conn) : conn_(conn) {}

PgLink::~PgLink() { close(); }

void PgLink::close()
{
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
}

Result PgLink::run(const Command& command, const std::string& forError)
{
    if (!conn_)
        throw EDatabaseError("The database connection is closed");
    Result r(execute(conn_, command));
    if (failed(r.get()))
        throwEngineError(conn_, r.get(), forError);
    return r;
}

Result PgLink::run(const std::string& sql, const std::string& forError) { return run(plain(sql), forError); }

std::vector<Result> PgLink::run(const std::vector<Command>& commands, const std::string& forError)
{
    std::vector<Result> results;
    if (commands.size() == 1) {
        results.push_back(run(commands.front(), forError));
        return results;
    }
    if (!conn_)
        throw EDatabaseError("The database connection is closed");
    if (!PQenterPipelineMode(conn_))
        throwEngineError(conn_, nullptr, forError);
    bool sent = true;
    for (const Command& c : commands)
        sent = sent && send(conn_, c);
    sent = sent && PQpipelineSync(conn_);
    // Every command gives its result and a null; the sync gives a result of its own.
    Result firstFailure;
    for (size_t i = 0; sent && i < commands.size(); ++i) {
        Result r(PQgetResult(conn_));
        if (!r) {
            sent = false;
            break;
        }
        // The null that ends a command's results has to be read before the next command's result
        // can be had.
        while (pg_result* more = PQgetResult(conn_))
            PQclear(more);
        // The first real error is kept for the message; the commands behind it come back merely as
        // aborted.
        if (failed(r.get()) && !firstFailure && PQresultStatus(r.get()) != PGRES_PIPELINE_ABORTED)
            firstFailure = std::move(r);
        else
            results.push_back(std::move(r));
    }
    // Reads up to the sync result, since libpq does not leave pipeline mode while results are
    // waiting.
    while (sent) {
        Result r(PQgetResult(conn_));
        if (!r || PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC)
            break;
    }
    PQexitPipelineMode(conn_);
    if (firstFailure || !sent)
        throwEngineError(conn_, firstFailure.get(), forError);
    return results;
}

std::vector<Result> PgLink::guarded(std::vector<Command> commands, const std::string& forError)
{
    // Outside a transaction a failed command, or a failed pipeline up to its sync, undoes itself,
    // so no savepoint is needed.
    if (!inBlock())
        return run(commands, forError);
    commands.insert(commands.begin(), plain(std::string("SAVEPOINT ") + kStatementSavepoint));
    commands.push_back(plain(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint));
    try {
        std::vector<Result> results = run(commands, forError);
        // The results of the savepoint and its release are dropped, so what is left matches the
        // caller's commands one to one.
        results.erase(results.begin());
        results.pop_back();
        return results;
    } catch (const EDatabaseError&) {
        // ROLLBACK TO makes the transaction usable again but keeps the savepoint, so it is
        // released too and none pile up.
        try {
            run({plain(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint),
                 plain(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint)},
                forError);
        } catch (const EDatabaseError&) {
            // The connection itself failed: the first error says why.
        }
        throw;
    }
}

const PreparedInfo& PgLink::prepare(const std::string& sql, size_t paramCount, std::vector<Oid> types,
                                    const std::string& forError)
{
    // Found by the exact text alone: on a hit paramCount and types are not looked at.
    if (const auto found = prepared_.find(sql); found != prepared_.end())
        return found->second;
    PreparedInfo info;
    // The number follows the count of stored statements; a failed parse stores nothing, so its
    // name can be used by the next attempt.
    info.name = "korvo_p" + std::to_string(prepared_.size() + 1);
    Command parse;
    parse.kind = Command::Kind::Prepare;
    parse.sql = sql;
    parse.prepared = info.name;
    parse.types = std::move(types);
    Command describe;
    describe.kind = Command::Kind::Describe;
    describe.prepared = info.name;
    std::vector<Result> results;
    try {
        results = guarded({parse, describe}, forError);
    } catch (const EDatabaseError& e) {
        // A parameter whose type nothing tells ("could not determine data type of parameter"):
        // taken as text, as Oracle would bind it.
        if (e.engineCode() != sqlStateCode("42P18") || paramCount == 0)
            throw;
        // Types the caller gave are kept, the unspecified and missing ones become text: with three
        // parameters, {0, 20} becomes {kText, 20, kText}.
        parse.types.resize(paramCount, 0);
        for (Oid& type : parse.types)
            if (type == 0)
                type = kText;
        results = guarded({parse, describe}, forError);
    }
    const pg_result* d = results.back().get();
    for (int i = 0; i < PQnparams(d); ++i)
        info.paramTypes.push_back(PQparamtype(d, i));
    for (int i = 0; i < PQnfields(d); ++i) {
        info.columns.push_back(describeColumn(d, i, true));
        info.columnTypes.push_back(PQftype(d, i));
    }
    return prepared_.emplace(sql, std::move(info)).first->second;
}

void PgLink::startExplicit()
{
    if (readTx_) {   // the read transaction becomes the module's: its cursors go on
        // From here on closing the last cursor sends CLOSE and no longer COMMIT, so the module
        // decides when the transaction ends.
        readTx_ = false;
        explicit_ = true;
        return;
    }
    run("BEGIN", "BEGIN");
    explicit_ = true;
}

void PgLink::transactionEnded()
{
    explicit_ = false;
    readTx_ = false;
    cursors_ = 0;
    // Marks the cursors of the ended transaction as gone: one closed with generation 4 after this
    // has moved on to 5 sends nothing.
    ++generation_;
}

void PgLink::commitExplicit()
{
    try {
        run("COMMIT", "COMMIT");
    } catch (...) {
        // A refused COMMIT ends the transaction on the server as well, so the state is reset
        // before the error goes on.
        transactionEnded();
        throw;
    }
    transactionEnded();
}

void PgLink::rollbackExplicit()
{
    try {
        run("ROLLBACK", "ROLLBACK");
    } catch (const EDatabaseError&) {
        // A lost connection has no transaction left to undo.
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
            transactionEnded();
            throw;
        }
    }
    transactionEnded();
}

std::string PgLink::openCursor(const Command& declareTail, int firstBatch, Result& firstRows, const std::string& forError)
{
    const std::string name = "korvo_c" + std::to_string(++nextCursor_);
    Command declare = declareTail;
    declare.sql = "DECLARE " + name + " NO SCROLL CURSOR FOR " + declareTail.sql;
    // The text now differs from the prepared statement, and a command with a name left in it would
    // run that statement instead of the DECLARE.
    declare.prepared.clear();
    const Command fetchFirst = plain("FETCH " + std::to_string(firstBatch) + " FROM " + name);
    if (inBlock()) {
        firstRows = std::move(guarded({declare, fetchFirst}, forError).back());
        ++cursors_;
        return name;
    }
    // Such a cursor lives only within a transaction, so BEGIN is sent along and no COMMIT follows.
    // If a later command fails, the transaction is still open on the server and has to be rolled
    // back.
    try {
        firstRows = std::move(run({plain("BEGIN"), declare, fetchFirst}, forError).back());
    } catch (const EDatabaseError&) {
        try {
            run("ROLLBACK", forError);
        } catch (const EDatabaseError&) {
        }
        throw;
    }
    readTx_ = true;
    cursors_ = 1;
    return name;
}

Result PgLink::fetch(const std::string& cursor, int count, const std::string& forError)
{
    return std::move(guarded({plain("FETCH " + std::to_string(count) + " FROM " + cursor)}, forError).back());
}

void PgLink::closeCursor(const std::string& cursor, std::uint64_t generation)
{
    if (generation != generation_ || !conn_)
        return;   // its transaction has ended, and the cursor with it
    try {
        // With two cursors in a read transaction, the first close lowers the count to 1 and sends
        // CLOSE; the second ends the transaction, which closes the cursor with it.
        if (readTx_ && cursors_ <= 1) {
            endReadTransaction(true);
            return;
        }
        // Counted off before the CLOSE, so a failure there cannot hold the read transaction open.
        --cursors_;
        guarded({plain("CLOSE " + cursor)}, "CLOSE " + cursor);
    } catch (const EDatabaseError&) {
        // Closing happens as the reader goes away; the transaction's end closes it all the same.
    }
}

void PgLink::endReadTransaction(bool keep)
{
    try {
        run(keep ? "COMMIT" : "ROLLBACK", "COMMIT");
    } catch (...) {
        transactionEnded();
        throw;
    }
    transactionEnded();
}

Result PgLink::runStatement(const std::vector<Command>& commands, const std::string& forError)
{
    // Needs at least one command and returns the result of the last.
    if (inBlock() || commands.size() == 1)
        return std::move(guarded(commands, forError).back());
    std::vector<Command> all;
    all.push_back(plain("BEGIN"));
    all.insert(all.end(), commands.begin(), commands.end());
    all.push_back(plain("COMMIT"));
    try {
        std::vector<Result> results = run(all, forError);
        // Two commands give four results with BEGIN and COMMIT; without the last one, the back is
        // the second command's.
        results.pop_back();
        return std::move(results.back());
    } catch (const EDatabaseError&) {
        // After a failure the pipeline skips the COMMIT too, so the transaction opened by BEGIN
        // must be ended here.
        try {
            run("ROLLBACK", forError);
        } catch (const EDatabaseError&) {
        }
        throw;
    }
}

} // namespace korvo::db::postgres
