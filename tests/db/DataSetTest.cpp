// The dataset: states and the order of its events, the cursor, bookmarks, controls' links and
// the errors of bad use.
#include "TestServer.h"

#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/UpdateSql.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvo::db::test {
namespace {

// Records the dataset's events as "BeforePost;AfterPost;" while it lives.
struct EventLog {
    // What has fired since the last take().
    std::string text;
    Query& q;
    explicit EventLog(Query& query) : q(query) { attach(true); }
    ~EventLog() { attach(false); }
    // Sets or clears the fifteen handlers together. They capture this, so the log must be
    // destroyed before its query; its destructor then clears them. Attaching replaces any handler
    // a test has set before, and detaching does not bring it back.
    void attach(bool on)
    {
        auto record = [this, on](DataSetEvent& event, const char* name) {
            event = on ? DataSetEvent([this, name](Query&) { text += std::string(name) + ";"; }) : nullptr;
        };
        record(q.beforeOpen, "BeforeOpen");
        record(q.afterOpen, "AfterOpen");
        record(q.beforeClose, "BeforeClose");
        record(q.afterClose, "AfterClose");
        record(q.beforeInsert, "BeforeInsert");
        record(q.afterInsert, "AfterInsert");
        record(q.beforeEdit, "BeforeEdit");
        record(q.afterEdit, "AfterEdit");
        record(q.beforePost, "BeforePost");
        record(q.afterPost, "AfterPost");
        record(q.beforeCancel, "BeforeCancel");
        record(q.afterCancel, "AfterCancel");
        record(q.beforeDelete, "BeforeDelete");
        record(q.afterDelete, "AfterDelete");
        record(q.afterScroll, "AfterScroll");
    }
    // Empties the log as it returns it, so each check sees only the events since the one before.
    std::string take() { return std::exchange(text, {}); }
};

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        q.setName("MainTable");
        q.setSql("select id, nome, nascimento from pessoa order by id");
        // A post or delete now stays in the dataset's cache, so these tests change the dataset's
        // rows and leave the table as it was.
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
    }
    // The query works on db and is given the address of upd, so it is declared last and destroyed
    // first.
    std::unique_ptr<Database> db = makeDatabase();
    UpdateSql upd;
    Query q{*db};
};

TEST_F(DataSetTest, EachOperationFiresItsEventsInOrder)
{
    EventLog log(q);
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* events;
        DataSetState state;
    };
    // The steps share one query and run in this order, each starting from the state the previous
    // one left. An edit during an edit fires nothing. Moving away from a changed record posts it,
    // while moving away from an untouched one cancels, as the two "move" steps show; an explicit
    // post() goes through even when nothing was typed.
    const Step steps[] = {
        {"open", [&] { q.open(); }, "BeforeOpen;AfterOpen;", DataSetState::Browse},
        {"next", [&] { q.next(); }, "AfterScroll;", DataSetState::Browse},
        {"edit", [&] { q.edit(); }, "BeforeEdit;AfterEdit;", DataSetState::Edit},
        {"edit again", [&] { q.edit(); }, "", DataSetState::Edit},
        {"post", [&] { q.post(); }, "BeforePost;AfterPost;", DataSetState::Browse},
        {"insert", [&] { q.insert(); }, "BeforeInsert;AfterInsert;", DataSetState::Insert},
        {"cancel", [&] { q.cancel(); }, "BeforeCancel;AfterCancel;", DataSetState::Browse},
        {"append", [&] { q.append(); }, "BeforeInsert;AfterInsert;", DataSetState::Insert},
        {"type, move", [&] { q.fieldByName("NOME").setAsText("Davi"); q.first(); },
         "BeforePost;AfterPost;AfterScroll;", DataSetState::Browse},
        {"edit nothing, move", [&] { q.edit(); q.next(); }, "BeforeEdit;AfterEdit;BeforeCancel;AfterCancel;AfterScroll;",
         DataSetState::Browse},
        {"delete", [&] { q.deleteRecord(); }, "BeforeDelete;AfterDelete;", DataSetState::Browse},
        {"close", [&] { q.close(); }, "BeforeClose;AfterClose;", DataSetState::Inactive},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(log.take(), s.events);
        EXPECT_EQ(q.state(), s.state);
    }
}

