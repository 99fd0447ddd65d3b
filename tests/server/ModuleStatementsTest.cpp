// Every statement the module runs, written in the Oracle dialect exactly as the module writes
// it, run through the database engine on a seeded folder: the rows, columns and effects the
// screens rely on.
#include "tests/support/EngineTest.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "server/Password.h"

#include <chrono>
#include <ctime>
#include <memory>

namespace korvo::server::test {
namespace {

// Runs the module's Oracle statements through db::Query on the engines the test is instantiated
// for, and checks rows, column names and side effects. connectAs opens database_ for a user; query
// creates a statement on that connection and keeps it in queries_, and run and first are built on
// query. A statement with parameters is filled through paramByName before open or execSql. A
// reference returned by query is good until the next connectAs or the end of the test.
class ModuleStatements : public korvo::test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be tested
        // here before a server is used.
        if (!IsSkipped())
            connectAs("ADMIN");
    }

    void connectAs(const std::string& user)
    {
        // The queries were built on the current database, so they go before it is replaced.
        queries_.clear();
        database_ = server().connect(user);
    }

    const Configuration& configuration() const { return server().configuration(); }

    // A query on the test's database holding `sql` (lines separated by '\n'); lives until the test ends.
    db::Query& query(const std::string& sql)
    {
        // Each query has its own allocation, so references handed out earlier stay good when the
        // vector grows.
        queries_.push_back(std::make_unique<db::Query>(*database_));
        queries_.back()->setSql(sql);
        return *queries_.back();
    }

    // The first row's `field` as text after opening `sql`.
    std::string first(const std::string& sql, const std::string& field)
    {
        db::Query& q = query(sql);
        q.open();
        // "<no row>" keeps an empty result apart from a row whose field is empty.
        return q.isEmpty() ? "<no row>" : q.fieldByName(field).asText();
    }

    // Goes through execSql, for statements whose effect matters and not their rows.
    void run(const std::string& sql) { query(sql).execSql(); }

    // Runs the role check once for each user, on a connection of that user, because the statement
    // filters by USER. A row must come back for ADMIN and RESTRITO and none for the other two. The
    // test is left connected as RESTRITO, the last user of the table.
    void checkDirectGrants(const char* statement)
    {
        const struct {
            const char* user;
            bool admin;
        } cases[] = {{"ADMIN", true}, {"CONSULTA", false}, {"GESTOR", false}, {"RESTRITO", true}};
        for (const auto& c : cases) {
            connectAs(c.user);
            db::Query& q = query(statement);
            q.paramByName("ROLE").setAsText("KORVO_ADMIN");
            q.open();
            EXPECT_EQ(c.admin, !q.isEmpty()) << c.user;
            if (!q.isEmpty()) {
                EXPECT_EQ(c.user, q.fieldByName("USERNAME").asText());
            }
        }
    }

    std::unique_ptr<db::Database> database_;
    // Declared after database_ and therefore destroyed first, so no query outlives its connection.
    std::vector<std::unique_ptr<db::Query>> queries_;
};

// The data module's after-connect steps, then the company and clock routines.
TEST_P(ModuleStatements, SessionIsPreparedAsAfterConnectDoesIt)
{
    // The role password is part of the statement text and not a parameter, which is why the
    // refusal below also looks at what the error repeats of that statement.
    run("SET ROLE KORVO_USER IDENTIFIED BY " + configuration().rolePassword());
    run("BEGIN KORVO.SET_NLS_PARAMETERS; END;");
    db::Query& company = query("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;");
    // The company is sent as a floating-point number and must still read back as "12", without
    // decimals.
    company.paramByName("empresa").setAsFloat(12);
    company.execSql();
    EXPECT_EQ("12", first("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual", "EMPRESA"));

    // One character more than the real password, so it is sure to differ whatever the folder
    // generated.
    const std::string wrong = "X" + configuration().rolePassword();
    try {
        run("SET ROLE KORVO_USER IDENTIFIED BY " + wrong);
        FAIL() << "a wrong role password was accepted";
    } catch (const db::EDatabaseError& e) {
        // The message has to name the role so the user knows what was refused, but neither it nor
        // the statement kept in the error may show the password that was tried.
        EXPECT_NE(std::string::npos, std::string(e.message()).find("KORVO_USER")) << e.message();
        EXPECT_EQ(std::string::npos, std::string(e.message()).find(wrong));
        EXPECT_EQ(std::string::npos, e.statement().find(wrong));
    }
}

