// RegistroAlterado and EscolherValor over a private in-memory database.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "session/DatabaseRoutines.h"

#include <gtest/gtest.h>

namespace korvo::formulas {
namespace {

// Each test gets its own in-memory table with one row: a text, a number and a large object, the
// field kinds that the tests below tell apart. The query under test starts closed.
class RecordChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver name and the parameters must be set before the first run(), because no line
        // here opens the database explicitly.
        database.setDriverName("SQLITE");
        database.params().assign({"DATABASE NAME=:memory:"});
        run("CREATE TABLE t (name VARCHAR2(20), amount NUMBER, notes CLOB)");
        run("INSERT INTO t VALUES ('abc', 1, 'memo')");
        query.setDatabase(&database);
    }

    // Uses a query of its own, so the fixture's query stays closed and without SQL until
    // openRows().
    void run(const std::string& statement)
    {
        db::Query q(database);
        q.setSql(statement);
        q.execSql();
    }

    // The condition is appended directly after the table name, so it has to begin with a space, as
    // in " WHERE 1 = 0".
    void openRows(const std::string& where = "")
    {
        query.setSql("SELECT name, amount, notes FROM t" + where);
        query.open();
    }

    db::Database database{"RecordChangesDb"};
    db::Query query;
};

TEST_F(RecordChanges, NoDataSetOrNoRecordIsNoChange)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&query));   // closed
    openRows(" WHERE 1 = 0");
    EXPECT_FALSE(RegistroAlterado(&query));   // empty
    openRows();
    EXPECT_FALSE(RegistroAlterado(&query));   // browse
}

TEST_F(RecordChanges, EditedRecordComparesValuesAsText)
{
    openRows();
    query.edit();
    // Entering edit mode alone is not a change; a value has to differ.
    EXPECT_FALSE(RegistroAlterado(&query));
    query.fieldByName("NAME").setAsText("xyz");
    EXPECT_TRUE(RegistroAlterado(&query));
    query.fieldByName("NAME").setAsText("abc");   // typed back: no change
    EXPECT_FALSE(RegistroAlterado(&query));
    query.fieldByName("AMOUNT").setAsFloat(2);
    EXPECT_TRUE(RegistroAlterado(&query));
}

// The text written equals the stored 'memo', so a comparison by text would answer false here; the
// true result shows that writing the field is enough.
TEST_F(RecordChanges, LargeObjectCountsByItsModifiedMark)
{
    openRows();
    query.edit();
    query.fieldByName("NOTES").setAsText("memo");   // same text, but the field was written
    EXPECT_TRUE(RegistroAlterado(&query));
}

TEST_F(RecordChanges, InsertedRecordChangesWhenAFieldIsNotNull)
{
    // An inserted record has no earlier values to compare with, so null against not null decides,
    // whether or not other rows exist.
    for (const char* where : {"", " WHERE 1 = 0"}) {
        SCOPED_TRACE(*where ? "on an empty dataset" : "on a dataset with rows");
        openRows(where);
        query.append();
        EXPECT_FALSE(RegistroAlterado(&query));   // all null
        query.fieldByName("AMOUNT").setAsFloat(5);
        EXPECT_TRUE(RegistroAlterado(&query));
        // The appended record is dropped and the query closed so that the second pass can open
        // with other SQL.
        query.cancel();
        query.close();
    }
}

TEST(ChooseValue, CopiesTheFirstValueOnlyWhenTheConditionIsTrue)
{
    // Numbers count as true when not zero, even negative ones; texts only as "1" or "true" in
    // either case shown. Other text such as "abc", and a null condition, choose the second value,
    // 7.
    const struct {
        db::Variant condition;
        bool chooseFirst;
    } cases[] = {
        {1, true}, {-2.5, true}, {"True", true}, {"true", true}, {"1", true},
        {0, false}, {0.0, false}, {"False", false}, {"0", false}, {"abc", false}, {db::Variant(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscolherValor(c.condition, "yes", 7), c.chooseFirst ? db::Variant("yes") : db::Variant(7))
            << c.condition.asText();
}

} // namespace
} // namespace korvo::formulas
