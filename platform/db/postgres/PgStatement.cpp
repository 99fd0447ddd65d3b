/*
 * Carries one translated statement from preparation to its last row. The constructor prepares each
 * part on the link and takes the result columns from the last part; bind then turns the caller's
 * values into one value set per part. The first step starts execution: a single part that returns
 * rows opens a cursor, while other statements go to the link in one call. Later steps walk the
 * rows held in rows_ and fetch another batch when they run out. The cursor name doubles as the
 * state flag: once it is empty, nothing more can be fetched.
 */
#include "platform/db/postgres/PgStatement.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/postgres/PgValueTooLarge.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>

namespace korvo::db::postgres {
namespace {

// Rows of the first fetch, and the most a later fetch asks for: the batch doubles as the reader
// goes on, so a list opens at the cost of its first rows and a long read takes few round trips.
constexpr int kFirstBatch = 64;
// Doubling from 64 reaches this cap with the seventh batch: 64, 128, 256, 512, 1024, 2048, 4096.
constexpr int kLargestBatch = 4096;

// The engine's type for each $n of `part`: a number or a date where the analysis says the parameter
// meets one, so that `SYSDATE - :days` takes a number as Oracle does; 0 (the engine infers it)
// for the rest.
std::vector<Oid> parameterTypes(const PgPart& part, const Analysed* analysed)
{
    std::vector<Oid> types;
    // Stays false when no parameter gets a type; the result is then an empty list instead of a
    // list of zeros.
    bool any = false;
    for (const ParamSource& source : part.params) {
        Oid type = 0;
        if (analysed && source.index >= 0 && static_cast<size_t>(source.index) < analysed->params.size()) {
            switch (dialect::family(analysed->params[static_cast<size_t>(source.index)].kind)) {
            case dialect::SqlKind::Number: type = kNumeric; break;
            case dialect::SqlKind::Date: type = kTimestamp; break;
            default: break;
            }
        }
        any = any || type != 0;
        types.push_back(type);
    }
    return any ? types : std::vector<Oid>();
}

} // namespace

PgStatement::PgStatement(std::shared_ptr<PgLink> link, std::string oracleSql, PgTranslation translation,
                         ValueQuirks quirks, std::shared_ptr<const Analysed> analysed)
    : link_(std::move(link)), oracleSql_(std::move(oracleSql)), translation_(std::move(translation)), quirks_(quirks)
{
    // The addresses of the link's own entries are kept, so link_ must hold them in place for the
    // life of this statement.
    for (const PgPart& part : translation_.parts)
        prepared_.push_back(&link_->prepare(part.sql, part.params.size(), parameterTypes(part, analysed.get()), oracleSql_));
    values_.resize(translation_.parts.size());
    if (prepared_.empty())
        return;
    const PreparedInfo& last = *prepared_.back();
    const ResultColumns* described = analysed ? &analysed->columns : nullptr;
    // The analysis is matched to the engine's columns by position, so it is used only when both
    // have the same number of columns.
    const bool useAnalysis = described && described->size() == last.columns.size();
    for (size_t i = 0; i < last.columns.size(); ++i) {
        ColumnInfo info = last.columns[i];
        info.name = resultName(info.name, translation_);
        info.type = dataTypeOf(last.columnTypes[i], quirks_.numbersAsFloat);
        if (useAnalysis)
            info = describedColumn(std::move(info), (*described)[i]);
        columns_.push_back(std::move(info));
    }
}

// link_ is still alive here, because members are destroyed after the destructor's body.
PgStatement::~PgStatement() { closeCursor(); }

void PgStatement::bind(const std::vector<Variant>& values)
{
    // The values are read when the first step starts the statement, so a bind after that does not
    // change the rows being read.
    bound_ = values;
    for (size_t p = 0; p < translation_.parts.size(); ++p) {
        BoundValues bound;
        for (const ParamSource& source : translation_.parts[p].params) {
            // A negative index marks a text fixed by the translation; an index past the end of the
            // caller's values binds a null.
            if (source.index < 0)
                bound.addText(source.fixed);
            else if (static_cast<size_t>(source.index) < values.size())
                bound.add(values[static_cast<size_t>(source.index)], quirks_);
            else
                bound.add(Variant(), quirks_);
        }
        values_[p] = std::move(bound);
    }
}

Command PgStatement::command(size_t part) const
{
    Command c;
    c.sql = translation_.parts[part].sql;
    c.prepared = prepared_[part]->name;
    c.types = prepared_[part]->paramTypes;
    // The command receives pointers into values_[part], so it must be run before the next bind
    // replaces them.
    values_[part].fill(c);
    // Unbound parameters (no bind call) go as nulls.
    while (c.values.size() < translation_.parts[part].params.size()) {
        c.values.push_back(nullptr);
        c.lengths.push_back(0);
        c.binary.push_back(0);
    }
    return c;
}

void PgStatement::start()
{
    // Set before anything can throw: after a failed start, the next step finds no rows and no
    // cursor and returns false instead of running the statement again.
    started_ = true;
    if (cursorMode()) {
        cursor_ = link_->openCursor(command(0), kFirstBatch, rows_, oracleSql_);
        cursorGeneration_ = link_->generation();
        batch_ = kFirstBatch;
        // Fewer rows than asked for means the end was reached. With 10 rows the cursor closes
        // here; with exactly 64 it stays open and the next fetch comes back empty.
        if (PQntuples(rows_.get()) < kFirstBatch)
            closeCursor();
        return;
    }
    std::vector<Command> commands;
    for (size_t p = 0; p < translation_.parts.size(); ++p)
        commands.push_back(command(p));
    try {
        rows_ = link_->runStatement(commands, oracleSql_);
    } catch (const EDatabaseError& error) {
        rethrowInOracleWords(error);
    }
    // libpq gives an empty text for commands that count no rows, which becomes 0 here.
    const char* affected = PQcmdTuples(rows_.get());
    changes_ = affected && *affected ? std::atoll(affected) : 0;
}

void PgStatement::rethrowInOracleWords(const EDatabaseError& error)
{
    // SQLSTATE 22001 is a text too long for its type. The column is looked up only for that code;
    // if none is found, the engine's error goes on unchanged.
    if (error.engineCode() == sqlStateCode("22001"))
        if (const auto text = valueTooLarge(*link_, oracleSql_, translation_.paramNames, bound_))
            throw EDatabaseError(error.engineCode(), *text, error.statement());
    throw error;
}

bool PgStatement::nextBatch()
{
    if (cursor_.empty())
        return false;
    batch_ = std::min(batch_ * 2, kLargestBatch);
    try {
        rows_ = link_->fetch(cursor_, batch_, oracleSql_);
    } catch (...) {
        // Closing also empties cursor_, so a step after the failure ends the read instead of
        // fetching again.
        closeCursor();
        throw;
    }
    // row_ counts within the current batch; step moves it to 0 before the row is read.
    row_ = -1;
    if (PQntuples(rows_.get()) < batch_)
        closeCursor();
    return PQntuples(rows_.get()) > 0;
}

bool PgStatement::step()
{
    if (done_ || translation_.parts.empty())
        return false;
    if (!started_)
        start();
    if (rows_ && row_ + 1 < PQntuples(rows_.get())) {
        ++row_;
        return true;
    }
    if (nextBatch()) {
        ++row_;
        return true;
    }
    done_ = true;
    return false;
}

void PgStatement::closeCursor()
{
    if (cursor_.empty())
        return;
    // The name is cleared before the link is called, so a cursor is not closed twice even if that
    // call throws.
    const std::string cursor = std::exchange(cursor_, {});
    link_->closeCursor(cursor, cursorGeneration_);
}

void PgStatement::readRow(std::vector<Variant>& row)
{
    row.resize(columns_.size());
    readRowInto(row.data());
}

void PgStatement::readRowInto(Variant* row)
{
    // The caller provides room for columns_.size() values and calls this only after step has
    // returned true, since row_ is -1 before that.
    for (size_t i = 0; i < columns_.size(); ++i)
        row[i] = readValue(rows_.get(), row_, static_cast<int>(i), columns_[i].type);
}

} // namespace korvo::db::postgres
