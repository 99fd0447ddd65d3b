// The adapter run against the fixture schema and the test server's functions.
#include "TestServer.h"

#include "platform/db/Errors.h"

#include <gtest/gtest.h>

namespace korvo::db::test {
namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own database from
// makeDatabase() and may change rows, tables and sequences freely.
class AdapterTest : public ::testing::Test {
protected:
    std::unique_ptr<Database> db = makeDatabase();
};

TEST_F(AdapterTest, RunsTheStatementShapesOfTheScreens)
{
    EXPECT_EQ(scalar(*db, "select korvo.seq_teste.nextval from dual"), "1");
    // The same sequence in other letter case: 2 shows that both spellings reach one counter.
    EXPECT_EQ(scalar(*db, "SELECT KORVO.SEQ_TESTE.NEXTVAL FROM DUAL"), "2");

    Query q(*db);
    q.setSql("BEGIN KORVO.SET_NLS_PARAMETERS; KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;");
    // The statement says :empresa and the lookup EMPRESA: parameter names are found whatever their
    // case.
    q.paramByName("EMPRESA").setAsFloat(12);
    // The server log is compared with a count taken just before, so calls made earlier do not
    // matter.
    const int nls = serverLog().nlsCalls;
    q.execSql();
    EXPECT_EQ(serverLog().nlsCalls, nls + 1);
    EXPECT_EQ(scalar(*db, "select korvo.pkg_korvo.get_empresa from dual"), "12");
    // The function must answer alike with and without the empty parentheses.
    EXPECT_EQ(scalar(*db, "select KORVO.PKG_KORVO.GET_EMPRESA() from dual"), "12");

    EXPECT_EQ(scalar(*db, "select user from dual"), "TESTER");
    // Here user is text inside a literal and must stay as it is, unlike the bare word above, which
    // yields the name of the session's user.
    EXPECT_EQ(scalar(*db, "select count(*) from pessoa where nome = 'user'"), "0");

    // Oracle allows DELETE without FROM, and the screens' statements use that form.
    exec(*db, "DELETE pessoa WHERE id = 3");
    EXPECT_EQ(scalar(*db, "select count(*) from pessoa"), "2");
}

TEST_F(AdapterTest, ABlockThatFailsHalfWayChangesNothing)
{
    Query q(*db);
    // The first insert is valid by itself; the second repeats the state SP. A count of 0 below
    // therefore proves that the first one was undone, and the last check that no transaction stays
    // open behind the failure.
    q.setSql("BEGIN insert into formula values (1, 'SP', 'a'); insert into formula values (2, 'SP', 'b'); END;");
    try {
        q.execSql();
        FAIL() << "a duplicate state was written";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.message(), "UNIQUE constraint failed: formula.uf");
    }
    EXPECT_EQ(scalar(*db, "select count(*) from formula"), "0");
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(AdapterTest, ABlockWhoseLaterStatementTheEngineRefusesReleasesTheEarlierOnes)
{
    Query q(*db);
    // SET_EMPRESA gets two values where it takes one. The unchanged call count below shows that
    // the valid call before it did not take effect either.
    q.setSql("BEGIN KORVO.SET_NLS_PARAMETERS; KORVO.PKG_KORVO.SET_EMPRESA(1, 2); END;");
    const int nls = serverLog().nlsCalls;
    EXPECT_THROW(q.execSql(), EDatabaseError);
    EXPECT_EQ(serverLog().nlsCalls, nls);
    EXPECT_EQ(scalar(*db, "select count(*) from formula"), "0");   // the connection still serves
}

TEST_F(AdapterTest, SysdateArrivesAsADateTimeUnderItsOracleName)
{
    Query q(*db);
    q.setSql("select sysdate from dual");
    q.open();
    EXPECT_EQ(q.field(0).name(), "SYSDATE");
    EXPECT_EQ(q.field(0).fieldClass(), FieldClass::DateTime);
    EXPECT_EQ(q.field(0).value().type(), VariantType::DateTime);
    // The exact time can be expected only because the test server's clock stands still. The lookup
    // in lower case finds the field named SYSDATE.
    EXPECT_EQ(toIsoText(q.fieldByName("sysdate").asDateTime()), "2026-12-15 10:30:00");
}

TEST_F(AdapterTest, ResultNamesAreUpperCasedUnlessTheAliasIsQuoted)
{
    Query q(*db);
    q.setSql("select nome \"Data\", id, nome as apelido from pessoa");
    q.open();
    // Only the quoted alias keeps its mixed case; the plain column and the unquoted alias are
    // folded to upper case, as Oracle does.
    EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"Data", "ID", "APELIDO"}));
}

