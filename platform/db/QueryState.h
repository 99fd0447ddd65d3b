// Inside a Query: its rows, cursor, edit buffer and change cache. Private to the engine.
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace korvo::db {

class Database;
class DataSource;
class UpdateSql;

enum class RowStatus { Unchanged, Modified, Inserted };

struct Row {
    Variant* values = nullptr;       // the row's slot of values in the RowStore
    std::vector<Variant> old;        // as committed, before the cached change; empty while unchanged
    std::vector<Variant> written;    // as written in the transaction still open; empty unless applied
    RowStatus status = RowStatus::Unchanged;
    std::uint64_t id = 0;            // identity within one opening
    std::uint64_t changeSeq = 0;     // order of the cached change
    bool dirty = false;              // holds a cached change not written yet
    bool applied = false;            // a change of it was written in a transaction not ended yet
};

// The rows of one opening and their values, in chunks that never move: a Row& stays valid
// until the dataset closes, whatever is fetched, inserted or deleted meanwhile. The dataset's
// order is a separate list of pointers.
class RowStore {
public:
    void reset(size_t width);        // forgets every row
    Row& add(std::uint64_t id);      // a row of `width` nulls
    size_t width() const { return width_; }

private:
    static constexpr size_t kRowsPerChunk = 256;
    struct Chunk {
        std::unique_ptr<Row[]> rows;
        std::unique_ptr<Variant[]> values;
    };
    size_t width_ = 0;
    size_t used_ = kRowsPerChunk;
    std::vector<Chunk> chunks_;
};

struct DeletedRow {
    Row* row = nullptr;
    size_t position = 0;             // where it stood, to come back on cancel
};

struct BookmarkData {
    const Query::State* owner = nullptr;
    std::uint64_t opening = 0;
    std::uint64_t rowId = 0;
    std::vector<std::string> keyFields;
    std::vector<Variant> keyValues;
};

struct Query::State : ConnectionReader, TransactionWatcher {
    explicit State(Query& query);
    ~State() override;

    Query& q;
    std::string name;
    std::string databaseName;
    Database* database = nullptr;          // set directly; otherwise found by name
    Database* openOn = nullptr;            // the database it is open on
    StringList sql;
    Params params;
    std::vector<std::unique_ptr<Field>> fields;
    std::string keyFieldNames;

    DataSetState state = DataSetState::Inactive;
    RowStore store;
    std::vector<Row*> rows;                 // in the dataset's order
    std::vector<DeletedRow> deleted;
    long cur = -1;                          // index into rows, -1 when empty
    long insertedFrom = -1;                 // cursor before an insert, for cancel
    bool eof = true, bof = true;
    std::vector<Variant> buffer;            // the record in edit or insert state
    std::vector<bool> fieldModified;
    bool recordModified = false;

    bool cached = false;
    UpdateSql* updateObject = nullptr;
    std::uint64_t changeSeq = 0;
    std::uint64_t opening = 0;
    std::uint64_t nextRowId = 1;

    std::unique_ptr<DriverStatement> statement;   // still has rows to give
    std::exception_ptr fetchError;                 // broke off the reading; raised at the next read
    std::weak_ptr<Connection> readingFrom;
    std::weak_ptr<Connection> watching;

    std::vector<DataSource*> sources;
    int controlsDisabled = 0;
    bool changedWhileDisabled = false;

    // ConnectionReader / TransactionWatcher
    void finishReading() override;
    void transactionEnded(bool committed) override;

    // messages
    [[noreturn]] void fail(const std::string& message) const;
    void checkActive() const;
    void checkBrowse() const;
    void checkRecord() const;        // browsing, on a record

    void buildFields(const DriverStatement& described);

    // fetching (QueryCursor.cpp)
    size_t readRows(DriverStatement& from, size_t count);   // appends up to count rows
    void fetchMore(size_t count);
    void fetchAll();
    void stopReading();
    void raiseFetchError();
    bool ensureRow(long index);
    void readUpTo(long index);      // as ensureRow, without raising a failure yet

    // cursor helpers
    void moved();
    void notify(DataSource::Event event, Field* field = nullptr);
    void checkBrowseMode();
    bool editing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    Row* currentRow();
    const Variant& valueOf(int field) const;

    // bookmarks
    std::vector<int> keyFieldIndexes() const;
    long findBookmarked(const BookmarkData& data);

    // cached updates (QueryCache.cpp)
    bool hasPending() const;
    // Runs the update statement of `kind`: `:old_NAME` takes old[NAME] (null without old
    // values), any other parameter current[NAME].
    void writeChange(Connection& connection, UpdateKind kind, const Variant* old, const Variant* current);
    std::vector<Variant> copyOf(const Variant* values) const { return {values, values + store.width()}; }
    void setValues(Row& row, std::vector<Variant>&& values) { std::move(values.begin(), values.end(), row.values); }
    void finishApplied(bool committed);
    void clearCache();
    void watch(const std::shared_ptr<Connection>& connection);
    void unwatch();

    // events: the handler runs from a copy, since it may reassign its own event
    void fire(const DataSetEvent& event)
    {
        if (event) {
            DataSetEvent handler = event;
            handler(q);
        }
    }
};

} // namespace korvo::db
