// The PostgreSQL driver keeps Oracle's habits that the screens count on: a statement outside a
// transaction commits at once, also while a list is still being read through its cursor; a
// failed statement inside a transaction undoes only itself; a failed query leaves the other
// open queries readable; values go and come back unchanged.
#include "tests/support/EngineTest.h"

#include "platform/db/Errors.h"
#include "platform/db/Query.h"

namespace korvo::test {
namespace {

// 27 states by 27: more rows than the first fetches bring.
constexpr const char* kRows = "select a.uf || b.uf par from korvo_mat.estado a, korvo_mat.estado b order by par";
// 729 rows, the total that readAll must reach, counting the rows its caller has already passed.
constexpr int kRowCount = 27 * 27;

// Each test gets its own ADMIN session, and further sessions are opened where a test must see what
// has really been committed.
class PgDriver : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before connecting.
        if (!IsSkipped())
            db_ = server().connect("ADMIN");
    }

    // Gives the first field of the first row, keeping "<no row>" apart from "NULL" so that a
    // missing row is not taken for a null value.
    static std::string value(db::Database& database, const std::string& sql)
    {
        db::Query q(database);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? "<no row>" : q.field(0).isNull() ? "NULL" : q.field(0).asText();
    }

    static void exec(db::Database& database, const std::string& sql)
    {
        db::Query q(database);
        q.setSql(sql);
        q.execSql();
    }

    // Reads the rest of an open query: the count of rows and whether each came in order.
    static int readAll(db::Query& q, int seen)
    {
        // The empty text sorts before every pair, so the first comparison passes. The strict
        // comparison then catches a repeated row as well as one out of order.
        std::string last;
        for (; !q.eof(); q.next(), ++seen) {
            const std::string pair = q.fieldByName("PAR").asText();
            EXPECT_LT(last, pair);
            last = pair;
        }
        return seen;
    }

    std::string formulaOfGoias(db::Database& database)
    {
        return value(database, "select formula_calculo from korvo_fis.formula_beneficio_fiscal where id_formula_beneficio_fiscal = 1");
    }

    std::unique_ptr<db::Database> db_;
};

TEST_P(PgDriver, AWriteWhileAListIsReadCommitsAtOnce)
{
    db::Query list(*db_);
    list.setSql(kRows);
    list.open();
    // Leaves the list on its eleventh row with ten passed, which is why readAll starts counting at
    // 10 below.
    for (int i = 0; i < 10; ++i)
        list.next();
    EXPECT_EQ("2", value(*db_, "select 2 from dual"));   // another query meanwhile
    exec(*db_, "update korvo_fis.formula_beneficio_fiscal set formula_calculo = 'VICMS * 0.8' where id_formula_beneficio_fiscal = 1");
    // A second session sees only committed data, so finding the new formula there proves that the
    // update did not wait for the list to be closed.
    auto other = server().connect("ADMIN");
    EXPECT_EQ("VICMS * 0.8", formulaOfGoias(*other));
    // The commit must not close the list's cursor: the remaining 719 rows still have to arrive, in
    // order.
    EXPECT_EQ(kRowCount, readAll(list, 10));
    // Restores the formula for other tests, and checks the immediate commit once more with the
    // list read to its end.
    exec(*db_, "update korvo_fis.formula_beneficio_fiscal set formula_calculo = 'VICMS * 0.8235' where id_formula_beneficio_fiscal = 1");
    EXPECT_EQ("VICMS * 0.8235", formulaOfGoias(*other));
}