TEST_P(ModuleStatements, CompanyNameLogoSequenceAndClock)
{
    db::Query& name = query("select RAZAO_SOCIAL NOME from KORVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    name.paramByName("empresa").setAsFloat(2);
    name.open();
    EXPECT_EQ("Indústria Metalúrgica Paranaense S.A.", name.fieldByName("NOME").asText());

    // GET_EMPRESA in the next statement reads the company set here, so both must run on the same
    // connection. Company 1 is chosen because the seed gives it a logo.
    run("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(1); END;");
    db::Query& logo = query("SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA");
    logo.open();
    ASSERT_FALSE(logo.isEmpty());
    const db::Blob picture = logo.fieldByName("LOGOTIPO").value().asBlob();
    // The size is asserted before any byte is indexed; a bitmap file begins with the letters B and
    // M.
    ASSERT_GT(picture.size(), 54u);
    EXPECT_EQ('B', picture[0]);
    EXPECT_EQ('M', picture[1]);

    db::Query& sequence = query("SELECT KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL.NEXTVAL SEQUENCIAL FROM DUAL");
    sequence.open();
    const double drawn = sequence.fieldByName("SEQUENCIAL").asFloat();
    EXPECT_GT(drawn, 10);
    // The second draw must be exactly one higher, which holds as long as nobody else draws from
    // the sequence in between.
    EXPECT_EQ(drawn + 1, std::stod(first("SELECT KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL.NEXTVAL SEQUENCIAL FROM DUAL", "SEQUENCIAL")));

    db::Query& clock = query("SELECT SYSDATE \"Data\" FROM DUAL");
    clock.open();
    const std::time_t now = std::time(nullptr);
    // SYSDATE is compared with this machine's local time, so the server's clock has to run in the
    // same time zone.
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    const db::DateTime expected = db::encodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                      local.tm_hour, local.tm_min, local.tm_sec, 0});
    // Dates are compared as fractions of a day: 5.0 / 86400 allows five seconds between the
    // server's reading and this one.
    EXPECT_NEAR(expected.days, clock.fieldByName("Data").asDateTime().days, 5.0 / 86400);
}

TEST_P(ModuleStatements, ConnectingWithAWrongPasswordIsRefused)
{
    const std::string wrong = configuration().userPassword("ADMIN") + "x";
    // Built by hand and not through connectAs, because here the password itself has to be wrong.
    // The random suffix gives each run its own database name.
    db::Database database("Data_Base_" + randomHex(4));
    database.setDriverName("ORACLE");
    database.params().add("SERVER NAME=" + server().serverName());
    database.params().add("USER NAME=ADMIN");
    database.params().add("PASSWORD=" + wrong);
    try {
        database.open();
        FAIL() << "connected with a wrong password";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ("Usuário ou senha inválidos; acesso negado.", std::string(e.message()));
    }
    // A refused login must not leave the object half open.
    EXPECT_FALSE(database.connected());
}

// The dictionary statement of the role check, for each demo user: only a direct grant counts.
constexpr const char* kRoleCheck = "select u.name USERNAME, u.user# USER_ID from sys.user$ u\n"
                                   " where u.name = USER\n"
                                   "   and exists (select 1 from sys.sysauth$ a\n"
                                   "                where a.grantee# = u.user#\n"
                                   "                  and a.privilege# = (select r.user# from sys.user$ r where r.name = :ROLE))";

TEST_P(ModuleStatements, DirectRoleGrantPerUser)
{
    checkDirectGrants(kRoleCheck);
}

// The permission flags of the list screens: NVL turns null into 0.
TEST_P(ModuleStatements, PermissionsPerUser)
{
    // flags joins NO_INSERT, NO_UPDATE and NO_DELETE in that order: "1 0 1" for RESTRITO means 1
    // for insert, 0 for update and 1 for delete.
    const struct {
        const char* user;
        const char* flags;
    } cases[] = {{"ADMIN", "0 0 0"}, {"CONSULTA", "0 0 0"}, {"GESTOR", "2 2 2"}, {"RESTRITO", "1 0 1"}};
    for (const auto& c : cases) {
        // The flags belong to the session's user, so each case needs a connection of its own.
        connectAs(c.user);
        db::Query& q = query("SELECT NVL(korvo.pkg_korvo.get_NO_INSERT,0) NO_INSERT, NVL(korvo.pkg_korvo.get_NO_UPDATE,0) "
                             "NO_UPDATE, NVL(korvo.pkg_korvo.get_NO_DELETE,0) NO_DELETE from DUAL");
        q.open();
        EXPECT_EQ(c.flags, std::to_string(q.fieldByName("NO_INSERT").asInteger()) + " "
                               + std::to_string(q.fieldByName("NO_UPDATE").asInteger()) + " "
                               + std::to_string(q.fieldByName("NO_DELETE").asInteger()))
            << c.user;
    }
}

