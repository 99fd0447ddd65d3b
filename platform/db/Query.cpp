// Opening, closing, statement, parameters and fields of a Query.
#include "platform/db/Query.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/QueryState.h"
#include "platform/db/Session.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"

#include <algorithm>
#include <utility>

namespace korvo::db {

// Both hooks capture this State, so it has to stay at one address. One closes the dataset and the
// other derives the parameter list again from the new text.
Query::State::State(Query& query) : q(query)
{
    sql.changing = [this] { q.close(); };
    sql.changed = [this] { params.rebuild(sqlParamNames(sql.text())); };
}

Query::State::~State() = default;

void Query::State::fail(const std::string& message) const
{
    throw EDatabaseError(name.empty() ? message : name + ": " + message);
}

void Query::State::checkActive() const
{
    if (state == DataSetState::Inactive)
        fail("Cannot perform this operation on a closed dataset");
}

void Query::State::checkBrowse() const
{
    checkActive();
    if (editing())
        fail("Cannot perform this operation while the dataset is in edit or insert mode");
}

// The checks build on each other, so a closed dataset is reported first, then one being edited,
// and only then an empty one.
void Query::State::checkRecord() const
{
    checkBrowse();
    if (rows.empty())
        fail("Cannot perform this operation on an empty dataset");
}

void Query::State::notify(DataSource::Event event, Field* field)
{
    // UpdateData gets through even while controls are disabled. Other events are dropped and leave
    // only a flag, which enableControls turns into a single DataSetChanged.
    if (controlsDisabled > 0 && event != DataSource::Event::UpdateData) {
        changedWhileDisabled = true;
        return;
    }
    // A notified source may lead to others being removed, so the loop walks a copy and skips those
    // no longer in the live list.
    for (DataSource* s : std::vector<DataSource*>(sources))
        if (std::find(sources.begin(), sources.end(), s) != sources.end())
            s->notify(event, field);
}

Query::Query() : d_(std::make_unique<State>(*this)) {}

Query::Query(Database& database) : Query() { setDatabase(&database); }

Query::~Query()
{
    try {
        close();
    } catch (...) {
        // Closing discards; an after-close handler's failure has nobody to go to here.
    }
    for (DataSource* s : std::vector<DataSource*>(d_->sources))
        s->setDataSet(nullptr);
    if (d_->database)
        d_->database->removeUser(*this);
    // Still set only when close() was cut short, for example by a throwing beforeClose. The steps
    // from here on release what such a close left attached.
    if (d_->openOn)
        d_->openOn->detach(*this);
    d_->stopReading();
    d_->unwatch();
}

const std::string& Query::name() const { return d_->name; }
void Query::setName(std::string name) { d_->name = std::move(name); }

const std::string& Query::databaseName() const
{
    return d_->database ? d_->database->databaseName() : d_->databaseName;
}

void Query::setDatabaseName(std::string name)
{
    // This close is needed when no Database object is set: setDatabase(nullptr) then returns at
    // once without closing. The object has to go because database() prefers it over the name.
    close();
    setDatabase(nullptr);
    d_->databaseName = std::move(name);
}

void Query::setDatabase(Database* database)
{
    // Setting the same object again leaves an open dataset open.
    if (database == d_->database)
        return;
    close();
    if (d_->database)
        d_->database->removeUser(*this);
    d_->database = database;
    if (database)
        database->addUser(*this);
}

// A directly set object wins. Otherwise the name is looked up anew on each call, so the result can
// follow a change in the session.
Database& Query::database() const
{
    if (d_->database)
        return *d_->database;
    if (d_->databaseName.empty())
        d_->fail("No database");
    return Session::defaultSession().databaseByName(d_->databaseName);
}

StringList& Query::sql() { return d_->sql; }
const StringList& Query::sql() const { return d_->sql; }
void Query::setSql(const std::string& text) { d_->sql.setText(text); }

Params& Query::params() { return d_->params; }
const Params& Query::params() const { return d_->params; }
Param& Query::paramByName(const std::string& name) { return d_->params.byName(name); }

namespace {

constexpr size_t kFirstBatch = 64;

bool blankStatement(const std::string& sql)
{
    for (const Token& t : tokenizeSql(sql))
        if (t.significant())
            return false;
    return true;
}

// Values in list order, the same order as params.names() given to prepare, so that value i belongs
// to name i.
std::vector<Variant> paramValues(const Params& params)
{
    std::vector<Variant> values;
    values.reserve(static_cast<size_t>(params.count()));
    for (int i = 0; i < params.count(); ++i)
        values.push_back(params[i].value());
    return values;
}

} // namespace

void RowStore::reset(size_t width)
{
    chunks_.clear();
    width_ = width;
    // Marks the current chunk as full, so the first add() allocates one although none exists yet.
    // Freeing the chunks kills every Row pointer handed out before.
    used_ = kRowsPerChunk;
}

// Rows never move once added: when chunks_ grows only the owning pointers are moved, not the
// arrays. Each row's values are a slice of the chunk's shared array; with width 3 the fifth row
// (used_ 4) starts at value 12.
Row& RowStore::add(std::uint64_t id)
{
    if (used_ == kRowsPerChunk) {
        chunks_.push_back({std::make_unique<Row[]>(kRowsPerChunk), std::make_unique<Variant[]>(kRowsPerChunk * width_)});
        used_ = 0;
    }
    Chunk& chunk = chunks_.back();
    Row& row = chunk.rows[used_];
    row.values = chunk.values.get() + width_ * used_;
    row.id = id;
    ++used_;
    return row;
}

// Fields keep their objects across a reopen when the name stays, so holders stay valid. The
// columns are described after the first rows arrived: an expression's class comes from them.
void Query::State::buildFields(const DriverStatement& described)
{
    std::vector<std::unique_ptr<Field>> fresh;
    for (int i = 0; i < described.columnCount(); ++i) {
        ColumnInfo info = described.column(i);
        // Slots already taken over are null, hence the test of f. If two columns are both called
        // ID and one old ID field exists, the first column reuses it and the second gets a new
        // Field.
        auto old = std::find_if(fields.begin(), fields.end(),
                                [&](const auto& f) { return f && equalsNoCase(f->name(), info.name); });
        if (old != fields.end()) {
            (*old)->index_ = i;
            (*old)->info_ = std::move(info);
            fresh.push_back(std::move(*old));
        } else {
            fresh.push_back(std::unique_ptr<Field>(new Field(q, i, std::move(info))));
        }
    }
    // Destroys the old fields whose names did not come back, so pointers to those end here.
    fields = std::move(fresh);
}

void Query::open()
{
    State& s = *d_;
    if (s.state != DataSetState::Inactive)
        return;
    const std::string text = s.sql.text();
    if (blankStatement(text))
        s.fail("The SQL statement is empty");
    s.fire(beforeOpen);
    if (s.state != DataSetState::Inactive)
        return;   // the handler opened it
    Database& db = database();
    std::shared_ptr<Connection> connection = db.connection();
    std::unique_ptr<DriverStatement> statement = connection->prepare(text, s.params.names());
    if (statement->columnCount() == 0)
        s.fail("The statement returns no rows; run it with execSql");
    statement->bind(paramValues(s.params));
    // rows and deleted point into the store, so they are emptied before reset frees its chunks.
    s.rows.clear();
    s.deleted.clear();
    s.fetchError = nullptr;
    s.store.reset(static_cast<size_t>(statement->columnCount()));
    ++s.opening;
    // The first batch is read here: a failing statement leaves the query closed.
    size_t fetched = 0;
    // The state is still Inactive here, so a failure only has to drop the rows read so far.
    try {
        fetched = s.readRows(*statement, kFirstBatch);
    } catch (...) {
        s.rows.clear();
        throw;
    }
    s.buildFields(*statement);
    // Fewer than 64 rows means the result is exhausted, and the statement is freed on return. A
    // full batch may have more behind it, so the statement is kept and registered with the
    // connection, whose finishReaders() can then complete the reading before another statement
    // runs.
    if (fetched == kFirstBatch) {
        s.statement = std::move(statement);
        s.readingFrom = connection;
        connection->addReader(s);
    }
    // An empty result has no current row (-1) and is at both ends at once; otherwise the cursor
    // starts on row 0 with only bof set.
    s.cur = s.rows.empty() ? -1 : 0;
    s.bof = true;
    s.eof = s.rows.empty();
    // Set before afterOpen fires, so that its handler finds an active dataset with fields and a
    // current row.
    s.state = DataSetState::Browse;
    s.openOn = &db;
    db.attach(*this);
    s.fire(afterOpen);
    s.notify(DataSource::Event::ActiveChanged);
}

void Query::close()
{
    State& s = *d_;
    if (s.state == DataSetState::Inactive)
        return;
    s.fire(beforeClose);
    if (s.state == DataSetState::Inactive)
        return;   // the handler closed it
    // Reading stops before the store is emptied, since a later batch would add rows to it.
    // unwatch() likewise keeps the end of a transaction from settling rows that are gone. Cached
    // changes not yet written are lost here.
    s.stopReading();
    s.fetchError = nullptr;
    s.unwatch();
    s.rows.clear();
    s.deleted.clear();
    s.store.reset(0);
    s.buffer.clear();
    s.recordModified = false;
    s.cur = -1;
    s.eof = s.bof = true;
    // From here a nested close() returns at once, so handlers of afterClose may call it. The Field
    // objects are kept for the next open.
    s.state = DataSetState::Inactive;
    if (s.openOn)
        s.openOn->detach(*this);
    s.openOn = nullptr;
    s.fire(afterClose);
    s.notify(DataSource::Event::ActiveChanged);
}

bool Query::active() const { return d_->state != DataSetState::Inactive; }

void Query::setActive(bool on)
{
    if (on)
        open();
    else
        close();
}

DataSetState Query::state() const { return d_->state; }

// Runs apart from the dataset: rows, cursor and state of this query stay as they are, even when it
// is open.
std::int64_t Query::execSql()
{
    State& s = *d_;
    const std::string text = s.sql.text();
    if (blankStatement(text))
        s.fail("The SQL statement is empty");
    std::shared_ptr<Connection> connection = database().connection();
    // Open queries on this connection that still have rows to fetch are completed first, before
    // the new statement runs.
    connection->finishReaders();
    std::unique_ptr<DriverStatement> statement = connection->prepare(text, s.params.names());
    statement->bind(paramValues(s.params));
    // Steps to the end so the statement runs completely; any rows it yields are ignored. The
    // affected count is read only after that.
    while (statement->step()) {
    }
    return statement->rowsAffected();
}

// Fields outlive a close, so the count has to depend on active() rather than on the list alone.
int Query::fieldCount() const { return active() ? static_cast<int>(d_->fields.size()) : 0; }

Field& Query::field(int index)
{
    d_->checkActive();
    if (index < 0 || index >= fieldCount())
        d_->fail("Field index " + std::to_string(index) + " out of range");
    return *d_->fields[static_cast<size_t>(index)];
}

Field* Query::findField(const std::string& name)
{
    if (!active())
        return nullptr;
    for (auto& f : d_->fields)
        if (equalsNoCase(f->name(), name))
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const std::string& name)
{
    d_->checkActive();
    if (Field* f = findField(name))
        return *f;
    // fail() always throws, which is why no return follows.
    d_->fail("Field '" + name + "' not found");
}

std::vector<std::string> Query::fieldNames() const
{
    std::vector<std::string> out;
    for (int i = 0; i < fieldCount(); ++i)
        out.push_back(d_->fields[static_cast<size_t>(i)]->name());
    return out;
}

void Query::setKeyFields(std::string names) { d_->keyFieldNames = std::move(names); }

void Query::disableControls() { ++d_->controlsDisabled; }

void Query::enableControls()
{
    // Calls nest: after two disables the first enable only lowers the count to 1, and the flag is
    // left untouched until the count reaches 0. An enable without a matching disable does nothing.
    if (d_->controlsDisabled > 0 && --d_->controlsDisabled == 0 && std::exchange(d_->changedWhileDisabled, false))
        d_->notify(DataSource::Event::DataSetChanged);
}

bool Query::controlsDisabled() const { return d_->controlsDisabled > 0; }

void Query::addSource(DataSource& source)
{
    // A source is listed once however often it is added, so it hears each event once.
    if (std::find(d_->sources.begin(), d_->sources.end(), &source) == d_->sources.end())
        d_->sources.push_back(&source);
}

void Query::removeSource(DataSource& source) { std::erase(d_->sources, &source); }

} // namespace korvo::db
