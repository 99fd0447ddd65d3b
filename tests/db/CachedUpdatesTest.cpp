// Cached updates written through update statements, and the transactions around them.
#include "TestServer.h"

#include "platform/db/Errors.h"
#include "platform/db/UpdateSql.h"

#include <gtest/gtest.h>

namespace korvo::db::test {
namespace {

// Each test starts with rows 1 and 2 in the table and with q open over them, cache on. The tests
// change rows through q and compare table(), which asks the database itself, to tell what is only
// cached from what is written.
class CachedUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        upd.insertSql().setText("insert into formula (id, uf, texto) values (:id, :uf, :texto)");
        // nvl leaves a visible trace: a null text sent through this statement arrives as 'vazio'.
        // :old_id carries the key as it was before the edit, :id the new one.
        upd.modifySql().setText("update formula set id = :id, uf = :uf, texto = nvl(:texto, 'vazio')\n"
                                "where id = :old_id");
        upd.deleteSql().setText("delete formula where id = :OLD_ID");
        // The rows must be in the table before q opens, since q shows what its select found at
        // that moment.
        exec(*db, "insert into formula values (1, 'SP', 'a+b')");
        exec(*db, "insert into formula values (2, 'RJ', 'a*b')");
        q.setName("MainTable");
        q.setSql("select id, uf, texto from formula order by id");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
    }

    // Leaves the new row as the current one, so a test that wants another row must move there
    // first.
    void add(double id, const std::string& uf)
    {
        q.append();
        q.fieldByName("ID").setAsFloat(id);
        q.fieldByName("UF").setAsText(uf);
        q.fieldByName("TEXTO").setAsText("x");
        q.post();
    }

    std::string table() { return rows(*db); }

    static std::string rows(Database& d)
    {
        // A query of its own keeps q's cache out of the answer. Each row ends in a blank, so the
        // starting table reads "1:SP:a+b 2:RJ:a*b " with a blank at the end.
        Query r(d);
        r.setSql("select id || ':' || uf || ':' || texto from formula order by id");
        r.open();
        std::string out;
        for (; !r.eof(); r.next())
            out += r.field(0).asText() + " ";
        return out;
    }

    // The order of these members matters: q is built from *db, so db comes first, and as members
    // are destroyed in reverse, q goes before the update object and the database it uses.
    std::unique_ptr<Database> db = makeDatabase();
    UpdateSql upd;
    Query q{*db};
};

TEST_F(CachedUpdatesTest, PostedChangesWaitInTheCacheUntilApplied)
{
    q.edit();
    q.fieldByName("TEXTO").clear();
    q.post();
    add(3, "MG");
    // add() left row 3 current, so first and next lead to row 2, the one to delete.
    q.first();
    q.next();
    q.deleteRecord();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(table(), "1:SP:a+b 2:RJ:a*b ");

    q.applyUpdates();
    // One change of each kind arrived: row 1 was modified and shows the nvl text, row 2 is gone,
    // row 3 is new.
    EXPECT_EQ(table(), "1:SP:vazio 3:MG:x ");
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(CachedUpdatesTest, OldParametersFindTheRowByItsOldKey)
{
    q.edit();
    q.fieldByName("ID").setAsFloat(10);
    q.post();
    q.applyUpdates();
    // The update ran with :id = 10 and :old_id = 1. Had the where clause received the new key, it
    // would have found no row. 10 stands after 2 because the sort is by number.
    EXPECT_EQ(table(), "2:RJ:a*b 10:SP:a+b ");
}

TEST_F(CachedUpdatesTest, CancelBringsBackEveryRowAsItWas)
{
    q.edit();
    q.fieldByName("UF").setAsText("BA");
    q.post();
    add(3, "MG");
    q.first();
    q.deleteRecord();
    // Two rows, one added and one deleted make two again, so the count alone proves little; the
    // loop after the cancel checks the contents.
    EXPECT_EQ(q.recordCount(), 2);

    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    std::string seen;
    for (q.first(); !q.eof(); q.next())
        seen += q.fieldByName("ID").asText() + ":" + q.fieldByName("UF").asText() + " ";
    EXPECT_EQ(seen, "1:SP 2:RJ ");
    // Applying after the cancel must write nothing.
    q.applyUpdates();
    EXPECT_EQ(table(), "1:SP:a+b 2:RJ:a*b ");
}

TEST_F(CachedUpdatesTest, AFailureOnTheThirdOfFiveLeavesAllFivePendingAndTheTableUnchanged)
{
    add(3, "MG");
    add(4, "BA");
    // SP already belongs to row 1. The inserts of 3 and 4 succeed before this one fails, so the
    // unchanged table below shows that they were taken back.
    add(5, "SP");   // the unique state makes the third insert fail
    add(6, "PR");
    add(7, "PE");
    try {
        q.applyUpdates();
        FAIL() << "a duplicate state was written";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.message(), "UNIQUE constraint failed: formula.uf");
        EXPECT_EQ(e.statement(), "insert into formula (id, uf, texto) values (:id, :uf, :texto)");
    }
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(table(), "1:SP:a+b 2:RJ:a*b ");

    // Inside a transaction opened by the caller the same holds.
    db->startTransaction();
    EXPECT_THROW(q.applyUpdates(), EDatabaseError);
    // The failed apply must not end a transaction it did not start; that is left to the caller,
    // who rolls back here.
    EXPECT_TRUE(db->inTransaction());
    db->rollback();
    EXPECT_EQ(table(), "1:SP:a+b 2:RJ:a*b ");

    q.locate("ID", 5.0);
    // Row 5 was never written, so editing it must still lead to an insert, now with the state AM;
    // the other four go out with it.
    q.edit();
    q.fieldByName("UF").setAsText("AM");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(table(), "1:SP:a+b 2:RJ:a*b 3:MG:x 4:BA:x 5:AM:x 6:PR:x 7:PE:x ");
}