TEST_F(DataSetTest, AnAbortedPostKeepsTheRecordAsTyped)
{
    // The EAbort raised here leaves post() before the record is accepted, and it reaches the
    // caller as EAbort, not as a database error.
    q.beforePost = [](Query&) { abortSilently(); };
    q.open();
    for (bool inserting : {false, true}) {
        SCOPED_TRACE(inserting ? "insert" : "edit");
        inserting ? q.insert() : q.edit();
        q.fieldByName("NOME").setAsText("Typed");
        EXPECT_THROW(q.post(), EAbort);
        EXPECT_EQ(q.state(), inserting ? DataSetState::Insert : DataSetState::Edit);
        EXPECT_EQ(q.fieldByName("NOME").asText(), "Typed");
        EXPECT_TRUE(q.fieldByName("NOME").modified());
        // The typed record has not entered the update cache; it exists only in the edit buffer.
        EXPECT_FALSE(q.updatesPending());
        // Returns to Browse so that the insert round starts clean. The count of 3 after the loop
        // shows that the abandoned insert left no row.
        q.cancel();
    }
    EXPECT_EQ(q.recordCount(), 3);
}

// A before-event handler may close, reopen, empty or end the editing of the very dataset
// whose operation called it: the operation then stops cleanly instead of going on as planned.
TEST_F(DataSetTest, ABeforeEventThatChangesTheDataSetStopsItsOperationCleanly)
{
    // Leaves a typed change behind, so that a move in this state has to post and thus reaches
    // beforePost; without a change it would cancel.
    const auto editNome = [](Query& t) {
        t.edit();
        t.fieldByName("NOME").setAsText("Typed");
    };
    const auto insertNome = [](Query& t) {
        t.insert();
        t.fieldByName("NOME").setAsText("Typed");
    };
    // Setting the statement closes the dataset, so open() here starts a new result, one without
    // rows.
    const auto reopenEmpty = [](Query& t) {
        t.setSql("select id, nome from pessoa where 1 = 0");
        t.open();
    };
    struct Case {
        const char* what;
        // A pointer to member, so the one loop below can hook whichever event the case names.
        DataSetEvent Query::*event;
        DataSetEvent handler;
        std::function<void(Query&)> prepare;
        std::function<void(Query&)> run;
        const char* error;       // "" when the operation returns quietly
        DataSetState state;
        int rows;                // afterwards, -1 when closed
    };
    // The operation ends quietly when the handler leaves an open dataset with nothing more to
    // post, or when a cancel or close finds its work already done. Otherwise it reports the state
    // that stops it: closed, empty or already editing. In "cancel, handler posts" the inserted
    // record is kept, hence 3 + 1 = 4 rows. The last handler clears beforeClose before calling
    // close(), or it would call itself without end.
    const Case cases[] = {
        {"post, handler cancels the edit", &Query::beforePost, [](Query& t) { t.cancel(); }, editNome,
         [](Query& t) { t.post(); }, "", DataSetState::Browse, 3},
        {"post, handler cancels the insert", &Query::beforePost, [](Query& t) { t.cancel(); }, insertNome,
         [](Query& t) { t.post(); }, "", DataSetState::Browse, 3},
        {"post, handler closes", &Query::beforePost, [](Query& t) { t.close(); }, insertNome,
         [](Query& t) { t.post(); }, "MainTable: Cannot perform this operation on a closed dataset",
         DataSetState::Inactive, -1},
        {"post, handler reopens", &Query::beforePost, [](Query& t) { t.close(); t.open(); }, editNome,
         [](Query& t) { t.post(); }, "", DataSetState::Browse, 3},
        {"move, post handler closes", &Query::beforePost, [](Query& t) { t.close(); }, editNome,
         [](Query& t) { t.next(); }, "MainTable: Cannot perform this operation on a closed dataset",
         DataSetState::Inactive, -1},
        {"delete, handler closes", &Query::beforeDelete, [](Query& t) { t.close(); }, nullptr,
         [](Query& t) { t.deleteRecord(); }, "MainTable: Cannot perform this operation on a closed dataset",
         DataSetState::Inactive, -1},
        {"delete, handler reopens empty", &Query::beforeDelete, reopenEmpty, nullptr,
         [](Query& t) { t.deleteRecord(); }, "MainTable: Cannot perform this operation on an empty dataset",
         DataSetState::Browse, 0},
        {"delete, handler starts an insert", &Query::beforeDelete, [](Query& t) { t.insert(); }, nullptr,
         [](Query& t) { t.deleteRecord(); },
         "MainTable: Cannot perform this operation while the dataset is in edit or insert mode", DataSetState::Insert, 3},
        {"edit, handler reopens empty", &Query::beforeEdit, reopenEmpty, nullptr, [](Query& t) { t.edit(); },
         "MainTable: Cannot perform this operation on an empty dataset", DataSetState::Browse, 0},
        {"insert, handler closes", &Query::beforeInsert, [](Query& t) { t.close(); }, nullptr,
         [](Query& t) { t.insert(); }, "MainTable: Cannot perform this operation on a closed dataset",
         DataSetState::Inactive, -1},
        {"append, handler starts an edit", &Query::beforeInsert, [](Query& t) { t.edit(); }, nullptr,
         [](Query& t) { t.append(); },
         "MainTable: Cannot perform this operation while the dataset is in edit or insert mode", DataSetState::Edit, 3},
        {"cancel, handler closes", &Query::beforeCancel, [](Query& t) { t.close(); }, insertNome,
         [](Query& t) { t.cancel(); }, "", DataSetState::Inactive, -1},
        {"cancel, handler posts", &Query::beforeCancel, [](Query& t) { t.post(); }, insertNome,
         [](Query& t) { t.cancel(); }, "", DataSetState::Browse, 4},
        {"close, handler closes", &Query::beforeClose, [](Query& t) { t.beforeClose = nullptr; t.close(); }, nullptr,
         [](Query& t) { t.close(); }, "", DataSetState::Inactive, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Query t(*db);
        t.setName("MainTable");
        t.setSql("select id, nome from pessoa order by id");
        t.setCachedUpdates(true);
        t.setUpdateObject(&upd);
        t.open();
        // Starts on row 2 of 3, so the operation under test has a row on either side.
        t.next();
        // A case with nullptr has an empty function here and starts in Browse.
        if (c.prepare)
            c.prepare(t);
        // Counted from here on, so that a handler closing the dataset inside an operation that
        // closes it too still gives at most one AfterClose.
        int closes = 0;
        t.afterClose = [&closes](Query&) { ++closes; };
        // Hooked only after the preparation, so the edit or insert made there cannot set it off.
        t.*c.event = c.handler;
        try {
            c.run(t);
            // Reached only when nothing was thrown, so a case that expects an error fails here.
            EXPECT_STREQ("", c.error);
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.message(), c.error);
        }
        // Unhooked before the checks, so that nothing later, including the end of t, runs the
        // handler again.
        t.*c.event = nullptr;
        EXPECT_EQ(t.state(), c.state);
        // A closed dataset is not asked for its count; -1 stands for it.
        EXPECT_EQ(t.active() ? t.recordCount() : -1, c.rows);
        EXPECT_LE(closes, 1);
    }
}