TEST_F(AdapterTest, SetRoleChecksThePasswordAndNeverShowsIt)
{
    exec(*db, "SET ROLE korvo_user IDENTIFIED BY secret");
    // The role was written in lower case and unquoted, so it is recorded in upper case.
    EXPECT_EQ(serverLog().role, "KORVO_USER");
    try {
        exec(*db, "SET ROLE korvo_user IDENTIFIED BY Wr0ngPw");
        FAIL() << "a wrong role password was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.message(), "ORA-01979: missing or invalid password for role 'KORVO_USER'");
        EXPECT_EQ(e.statement(), "SET ROLE korvo_user IDENTIFIED BY ***");
        // The message and the statement are compared whole; what() is searched instead, so the
        // password may not appear anywhere in it, whatever else it carries.
        EXPECT_EQ(std::string(e.what()).find("Wr0ngPw"), std::string::npos);
    }
}

TEST_F(AdapterTest, AnUnknownNameFailsWithTheServersMessage)
{
    Query q(*db);
    q.setSql("select x.y.z from dual");
    try {
        q.open();
        FAIL() << "an unknown name was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.fromEngine());
        EXPECT_STREQ(e.message(), "ORA-00904: \"X\".\"Y\".\"Z\": invalid identifier");
        EXPECT_EQ(e.statement(), "select x.y.z from dual");
    }
    // A failed open must leave the query closed, not half open with no fields.
    EXPECT_FALSE(q.active());
}

TEST_F(AdapterTest, RowidFromATableFindsTheSameRowLater)
{
    exec(*db, "create table estado (id integer primary key, sigla varchar2(2))");
    exec(*db, "insert into estado values (27, 'SP')");
    // Each case reads a row address with one statement and finds the row again with the other. In
    // the first the address passes through an inner select and a descending sort, so the row shown
    // first need not be the first one stored.
    const struct {
        const char* select;
        const char* find;
    } cases[] = {
        {"select * from (select rowid, nome from pessoa) order by nome desc", "select nome from pessoa where rowid = :r"},
        // a table whose key is its row address would name the column after the key
        {"select e.rowid, sigla from estado e", "select sigla from estado where rowid = :r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        Query q(*db);
        q.setSql(c.select);
        q.open();
        ASSERT_EQ(q.field(0).name(), "ROWID");
        EXPECT_EQ(q.field(0).fieldClass(), FieldClass::Integer);
        // The address travels as a Variant and is bound with setValue, so it keeps its own type
        // and is never turned into text on the way.
        const Variant address = q.field(0).value();
        const std::string shown = q.field(1).asText();
        Query find(*db);
        find.setSql(c.find);
        find.paramByName("r").setValue(address);
        find.open();
        EXPECT_EQ(find.field(0).asText(), shown);
    }
}

TEST_F(AdapterTest, RowidFromAViewIsRefusedClearly)
{
    exec(*db, "create view v_pessoa as select nome from pessoa");
    Query q(*db);
    // The same shape as the inner select of the table test, but over a view, whose rows have no
    // address of their own. The open must fail with a clear message, not deliver empty addresses.
    q.setSql("select * from (select rowid, nome from v_pessoa)");
    try {
        q.open();
        FAIL() << "a view gave row addresses";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.message(),
                     "ORA-01445: cannot select ROWID from a view or an expression: ROWID is only available from a table");
        EXPECT_EQ(e.statement(), "select * from (select rowid, nome from v_pessoa)");
    }
    EXPECT_FALSE(q.active());
}