TEST_F(CachedUpdatesTest, ChangesAppliedInATransactionBecomeFinalOnlyWhenItCommits)
{
    struct Case {
        bool commit;
        bool pendingAfter;
        const char* table;
    };
    for (const Case c : {Case{true, false, "1:SP:a+b 2:RJ:a*b 3:MG:x "}, Case{false, true, "1:SP:a+b 2:RJ:a*b "}}) {
        SCOPED_TRACE(c.commit ? "commit" : "rollback");
        q.cancelUpdates();
        // The commit case leaves row 3 in the table; without this delete the insert of the
        // rollback case would repeat it.
        exec(*db, "delete formula where id = 3");
        add(3, "MG");
        db->startTransaction();
        q.applyUpdates();
        // Written but not final: the changes count as pending until the transaction ends, so a
        // rollback can still bring them back.
        EXPECT_TRUE(q.updatesPending());
        c.commit ? db->commit() : db->rollback();
        EXPECT_EQ(q.updatesPending(), c.pendingAfter);
        EXPECT_EQ(table(), c.table);
    }
}

// A row applied in an open transaction is changed again before the transaction ends: the
// written change waits for the end of the transaction as it did, and the new one for the next
// apply. After a rollback the dataset still matches the database: everything is pending again.
TEST_F(CachedUpdatesTest, ChangingAnAppliedRowBeforeTheTransactionEndsKeepsBothChangesRight)
{
    struct Case {
        const char* what;
        double id;              // of the row changed again
        bool remove;            // delete it, else edit it again
        bool commit;
        const char* atEnd;      // the table when the transaction ended
        const char* applied;    // the table after the next apply
    };
    // The rollback cases show what is remembered. Deleting the edited row 1 must still delete it
    // in the next apply, and the insert of row 3 is due again. Deleting the inserted row 3 leaves
    // nothing to do for it, as its insert was undone, while the edit of row 1 to 'um' is written
    // once more.
    const Case cases[] = {
        {"edit again, commit", 1, false, true, "1:SP:um 2:RJ:a*b 3:MG:x ", "1:SP:dois 2:RJ:a*b 3:MG:x "},
        {"edit again, rollback", 1, false, false, "1:SP:a+b 2:RJ:a*b ", "1:SP:dois 2:RJ:a*b 3:MG:x "},
        {"edit the inserted row, rollback", 3, false, false, "1:SP:a+b 2:RJ:a*b ", "1:SP:um 2:RJ:a*b 3:MG:dois "},
        {"delete the edited row, commit", 1, true, true, "1:SP:um 2:RJ:a*b 3:MG:x ", "2:RJ:a*b 3:MG:x "},
        {"delete the edited row, rollback", 1, true, false, "1:SP:a+b 2:RJ:a*b ", "2:RJ:a*b 3:MG:x "},
        {"delete the inserted row, commit", 3, true, true, "1:SP:um 2:RJ:a*b 3:MG:x ", "1:SP:um 2:RJ:a*b "},
        {"delete the inserted row, rollback", 3, true, false, "1:SP:a+b 2:RJ:a*b ", "1:SP:um 2:RJ:a*b "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing, refilling the table and opening again gives each case the same start, whatever
        // the one before left.
        q.close();
        exec(*db, "delete formula");
        exec(*db, "insert into formula values (1, 'SP', 'a+b')");
        exec(*db, "insert into formula values (2, 'RJ', 'a*b')");
        q.open();
        // The query has just opened on its first row, so this edit changes row 1.
        q.edit();
        q.fieldByName("TEXTO").setAsText("um");
        q.post();
        add(3, "MG");
        db->startTransaction();
        q.applyUpdates();

        q.locate("ID", c.id);
        if (c.remove) {
            q.deleteRecord();
        } else {
            q.edit();
            q.fieldByName("TEXTO").setAsText("dois");
            q.post();
        }
        c.commit ? db->commit() : db->rollback();
        EXPECT_EQ(table(), c.atEnd);
        // True after a commit as well: the second change was made after the apply and has not been
        // written yet.
        EXPECT_TRUE(q.updatesPending());
        q.applyUpdates();
        EXPECT_EQ(table(), c.applied);
        EXPECT_FALSE(q.updatesPending());
    }
}

TEST_F(CachedUpdatesTest, ATransactionOpenedElsewhereIsCommittedWithTheSave)
{
    exec(*db, "insert into formula values (9, 'AC', 'antes')");   // autocommit
    db->startTransaction();
    exec(*db, "update formula set texto = 'fora' where id = 9");
    q.edit();
    q.fieldByName("TEXTO").setAsText("dentro");
    q.post();
    // The apply joins the transaction already open, and the commit below makes both the foreign
    // update and this edit final.
    q.applyUpdates();
    db->commit();
    EXPECT_FALSE(db->inTransaction());
    // An empty transaction rolled back: had the commit left anything open, this would undo it and
    // the table would show it.
    db->startTransaction();
    db->rollback();
    EXPECT_EQ(table(), "1:SP:dentro 2:RJ:a*b 9:AC:fora ");
}

TEST_F(CachedUpdatesTest, TransactionCallsGuardTheirPreconditions)
{
    EXPECT_FALSE(db->inTransaction());
    EXPECT_THROW(db->commit(), EDatabaseError);
    // Unlike commit, a rollback with no transaction open is allowed, so cleanup code may call it
    // without asking first.
    EXPECT_NO_THROW(db->rollback());
    db->startTransaction();
    EXPECT_THROW(db->startTransaction(), EDatabaseError);
    exec(*db, "delete formula");
    // That this undoes the delete shows that the refused second start left the first transaction
    // open.
    db->rollback();
    EXPECT_EQ(table(), "1:SP:a+b 2:RJ:a*b ");
}

TEST_F(CachedUpdatesTest, WithoutTheCacheAPostOrDeleteWritesAtOnce)
{
    q.setCachedUpdates(false);
    q.edit();
    q.fieldByName("TEXTO").setAsText("direto");
    q.post();
    EXPECT_EQ(table(), "1:SP:direto 2:RJ:a*b ");
    q.last();
    q.deleteRecord();
    EXPECT_EQ(table(), "1:SP:direto ");
    EXPECT_FALSE(q.updatesPending());

    // With neither cache nor update object there is no statement to write with. The post must
    // throw and stay in the edit state, so the typed value is not lost.
    q.setUpdateObject(nullptr);
    q.edit();
    q.fieldByName("TEXTO").setAsText("sem objeto");
    EXPECT_THROW(q.post(), EDatabaseError);
    EXPECT_EQ(q.state(), DataSetState::Edit);
}

TEST_F(CachedUpdatesTest, ALocalTableKeepsItsRowsWhenItsStatementsAreOnlyComments)
{
    UpdateSql local;
    local.insertSql().setText("/* inserido para permitir inserir */");
    local.modifySql().setText("/* inserido para permitir alterar */");
    local.deleteSql().setText("/* inserido para permitir excluir */");
    Query criterio(*db);
    // The condition is never true, so the query gives columns and no rows; rpad sets their widths,
    // 2 and 30.
    criterio.setSql("select rpad(' ', 2) conector, rpad(' ', 30) campo from dual where 1 = 0");
    criterio.setCachedUpdates(true);
    criterio.setUpdateObject(&local);
    criterio.open();
    EXPECT_TRUE(criterio.isEmpty());
    criterio.append();
    criterio.fieldByName("CONECTOR").setAsText("E");
    criterio.fieldByName("CAMPO").setAsText("NOME");
    criterio.post();
    criterio.append();
    criterio.fieldByName("CONECTOR").setAsText("OU");
    criterio.post();
    criterio.first();
    EXPECT_EQ(criterio.recordCount(), 2);
    EXPECT_EQ(criterio.fieldByName("CAMPO").asText(), "NOME");
    // Statements that hold only a comment must run without error and leave the rows in the
    // dataset.
    criterio.applyUpdates();
    criterio.deleteRecord();
    // The deleted row was the first, E; the one after it, OU, becomes current.
    EXPECT_EQ(criterio.fieldByName("CONECTOR").asText(), "OU");
}

} // namespace
} // namespace korvo::db::test
