// A dataset of more rows than one fetch batch, with the cursor near the top and most rows not
// read yet: a write reads the rest first (the connection finishes its readers), so whatever the
// dataset holds on to across a write must survive the rows growing. Also: a fetch that fails.
#include "TestServer.h"

#include "platform/db/Errors.h"
#include "platform/db/UpdateSql.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvo::db::test {
namespace {

constexpr int kRows = 200;

class ManyRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        upd.insertSql().setText("insert into muitos (n, texto) values (:n, :texto)");
        upd.modifySql().setText("update muitos set n = :n, texto = :texto where n = :old_n");
        upd.deleteSql().setText("delete muitos where n = :old_n");
        q.setName("MainTable");
        q.setSql("select n, texto from muitos order by n");
        q.setUpdateObject(&upd);
    }

    void fillTable()
    {
        exec(*db, "create table muitos (n NUMBER PRIMARY KEY, texto VARCHAR2(20))");
        exec(*db, "insert into muitos select n, 'linha ' || n from (" + countingTo(kRows) + ")");
    }

    // Opens with the cursor on row 10: the first batch read, the rest waiting.
    void openOnRow10(bool cached)
    {
        fillTable();
        q.setCachedUpdates(cached);
        q.open();
        q.setRecNo(10);
    }

    std::string text(int n) { return scalar(*db, "select texto from muitos where n = " + std::to_string(n)); }

    std::unique_ptr<Database> db = makeDatabase();
    UpdateSql upd;
    Query q{*db};
};

TEST_F(ManyRowsTest, AWriteOnRow10ReadsTheRestAndStillChangesRow10Once)
{
    struct Case {
        const char* what;
        bool cached;
        std::function<void(Query&)> change;
        const char* row10;      // in the table afterwards
        int rowsAfter;          // in the dataset
    };
    auto edit = [](Query& q) {
        q.edit();
        q.fieldByName("TEXTO").setAsText("mudou");
        q.post();
    };
    const Case cases[] = {
        {"post", false, edit, "mudou", kRows},
        {"delete", false, [](Query& q) { q.deleteRecord(); }, "NULL", kRows - 1},
        {"cached edit, apply", true, [&](Query& q) { edit(q); q.applyUpdates(); }, "mudou", kRows},
        {"cached delete, apply", true, [](Query& q) { q.deleteRecord(); q.applyUpdates(); }, "NULL", kRows - 1},
        {"cached edits on both sides of the batch, apply", true,
         [&](Query& q) { edit(q); q.setRecNo(150); edit(q); q.setRecNo(10); q.applyUpdates(); }, "mudou", kRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openOnRow10(c.cached);
        c.change(q);
        EXPECT_EQ(text(10), c.row10);
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(q.recordCount(), c.rowsAfter);
        EXPECT_EQ(q.recNo(), 10);
        EXPECT_EQ(q.fieldByName("N").asInteger(), c.row10 == std::string("NULL") ? 11 : 10);

        // Nothing is written twice: a change behind the dataset's back stays.
        exec(*db, "update muitos set texto = 'de fora' where n in (10, 150)");
        if (c.cached)
            q.applyUpdates();
        EXPECT_EQ(scalar(*db, "select count(*) from muitos where texto = 'de fora'"), c.rowsAfter == kRows ? "2" : "1");
        q.close();
        exec(*db, "drop table muitos");
    }
}

// Row 100 fails to read. Whether the reading breaks off as the cursor advances or while a
// write on the connection finishes the readers first, the dataset tells it once, where the
// missing rows would have come, and keeps the 99 rows it has.
TEST_F(ManyRowsTest, ARowThatFailsToReadIsReportedOnceAndTheRowsBeforeItStay)
{
    struct Case {
        const char* what;
        bool writeFirst;
    };
    for (const Case c : {Case{"reading on", false}, Case{"a write on the connection first", true}}) {
        SCOPED_TRACE(c.what);
        fillTable();
        q.setSql("select n, case when n = 100 then falha('ORA-01476: divisor is equal to zero') else texto end texto "
                 "from muitos order by n");
        q.open();
        q.setRecNo(10);
        if (c.writeFirst) {
            exec(*db, "update muitos set texto = 'escrito' where n = 1");
            EXPECT_EQ(text(1), "escrito");
        }
        int reached = q.recNo();
        try {
            for (; !q.eof(); q.next())
                reached = q.recNo();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.message(), "ORA-01476: divisor is equal to zero");
        }
        EXPECT_EQ(reached, 99);
        EXPECT_EQ(q.recordCount(), 99);
        q.last();
        EXPECT_EQ(q.fieldByName("N").asInteger(), 99);
        EXPECT_EQ(q.fieldByName("TEXTO").asText(), "linha 99");
        q.first();
        EXPECT_EQ(q.fieldByName("N").asInteger(), 1);
        q.close();
        exec(*db, "drop table muitos");
    }
}

} // namespace
} // namespace korvo::db::test
