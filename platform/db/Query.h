// The dataset: a statement (held as lines) run on a Database, its rows, a cursor over them,
// record editing with events, and cached updates written through an UpdateSql.
//
// States: Inactive (closed), Browse, Edit, Insert. Events fire in this order:
//   open    BeforeOpen; AfterOpen          close   BeforeClose; AfterClose
//   insert  BeforeInsert; AfterInsert      edit    BeforeEdit; AfterEdit
//   post    BeforePost; AfterPost          cancel  BeforeCancel; AfterCancel
//   delete  BeforeDelete; AfterDelete      any move of the cursor: AfterScroll
// A before-event handler that throws (EAbort for a silent stop) cancels the operation and
// leaves the dataset as it was: a refused post keeps the record in edit or insert state with
// the typed values.
//
// Moving the cursor, or opening an insert, while a record is in edit or insert state posts it
// first (or cancels it when nothing was typed). Rows are fetched in batches as the cursor
// advances; recordCount() and last() fetch the rest.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Bookmark.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/StringList.h"
#include "platform/db/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvo::db {

class Database;
class DataSource;
class UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert };

using DataSetEvent = std::function<void(class Query&)>;

class KORVO_API Query {
public:
    Query();
    explicit Query(Database& database);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Component name, used in messages ("MainTable: Field 'X' not found").
    const std::string& name() const;
    void setName(std::string name);

    // --- database -------------------------------------------------------------------------
    // The database by its name in the Session ("Data_Base"), looked up when the query opens;
    // or a Database object directly.
    const std::string& databaseName() const;
    void setDatabaseName(std::string name);
    void setDatabase(Database* database);
    // The database the query runs on; throws EDatabaseError when no database has that name.
    Database& database() const;

    // --- statement ------------------------------------------------------------------------
    // Changing the lines closes the query and rebuilds its parameters (values of names that
    // stay are kept).
    StringList& sql();
    const StringList& sql() const;
    void setSql(const std::string& text);

    Params& params();
    const Params& params() const;
    Param& paramByName(const std::string& name);

    // --- opening --------------------------------------------------------------------------
    void open();
    void close();
    bool active() const;
    void setActive(bool active);
    // Runs a statement that returns no rows (also a BEGIN ... END; block); the rows changed.
    std::int64_t execSql();
    DataSetState state() const;

    // --- fields ---------------------------------------------------------------------------
    int fieldCount() const;
    Field& field(int index);                            // throws on a bad index
    Field& fieldByName(const std::string& name);        // case-insensitive; throws when absent
    Field* findField(const std::string& name);
    std::vector<std::string> fieldNames() const;
    // Fields whose values identify a row for bookmarks, ";"-separated (default: all non-blob).
    void setKeyFields(std::string names);

    // --- cursor ---------------------------------------------------------------------------
    void first();
    void next();          // on the last row sets eof() and stays; past that raises EDatabaseError
    void prior();         // on the first row sets bof() and stays; before that raises EDatabaseError
    void last();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount();    // fetches every row; 0 when closed
    int recNo() const;    // 1-based; 0 when empty
    void setRecNo(int recNo);
    // The value of a field in any row without moving the cursor (a grid drawing its rows):
    // recNo is 1-based; the record in edit or insert state gives its typed value. Throws
    // EDatabaseError when there is no such row.
    const Variant& valueAt(int recNo, int fieldIndex);
    // Whether valueAt has row recNo; reads rows only up to it.
    bool recordExists(int recNo);
    // Moves to the first row whose field equals value; false (cursor unchanged) if none.
    bool locate(const std::string& fieldName, const Variant& value);

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& bookmark);
    void gotoBookmark(const Bookmark& bookmark);        // throws when the row is gone

    // --- records --------------------------------------------------------------------------
    void insert();        // a new record before the current one
    void append();        // a new record after the last one
    void edit();          // on an empty dataset: insert
    void post();
    void cancel();
    void deleteRecord();
    // Something typed in the record in edit or insert state.
    bool modified() const;
    // Write pending input of the attached controls into the fields (asks each DataLink).
    void updateRecord();

    // --- cached updates -------------------------------------------------------------------
    bool cachedUpdates() const;
    void setCachedUpdates(bool on);      // switching it off discards the cache
    void setUpdateObject(UpdateSql* updateSql);
    UpdateSql* updateObject() const;
    // Changes posted but not yet written (or written in a transaction that has not committed).
    bool updatesPending() const;
    // Writes every cached change, in the order made, all or nothing: a failure leaves every
    // change pending and the database as it was. Inside an open transaction the changes
    // become final when it commits and pending again if it rolls back.
    void applyUpdates();
    // Forgets the cache: the current values become the old values.
    void commitUpdates();
    // Discards the cache: modified rows get their old values, inserted rows go, deleted rows
    // come back.
    void cancelUpdates();

    // --- controls -------------------------------------------------------------------------
    // While disabled, linked controls are not told anything; enabling tells them the dataset
    // changed if anything happened meanwhile. Dataset events still fire.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

    // --- events ---------------------------------------------------------------------------
    DataSetEvent beforeOpen, afterOpen, beforeClose, afterClose;
    DataSetEvent beforeInsert, afterInsert, beforeEdit, afterEdit;
    DataSetEvent beforePost, afterPost, beforeCancel, afterCancel;
    DataSetEvent beforeDelete, afterDelete, afterScroll;

    struct State;

private:
    friend class Field;
    friend class DataSource;
    void addSource(DataSource& source);
    void removeSource(DataSource& source);
    std::unique_ptr<State> d_;
};

} // namespace korvo::db