// The list screen's criteria table: the dummy table's columns, no rows.
TEST_P(ModuleStatements, CriteriaTableOpensEmpty)
{
    // The blank literals give the columns their widths: Oracle types a text literal by its length,
    // here 2, 30, 15, 40 and 40 characters. The false condition keeps the row itself out.
    db::Query& criteria = query("select '" + std::string(2, ' ') + "' CONECTOR, '" + std::string(30, ' ') + "' CAMPO, '"
                                + std::string(15, ' ') + "' OPERADOR, '" + std::string(40, ' ') + "' VALOR1, '"
                                + std::string(40, ' ') + "' VALOR2 from dual where 1 = 0");
    criteria.open();
    EXPECT_TRUE(criteria.isEmpty());
    // Names and order must both match, even though no row is returned.
    EXPECT_EQ((std::vector<std::string>{"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"}), criteria.fieldNames());
}

// The host's hand-over rows, read in n_value order and consumed.
TEST_P(ModuleStatements, SessionHandOverRowsAreReadAndConsumed)
{
    const struct {
        const char* name;
        const char* value;
        double order;
    } rows[] = {{"*BDE*LANGUAGE", "2", 2}, {"*BDE*DEFAULT COMPANY", "12", 1}, {"OUTRO", "x", 0}};
    // Inserted with n_value 2, 1 and 0, so reading them back in insertion order would fail the
    // check below.
    for (const auto& r : rows) {
        db::Query& insert = query("insert into korvo.korvo_session (name, c_value, n_value) values (:name, :c_value, :n_value)");
        insert.paramByName("name").setAsText(r.name);
        insert.paramByName("c_value").setAsText(r.value);
        insert.paramByName("n_value").setAsFloat(r.order);
        insert.execSql();
    }
    // In LIKE the asterisks are ordinary characters and only the percent sign is a wildcard, so
    // names beginning with *BDE* match and OUTRO does not.
    db::Query& read = query("select * from korvo.korvo_session where name like '*BDE*%' order by n_value");
    read.open();
    std::string lines;
    for (read.first(); !read.eof(); read.next())
        lines += read.fieldByName("name").asText() + "=" + read.fieldByName("c_value").asText() + ";";
    // DEFAULT COMPANY has n_value 1 and LANGUAGE has 2, so the company comes first.
    EXPECT_EQ("*BDE*DEFAULT COMPANY=12;*BDE*LANGUAGE=2;", lines);
    // Oracle allows DELETE without FROM, and the statement must be accepted in that form.
    run("delete korvo.korvo_session where name like '*BDE*%'");
    EXPECT_EQ("<no row>", first("select * from korvo.korvo_session where name like '*BDE*%' order by n_value", "name"));
    // The row outside the pattern has to survive the delete; it is the only one left, so no filter
    // is needed to find it.
    EXPECT_EQ("x", first("select * from korvo.korvo_session", "c_value"));
    run("delete korvo.korvo_session where name = 'OUTRO'");
}

