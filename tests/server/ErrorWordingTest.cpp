// korvo.pkg_erro.mensagem_erro: the user's wording of raw engine errors; it never raises.
#include "tests/server/ServerTestSupport.h"

#include <sqlite3.h>

namespace korvo::server::test {
namespace {

// Hands raw error texts to KORVO__PKG_ERRO__MENSAGEM_ERRO and compares the Portuguese sentence
// that comes back. The texts are either written in tables of cases or taken from statements that
// fail on the connection, which wordingOf captures and passes on to wording. Tests that change
// rows or drop tables do so between BEGIN and ROLLBACK, so the seeded wording tables are there
// again afterwards.
class ErrorWording : public SeededFolderTest<ErrorWording> {
protected:
    std::string wording(const std::string& raw)
    {
        // The text becomes part of the statement, so it has to go through quote: a case such as
        // role 'KORVO_USER' holds single quotes that would end a bare literal.
        return value(db_.get(), "SELECT KORVO__PKG_ERRO__MENSAGEM_ERRO(" + quote(raw) + ")");
    }

    // The wording of the error that `sql` really raises on this connection.
    std::string wordingOf(sqlite3* db, const std::string& sql)
    {
        const std::string raw = error(db, sql);
        // error answers "<no error>" when the statement succeeds. Checking that here names the
        // statement at fault, where otherwise only a puzzling wording would be reported.
        EXPECT_NE("<no error>", raw) << sql;
        return wording(raw);
    }

};

// A raw error text and the exact sentence the user should read for it.
struct Case {
    const char* raw;
    const char* expected;
};

TEST_F(ErrorWording, WordsEachKindOfEngineError)
{
    // The SQLite and Oracle forms of one error share one sentence. Known names are replaced by
    // their descriptions, and unknown ones are printed in upper case: outra_tabela.outro_campo
    // gives OUTRA_TABELA.OUTRO_CAMPO. The text of ORA-20001 and ORA-20123 is kept without its code
    // or the ORA-06512 line. Unrecognized text loses its prefix and SQL, then gets a capital and a
    // full stop: "SQL logic error: bad thing" gives "Bad thing." When nothing is left, the general
    // sentence is used.
    const Case cases[] = {
        {"UNIQUE constraint failed: formula_beneficio_fiscal.codigo_beneficio_fiscal, formula_beneficio_fiscal.uf",
         "Registro duplicado: já existe um registro com estes dados (Fórmulas Benefício Fiscal: Benefício Fiscal e UF)."},
        {"ORA-00001: unique constraint (KORVO_FIS.UK_FORMULA_BENEFICIO_FISCAL) violated",
         "Registro duplicado: já existe um registro com estes dados (Fórmulas Benefício Fiscal: Benefício Fiscal e UF)."},
        {"UNIQUE constraint failed: estado.uf", "Registro duplicado: já existe um registro com estes dados (Estados)."},
        {"NOT NULL constraint failed: formula_beneficio_fiscal.formula_calculo",
         "Campo obrigatório não informado (Fórmula para Cálculo)."},
        {"ORA-01400: cannot insert NULL into (\"KORVO_FIS\".\"FORMULA_BENEFICIO_FISCAL\".\"UF\")",
         "Campo obrigatório não informado (UF)."},
        {"NOT NULL constraint failed: outra_tabela.outro_campo", "Campo obrigatório não informado (OUTRA_TABELA.OUTRO_CAMPO)."},
        {"CHECK constraint failed: ck_formula_beneficio_fiscal_uf", "Valor inválido (a UF deve ter duas letras)."},
        {"FOREIGN KEY constraint failed", "Operação não permitida: o registro está relacionado a outro cadastro."},
        {"database is locked",
         "O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente."},
        {"ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired",
         "O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente."},
        {"no such table: korvo_fis.tabela_x", "Tabela ou visão não encontrada no banco de dados (KORVO_FIS.TABELA_X). Contate o suporte."},
        {"ORA-00942: table or view does not exist", "Tabela ou visão não encontrada no banco de dados. Contate o suporte."},
        {"ORA-00942: table or view \"KORVO_MAT\".\"NO_SUCH_TABLE\" does not exist",
         "Tabela ou visão não encontrada no banco de dados (KORVO_MAT.NO_SUCH_TABLE). Contate o suporte."},
        {"no such column: fb.campo_x", "Campo não encontrado no banco de dados (FB.CAMPO_X). Contate o suporte."},
        {"ORA-01741: illegal zero-length identifier", "Campo não encontrado no banco de dados. Contate o suporte."},
        {"no such function: KORVO__PKG_X__Y", "Rotina não encontrada no banco de dados (KORVO__PKG_X__Y). Contate o suporte."},
        {"ORA-02289: sequence does not exist", "Sequência não encontrada no banco de dados. Contate o suporte."},
        {"ORA-01979: missing or invalid password for role 'KORVO_USER'", "Senha inválida para o papel KORVO_USER."},
        {"near \"FROM\": syntax error", "Comando inválido enviado ao banco de dados. Contate o suporte."},
        {"ORA-20001: Empresa não informada.", "Empresa não informada."},
        {"ORA-20123: Nota fiscal já escriturada.\nORA-06512: at \"KORVO.PKG_X\", line 12", "Nota fiscal já escriturada."},
        {"ORA-12899: value too large for column \"KORVO_FIS\".\"FORMULA_BENEFICIO_FISCAL\".\"UF\" (actual: 3, maximum: 2)",
         "Valor inválido (UF)."},
        {"ORA-01438: value larger than specified precision allowed for this column",
         "Value larger than specified precision allowed for this column."},
        {"something odd happened [SQLITE_INTERNAL]", "Something odd happened."},
        {"SQL logic error: bad thing\nSQL: SELECT * FROM x", "Bad thing."},
        {"", "Ocorreu um erro no banco de dados."},
        {"ORA-00000:", "Ocorreu um erro no banco de dados."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, wording(c.raw)) << "raw: " << c.raw;
}

TEST_F(ErrorWording, WordsTheErrorsTheEngineReallyRaises)
{
    sqlite3* db = db_.get();
    // A failed constraint in SQLite by default undoes only its own statement, so the transaction
    // stays open across the errors below.
    exec(db, "BEGIN");
    // The seed already has a formula for CP and GO, so the new id 900 does not save this row from
    // being a duplicate. The id can be used again in each insert because none of them succeeds.
    EXPECT_EQ("Registro duplicado: já existe um registro com estes dados (Fórmulas Benefício Fiscal: Benefício Fiscal e UF).",
              wordingOf(db, "INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (900, 'CP', 'GO', 'VBC', 'AC')"));
    EXPECT_EQ("Campo obrigatório não informado (UF).",
              wordingOf(db, "INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (900, 'CP', NULL, 'VBC', 'AC')"));
    EXPECT_EQ("Valor inválido (a UF deve ter duas letras).",
              wordingOf(db, "INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (900, 'CP', 'GOI', 'VBC', 'AC')"));
    // CP with AM is not taken and AM has two letters, so the unknown base ZZ is the only thing
    // left to fail.
    EXPECT_EQ("Operação não permitida: o registro está relacionado a outro cadastro.",
              wordingOf(db, "INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (900, 'CP', 'AM', 'VBC', 'ZZ')"));
    EXPECT_EQ("Tabela ou visão não encontrada no banco de dados (KORVO_FIS.NAO_EXISTE). Contate o suporte.",
              wordingOf(db, "SELECT * FROM korvo_fis.nao_existe"));
    EXPECT_EQ("Campo não encontrado no banco de dados (NAO_EXISTE). Contate o suporte.",
              wordingOf(db, "SELECT nao_existe FROM dual"));
    exec(db, "ROLLBACK");
}

// Each placeholder of the template is filled once: what goes in (an object whose name holds
// a placeholder) is never read again.
TEST_F(ErrorWording, FillsEachPlaceholderOnce)
{
    // The replaced template holds a doubled percent sign and a %2, to show how each is printed
    // when the error supplies only one value.
    exec(db_.get(), "BEGIN; UPDATE korvo.mensagem_erro SET mensagem = 'Valor inválido: %1 (100%% de %2).' "
                    "WHERE chave = 'VALOR_INVALIDO'");
    // For ck_%1 the template's %1 becomes CK_%1 and the %1 inside that name stays as it is; %%
    // prints as one percent sign, and %2, which has no value, is printed unchanged. A %% that
    // arrives inside a name is not shortened, as %2.%% shows.
    const Case cases[] = {
        {"UNIQUE constraint failed: %1", "Registro duplicado: já existe um registro com estes dados (%1)."},
        {"UNIQUE constraint failed: t.%1, t.%1%1", "Registro duplicado: já existe um registro com estes dados (T.%1, T.%1%1)."},
        {"NOT NULL constraint failed: %2.%%", "Campo obrigatório não informado (%2.%%)."},
        {"CHECK constraint failed: ck_%1", "Valor inválido: CK_%1 (100% de %2)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, wording(c.raw)) << "raw: " << c.raw;
    exec(db_.get(), "ROLLBACK");
}

TEST_F(ErrorWording, NeverRaisesEvenWithoutItsTables)
{
    EXPECT_EQ("Ocorreu um erro no banco de dados.", value(db_.get(), "SELECT KORVO__PKG_ERRO__MENSAGEM_ERRO(NULL)"));
    // A blob of one zero byte is neither null nor ordinary text, and still gets the general
    // sentence.
    EXPECT_EQ("Ocorreu um erro no banco de dados.", value(db_.get(), "SELECT KORVO__PKG_ERRO__MENSAGEM_ERRO(x'00')"));
    // SQLite undoes DROP TABLE with the transaction, so the ROLLBACK at the end brings both tables
    // back.
    exec(db_.get(), "BEGIN; DROP TABLE korvo.mensagem_erro; DROP TABLE korvo.descricao_objeto");
    // Without the descriptions the column appears under its raw name in upper case, where the
    // seeded tables would give just "UF".
    EXPECT_EQ("Campo obrigatório não informado (FORMULA_BENEFICIO_FISCAL.UF).",
              wording("NOT NULL constraint failed: formula_beneficio_fiscal.uf"));
    // With the templates gone, a failed check falls back to the general sentence.
    EXPECT_EQ("Ocorreu um erro no banco de dados.", wording("CHECK constraint failed: x"));
    exec(db_.get(), "ROLLBACK");
}

} // namespace
} // namespace korvo::server::test
