// ROWNUM limits, (+) joins and values a column cannot take, in the shapes callers and screens
// write them beyond the one case per rule of the rules table: each server gives the same rows or
// the same Oracle error. Runs on the seeded rows: 27 states, 4 of them without a formula.
#include "tests/server/OracleRules.h"
#include "tests/support/EngineTest.h"

#include "platform/db/Errors.h"
#include "platform/db/Query.h"

#include <memory>

namespace korvo::server::test {
namespace {

// Gives each test an ADMIN connection of its own with the application role enabled and the NLS
// parameters set. The tests are parameterised, so every body below has to hold for whichever
// server it is run on.
class RowsAndJoins : public korvo::test::EngineTest {
protected:
    void SetUp() override
    {
        // The base class goes first because server() belongs to it. A skip raised there only
        // leaves the base's SetUp, so IsSkipped() has to be asked here too; otherwise the connect
        // below would still run. database_ then stays null.
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        database_ = server().connect("ADMIN");
        run("SET ROLE KORVO_USER IDENTIFIED BY " + server().configuration().rolePassword());
        run("BEGIN KORVO.SET_NLS_PARAMETERS; END;");
    }

    void run(const std::string& statement)
    {
        db::Query q(*database_);
        q.setSql(statement);
        q.execSql();
    }

    // The error `statement` fails with, `uf` bound to :uf.
    std::string failure(const std::string& statement, const std::string& uf)
    {
        // Only a database error is turned into text; an exception of another type escapes and
        // fails the test. The marker "<no error>" makes an unexpected success show up in the
        // comparison.
        db::Query q(*database_);
        q.setSql(statement);
        q.paramByName("uf").setAsText(uf);
        try {
            q.execSql();
        } catch (const db::EDatabaseError& e) {
            return e.message();
        }
        return "<no error>";
    }

    // Asks the server for the sentence a user reads in place of a raw error. The raw text is
    // bound, so the double quotes it holds need no escaping.
    std::string wording(const std::string& raw)
    {
        db::Query q(*database_);
        q.setSql("SELECT korvo.pkg_erro.mensagem_erro(:raw) FROM dual");
        q.paramByName("raw").setAsText(raw);
        q.open();
        return q.field(0).asText();
    }

