// valida_formula_calculo: 0 for a valid formula, 1 for an invalid one, with the same answers on
// both servers (C++ on the embedded one, PL/pgSQL on PostgreSQL).
#include "tests/support/EngineTest.h"

#include "platform/db/Query.h"

namespace korvo::test {
namespace {

class FormulaValidation : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (!IsSkipped())
            db_ = server().connect("ADMIN");
    }

    std::string value(const std::string& sql)
    {
        db::Query q(*db_);
        q.setSql(sql);
        q.open();
        return q.field(0).asText();
    }

    // The routine's answer for `formula`, bound as a parameter, as the register asks it.
    std::string judge(const std::string& formula)
    {
        db::Query q(*db_);
        q.setSql("select korvo_ven.pkg_grupo_icms_beneficiofiscal.valida_formula_calculo(:formula_calculo) valido "
                 "from korvo.dual");
        q.paramByName("formula_calculo").setAsText(formula);
        q.open();
        return q.fieldByName("valido").asText();
    }

    // A variable added behind the module's back (on PostgreSQL only the owner may).
    void changeVariables(const std::string& sql)
    {
        if (server().engine() == Engine::PostgreSQL)
            server().superuserValue(sql);
        else
            execute(sql);
    }

    void execute(const std::string& sql)
    {
        db::Query q(*db_);
        q.setSql(sql);
        q.execSql();
    }

    std::unique_ptr<db::Database> db_;
};

struct Case {
    const char* formula;
    const char* expected; // "0" valid, "1" invalid
};

TEST_P(FormulaValidation, JudgesEachFormulaOfTheTable)
{
    const Case cases[] = {
        {"VICMS * 0.8235", "0"},
        {"VBC * PREDBC / 100 * PICMS / 100", "0"},
        {"vicms * 0,8235", "0"},                       // names case-insensitive, decimal comma
        {"  VPROD\n+ VFRETE\t- VDESC  ", "0"},          // blanks and line breaks
        {"-VICMS", "0"},
        {"VBC * -2", "0"},
        {"- -VBC", "0"},
        {"((VBC))", "0"},
        {"ARRED(VICMS * 0.25, 2)", "0"},
        {"arred(VICMS, 2)", "0"},
        {"MIN(VICMS * 0.9, VBC * 0.12)", "0"},
        {"MAX(VICMS, VBC, VPROD, 1)", "0"},
        {"ABS(VDESC - VOUTRO)", "0"},
        {"SE(PICMS >= 18, VICMS * 0.75, VICMS * 0.5)", "0"},
        {"SE(PICMS <> 0, 1, 2)", "0"},
        {"SE(VBC = 0, 0, VICMS / VBC)", "0"},
        {"SE(VBC < 1, SE(VBC <= 2, 1, 2), MAX(1, 2))", "0"},
        {"12", "0"},
        {"", "1"},
        {"   ", "1"},
        {"VICMS *", "1"},                              // dangling operator
        {"* VICMS", "1"},
        {"VICMS + + VBC", "1"},
        {"(VICMS * 2", "1"},                           // unbalanced parentheses
        {"VICMS * 2)", "1"},
        {"()", "1"},
        {"VALOR_INEXISTENTE * 2", "1"},                // unknown name
        {"ARRED(VICMS)", "1"},                         // too few arguments
        {"ARRED(VICMS, 2, 3)", "1"},
        {"MIN(VICMS)", "1"},
        {"MIN(1,5)", "1"},                             // 1,5 is one number
        {"ABS()", "1"},
        {"SE(VBC, 1, 2)", "1"},                        // condition without comparison
        {"VBC >= 2", "1"},                             // comparison outside SE
        {"RAIZ(VBC)", "1"},                            // unknown function
        {"MIN", "1"},                                  // function name without call
        {"1.", "1"},
        {"1.2.3", "1"},
        {"12VBC", "1"},
        {"'VBC'", "1"},                                // quotes are not part of the language
        {"VBC * 'abc", "1"},                           // unbalanced quote
        {"VBC; DROP TABLE x", "1"},
        {"VBC ^ 2", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, judge(c.formula)) << "formula: [" << c.formula << "]";
}

TEST_P(FormulaValidation, NullIsInvalid)
{
    EXPECT_EQ("1", value("SELECT KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.VALIDA_FORMULA_CALCULO(NULL) FROM DUAL"));
}

TEST_P(FormulaValidation, SurvivesHugeAndDeeplyNestedInput)
{
    std::string longSum = "VBC";
    while (longSum.size() < 100'000)
        longSum += " + VBC";
    EXPECT_EQ("0", judge(longSum));
    EXPECT_EQ("1", judge(longSum + " +"));
    EXPECT_EQ("1", judge(std::string(100'000, '(')));
    EXPECT_EQ("1", judge(std::string(50'000, '(') + "1" + std::string(50'000, ')')));
    EXPECT_EQ("1", judge(std::string(100'000, '-') + "1"));
    EXPECT_EQ("1", judge(std::string(100'000, '\'')));
    EXPECT_EQ("0", judge(std::string(60, '(') + "1" + std::string(60, ')'))); // within the nesting bound
}

TEST_P(FormulaValidation, EverySeededDefaultFormulaIsValid)
{
    EXPECT_EQ("0", value("SELECT count(*) FROM korvo_fis.v_formula_calculo_padrao "
                         "WHERE KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.VALIDA_FORMULA_CALCULO(formula) <> 0"));
    EXPECT_EQ("0", value("SELECT count(*) FROM korvo_fis.formula_beneficio_fiscal "
                         "WHERE KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.VALIDA_FORMULA_CALCULO(formula_calculo) <> 0"));
}

TEST_P(FormulaValidation, NewVariablesCountAtOnce)
{
    EXPECT_EQ("1", judge("VNOVO * 2"));
    changeVariables("INSERT INTO korvo_fis.variavel_formula_calculo (nome, descricao) VALUES ('VNovo', 'Nova variável')");
    EXPECT_EQ("0", judge("vnovo * 2"));
    changeVariables("DELETE FROM korvo_fis.variavel_formula_calculo WHERE nome = 'VNovo'");
}

KORVO_INSTANTIATE_ON_ENGINES(FormulaValidation);

} // namespace
} // namespace korvo::test
