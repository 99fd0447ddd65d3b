// valida_formula_calculo: 0 for a valid formula, 1 for an invalid one.
#include "tests/server/ServerTestSupport.h"

#include <sqlite3.h>

namespace korvo::server::test {
namespace {

class FormulaValidation : public SeededFolderTest<FormulaValidation> {
protected:
    // The routine's answer for `formula`, bound as a parameter.
    std::string judge(const std::string& formula)
    {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db_.get(),
                                                "SELECT KORVO_VEN__PKG_GRUPO_ICMS_BENEFICIOFISCAL__VALIDA_FORMULA_CALCULO(?1)",
                                                -1, &stmt, nullptr));
        sqlite3_bind_text(stmt, 1, formula.data(), static_cast<int>(formula.size()), SQLITE_TRANSIENT);
        std::string result = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                                              : sqlite3_errmsg(db_.get());
        sqlite3_finalize(stmt);
        return result;
    }

};

struct Case {
    const char* formula;
    const char* expected; // "0" valid, "1" invalid
};

TEST_F(FormulaValidation, JudgesEachFormulaOfTheTable)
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

TEST_F(FormulaValidation, NullIsInvalid)
{
    EXPECT_EQ("1", value(db_.get(), "SELECT KORVO_VEN__PKG_GRUPO_ICMS_BENEFICIOFISCAL__VALIDA_FORMULA_CALCULO(NULL)"));
}

TEST_F(FormulaValidation, SurvivesHugeAndDeeplyNestedInput)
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

TEST_F(FormulaValidation, EverySeededDefaultFormulaIsValid)
{
    EXPECT_EQ("0", value(db_.get(), "SELECT count(*) FROM korvo_fis.v_formula_calculo_padrao "
                                    "WHERE KORVO_VEN__PKG_GRUPO_ICMS_BENEFICIOFISCAL__VALIDA_FORMULA_CALCULO(formula) <> 0"));
    EXPECT_EQ("0", value(db_.get(), "SELECT count(*) FROM korvo_fis.formula_beneficio_fiscal "
                                    "WHERE KORVO_VEN__PKG_GRUPO_ICMS_BENEFICIOFISCAL__VALIDA_FORMULA_CALCULO(formula_calculo) <> 0"));
}

TEST_F(FormulaValidation, NewVariablesCountAtOnce)
{
    EXPECT_EQ("1", judge("VNOVO * 2"));
    exec(db_.get(), "INSERT INTO korvo_fis.variavel_formula_calculo (nome, descricao) VALUES ('VNovo', 'Nova variável')");
    EXPECT_EQ("0", judge("vnovo * 2"));
    exec(db_.get(), "DELETE FROM korvo_fis.variavel_formula_calculo WHERE nome = 'VNovo'");
}

} // namespace
} // namespace korvo::server::test