// PostgreSQL by itself refuses further statements in a transaction after an error, so the driver
// has to confine each failure. Both a failed update and a failed query are tried, and the earlier
// update must survive them and the commit.
TEST_P(PgDriver, AFailedStatementInATransactionUndoesOnlyItself)
{
    db_->startTransaction();
    exec(*db_, "update korvo_fis.formula_beneficio_fiscal set formula_calculo = 'VICMS * 0.7' where id_formula_beneficio_fiscal = 1");
    EXPECT_THROW(exec(*db_, "update korvo_fis.formula_beneficio_fiscal set uf = 'XYZ' where id_formula_beneficio_fiscal = 1"),
                 db::EDatabaseError);
    EXPECT_THROW(value(*db_, "select * from korvo_fis.nao_existe"), db::EDatabaseError);
    EXPECT_EQ("VICMS * 0.7", formulaOfGoias(*db_));
    db_->commit();
    auto other = server().connect("ADMIN");
    EXPECT_EQ("VICMS * 0.7", formulaOfGoias(*other));
    exec(*db_, "update korvo_fis.formula_beneficio_fiscal set formula_calculo = 'VICMS * 0.8235' where id_formula_beneficio_fiscal = 1");
}

// Runs once outside and once inside a transaction, since an error must not take away the open
// cursor in either state.
TEST_P(PgDriver, AFailedQueryLeavesTheOpenOnesReadable)
{
    for (const bool inTransaction : {false, true}) {
        if (inTransaction)
            db_->startTransaction();
        db::Query list(*db_);
        list.setSql(kRows);
        list.open();
        list.next();
        // The statement is well formed and fails only when the server evaluates it, while the list
        // is still open.
        EXPECT_THROW(value(*db_, "select 1 / 0 from dual"), db::EDatabaseError);
        EXPECT_EQ(kRowCount, readAll(list, 1)) << (inTransaction ? "in a transaction" : "outside one");
        if (inTransaction)
            db_->commit();
    }
}

// Sends each kind of value as a parameter and reads it back. IGUAL has the server compare the
// bound date with one built from text, so a shift made on the way in and undone on the way out
// would still show.
TEST_P(PgDriver, ValuesGoAndComeBackUnchanged)
{
    db::Query q(*db_);
    q.setSql("select :texto texto, :vazio vazio, :numero numero, :inteiro inteiro, :nulo nulo,\n"
             "       to_date('15/12/2026 10:30:05', 'DD/MM/YYYY HH24:MI:SS') data,\n"
             "       case when to_date('15/12/2026 10:30:05', 'DD/MM/YYYY HH24:MI:SS') = :data then 1 else 0 end igual\n"
             "  from dual");
    q.paramByName("texto").setAsText("O'Brien \"x\" ç");
    q.paramByName("vazio").setAsText("");
    // 1234.5625 is 1234 and 9/16, which binary floating point holds exactly, so the result can be
    // compared without a tolerance.
    q.paramByName("numero").setAsFloat(1234.5625);
    q.paramByName("inteiro").setAsInteger(-7);
    q.paramByName("data").setAsDateTime(db::encodeDateTime({2026, 12, 15, 10, 30, 5, 0}));
    q.paramByName("nulo").setValue(db::Variant());
    q.open();
    EXPECT_EQ("O'Brien \"x\" ç", q.fieldByName("TEXTO").asText());
    EXPECT_TRUE(q.fieldByName("VAZIO").isNull());   // an empty text is null, as Oracle stores it
    EXPECT_EQ(1234.5625, q.fieldByName("NUMERO").asFloat());
    EXPECT_EQ(-7, q.fieldByName("INTEIRO").asInteger());
    EXPECT_EQ("15/12/2026 10:30:05", q.fieldByName("DATA").asText());
    EXPECT_EQ(1, q.fieldByName("IGUAL").asInteger());
    EXPECT_TRUE(q.fieldByName("NULO").isNull());

    db::Query logo(*db_);
    logo.setSql("select logotipo from korvo_fis.empresa where codigo_empresa = :empresa");
    logo.paramByName("empresa").setAsFloat(1);
    logo.open();
    const db::Blob picture = logo.field(0).asBlob();
    // An empty picture equals its own reverse and would make the comparison below prove nothing.
    ASSERT_FALSE(picture.empty());
    db::Query same(*db_);   // the server gives back the value bound
    same.setSql("select nvl(:logo, logotipo) from korvo_fis.empresa where codigo_empresa = 1");
    // The bytes are bound in reverse because nvl falls back to the stored logo when the parameter
    // arrives as null; sending the logo unchanged would hide that.
    same.paramByName("logo").setValue(db::Variant(db::Blob(picture.rbegin(), picture.rend())));
    same.open();
    EXPECT_EQ(db::Blob(picture.rbegin(), picture.rend()), same.field(0).asBlob());
}