// The exception translator: the wording of an error, and the online-accounting blocks.
TEST_P(ModuleStatements, ErrorWordingAndAccountingInconsistencies)
{
    // The placeholder is a number, and the parameter is found under that number as its name.
    db::Query& wording = query("select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual");
    wording.paramByName("1").setAsText("ORA-00054: resource busy and acquire with NOWAIT specified");
    wording.open();
    EXPECT_EQ("O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.",
              wording.fieldByName("mensagem").asText());

    // The description is 300 characters long so that the cut to 250 in the list statement can be
    // seen.
    run("insert into korvo_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) "
        "values (1, to_date('15/12/2026', 'DD/MM/YYYY'), 7, 'NF-e', '000321', '" + std::string(300, 'x') + "')");
    // A pending inconsistency must stop changes to the formulas, even an update that sets uf to
    // itself.
    try {
        run("update korvo_fis.formula_beneficio_fiscal set uf = uf where id_formula_beneficio_fiscal = 1");
        FAIL() << "the pending inconsistency did not stop the change";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(std::string::npos, std::string(e.message()).find("CTB_ONLINE")) << e.message();
    }
    // After this call the pending inconsistency can be read from INCONSISTENCIA_CONTABILIZACAO,
    // the table the list statement opens.
    run(std::string("BEGIN") + "  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
    db::Query& list = query("select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
                            "  from KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO i\n"
                            " order by data, especie");
    list.open();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(1, list.recordCount());
    EXPECT_EQ(1, list.fieldByName("CODIGO_EMPRESA").asInteger());
    EXPECT_EQ("15/12/2026", list.fieldByName("DATA").asText());
    EXPECT_EQ(7, list.fieldByName("CHAVE").asInteger());
    EXPECT_EQ("NF-e", list.fieldByName("ESPECIE").asText());
    // The document number is text, so its leading zeros must come through.
    EXPECT_EQ("000321", list.fieldByName("DOCUMENTO").asText());
    // i.* brings the full text under its own name, next to the shortened copy called DESCRICAO.
    EXPECT_EQ(300u, list.fieldByName("DESCRICAO_ERRO").asText().size());
    EXPECT_EQ(250u, list.fieldByName("DESCRICAO").asText().size());
    list.close();

    // One block runs both steps: the package call and the delete that empties the listed table.
    run(std::string("BEGIN") + "  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
        + "  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
    EXPECT_EQ("<no row>", first("select * from KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO", "CHAVE"));
    // The same update that was refused above must now pass, which shows that nothing is pending
    // any more. run lets an error escape, so a refusal would fail the test.
    run("update korvo_fis.formula_beneficio_fiscal set uf = uf where id_formula_beneficio_fiscal = 1");
}

// The inner join drops a formula whose benefit is missing from the view, while the left join keeps
// one whose base is unknown and leaves its description null. The outer ORDER BY decides the final
// order: by benefit, then by state.
constexpr const char* kRegister =
    "select tbm.* from (\n"
    "  select fb.id_formula_beneficio_fiscal, fb.codigo_beneficio_fiscal, vb.descricao_beneficio_fiscal,\n"
    "         fb.uf, fb.formula_calculo, fb.base_calculo, tb.descricao descricao_base_calculo\n"
    "    from korvo_fis.formula_beneficio_fiscal fb\n"
    "   inner join korvo_ven.v_beneficio_fiscal vb on vb.codigo_beneficio_fiscal = fb.codigo_beneficio_fiscal\n"
    "    left join korvo_fis.v_tipo_base_beneficio_fiscal tb on fb.base_calculo = tb.codigo\n"
    "   order by fb.codigo_beneficio_fiscal) tbm\n"
    " order by codigo_beneficio_fiscal, uf";

// The register: its statement, its update statements and the checks before a save.
TEST_P(ModuleStatements, RegisterStatementsAndChecks)
{
    db::Query& list = query(kRegister);
    list.open();
    // An exact count of the formulas present before this test adds its own, so a change to the
    // seed has to be followed here.
    EXPECT_EQ(36, list.recordCount());
    list.first();
    EXPECT_EQ("CP", list.fieldByName("CODIGO_BENEFICIO_FISCAL").asText());
    EXPECT_EQ("Crédito presumido de ICMS", list.fieldByName("DESCRICAO_BENEFICIO_FISCAL").asText());
    EXPECT_EQ("GO", list.fieldByName("UF").asText());
    EXPECT_EQ("ICMS da operação (alíquota cheia)", list.fieldByName("DESCRICAO_BASE_CALCULO").asText());
    EXPECT_EQ(1.0, list.fieldByName("ID_FORMULA_BENEFICIO_FISCAL").asFloat());
    list.close();

    db::Query& insert = query("insert into korvo_fis.formula_beneficio_fiscal\n"
                              "  (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, formula_calculo, base_calculo)\n"
                              "values (:id_formula_beneficio_fiscal, :codigo_beneficio_fiscal, :uf, :formula_calculo, :base_calculo)");
    insert.paramByName("id_formula_beneficio_fiscal").setAsFloat(700);
    insert.paramByName("codigo_beneficio_fiscal").setAsText("CP");
    insert.paramByName("uf").setAsText("PR");
    // Stored with a leading blank and in lower case; the update below replaces it with the tidy
    // form.
    insert.paramByName("formula_calculo").setAsText(" vicms * 0.5");
    insert.paramByName("base_calculo").setAsText("VP");
    insert.execSql();

    db::Query& modify = query("update korvo_fis.formula_beneficio_fiscal\n"
                              "   set id_formula_beneficio_fiscal = :id_formula_beneficio_fiscal,\n"
                              "       codigo_beneficio_fiscal = :codigo_beneficio_fiscal, uf = :uf,\n"
                              "       formula_calculo = :formula_calculo, base_calculo = nvl(:base_calculo,'AC')\n"
                              " where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal");
    modify.paramByName("id_formula_beneficio_fiscal").setAsFloat(700);
    modify.paramByName("codigo_beneficio_fiscal").setAsText("CP");
    modify.paramByName("uf").setAsText("PR");
    modify.paramByName("formula_calculo").setAsText("VICMS * 0.5");
    // An empty Variant binds null, and nvl in the statement turns it into AC. The base was VP
    // until then, so reading AC back proves that the update wrote it.
    modify.paramByName("base_calculo").setValue(db::Variant());
    // The row is found by its old key, kept apart from the new one, so the same statement also
    // serves a save that changes the id.
    modify.paramByName("old_id_formula_beneficio_fiscal").setAsFloat(700);
    modify.execSql();
    EXPECT_EQ("AC", first("select base_calculo from korvo_fis.formula_beneficio_fiscal where id_formula_beneficio_fiscal = 700",
                          "base_calculo"));

    // Check 4: the server's validation.
    for (const auto& [formula, valid] : {std::pair{"VICMS * 0.5", "0"}, std::pair{"VICMS *", "1"}}) {
        db::Query& validation = query("select korvo_ven.pkg_grupo_icms_beneficiofiscal.valida_formula_calculo(:formula_calculo) valido from korvo.dual");
        validation.paramByName("formula_calculo").setAsText(formula);
        validation.open();
        // valid holds the routine's answer as text: "0" for the good formula and "1" for the one
        // that ends in an operator.
        EXPECT_EQ(valid, validation.fieldByName("valido").asText()) << formula;
    }

    // Check 5: another formula for the benefit and state.
    const auto others = [&](double id, const char* uf) {
        // Counts the formulas for benefit CP and the given state, leaving out the row with this
        // id, so that a record being edited does not count as its own duplicate.
        db::Query& count = query("select count(id_formula_beneficio_fiscal) qtde from korvo_fis.formula_beneficio_fiscal\n"
                                 " where codigo_beneficio_fiscal = :beneficio_fiscal and uf = :uf\n"
                                 "   and id_formula_beneficio_fiscal <> :id_formula_beneficio_fiscal");
        count.paramByName("beneficio_fiscal").setAsText("CP");
        count.paramByName("uf").setAsText(uf);
        count.paramByName("id_formula_beneficio_fiscal").setAsFloat(id);
        count.open();
        return count.fieldByName("qtde").asInteger();
    };
    // Row 700 is the only one for PR: leaving it out gives 0, and an id that matches nothing, such
    // as 0, gives 1.
    EXPECT_EQ(0, others(700, "PR"));
    EXPECT_EQ(1, others(0, "PR"));
    EXPECT_EQ(0, others(0, "AM"));

    // Check 6: the default formula equal but for case and blanks, and its base.
    db::Query& base = query("select codigo_beneficio_fiscal, formula, base_calculo from korvo_fis.v_formula_calculo_padrao\n"
                            " where replace(upper(ltrim(trim(formula))), ' ', '') = replace(upper(ltrim(trim(:formula))), ' ', '')\n"
                            "   and codigo_beneficio_fiscal = :codigo_beneficio_fiscal");
    // Both sides are trimmed, put in upper case and stripped of blanks, so "  vicms*0.5 " and
    // "VICMS * 0.5" both become "VICMS*0.5".
    base.paramByName("formula").setAsText("  vicms*0.5 ");
    base.paramByName("codigo_beneficio_fiscal").setAsText("CP");
    base.open();
    // Asserted and not just expected, because the next line reads a field of the first row.
    ASSERT_FALSE(base.isEmpty());
    EXPECT_EQ("AC", base.fieldByName("BASE_CALCULO").asText());

    db::Query& remove = query("delete from korvo_fis.formula_beneficio_fiscal where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal");
    remove.paramByName("old_id_formula_beneficio_fiscal").setAsFloat(700);
    remove.execSql();
    // With id 0 nothing is left out, so a count of 0 shows that row 700 is really gone.
    EXPECT_EQ(0, others(0, "PR"));
}

// The detail screen's lookups and default-formula routines.
TEST_P(ModuleStatements, DetailLookupsAndDefaults)
{
    // The lookup is wrapped in an outer select, and the column must still be found under its own
    // name through tmp.*.
    EXPECT_EQ("Crédito presumido de ICMS",
              first("select tmp.* from (select codigo_beneficio_fiscal, descricao_beneficio_fiscal\n"
                    "  from korvo_ven.v_beneficio_fiscal where codigo_beneficio_fiscal = 'CP'\n"
                    " order by codigo_beneficio_fiscal) tmp",
                    "DESCRICAO_BENEFICIO_FISCAL"));
    db::Query& states = query("select tmp.* from (select uf, nome from korvo_mat.estado order by nome) tmp");
    states.open();
    EXPECT_EQ(27, states.recordCount());
    states.first();
    EXPECT_EQ("AC", states.fieldByName("UF").asText()); // Acre
    EXPECT_EQ("AC", first("select tmp.* from (select codigo, descricao from korvo_fis.v_tipo_base_beneficio_fiscal order by codigo) tmp",
                          "CODIGO"));

    const auto defaultFormula = [&](const char* uf) {
        db::Query& q = query("select korvo_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio_fiscal(:beneficio_fiscal, :uf, 'S') formula from korvo.dual");
        q.paramByName("beneficio_fiscal").setAsText("CP");
        q.paramByName("uf").setAsText(uf);
        q.open();
        // The routine is selected from dual and so returns a row in any case; a missing default
        // shows as a null field, which is given as "NULL" here.
        return q.fieldByName("formula").isNull() ? std::string("NULL") : q.fieldByName("formula").asText();
    };
    EXPECT_EQ("VICMS * 0.8235", defaultFormula("GO"));
    EXPECT_EQ("NULL", defaultFormula("AM"));

    const auto defaultBase = [&](const char* uf) {
        db::Query& q = query("select codigo_beneficio_fiscal, uf, formula, formula_padrao, base_calculo\n"
                             "  from korvo_fis.v_formula_calculo_padrao\n"
                             " where codigo_beneficio_fiscal = :codigo_beneficio_fiscal and uf = :uf");
        q.paramByName("codigo_beneficio_fiscal").setAsText("CP");
        q.paramByName("uf").setAsText(uf);
        q.open();
        // Here the view is read directly, so a state without a default formula gives no row at
        // all, unlike the null of the routine above.
        return q.isEmpty() ? std::string("<no row>") : q.fieldByName("base_calculo").asText();
    };
    EXPECT_EQ("VO", defaultBase("SC"));
    EXPECT_EQ("AC", defaultBase("PR"));
    EXPECT_EQ("<no row>", defaultBase("AM"));

    db::Query& variables = query("select nome \"Nome\", descricao \"Descrição\" from korvo_fis.v_variavel_formula_calculo order by nome");
    variables.open();
    // Quoted aliases must keep their case and accents, since the screens use them as column
    // titles; findField answers with a null pointer when the name is absent.
    EXPECT_NE(nullptr, variables.findField("Descrição"));
    EXPECT_GE(variables.recordCount(), 15);

    // The alias "UF  " ends in two blanks, and the check on field 0 makes sure they are not
    // trimmed.
    db::Query& ready = query("select t.uf \"UF  \", t.formula \"Fórmula\", tb.descricao \"Base Cálculo\"\n"
                             "  from korvo_fis.v_formula_calculo_padrao t\n"
                             "  left join korvo_fis.v_tipo_base_beneficio_fiscal tb on t.base_calculo = tb.codigo\n"
                             " where t.codigo_beneficio_fiscal = 'CP'");
    ready.open();
    EXPECT_EQ("UF  ", ready.field(0).name());
    // A lower bound, so more default formulas can be seeded without touching this test.
    EXPECT_GE(ready.recordCount(), 8);
}

// TEST_P only defines the tests; they run once this line instantiates them with engines as their
// parameter.
KORVO_INSTANTIATE_ON_ENGINES(ModuleStatements);

} // namespace
} // namespace korvo::server::test