// Every event's handler replaces itself while it runs and then still reads what it captured.
TEST_F(DataSetTest, AHandlerMayReassignItsOwnEvent)
{
    std::string log;
    DataSetEvent Query::*const events[] = {
        &Query::beforeOpen, &Query::afterOpen, &Query::beforeClose, &Query::afterClose, &Query::beforeInsert,
        &Query::afterInsert, &Query::beforeEdit, &Query::afterEdit, &Query::beforePost, &Query::afterPost,
        &Query::beforeCancel, &Query::afterCancel, &Query::beforeDelete, &Query::afterDelete, &Query::afterScroll,
    };
    int index = 0;
    for (DataSetEvent Query::*event : events) {
        // Long enough to live on the heap, where a destroyed closure's text would be freed.
        const std::string tag = "event number " + std::to_string(index++) + " of the dataset, reassigned;";
        q.*event = [&log, event, tag](Query& t) {
            // This assignment replaces the very function that is running. The read of tag after it
            // works only if the dataset keeps the running closure alive until it returns, for
            // instance by calling a copy.
            t.*event = [&log](Query&) { log += "replaced;"; };
            log += tag;
        };
    }
    // Together these calls fire each of the fifteen events at least once; next() is there for
    // afterScroll.
    q.open();
    q.next();
    q.edit();
    q.post();
    q.insert();
    q.cancel();
    q.deleteRecord();
    q.close();
    // The " of" after the number keeps event 1 from being found in the text of events 10 to 14.
    for (int i = 0; i < index; ++i)
        EXPECT_NE(log.find("event number " + std::to_string(i) + " of"), std::string::npos) << i;
}

