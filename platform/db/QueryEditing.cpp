// Field access and the record operations: insert, append, edit, post, cancel, delete.
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/QueryState.h"

namespace korvo::db {

// --- fields ------------------------------------------------------------------------------

bool isNumeric(DataType type) { return type == DataType::Integer || type == DataType::Float; }

// Unknown shares the String case, so a column of unknown type is handled as text.
FieldClass fieldClassOf(DataType type)
{
    switch (type) {
    case DataType::Integer: return FieldClass::Integer;
    case DataType::Float: return FieldClass::Float;
    case DataType::DateTime: return FieldClass::DateTime;
    case DataType::Memo: return FieldClass::Memo;
    case DataType::Blob: return FieldClass::Blob;
    case DataType::Unknown:
    case DataType::String: break;
    }
    return FieldClass::String;
}

const char* dataTypeName(DataType type)
{
    switch (type) {
    case DataType::Unknown: return "Unknown";
    case DataType::String: return "String";
    case DataType::Integer: return "Integer";
    case DataType::Float: return "Float";
    case DataType::DateTime: return "DateTime";
    case DataType::Memo: return "Memo";
    case DataType::Blob: return "Blob";
    }
    return "?";
}

Field::Field(Query& dataSet, int index, ColumnInfo info) : dataSet_(dataSet), index_(index), info_(std::move(info)) {}

const Variant& Query::State::valueOf(int field) const
{
    // The result is a reference, so an empty dataset needs a null that outlives the call.
    static const Variant null;
    checkActive();
    if (editing())
        return buffer[static_cast<size_t>(field)];
    if (cur < 0 || cur >= static_cast<long>(rows.size()))
        return null;
    return rows[static_cast<size_t>(cur)]->values[static_cast<size_t>(field)];
}

const Variant& Field::value() const { return dataSet_.d_->valueOf(index_); }

bool Field::isBlob() const { return info_.type == DataType::Memo || info_.type == DataType::Blob; }

// The value before any cached change. If 5 was posted to the cache as 7 and is now being edited to
// 9, this gives 5: `old` holds 5, the row 7 and the buffer 9. An inserted record has no earlier
// value and gives null.
Variant Field::oldValue() const
{
    const Query::State& s = *dataSet_.d_;
    s.checkActive();
    if (s.cur < 0 || s.cur >= static_cast<long>(s.rows.size()) || s.state == DataSetState::Insert)
        return Variant();
    const Row& row = *s.rows[static_cast<size_t>(s.cur)];
    if (row.status == RowStatus::Inserted)
        return Variant();
    return row.old.empty() ? row.values[static_cast<size_t>(index_)] : row.old[static_cast<size_t>(index_)];
}

bool Field::modified() const
{
    const Query::State& s = *dataSet_.d_;
    // The flags are empty outside editing, so editing() has to be tested before indexing them.
    return s.editing() && s.fieldModified[static_cast<size_t>(index_)];
}

Variant Field::convert(const Variant& v) const
{
    if (v.isNull())
        return v;
    // Empty text or text of spaces alone becomes null for numbers and dates, while string and memo
    // fields keep it as it is. A tab does not count as blank.
    const bool blankText = v.type() == VariantType::Text && v.text().find_first_not_of(' ') == std::string::npos;
    try {
        switch (fieldClass()) {
        case FieldClass::String:
        case FieldClass::Memo: return Variant(v.asText());
        case FieldClass::Float: return blankText ? Variant() : Variant(v.asFloat());
        case FieldClass::Integer: return blankText ? Variant() : Variant(v.asInteger());
        case FieldClass::DateTime: return blankText ? Variant() : Variant(v.asDateTime());
        case FieldClass::Blob: return Variant(v.asBlob());
        }
    } catch (const EConvertError& e) {
        // Thrown anew to add the field's name, which the conversion itself does not know.
        throw EConvertError(std::string(e.what()) + " for field '" + name() + "'");
    }
    return v;
}

void Field::setValue(const Variant& value)
{
    Query::State& s = *dataSet_.d_;
    s.checkActive();
    if (!s.editing())
        s.fail("Dataset not in edit or insert mode");
    // Converted before anything is stored, so a value that cannot be converted leaves the buffer
    // and the modified flags as they were.
    Variant converted = convert(value);
    s.buffer[static_cast<size_t>(index_)] = std::move(converted);
    s.fieldModified[static_cast<size_t>(index_)] = true;
    s.recordModified = true;
    s.notify(DataSource::Event::RecordChanged, this);
}

// --- records -----------------------------------------------------------------------------

namespace {

// Starts the record as unmodified, so leaving it untouched makes checkBrowseMode cancel it.
// Callers send the notifications once the cursor is right too.
void enterEditing(Query::State& s, DataSetState state, std::vector<Variant> values)
{
    s.buffer = std::move(values);
    s.fieldModified.assign(s.fields.size(), false);
    s.recordModified = false;
    s.state = state;
}

void leaveEditing(Query::State& s)
{
    // After a post the buffer still has its elements, with their contents moved into the row;
    // clearing drops them.
    s.buffer.clear();
    s.fieldModified.clear();
    s.recordModified = false;
    s.state = DataSetState::Browse;
}

} // namespace

bool Query::modified() const { return d_->editing() && d_->recordModified; }

void Query::updateRecord()
{
    d_->checkActive();
    // Data sources may answer by setting field values, or their handlers by ending the editing, so
    // callers test the state again afterwards.
    if (d_->editing())
        d_->notify(DataSource::Event::UpdateData);
}

namespace {

// A new record at `at` in insert state; the cursor on it.
void addInsertedRow(Query::State& s, size_t at)
{
    // Saved before cur is overwritten; cancel() uses it to put the cursor back.
    s.insertedFrom = s.cur;
    Row& row = s.store.add(s.nextRowId++);
    // Only pointers shift here. The new row's own values stay null until post, as the input goes
    // to the buffer.
    s.rows.insert(s.rows.begin() + static_cast<long>(at), &row);
    s.cur = static_cast<long>(at);
    s.eof = s.bof = false;
    enterEditing(s, DataSetState::Insert, std::vector<Variant>(s.fields.size()));
    s.notify(DataSource::Event::EditingChanged);
    s.notify(DataSource::Event::DataSetChanged);
}

} // namespace

// Each operation checks the dataset again after its before-event: the handler may have closed
// it, moved it, emptied it or ended the editing itself.

void Query::insert()
{
    State& s = *d_;
    s.checkBrowseMode();
    s.fire(beforeInsert);
    s.checkBrowse();
    // The new record goes before the current one, or to index 0 when there is no current one.
    addInsertedRow(s, s.cur < 0 ? 0 : static_cast<size_t>(s.cur));
    s.fire(afterInsert);
}

void Query::append()
{
    State& s = *d_;
    s.checkBrowseMode();
    s.fire(beforeInsert);
    s.checkBrowse();
    // Rows fetched later are added at the end, so all must be in before the new record can be
    // last.
    s.fetchAll();
    addInsertedRow(s, s.rows.size());
    s.fire(afterInsert);
}

void Query::edit()
{
    State& s = *d_;
    s.checkActive();
    if (s.editing())
        return;
    // With no record to edit, this becomes an insert, with the insert events instead of the edit
    // ones.
    if (s.rows.empty()) {
        insert();
        return;
    }
    s.fire(beforeEdit);
    s.checkRecord();
    // The buffer is a copy, so cancelling an edit only has to discard it.
    enterEditing(s, DataSetState::Edit, s.copyOf(s.currentRow()->values));
    s.notify(DataSource::Event::EditingChanged);
    s.fire(afterEdit);
}

void Query::post()
{
    State& s = *d_;
    s.checkActive();
    updateRecord();
    if (!s.editing())
        return;
    s.fire(beforePost);
    s.checkActive();
    if (!s.editing())
        return;   // the handler posted or cancelled the record itself
    // Rows never move, so `row` outlives the write below, which reads the rest of the rows.
    Row& row = *s.currentRow();
    const bool inserting = s.state == DataSetState::Insert;
    if (!s.cached) {
        if (!s.updateObject)
            s.fail("Cannot modify a read-only dataset");
        // Holding the connection here keeps it alive for the whole write.
        std::shared_ptr<Connection> connection = database().connection();
        // The write precedes any change to the row. If it throws, the dataset is still editing
        // with its buffer intact, so the user can correct the record and post again.
        s.writeChange(*connection, inserting ? UpdateKind::Insert : UpdateKind::Modify, inserting ? nullptr : row.values,
                      s.buffer.data());
    } else {
        // Only the first cached change saves the old values and takes a sequence number. A value
        // going from 1 to 2 to 3 in two posts keeps 1 as old, and an inserted row edited again
        // stays Inserted.
        if (row.status == RowStatus::Unchanged) {
            row.status = inserting ? RowStatus::Inserted : RowStatus::Modified;
            if (!inserting)
                row.old = s.copyOf(row.values);
            row.changeSeq = ++s.changeSeq;
        }
        // Set at every post, since a row already written in the open transaction needs writing
        // again after a further change.
        row.dirty = true;
    }
    s.setValues(row, std::move(s.buffer));
    leaveEditing(s);
    s.notify(DataSource::Event::EditingChanged);
    s.notify(DataSource::Event::DataSetChanged);
    s.fire(afterPost);
}

void Query::cancel()
{
    State& s = *d_;
    s.checkActive();
    if (!s.editing())
        return;
    s.fire(beforeCancel);
    if (!s.editing())
        return;   // the handler ended the editing itself, or closed the dataset
    if (s.state == DataSetState::Insert) {
        s.rows.erase(s.rows.begin() + s.cur);
        // Appending to 3 rows with the cursor at 0 and cancelling returns it to 0. The upper bound
        // keeps it inside the list if rows are fewer now.
        s.cur = std::min<long>(s.insertedFrom, static_cast<long>(s.rows.size()) - 1);
        // An insert begun without a current row saved -1; if there are rows, the first becomes
        // current.
        if (s.cur < 0 && !s.rows.empty())
            s.cur = 0;
        s.eof = s.bof = s.rows.empty();
    }
    leaveEditing(s);
    s.notify(DataSource::Event::EditingChanged);
    s.notify(DataSource::Event::DataSetChanged);
    s.fire(afterCancel);
}

void Query::deleteRecord()
{
    State& s = *d_;
    s.checkActive();
    // A record never posted has nothing to delete, so this only cancels it, without the delete
    // events.
    if (s.state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (s.state == DataSetState::Edit)
        cancel();
    s.checkRecord();
    s.fire(beforeDelete);
    s.checkRecord();
    const size_t at = static_cast<size_t>(s.cur);
    Row& row = *s.rows[at];
    if (!s.cached) {
        if (!s.updateObject)
            s.fail("Cannot modify a read-only dataset");
        std::shared_ptr<Connection> connection = database().connection();
        // Written before the row leaves the list, so a failed delete leaves the record where it
        // was.
        s.writeChange(*connection, UpdateKind::Delete, row.values, row.values);
    } else if (row.status != RowStatus::Inserted || row.applied) {
        // A row the database has (or has in the open transaction) needs a delete.
        if (row.status == RowStatus::Unchanged)
            row.old = s.copyOf(row.values);
        row.changeSeq = ++s.changeSeq;
        row.dirty = true;
        // An inserted row that was never written skips this branch and simply vanishes, as the
        // database knows nothing of it.
        s.deleted.push_back(DeletedRow{&row, at});
    }
    s.rows.erase(s.rows.begin() + static_cast<long>(at));
    // The deleted row may have been the last one read. With 64 rows read and index 63 deleted,
    // this fetches the next batch and the cursor stays at 63. A fetch error is kept for later, so
    // it does not make the finished delete look failed.
    s.readUpTo(static_cast<long>(at));
    // Deleting the last of 5 rows moves the cursor from 4 to 3; deleting the only one gives -1.
    s.cur = std::min<long>(static_cast<long>(at), static_cast<long>(s.rows.size()) - 1);
    s.eof = s.bof = s.rows.empty();
    s.notify(DataSource::Event::DataSetChanged);
    s.fire(afterDelete);
}

} // namespace korvo::db
