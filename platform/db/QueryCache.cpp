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
    const Variant* old;        // what the database holds now; nullptr for an insert
    const Variant* current;
};

// The database holds the written values of a row applied in the open transaction, the old
// values of a changed one, and an inserted one not at all.
Change changeOf(Row& r)
{
    if (r.applied)
        return {&r, UpdateKind::Modify, r.written.data(), r.values};
    if (r.status == RowStatus::Inserted)
        return {&r, UpdateKind::Insert, nullptr, r.values};
    return {&r, UpdateKind::Modify, r.old.data(), r.values};
}

Change deletionOf(Row& r)
{
    const Variant* held = r.applied ? r.written.data() : r.old.empty() ? r.values : r.old.data();
    return {&r, UpdateKind::Delete, held, held};
}

// The cached changes not written yet, in the order they were made. Rows never move, so the
// pointers outlive the writes (which read the rest of the rows first).
std::vector<Change> unwrittenChanges(Query::State& s)
{
    std::vector<Change> changes;
    for (Row* r : s.rows)
        if (r->dirty)
            changes.push_back(changeOf(*r));
    for (DeletedRow& d : s.deleted)
        if (d.row->dirty)
            changes.push_back(deletionOf(*d.row));
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.row->changeSeq < b.row->changeSeq; });
    return changes;
}

void markApplied(const Query::State& s, const std::vector<Change>& changes)
{
    for (const Change& c : changes) {
        c.row->applied = true;
        c.row->dirty = false;
        if (c.kind != UpdateKind::Delete)
            c.row->written = s.copyOf(c.row->values);
    }
}

// The transaction that holds a written change of `r` ended. After a commit the database has
// the written values: nothing is pending unless the row changed again since. After a rollback
// it is as before the write, so the whole change is pending again.
void settle(Row& r, bool committed)
{
    if (!committed) {
        r.dirty = true;
    } else if (r.dirty) {
        r.old = std::move(r.written);
        r.status = RowStatus::Modified;
    } else {
        r.old.clear();
        r.status = RowStatus::Unchanged;
    }
    r.written.clear();
    r.applied = false;
}

} // namespace

bool Query::State::hasPending() const
{
    if (!deleted.empty())
        return true;
    return std::any_of(rows.begin(), rows.end(), [](const Row* r) { return r->status != RowStatus::Unchanged; });
}

void Query::State::writeChange(Connection& connection, UpdateKind kind, const Variant* old, const Variant* current)
{
    const std::string text = updateObject->sql(kind).text();
    const std::vector<std::string> names = sqlParamNames(text);
    std::vector<Variant> values;
    for (const std::string& paramName : names) {
        const bool isOld = paramName.size() > 4 && equalsNoCase(paramName.substr(0, 4), "OLD_");
        const std::string fieldName = isOld ? paramName.substr(4) : paramName;
        const Field* f = q.findField(fieldName);
        if (!f)
            fail("Field '" + fieldName + "' not found for parameter :" + paramName + " of the " + kindName(kind)
                 + " statement");
        const size_t i = static_cast<size_t>(f->index());
        if (!isOld)
            values.push_back(current[i]);
        else if (old)
            values.push_back(old[i]);
        else
            values.emplace_back();
    }
    connection.finishReaders();
    std::unique_ptr<DriverStatement> statement = connection.prepare(text, names);
    statement->bind(values);
    while (statement->step()) {
    }
}

void Query::State::finishApplied(bool committed)
{
    for (Row* r : rows)
        if (r->applied)
            settle(*r, committed);
    // A deleted row leaves the cache once its delete is committed, or when the insert that
    // brought it is rolled back.
    std::vector<DeletedRow> still;
    for (const DeletedRow& d : deleted) {
        Row& r = *d.row;
        bool gone = false;
        if (r.applied) {
            gone = committed ? !r.dirty : r.status == RowStatus::Inserted;
            settle(r, committed);
        }
        if (!gone)
            still.push_back(d);
    }
    deleted = std::move(still);
    unwatch();
}

void Query::State::transactionEnded(bool committed)
{
    watching.reset();   // the connection forgot this watcher already
    finishApplied(committed);
}

void Query::State::watch(const std::shared_ptr<Connection>& connection)
{
    watching = connection;
    connection->addWatcher(*this);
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
    for (Row* r : rows) {
        r->status = RowStatus::Unchanged;
        r->old.clear();
        r->written.clear();
        r->dirty = r->applied = false;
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
            s.writeChange(*connection, c.kind, c.old, c.current);
    } catch (...) {
        // All or nothing: every change stays pending and the database is as it was.
        if (ownTransaction)
            connection->rollback();
        else
            connection->driver().endNested(unit, false);
        throw;
    }
    // The changes are final when the transaction commits, and pending again if it rolls back.
    markApplied(s, changes);
    s.watch(connection);
    if (!ownTransaction) {
        connection->driver().endNested(unit, true);
        return;
    }
    try {
        connection->commit();
    } catch (...) {
        connection->rollback();
        throw;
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
    std::erase_if(s.rows, [](const Row* r) { return r->status == RowStatus::Inserted; });
    for (Row* r : s.rows)
        if (r->status == RowStatus::Modified)
            s.setValues(*r, std::move(r->old));
    for (auto it = s.deleted.rbegin(); it != s.deleted.rend(); ++it) {
        Row& row = *it->row;
        if (row.status == RowStatus::Inserted)
            continue;
        s.setValues(row, std::move(row.old));
        const size_t at = std::min(it->position, s.rows.size());
        s.rows.insert(s.rows.begin() + static_cast<long>(at), &row);
    }
    s.deleted.clear();
    s.clearCache();
    s.cur = s.rows.empty() ? -1 : 0;
    for (size_t i = 0; i < s.rows.size(); ++i)
        if (s.rows[i]->id == keep)
            s.cur = static_cast<long>(i);
    s.eof = s.bof = s.rows.empty();
    s.notify(DataSource::Event::DataSetChanged);
}

} // namespace korvo::db