TEST_F(DataSetTest, TheCursorWalksEveryRowAndStopsAtTheEnds)
{
    q.open();
    std::string names;
    // next() on the last row sets eof() and leaves the cursor there. That is why the record number
    // is still 3 after the loop and prior() goes to row 2, not back to 3.
    for (q.first(); !q.eof(); q.next())
        names += q.fieldByName("nome").asText() + ",";
    EXPECT_EQ(names, "Ana,Bruno,Carla,");
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_EQ(q.fieldByName("NOME").asText(), "Carla");
    q.prior();
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(q.eof());
    q.last();
    // last() sets eof() at once, without a further next().
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.locate("ID", Variant(2.0)));
    EXPECT_EQ(q.fieldByName("NOME").asText(), "Bruno");
    // A search that finds nothing leaves the cursor where it was, on row 2.
    EXPECT_FALSE(q.locate("NOME", "Zé"));
    EXPECT_EQ(q.recNo(), 2);
}

TEST_F(DataSetTest, OldAndNewValuesAndModifiedMarks)
{
    q.open();
    // The reference is used across the post and the commit, so the Field object has to stay the
    // same one throughout.
    Field& nome = q.fieldByName("NOME");
    q.edit();
    nome.setAsText("Ana Maria");
    EXPECT_EQ(nome.oldValue().asText(), "Ana");
    EXPECT_EQ(nome.newValue().asText(), "Ana Maria");
    EXPECT_TRUE(nome.modified());
    EXPECT_FALSE(q.fieldByName("ID").modified());
    q.post();
    EXPECT_EQ(nome.oldValue().asText(), "Ana");   // until the cache is committed
    // Makes the posted values the new baseline: until here oldValue() gives what was read, "Ana",
    // although the record itself already holds "Ana Maria".
    q.commitUpdates();
    EXPECT_EQ(nome.oldValue().asText(), "Ana Maria");
}

TEST_F(DataSetTest, ValuesAreConvertedToTheFieldsClass)
{
    q.open();
    q.edit();
    q.fieldByName("ID").setAsText("7");
    // The field's class decides the stored type: text given to a numeric field is kept as a
    // number.
    EXPECT_EQ(q.fieldByName("ID").value().type(), VariantType::Float);
    // Read as day/month/year; the empty text further down gives null, not an error.
    q.fieldByName("NASCIMENTO").setAsText("31/01/2001");
    EXPECT_EQ(toIsoText(q.fieldByName("NASCIMENTO").asDateTime()), "2001-01-31 00:00:00");
    q.fieldByName("NASCIMENTO").setAsText("");
    EXPECT_TRUE(q.fieldByName("NASCIMENTO").isNull());
    try {
        q.fieldByName("ID").setAsText("sete");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'sete' is not a valid floating point value for field 'ID'");
    }
    // The failed conversion leaves the value set before it, 7, in the edit buffer.
    EXPECT_EQ(q.fieldByName("ID").asText(), "7");
}