// Unquoted names must come back in upper case, although PostgreSQL folds them to lower case, while
// quoted aliases keep their spelling. The quoted "UF" in the condition must still find the column.
TEST_P(PgDriver, NamesComeAsOracleGivesThem)
{
    db::Query q(*db_);
    q.setSql("select uf, nome \"Nome\", codigo_ibge \"IBGE\", sysdate, user from korvo_mat.estado where \"UF\" = 'GO'");
    q.open();
    EXPECT_EQ((std::vector<std::string>{"UF", "Nome", "IBGE", "SYSDATE", "USER"}), q.fieldNames());
    EXPECT_EQ("ADMIN", q.fieldByName("USER").asText());
    EXPECT_EQ(db::FieldClass::DateTime, q.fieldByName("SYSDATE").fieldClass());
    EXPECT_EQ(2, q.fieldByName("UF").size());
}

// Oracle takes a subquery in FROM without an alias. The cases also cover a comment between the
// subquery and WHERE, a subquery that already has a name, one in a join, and one in the select
// list, where no alias is needed.
TEST_P(PgDriver, SubqueriesInFromNeedNoName)
{
    const struct {
        const char* sql;
        const char* value;
    } cases[] = {
        {"select count(*) from (select uf from korvo_mat.estado where uf like 'S%')", "3"},
        {"SELECT * FROM (\nselect uf from korvo_mat.estado order by uf\n)\n/* Clausula WHERE */\nWHERE \"UF\" = 'SP'", "SP"},
        {"select t.uf from (select uf from korvo_mat.estado) t where t.uf = 'GO'", "GO"},
        {"select e.uf from korvo_mat.estado e join (select 'MG' uf from dual) on e.uf = 'MG'", "MG"},
        {"select (select max(uf) from korvo_mat.estado) from dual", "TO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, value(*db_, c.sql)) << c.sql;
}

// The catalog the statements are checked against is read again once a definition changed it.
TEST_P(PgDriver, ADefinitionIsSeenByTheNextStatement)
{
    exec(*db_, "create temporary table rascunho (codigo varchar(5), valor numeric(12,2))");
    db::Query q(*db_);
    q.setSql("select codigo, valor from rascunho");
    q.open();
    EXPECT_EQ(5, q.fieldByName("CODIGO").size());
    EXPECT_EQ(db::FieldClass::Float, q.fieldByName("VALOR").fieldClass());
    // Closed before the table is altered, as PostgreSQL refuses to alter a table that an open
    // cursor of the same session is reading.
    q.close();
    // The column does not exist yet. The same query succeeds after the ALTER, which shows that the
    // earlier view of the table was not kept.
    EXPECT_THROW(value(*db_, "select observacao from rascunho"), db::EDatabaseError);
    exec(*db_, "alter table rascunho add observacao varchar(40)");
    exec(*db_, "insert into rascunho (codigo, observacao) values ('A1', 'nova')");
    EXPECT_EQ("nova", value(*db_, "select observacao from rascunho"));
    exec(*db_, "drop table rascunho");
    EXPECT_THROW(value(*db_, "select codigo from rascunho"), db::EDatabaseError);
}

// The suite is run for PostgreSQL alone; another engine added to the values would run each test on
// it too.
INSTANTIATE_TEST_SUITE_P(Engines, PgDriver, ::testing::Values(Engine::PostgreSQL), engineTestName);

} // namespace
} // namespace korvo::test
