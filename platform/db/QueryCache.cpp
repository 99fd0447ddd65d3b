// Cached updates: the change log of a Query and writing it through its UpdateSql.
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/QueryState.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"
#include "platform/db/UpdateSql.h"

#include <algorithm>

namespace korvo::db {

namespace {

const char* kindName(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: return "insert";
    case UpdateKind::Delete: return "delete";
    case UpdateKind::Modify: break;
    }
    return "modify";
}

// A change waiting to be written: a row still in the dataset, or one deleted from it.
struct Change {
    Row* row;
    UpdateKind kind;
};

// The cached changes not written yet, in the order they were made.
std::vector<Change> unwrittenChanges(Query::State& s)
{
    std::vector<Change> changes;
    for (Row& r : s.rows)
        if (r.status != RowStatus::Unchanged && !r.applied)
            changes.push_back({&r, r.status == RowStatus::Inserted ? UpdateKind::Insert : UpdateKind::Modify});
    for (DeletedRow& d : s.deleted)
        if (!d.row.applied)
            changes.push_back({&d.row, UpdateKind::Delete});
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.row->changeSeq < b.row->changeSeq; });
    return changes;
}

} // namespace

bool Query::State::hasPending() const
{
    if (!deleted.empty())
        return true;
    return std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.status != RowStatus::Unchanged; });
}

// Runs the update statement of `kind` for one row: `:old_NAME` takes the old value of field
// NAME, any other parameter the current value.
void Query::State::writeChange(Connection& connection, UpdateKind kind, const Row& row, const Variant* current)
{
    const std::string text = updateObject->sql(kind).text();
    const std::vector<std::string> names = sqlParamNames(text);
    std::vector<Variant> values;
    for (const std::string& paramName : names) {
        const bool old = paramName.size() > 4 && equalsNoCase(paramName.substr(0, 4), "OLD_");
        const std::string fieldName = old ? paramName.substr(4) : paramName;
        const Field* f = q.findField(fieldName);
        if (!f)
            fail("Field '" + fieldName + "' not found for parameter :" + paramName + " of the " + kindName(kind)
                 + " statement");
        const size_t i = static_cast<size_t>(f->index());
        if (!old)
            values.push_back(current[i]);
        else if (kind == UpdateKind::Insert && row.status != RowStatus::Modified)
            values.emplace_back();
        else
            values.push_back(row.old.empty() ? row.values[i] : row.old[i]);
    }
    connection.finishReaders();
    std::unique_ptr<DriverStatement> statement = connection.prepare(text, names);
    statement->bind(values);
    while (statement->step()) {
    }
}

void Query::State::finishApplied(bool committed)
{
    if (committed) {
        for (Row& r : rows)
            if (r.applied) {
                r.status = RowStatus::Unchanged;
                r.old.clear();
                r.applied = false;
            }
        std::erase_if(deleted, [](const DeletedRow& d) { return d.row.applied; });
    } else {
        for (Row& r : rows)
            r.applied = false;
        for (DeletedRow& d : deleted)
            d.row.applied = false;
    }
    unwatch();
}

void Query::State::transactionEnded(bool committed)
{
    watching.reset();   // the connection forgot this watcher already
    finishApplied(committed);
}

void Query::State::unwatch()
{
    if (auto c = watching.lock())
        c->removeWatcher(*this);
    watching.reset();
}

void Query::State::clearCache()
{
    unwatch();
    for (Row& r : rows) {
        r.status = RowStatus::Unchanged;
        r.old.clear();
        r.applied = false;
    }
    deleted.clear();
}

bool Query::cachedUpdates() const { return d_->cached; }

void Query::setCachedUpdates(bool on)
{
    if (on == d_->cached)
        return;
    if (!on && active())
        cancelUpdates();
    d_->cached = on;
}

void Query::setUpdateObject(UpdateSql* updateSql) { d_->updateObject = updateSql; }
UpdateSql* Query::updateObject() const { return d_->updateObject; }

bool Query::updatesPending() const { return d_->state != DataSetState::Inactive && d_->hasPending(); }

void Query::applyUpdates()
{
    State& s = *d_;
    s.checkActive();
    if (!s.cached)
        s.fail("Cached updates are not on");
    if (s.editing())
        post();
    const std::vector<Change> changes = unwrittenChanges(s);
    if (changes.empty())
        return;
    if (!s.updateObject)
        s.fail("No update object to write the cached updates");

    std::shared_ptr<Connection> connection = database().connection();
    connection->finishReaders();
    const bool ownTransaction = !connection->inTransaction();
    const std::string unit = "korvo_apply_updates";
    if (ownTransaction)
        connection->startTransaction();
    else
        connection->driver().beginNested(unit);
    try {
        for (const Change& c : changes)
            s.writeChange(*connection, c.kind, *c.row, c.kind == UpdateKind::Delete ? c.row->old.data() : c.row->values);
    } catch (...) {
        // All or nothing: every change stays pending and the database is as it was.
        if (ownTransaction)
            connection->rollback();
        else
            connection->driver().endNested(unit, false);
        throw;
    }
    for (const Change& c : changes)
        c.row->applied = true;
    if (ownTransaction) {
        connection->commit();
        s.finishApplied(true);
    } else {
        connection->driver().endNested(unit, true);
        s.watching = connection;
        connection->addWatcher(s);
    }
}

void Query::commitUpdates()
{
    d_->checkActive();
    d_->clearCache();
}

void Query::cancelUpdates()
{
    State& s = *d_;
    if (s.state == DataSetState::Inactive)
        return;
    if (s.editing())
        cancel();
    std::uint64_t keep = 0;
    const Row* current = s.currentRow();
    if (current)
        keep = current->id;
    std::erase_if(s.rows, [](const Row& r) { return r.status == RowStatus::Inserted; });
    for (Row& r : s.rows)
        if (r.status == RowStatus::Modified)
            s.setValues(r, std::move(r.old));
    for (auto it = s.deleted.rbegin(); it != s.deleted.rend(); ++it) {
        Row row = std::move(it->row);
        s.setValues(row, std::move(row.old));
        const size_t at = std::min(it->position, s.rows.size());
        s.rows.insert(s.rows.begin() + static_cast<long>(at), std::move(row));
    }
    s.deleted.clear();
    s.clearCache();
    s.cur = s.rows.empty() ? -1 : 0;
    for (size_t i = 0; i < s.rows.size(); ++i)
        if (s.rows[i].id == keep)
            s.cur = static_cast<long>(i);
    s.eof = s.bof = s.rows.empty();
    s.notify(DataSource::Event::DataSetChanged);
}

} // namespace korvo::db