TEST_F(DataSetTest, BadUseGivesAClearErrorAndChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;
    };
    Query empty(*db);
    empty.setName("Q");
    // These run while q is still closed. Errors raised by a dataset start with its name, "Q" or
    // "MainTable"; the one for an unknown parameter does not.
    const Case closed[] = {
        {"empty SQL", [&] { empty.open(); }, "Q: The SQL statement is empty"},
        {"unknown parameter", [&] { q.paramByName("nada"); }, "Parameter 'nada' not found"},
        {"edit a closed query", [&] { q.edit(); }, "MainTable: Cannot perform this operation on a closed dataset"},
        {"field of a closed query", [&] { q.fieldByName("ID"); }, "MainTable: Cannot perform this operation on a closed dataset"},
    };
    for (const Case& c : closed) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.message(), c.message);
        }
    }
    q.open();
    // Puts the cursor on the last row with eof() already set. Only from here is next() an error:
    // on the last row with eof() unset it would just set it.
    q.last();
    const Case open[] = {
        {"unknown field", [&] { q.fieldByName("NADA"); }, "MainTable: Field 'NADA' not found"},
        {"past the end", [&] { q.next(); }, "MainTable: Cannot move past the end of the dataset"},
        {"write in browse", [&] { q.fieldByName("NOME").setAsText("x"); }, "MainTable: Dataset not in edit or insert mode"},
        {"bad record number", [&] { q.setRecNo(9); }, "MainTable: Record number 9 out of range"},
    };
    for (const Case& c : open) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.message(), c.message);
        }
        // Checked after each case: the refused call has changed neither the state nor the current
        // row.
        EXPECT_EQ(q.state(), DataSetState::Browse);
        EXPECT_EQ(q.fieldByName("NOME").asText(), "Carla");
    }
}

TEST_F(DataSetTest, ChangingTheStatementClosesAndKeepsParameterValues)
{
    q.setSql("select * from pessoa where id = :id");
    q.paramByName("ID").setAsFloat(2);
    q.open();
    // Editing the list in place closes the query just as setSql() does. The parameters are read
    // again from the new text: ID keeps its 2 and NOME joins as the second.
    q.sql().add("and nome = :nome");
    EXPECT_FALSE(q.active());
    ASSERT_EQ(q.params().count(), 2);
    EXPECT_EQ(q.params()[0].value().asFloat(), 2.0);
    q.params()[1].setAsText("Bruno");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(DataSetTest, ABookmarkFindsTheSameRowAfterAReopen)
{
    q.open();
    q.locate("NOME", "Bruno");
    // Taken without key fields while Bruno is row 2. The row added next sorts before the others
    // and moves him to row 3, so a mark that held only a row number would land on Ana.
    const Bookmark mark = q.bookmark();
    q.close();
    exec(*db, "insert into pessoa (id, nome) values (0, 'Antes')");
    q.open();
    ASSERT_TRUE(q.bookmarkValid(mark));
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("NOME").asText(), "Bruno");
    EXPECT_EQ(q.recNo(), 3);

    q.close();
    exec(*db, "delete from pessoa where id = 2");
    q.open();
    // With its row gone the mark is invalid. Call bookmarkValid() first where that can happen,
    // since gotoBookmark() throws.
    EXPECT_FALSE(q.bookmarkValid(mark));
    EXPECT_THROW(q.gotoBookmark(mark), EDatabaseError);
    EXPECT_FALSE(q.bookmarkValid(Bookmark()));
}

TEST_F(DataSetTest, KeyFieldsLetABookmarkSurviveAChangeOfTheOtherColumns)
{
    // With ID as the key the mark is matched on that column alone, so the new name does not hide
    // the row.
    q.setKeyFields("ID");
    q.open();
    q.locate("ID", 3.0);
    const Bookmark mark = q.bookmark();
    q.close();
    exec(*db, "update pessoa set nome = 'Carla Souza' where id = 3");
    q.open();
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("NOME").asText(), "Carla Souza");
}