TEST_F(AdapterTest, FieldClassesFollowTheDeclaredTypes)
{
    Query q(*db);
    // The last two columns are expressions with no declared type, so their class and size must
    // come from their operands.
    q.setSql("select id, nome, nascimento, salario, obs, foto, 'x' || nome tag, 2 * id dobro from pessoa order by id");
    q.open();
    struct Expect {
        const char* name;
        FieldClass cls;
        int size;
        bool blob;
    };
    // TAG has size 41: one character of the literal 'x' plus the 40 of NOME. Sizes are 0 for all
    // but the string columns, and the memo counts as a blob just like the picture.
    const Expect expected[] = {
        {"ID", FieldClass::Float, 0, false},       {"NOME", FieldClass::String, 40, false},
        {"NASCIMENTO", FieldClass::DateTime, 0, false}, {"SALARIO", FieldClass::Float, 0, false},
        {"OBS", FieldClass::Memo, 0, true},        {"FOTO", FieldClass::Blob, 0, true},
        {"TAG", FieldClass::String, 41, false},     {"DOBRO", FieldClass::Float, 0, false},
    };
    ASSERT_EQ(q.fieldCount(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(q.field(i).name(), expected[i].name);
        EXPECT_EQ(q.field(i).fieldClass(), expected[i].cls);
        EXPECT_EQ(q.field(i).size(), expected[i].size);
        EXPECT_EQ(q.field(i).isBlob(), expected[i].blob);
    }
    EXPECT_EQ(q.fieldByName("id").value().type(), VariantType::Float);
    EXPECT_EQ(toIsoText(q.fieldByName("NASCIMENTO").asDateTime()), "1990-05-17 00:00:00");
    EXPECT_EQ(q.fieldByName("SALARIO").asText(), "1500.5");
}

TEST_F(AdapterTest, ParametersAreBoundByTheirKind)
{
    Query ins(*db);
    ins.setSql("insert into pessoa (id, nome, nascimento, salario, obs, foto) values (:id, :nome, :nasc, :sal, :obs, :foto)");
    ins.paramByName("id").setAsInteger(10);
    // The quote and the semicolon would break the statement if the value were pasted into it;
    // bound, the text comes back unchanged.
    ins.paramByName("nome").setAsText("O'Brien; drop table pessoa");
    // The fraction is the time of day: 0.125 of 24 hours is 3 hours, hence the 03:00:00 in the
    // text read back below.
    ins.paramByName("nasc").setAsDateTime(DateTime{36526.125});
    ins.paramByName("sal").setAsFloat(10.25);
    ins.paramByName("obs").clear();
    ins.paramByName("foto").setAsBlob(Blob{0, 1, 2});
    EXPECT_EQ(ins.execSql(), 1);

    Query q(*db);
    q.setSql("select * from pessoa where id = :1");
    // A parameter written as a number is reached by position, and positions count from 0, so :1 is
    // the first entry.
    q.params()[0].setAsFloat(10);
    q.open();
    EXPECT_EQ(q.fieldByName("NOME").asText(), "O'Brien; drop table pessoa");
    EXPECT_DOUBLE_EQ(q.fieldByName("NASCIMENTO").asDateTime().days, 36526.125);
    EXPECT_DOUBLE_EQ(q.fieldByName("SALARIO").asFloat(), 10.25);
    EXPECT_TRUE(q.fieldByName("OBS").isNull());
    EXPECT_EQ(q.fieldByName("FOTO").asBlob(), (Blob{0, 1, 2}));
    EXPECT_EQ(scalar(*db, "select nascimento from pessoa where id = 10"), "01/01/2000 03:00:00");

    Query empty(*db);   // an empty text is stored as null, as on the Oracle server
    empty.setSql("insert into formula (id, uf, texto) values (1, 'SP', :texto)");
    empty.paramByName("texto").setAsText("");
    empty.execSql();
    EXPECT_EQ(scalar(*db, "select count(*) from formula where texto is null"), "1");
    EXPECT_EQ(scalar(*db, "select count(*) from pessoa where nascimento < sysdate"), "3");
}

} // namespace
} // namespace korvo::db::test