    std::unique_ptr<db::Database> database_;
};

// Limits sit in a subquery because ROWNUM beside an aggregate is itself refused, as one case
// shows. ROWNUM < 2.5 admits rows 1 and 2. ROWNUM > 1 admits none: the first candidate would be
// number 1, is rejected, and the next one is number 1 again. The UNION gives 2 + 3 = 5. In the
// join cases 'NAO_HA' matches no formula yet all 27 states remain, and AC, which has no formula,
// shows five nulls before its own three columns.
constexpr OracleCase kShapes[] = {
    {"ROWNUM after other conditions, < n", "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE uf LIKE 'S%' AND ROWNUM < 3)", "2"},
    {"the number on the left", "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE 4 >= ROWNUM)", "4"},
    {"a limit with decimals, in any locale", "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE ROWNUM < 2.5)", "2"},
    {"ROWNUM > 1 lets no row through", "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE ROWNUM > 1)", "0"},
    {"the AND of BETWEEN is not a term",
     "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE codigo_ibge BETWEEN 10 AND 29 AND ROWNUM <= 3)", "3"},
    {"each branch of a UNION numbers its own rows",
     "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE ROWNUM <= 2 UNION ALL "
     "SELECT uf FROM korvo_mat.estado WHERE ROWNUM <= 3)",
     "5"},
    {"the same query sorts the limited rows by a column's alias",
     "SELECT uf sigla FROM korvo_mat.estado WHERE uf IN ('AC', 'TO') AND ROWNUM <= 2 ORDER BY sigla DESC", "TO"},
    {"ROWNUM outside a WHERE clause", "SELECT ROWNUM FROM korvo_mat.estado",
     "ORA-03001: unimplemented feature: ROWNUM other than compared with a number in a WHERE clause"},
    {"ROWNUM in parentheses", "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE uf > 'B' AND (ROWNUM <= 2))", "2"},
    {"ROWNUM under an OR", "SELECT uf FROM korvo_mat.estado WHERE ROWNUM = 1 OR uf = 'SP'",
     "ORA-03001: unimplemented feature: ROWNUM other than compared with a number in a WHERE clause"},
    {"ROWNUM beside an aggregate", "SELECT COUNT(*) FROM korvo_mat.estado WHERE ROWNUM <= 5",
     "ORA-03001: unimplemented feature: ROWNUM with GROUP BY, DISTINCT or an aggregate"},

    {"a constant on the outer table joins, it does not filter",
     "SELECT COUNT(*) FROM korvo_mat.estado e, korvo_fis.formula_beneficio_fiscal f "
     "WHERE e.uf = f.uf(+) AND f.codigo_beneficio_fiscal(+) = 'NAO_HA'",
     "27"},
    {"the outer table first keeps its columns first",
     "SELECT * FROM korvo_fis.formula_beneficio_fiscal f, korvo_mat.estado e WHERE f.uf (+) = e.uf AND e.uf = 'AC'",
     "NULL | NULL | NULL | NULL | NULL | AC | Acre | 12"},
    {"a match is kept", "SELECT f.id_formula_beneficio_fiscal FROM korvo_mat.estado e, korvo_fis.formula_beneficio_fiscal f "
                        "WHERE e.uf = f.uf(+) AND e.uf = 'GO'",
     "1"},
    {"a subquery's (+) joins its own tables",
     "SELECT COUNT(*) FROM korvo_mat.estado e, korvo_fis.formula_beneficio_fiscal f WHERE e.uf = f.uf(+) AND e.uf IN "
     "(SELECT g.uf FROM korvo_mat.estado g, korvo_fis.formula_beneficio_fiscal h WHERE g.uf = h.uf(+) AND h.uf IS NULL)",
     "4"},
    {"(+) under an OR",
     "SELECT COUNT(*) FROM korvo_mat.estado e, korvo_fis.formula_beneficio_fiscal f WHERE e.uf = f.uf(+) OR e.uf = 'SP'",
     "ORA-01719: outer join operator (+) not allowed in operand of OR or IN"},
    {"(+) on two tables in one condition",
     "SELECT COUNT(*) FROM korvo_mat.estado e, korvo_fis.formula_beneficio_fiscal f WHERE e.uf(+) = f.uf(+)",
     "ORA-01468: a predicate may reference only one outer-joined table"},
};

TEST_P(RowsAndJoins, ShapesGiveTheSameRowsOnEveryServer)
{
    // runOracleCase returns an empty text when the case holds, so the failure output carries the
    // difference. EXPECT rather than ASSERT lets the remaining shapes run after one fails.
    for (const OracleCase& c : kShapes)
        EXPECT_EQ("", runOracleCase(*database_, c)) << c.rule << "\n    " << c.statement;
}

// The screens bind what the user typed: the column is named from the bound value, and the user
// reads the field's name.
TEST_P(RowsAndJoins, ATextTooLongForItsColumnNamesTheColumn)
{
    // The length is counted in characters, not bytes: "GOX" and "ÇÃO" both give 3, although the
    // second takes five bytes in UTF-8.
    const std::string tooLarge =
        "ORA-12899: value too large for column \"KORVO_FIS\".\"FORMULA_BENEFICIO_FISCAL\".\"UF\" (actual: 3, maximum: 2)";
    // Another column is assigned before uf, so naming the first column of the SET list would give
    // the wrong answer.
    EXPECT_EQ(tooLarge, failure("UPDATE korvo_fis.formula_beneficio_fiscal SET formula_calculo = 'VICMS', uf = :uf "
                                "WHERE id_formula_beneficio_fiscal = 1",
                                "GOX"));
    // In an INSERT the column is found by position: :uf is the third value and uf the third
    // column.
    EXPECT_EQ(tooLarge, failure("INSERT INTO korvo_fis.formula_beneficio_fiscal (id_formula_beneficio_fiscal, "
                                "codigo_beneficio_fiscal, uf, formula_calculo) VALUES (900010, 'SUS', :uf, 'VPROD')",
                                "ÇÃO"));
    // The parameter is called uf and a column uf is assigned as well, but the value goes to
    // base_calculo, through nvl. The message must follow the assignment that holds the marker, not
    // the parameter's name, and gives the names in upper case although the statement is in lower
    // case.
    EXPECT_EQ("ORA-12899: value too large for column \"KORVO_FIS\".\"FORMULA_BENEFICIO_FISCAL\".\"BASE_CALCULO\" "
              "(actual: 3, maximum: 2)",
              failure("update korvo_fis.formula_beneficio_fiscal set uf = 'GO', base_calculo = nvl(:uf,'AC') "
                      "where id_formula_beneficio_fiscal = 1",
                      "ABC"));
    // Of the whole raw message only the column's name reaches the user.
    EXPECT_EQ("Valor inválido (UF).", wording(tooLarge));
}

TEST_P(RowsAndJoins, ATextThatIsNoNumberForANumberColumnIsAnInvalidNumber)
{
    // The value is bound as text, so the conversion is left to the server. "1x" starts with a
    // digit, which shows that a numeric prefix is not enough.
    EXPECT_EQ("ORA-01722: invalid number",
              failure("UPDATE korvo_fis.formula_beneficio_fiscal SET id_formula_beneficio_fiscal = :uf "
                      "WHERE id_formula_beneficio_fiscal = 1",
                      "1x"));
}

// TEST_P only defines the bodies; without this instantiation none of them would run.
KORVO_INSTANTIATE_ON_ENGINES(RowsAndJoins);

} // namespace
} // namespace korvo::server::test