// What a data-aware control hears.
struct RecordingLink : DataLink {
    std::string heard;
    // Text typed into the control but not yet written to the field.
    std::string pending;
    void activeChanged() override { heard += "active;"; }
    void dataSetChanged() override { heard += "changed;"; }
    // A null field means that the whole record changed, logged as "*".
    void recordChanged(Field* f) override { heard += "record(" + (f ? f->name() : std::string("*")) + ");"; }
    void editingChanged() override { heard += "editing;"; }
    void scrolled() override { heard += "scrolled;"; }
    void updateData() override
    {
        heard += "update;";
        // The exchange empties pending before the field is written, so the notice that the write
        // sets off, or a second updateData(), finds nothing left to write.
        if (!pending.empty())
            dataSet()->fieldByName("NOME").setAsText(std::exchange(pending, {}));
    }
};

TEST_F(DataSetTest, LinkedControlsAreToldAndWriteTheirPendingTextBeforeAPost)
{
    DataSource source(&q);
    RecordingLink link;
    link.setDataSource(&source);
    // Drops whatever attaching the link has already reported.
    link.heard.clear();
    q.open();
    q.next();
    EXPECT_EQ(link.heard, "active;scrolled;record(*);");
    link.heard.clear();
    ASSERT_TRUE(link.edit());
    link.pending = "Bruna";
    q.post();
    // The order matters: post() first asks the controls for their text, and the write from
    // updateData() is what produces record(NOME). Only then does the dataset leave edit mode and
    // report the rows as changed. Asking later would post the record without "Bruna".
    EXPECT_EQ(link.heard, "editing;update;record(NOME);editing;changed;");
    EXPECT_EQ(q.fieldByName("NOME").asText(), "Bruna");
    q.close();
    EXPECT_FALSE(link.active());
}

TEST_F(DataSetTest, AGridReadsAnyRowWithoutMovingTheCursor)
{
    q.open();
    EventLog log(q);
    // Rows count from 1 and columns from 0, so this is NOME of the third row.
    EXPECT_EQ(q.valueAt(3, 1).asText(), "Carla");
    EXPECT_EQ(q.recNo(), 1);
    q.edit();
    q.fieldByName("NOME").setAsText("Ana Paula");
    // The row being edited is read from its edit buffer, so a grid shows the text before it is
    // posted.
    EXPECT_EQ(q.valueAt(1, 1).asText(), "Ana Paula");
    EXPECT_THROW(q.valueAt(4, 1), EDatabaseError);
    // No AfterScroll: reading other rows has not moved the cursor, not even for a moment that a
    // handler could notice.
    EXPECT_EQ(log.take(), "BeforeEdit;AfterEdit;");
    EXPECT_TRUE(q.recordExists(3));
    EXPECT_FALSE(q.recordExists(4));
    EXPECT_FALSE(q.recordExists(0));
    q.cancel();
    q.insert();
    EXPECT_TRUE(q.recordExists(4));   // the record being inserted is a row a grid shows
    q.close();
    EXPECT_FALSE(q.recordExists(1));
}

TEST_F(DataSetTest, DisabledControlsHearOnceWhenEnabledAndOnlyIfSomethingHappened)
{
    DataSource source(&q);
    RecordingLink link;
    link.setDataSource(&source);
    q.open();
    link.heard.clear();
    q.disableControls();
    q.enableControls();
    // Nothing happened between the two calls, so enabling stays silent.
    EXPECT_EQ(link.heard, "");
    q.disableControls();
    q.next();
    q.next();
    q.enableControls();
    // Two moves give one general notice; the scrolled and record notices held back are not
    // replayed.
    EXPECT_EQ(link.heard, "changed;");
}

TEST_F(DataSetTest, RowsArriveInBatchesAsTheCursorAdvances)
{
    exec(*db, "create table muitos (n NUMBER)");
    exec(*db, "insert into muitos " + countingTo(1000));
    Query big(*db);
    big.setSql("select n from muitos order by n");
    big.open();
    EXPECT_EQ(big.fieldByName("N").asInteger(), 1);
    // 99 steps from row 1 end on row 100.
    for (int i = 0; i < 99; ++i)
        big.next();
    EXPECT_EQ(big.fieldByName("N").asInteger(), 100);
    // The count covers the whole result although the cursor has only reached row 100.
    EXPECT_EQ(big.recordCount(), 1000);
    big.last();
    EXPECT_EQ(big.fieldByName("N").asInteger(), 1000);
}

} // namespace
} // namespace korvo::db::test
