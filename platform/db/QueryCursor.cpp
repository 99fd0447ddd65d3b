// Fetching in batches, the cursor, bookmarks and locate.
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/QueryState.h"
#include "platform/db/TextUtil.h"

#include <utility>

namespace korvo::db {

namespace {
// Rows fetched per step when a reader needs one not read yet. Asking for index 100 of a dataset
// with no rows read takes two batches, 128 rows.
constexpr size_t kBatch = 64;
}

// Returns fewer than `count` only when the statement has run out. The count is tested before
// step(), so a full batch never steps onto a row it would not store.
size_t Query::State::readRows(DriverStatement& from, size_t count)
{
    size_t read = 0;
    for (; read < count && from.step(); ++read) {
        Row& row = store.add(nextRowId++);
        from.readRowInto(row.values);
        // Listed only once its values are in, so a failure in readRowInto leaves no half-read
        // record in the dataset's order.
        rows.push_back(&row);
    }
    return read;
}

// A failure stops the reading: the rows read stay, and the error waits for the first read
// that needs a row past them (stepping the statement again would start it over).
void Query::State::fetchMore(size_t count)
{
    if (!statement)
        return;
    try {
        // A short batch means the end. When the last batch is exactly full the statement stays
        // open, and the next fetch reads 0 rows and closes it.
        if (readRows(*statement, count) < count)
            stopReading();
    } catch (...) {
        // Dropping the statement also on failure is what ends the loops in finishReading and
        // readUpTo.
        stopReading();
        fetchError = std::current_exception();
    }
}

void Query::State::stopReading()
{
    statement.reset();
    // The connection is held weakly and may be gone already; then there is no reader list to
    // leave.
    if (auto c = readingFrom.lock())
        c->removeReader(*this);
    readingFrom.reset();
}

void Query::State::raiseFetchError()
{
    // The stored error is cleared before it is thrown, so it is raised once; later reads just find
    // the end of the rows.
    if (fetchError)
        std::rethrow_exception(std::exchange(fetchError, nullptr));
}

// Asked before a write or a transaction's end, or when the connection closes. A failure
// belongs to this dataset, not to the write: it is raised when the dataset next reads on.
void Query::State::finishReading()
{
    while (statement)
        fetchMore(1024);
}

void Query::State::fetchAll()
{
    // The rows read before a failure stay in the dataset even though this call then raises it.
    finishReading();
    raiseFetchError();
}

void Query::State::readUpTo(long index)
{
    // The cast keeps the comparison signed: against an unsigned size, index -1 would count as huge
    // and read the whole result.
    while (index >= static_cast<long>(rows.size()) && statement)
        fetchMore(kBatch);
}

bool Query::State::ensureRow(long index)
{
    readUpTo(index);
    // A pending error matters only to a row past those read. If reading broke off after 70 rows,
    // index 10 is still served and index 70 raises.
    if (index >= static_cast<long>(rows.size()))
        raiseFetchError();
    return index >= 0 && index < static_cast<long>(rows.size());
}

Row* Query::State::currentRow() { return cur >= 0 && cur < static_cast<long>(rows.size()) ? rows[static_cast<size_t>(cur)] : nullptr; }

// Callers set cur, bof and eof first, because handlers and data sources run from here and may look
// at them.
void Query::State::moved()
{
    fire(q.afterScroll);
    notify(DataSource::Event::Scrolled);
    notify(DataSource::Event::RecordChanged);
}

void Query::State::checkBrowseMode()
{
    checkActive();
    if (!editing())
        return;
    // The data sources are asked for their values before recordModified is tested, since a value
    // set now decides between post and cancel. An untouched insert is therefore dropped, not
    // posted.
    q.updateRecord();
    if (recordModified)
        q.post();
    else
        q.cancel();
    // Their handlers may have closed the dataset, or left it editing.
    checkBrowse();
}

void Query::first()
{
    State& s = *d_;
    s.checkBrowseMode();
    s.cur = s.rows.empty() ? -1 : 0;
    s.bof = true;
    s.eof = s.rows.empty();
    s.moved();
}

void Query::next()
{
    State& s = *d_;
    s.checkBrowseMode();
    if (s.eof)
        s.fail("Cannot move past the end of the dataset");
    // With 3 rows and cur at 2, this call only sets eof and leaves cur at 2, without scroll
    // events; the call after that fails.
    if (s.ensureRow(s.cur + 1)) {
        ++s.cur;
        s.bof = false;
        s.moved();
    } else {
        s.eof = true;
    }
}

void Query::prior()
{
    State& s = *d_;
    s.checkBrowseMode();
    if (s.bof)
        s.fail("Cannot move before the beginning of the dataset");
    // Nothing has to be fetched here: rows are read in order, so those before the cursor are
    // already present.
    if (s.cur > 0) {
        --s.cur;
        s.eof = false;
        s.moved();
    } else {
        s.bof = true;
    }
}

void Query::last()
{
    State& s = *d_;
    s.checkBrowseMode();
    // A fetch failure is raised before the cursor changes.
    s.fetchAll();
    s.cur = static_cast<long>(s.rows.size()) - 1;
    s.eof = true;
    s.bof = s.rows.empty();
    s.moved();
}

bool Query::eof() const { return d_->state == DataSetState::Inactive || d_->eof; }
bool Query::bof() const { return d_->state == DataSetState::Inactive || d_->bof; }

bool Query::isEmpty() const
{
    const State& s = *d_;
    return s.state == DataSetState::Inactive || s.rows.empty();
}

int Query::recordCount()
{
    State& s = *d_;
    if (s.state == DataSetState::Inactive)
        return 0;
    s.fetchAll();
    // A record being inserted already stands in rows, but does not count until it is posted.
    const size_t unposted = s.state == DataSetState::Insert ? 1 : 0;
    return static_cast<int>(s.rows.size() - unposted);
}

int Query::recNo() const { return d_->state == DataSetState::Inactive ? 0 : static_cast<int>(d_->cur + 1); }

void Query::setRecNo(int recNo)
{
    State& s = *d_;
    s.checkBrowseMode();
    if (recNo < 1 || !s.ensureRow(recNo - 1))
        s.fail("Record number " + std::to_string(recNo) + " out of range");
    s.cur = recNo - 1;
    s.bof = s.eof = false;
    s.moved();
}

const Variant& Query::valueAt(int recNo, int fieldIndex)
{
    State& s = *d_;
    s.checkActive();
    if (fieldIndex < 0 || fieldIndex >= static_cast<int>(s.fields.size()))
        s.fail("Field index " + std::to_string(fieldIndex) + " out of range");
    if (recNo < 1 || !s.ensureRow(recNo - 1))
        s.fail("Record number " + std::to_string(recNo) + " out of range");
    // The record in edit shows its unposted values. That reference points into the edit buffer,
    // which is emptied when the editing ends.
    if (s.editing() && recNo - 1 == s.cur)
        return s.buffer[static_cast<size_t>(fieldIndex)];
    return s.rows[static_cast<size_t>(recNo - 1)]->values[static_cast<size_t>(fieldIndex)];
}

bool Query::recordExists(int recNo)
{
    State& s = *d_;
    return s.state != DataSetState::Inactive && recNo >= 1 && s.ensureRow(recNo - 1);
}

bool Query::locate(const std::string& fieldName, const Variant& value)
{
    State& s = *d_;
    const int index = fieldByName(fieldName).index();
    s.checkBrowseMode();
    // The search starts at the first row wherever the cursor is, fetching as it goes. Without a
    // match the cursor and its flags stay, though by then every row has been read.
    for (long i = 0; s.ensureRow(i); ++i) {
        if (s.rows[static_cast<size_t>(i)]->values[static_cast<size_t>(index)] == value) {
            s.cur = i;
            s.bof = s.eof = false;
            s.moved();
            return true;
        }
    }
    return false;
}

// --- bookmarks ---------------------------------------------------------------------------

std::vector<int> Query::State::keyFieldIndexes() const
{
    std::vector<int> out;
    if (!keyFieldNames.empty()) {
        size_t start = 0;
        // Splits at ';' and skips empty names. For "ID;" the second pass starts at 3, equal to the
        // size, finds an empty name and moves start to 4, which ends the loop.
        while (start <= keyFieldNames.size()) {
            size_t end = keyFieldNames.find(';', start);
            if (end == std::string::npos)
                end = keyFieldNames.size();
            const std::string name = keyFieldNames.substr(start, end - start);
            const Field* f = name.empty() ? nullptr : q.findField(name);
            if (!name.empty() && !f)
                fail("Key field '" + name + "' not found");
            if (f)
                out.push_back(f->index());
            start = end + 1;
        }
        return out;
    }
    // Without named key fields, the values of all fields but memos and blobs together identify a
    // record.
    for (const auto& f : fields)
        if (!f->isBlob())
            out.push_back(f->index());
    return out;
}

Bookmark Query::bookmark() const
{
    State& s = *d_;
    const Row* row = s.currentRow();
    if (s.state == DataSetState::Inactive || !row)
        return Bookmark();
    auto data = std::make_shared<BookmarkData>();
    data->owner = &s;
    data->opening = s.opening;
    data->rowId = row->id;
    // The key values serve when the row id no longer applies, after a reopening or in another
    // dataset. They come from the stored row, not from the edit buffer.
    for (int i : s.keyFieldIndexes()) {
        data->keyFields.push_back(s.fields[static_cast<size_t>(i)]->name());
        data->keyValues.push_back(row->values[static_cast<size_t>(i)]);
    }
    return Bookmark(std::move(data));
}

long Query::State::findBookmarked(const BookmarkData& data)
{
    if (state == DataSetState::Inactive)
        return -1;
    // Within one opening the row id decides. A bookmarked row was read already, so nothing is
    // fetched, and a deleted one gives -1 with no fallback to its key. The owner is only compared,
    // so it may point to a dataset that is gone.
    if (data.owner == this && data.opening == opening) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->id == data.rowId)
                return static_cast<long>(i);
        return -1;
    }
    std::vector<size_t> key;
    for (const std::string& name : data.keyFields) {
        const Field* f = q.findField(name);
        if (!f)
            return -1;
        key.push_back(static_cast<size_t>(f->index()));
    }
    // Takes the first row whose key values all match, reading further batches until one does.
    for (long i = 0; ensureRow(i); ++i) {
        const Row& row = *rows[static_cast<size_t>(i)];
        bool same = true;
        for (size_t k = 0; same && k < data.keyFields.size(); ++k)
            same = row.values[key[k]] == data.keyValues[k];
        if (same)
            return i;
    }
    return -1;
}

bool Query::bookmarkValid(const Bookmark& bookmark)
{
    return bookmark.data_ && d_->findBookmarked(*bookmark.data_) >= 0;
}

void Query::gotoBookmark(const Bookmark& bookmark)
{
    State& s = *d_;
    // This has to precede the search: cancelling an insert removes a row and shifts the indexes
    // after it.
    s.checkBrowseMode();
    const long i = bookmark.data_ ? s.findBookmarked(*bookmark.data_) : -1;
    if (i < 0)
        s.fail("Record not found");
    s.cur = i;
    s.bof = s.eof = false;
    s.moved();
}

} // namespace korvo::db
