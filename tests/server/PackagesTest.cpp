// The fiscal packages: default formulas and the accounting inconsistencies.
#include "tests/server/ServerTestSupport.h"

namespace korvo::server::test {
namespace {

class Packages : public SeededFolderTest<Packages> {};

// The arguments are spliced into the SQL as written, quotes included, so the last case passes a
// real NULL and not the text. A result of "NULL" means that no formula was found; 'cp' finds none
// where 'CP' does, so the benefit code is matched by case.
TEST_F(Packages, DefaultFormulaPerBenefitAndState)
{
    const struct {
        const char* args;
        const char* expected;
    } cases[] = {
        {"'CP', 'GO', 'S'", "VICMS * 0.8235"},
        {"'CP', 'MG', 'S'", "VBC * PREDBC / 100 * PICMS / 100"},
        {"'CP', 'PR', 'S'", "VICMS * 0.5"}, // two default rows: the first
        {"'CP', 'ES', 'S'", "NULL"},        // only a non-default formula
        {"'CP', 'ES', 'N'", "VICMS * 0,8"},
        {"'CP', 'AM', 'S'", "NULL"},
        {"'cp', 'GO', 'S'", "NULL"},
        {"NULL, 'GO', 'S'", "NULL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected,
                  value(db_.get(), std::string("SELECT KORVO_VEN__PKG_GRUPO_ICMS_BENEFICIOFISCAL__FORMULA_BENEFICIO_FISCAL(")
                                       + c.args + ")"))
            << c.args;
}

// Follows two pending rows through the package: the check passes, fails once they exist, and
// passes again after they are cleared. The steps build on each other, so their order matters.
TEST_F(Packages, InconsistenciesAreRecordedListedAndCleared)
{
    sqlite3* db = db_.get();
    const char* ctbCheck = "SELECT KORVO_FIS__PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()";
    // With nothing pending the check returns null; this is the baseline for the failure below.
    EXPECT_EQ("NULL", value(db, ctbCheck));
    exec(db, "INSERT INTO korvo_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) "
             "VALUES (1, '2026-12-15 00:00:00', 10, 'NF-e', '000123', 'Conta contábil não informada'), "
             "       (1, '2026-12-14 00:00:00', 11, 'CT-e', '000124', 'Histórico inexistente')");
    const std::string raised = error(db, ctbCheck);
    EXPECT_NE(std::string::npos, raised.find("CTB_ONLINE")) << raised;
    // A change to the register fails the same way while the list has rows.
    const std::string onSave = error(db, "UPDATE korvo_fis.formula_beneficio_fiscal SET formula_calculo = 'VICMS' WHERE id_formula_beneficio_fiscal = 1");
    EXPECT_NE(std::string::npos, onSave.find("CTB_ONLINE")) << onSave;

    // Another session has its own lists.
    auto other = folder_->connect("ADMIN");
    EXPECT_EQ("NULL", value(other.get(), ctbCheck));

    // Recording puts both pending rows into this session's inconsistencia_contabilizacao, while
    // the other session still counts none there.
    EXPECT_EQ("NULL", value(db, "SELECT KORVO_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"));
    EXPECT_EQ("2", value(db, "SELECT count(*) FROM korvo_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ("0", value(other.get(), "SELECT count(*) FROM korvo_fis.inconsistencia_contabilizacao"));
    // Clearing makes the check pass again but leaves the two recorded rows, which need their own
    // DELETE.
    EXPECT_EQ("NULL", value(db, "SELECT KORVO_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()"));
    EXPECT_EQ("NULL", value(db, ctbCheck));
    EXPECT_EQ("2", value(db, "SELECT count(*) FROM korvo_fis.inconsistencia_contabilizacao"));
    exec(db, "DELETE FROM korvo_fis.inconsistencia_contabilizacao");
    EXPECT_EQ("0", value(db, "SELECT count(*) FROM korvo_fis.inconsistencia_contabilizacao"));
    // The register accepts updates again now that the lists are empty; assigning the column to
    // itself leaves the formula as it was.
    exec(db, "UPDATE korvo_fis.formula_beneficio_fiscal SET formula_calculo = formula_calculo WHERE id_formula_beneficio_fiscal = 1");
}

// The ids 500 and 501 differ, so only the repeated pair of CP and AM can cause the refusal. It
// comes from a second session, which therefore sees the first one's row.
TEST_F(Packages, RegisterRefusesASecondFormulaForOneBenefitAndState)
{
    auto other = folder_->connect("GESTOR");
    exec(db_.get(), "INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (500, 'CP', 'AM', 'VBC', 'AC')");
    EXPECT_EQ("UNIQUE constraint failed: formula_beneficio_fiscal.codigo_beneficio_fiscal, formula_beneficio_fiscal.uf",
              error(other.get(), "INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (501, 'CP', 'AM', 'VICMS', 'AC')"));
    // The default formula test expects no formula for CP and AM, so this row must not outlast the
    // test.
    exec(db_.get(), "DELETE FROM korvo_fis.formula_beneficio_fiscal WHERE id_formula_beneficio_fiscal = 500");
}

} // namespace
} // namespace korvo::server::test
