// The server packages the module calls, registered under their Oracle names:
//   KORVO.PKG_KORVO                 SET_EMPRESA, GET_EMPRESA, GET_NO_INSERT/UPDATE/DELETE
//   KORVO.SET_NLS_PARAMETERS
//   KORVO.PKG_ERRO                  MENSAGEM_ERRO
//   KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL   GRAVA_INCONSISTENCIA, ZERA_INCONSISTENCIA, VERIFICA_INCONSISTENCIA
//   KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL VALIDA_FORMULA_CALCULO, FORMULA_BENEFICIO_FISCAL
// Procedures are functions that return NULL.
#include "server/Statement.h"
#include "server/formula/FormulaParser.h"
#include "server/routines/RoutineSupport.h"
#include "server/routines/Routines.h"
#include "server/text/ErrorWording.h"
#include "platform/db/Utf8Text.h"
#include "platform/db/sqlite/functions/OracleFunctions.h"

#include <cmath>

namespace korvo::server {

namespace {

// The company number is kept in the session, where getEmpresa reads it back. A NULL or non-numeric
// argument throws before the assignment, so the previous company stays in force.
void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        sqlite3_value* code = argv[0];
        if (sqlite3_value_type(code) == SQLITE_NULL)
            throw ServerError("ORA-20001: Empresa não informada.");
        // sqlite3_value_numeric_type tries to convert text first, so '12' counts as an integer and
        // is accepted, while 'abc' stays text and is refused.
        const int type = sqlite3_value_numeric_type(code);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
            throw ServerError("ORA-06502: PL/SQL: numeric or value error: character to number conversion error");
        sessionOf(ctx).company = sqlite3_value_double(code);
        sqlite3_result_null(ctx);
    });
}

// Whole numbers go out as integers, so that a company stored as 5.0 reads back as 5.
void resultNumber(sqlite3_context* ctx, double value)
{
    // The limit lies just below 2^53 (about 9.007e15), up to which a double holds whole numbers
    // exactly, and it keeps the cast to a 64-bit integer in range. 2.5 fails the first test and
    // infinity the second, so both go out as doubles.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { resultNumber(ctx, sessionOf(ctx).company); });
}

// The session user's value of one permission column: 1, 0, 2, ... or NULL (also without a row).
template <const char* Column>
void getPermission(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        // A column name cannot be a bound parameter, so it is joined into the SQL from one of the
        // compile-time constants below; the user name is bound. sqlite3_result_value copies the
        // column, so the result outlives the statement.
        Statement permission(sqlite3_context_db_handle(ctx),
                             std::string("SELECT ") + Column + " FROM korvo.permissao_usuario WHERE usuario = ?1");
        permission.bind(1, sessionOf(ctx).user);
        if (permission.step())
            sqlite3_result_value(ctx, sqlite3_column_value(permission.handle(), 0));
        else
            sqlite3_result_null(ctx);
    });
}

// Named arrays, because a string literal cannot be passed directly as a template argument.
constexpr char kNoInsert[] = "no_insert";
constexpr char kNoUpdate[] = "no_update";
constexpr char kNoDelete[] = "no_delete";

void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        auto& nls = sessionOf(ctx).nls;
        nls["NLS_LANGUAGE"] = "BRAZILIAN PORTUGUESE";
        nls["NLS_TERRITORY"] = "BRAZIL";
        nls["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
        // The first character is the decimal mark and the second the group separator: 1.234,5 is
        // one thousand two hundred thirty-four and a half.
        nls["NLS_NUMERIC_CHARACTERS"] = ",.";
        nls["NLS_SORT"] = "BINARY";
        // What the session's conversions and functions read.
        sqlite3* db = sqlite3_context_db_handle(ctx);
        // NLS_TERRITORY and NLS_SORT are not handed on; they stay in the session map, where
        // korvo_nls_parameter finds them.
        for (const char* name : {"NLS_LANGUAGE", "NLS_DATE_FORMAT", "NLS_NUMERIC_CHARACTERS"})
            db::sqlite::setSessionParameter(db, name, nls[name]);
        sqlite3_result_null(ctx);
    });
}

// Reads one text of a lookup table; nothing when absent or when the table cannot be read.
std::optional<std::string> lookup(sqlite3* db, const char* sql, const std::string& key) noexcept
{
    // An unreadable table looks the same as a missing row, so wordError falls back to its built-in
    // wording or to the plain object name.
    try {
        Statement query(db, sql);
        query.bind(1, key);
        if (query.step() && !query.isNull(0))
            return query.text(0);
    } catch (...) {
    }
    return std::nullopt;
}

// Never raises: whatever happens, the caller gets a text to show.
void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // guarded would turn an exception into an SQL error, so this routine catches for itself. A
    // NULL argument becomes the empty string, which wordError answers with its generic wording.
    try {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        const std::string raw = textArg(argv[0]).value_or("");
        WordingSource source;
        source.wording = [db](const std::string& key) {
            return lookup(db, "SELECT mensagem FROM korvo.mensagem_erro WHERE chave = ?1", key);
        };
        source.objectName = [db](const std::string& name) {
            return lookup(db, "SELECT descricao FROM korvo.descricao_objeto WHERE nome = ?1", name);
        };
        resultText(ctx, wordError(raw, source));
    } catch (...) {
        // Static storage lets SQLite point at the text without copying it, which matters when the
        // exception was a failed allocation.
        static constexpr char kFallback[] = "Ocorreu um erro no banco de dados.";
        sqlite3_result_text(ctx, kFallback, -1, SQLITE_STATIC);
    }
}

// Copies the pending rows and leaves them pending: a second call selects them again, and
// verificaInconsistencia keeps failing, until zeraInconsistencia empties the table.
void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        Statement(sqlite3_context_db_handle(ctx),
                  R"(INSERT INTO korvo_fis.inconsistencia_contabilizacao
                            (codigo_empresa, data, chave, especie, documento, descricao_erro)
                     SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
                       FROM korvo_fis.inconsistencia_pendente)")
            .run();
        sqlite3_result_null(ctx);
    });
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        Statement(sqlite3_context_db_handle(ctx), "DELETE FROM korvo_fis.inconsistencia_pendente").run();
        sqlite3_result_null(ctx);
    });
}

// The accounting check the suite's fiscal routines run: fails with the CTB_ONLINE marker while
// the session has pending inconsistencies.
void verificaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        // count(*) yields a row even for an empty table; the count is then 0 and the check passes.
        Statement pending(sqlite3_context_db_handle(ctx), "SELECT count(*) FROM korvo_fis.inconsistencia_pendente");
        if (pending.step() && pending.integer(0) > 0)
            throw ServerError("ORA-20900: CTB_ONLINE - Existem inconsistências na contabilização online.");
        sqlite3_result_null(ctx);
    });
}

std::set<std::string> formulaVariables(sqlite3* db)
{
    // Read anew on each call, so a variable added to the view counts from the next check on.
    // Upper-casing makes names that differ only in case fall together in the set.
    Statement names(db, "SELECT nome FROM korvo_fis.v_variavel_formula_calculo");
    std::set<std::string> variables;
    while (names.step())
        variables.insert(db::upperUtf8(names.text(0)));
    return variables;
}

// 1 when the formula is invalid (also NULL or empty), 0 when valid.
void validaFormulaCalculo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto formula = textArg(argv[0]);
        // A NULL formula stops at the first operand, before the variables are queried.
        const bool valid = formula && checkFormula(*formula, formulaVariables(sqlite3_context_db_handle(ctx))).valid;
        sqlite3_result_int(ctx, valid ? 0 : 1);
    });
}

// The first formula of the benefit and state whose formula_padrao equals the third argument
// ('S': the default), or NULL.
void formulaBeneficioFiscal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        Statement formula(sqlite3_context_db_handle(ctx),
                          R"(SELECT formula FROM korvo_fis.v_formula_calculo_padrao
                              WHERE codigo_beneficio_fiscal = ?1 AND uf = ?2 AND formula_padrao = ?3
                              LIMIT 1)");
        // argv counts from 0 and SQL parameters from 1. A NULL argument is bound as NULL, and
        // because a comparison with NULL is not true in SQL, no row matches and the result is
        // NULL.
        for (int i = 0; i < 3; ++i) {
            if (const auto value = textArg(argv[i]))
                formula.bind(i + 1, *value);
            else
                formula.bindNull(i + 1);
        }
        if (formula.step() && !formula.isNull(0))
            resultText(ctx, formula.text(0));
        else
            sqlite3_result_null(ctx);
    });
}

struct Routine {
    const char* oracleName;
    int argc;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
    int flags;
    db::sqlite::ValueKind result;
};

using db::sqlite::ValueKind;

// The four routines that change the session or a table carry SQLITE_DIRECTONLY, which bars them
// from triggers, views and other schema expressions. Those that just read leave the flags at 0.
constexpr Routine kRoutines[] = {
    {"KORVO.PKG_KORVO.SET_EMPRESA", 1, setEmpresa, SQLITE_DIRECTONLY, ValueKind::None},
    {"KORVO.PKG_KORVO.GET_EMPRESA", 0, getEmpresa, 0, ValueKind::Number},
    {"KORVO.PKG_KORVO.GET_NO_INSERT", 0, getPermission<kNoInsert>, 0, ValueKind::Number},
    {"KORVO.PKG_KORVO.GET_NO_UPDATE", 0, getPermission<kNoUpdate>, 0, ValueKind::Number},
    {"KORVO.PKG_KORVO.GET_NO_DELETE", 0, getPermission<kNoDelete>, 0, ValueKind::Number},
    {"KORVO.SET_NLS_PARAMETERS", 0, setNlsParameters, SQLITE_DIRECTONLY, ValueKind::None},
    {"KORVO.PKG_ERRO.MENSAGEM_ERRO", 1, mensagemErro, 0, ValueKind::Text},
    {"KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, gravaInconsistencia, SQLITE_DIRECTONLY, ValueKind::None},
    {"KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, zeraInconsistencia, SQLITE_DIRECTONLY, ValueKind::None},
    {"KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_INCONSISTENCIA", 0, verificaInconsistencia, 0, ValueKind::None},
    {"KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.VALIDA_FORMULA_CALCULO", 1, validaFormulaCalculo, 0, ValueKind::Number},
    {"KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.FORMULA_BENEFICIO_FISCAL", 3, formulaBeneficioFiscal, 0, ValueKind::Text},
};

} // namespace

void registerPackages(sqlite3* db, SessionContext* session, db::sqlite::ServerProfile& profile)
{
    for (const auto& r : kRoutines) {
        const std::string name = db::sqlite::routineFunctionName(r.oracleName);
        // The session travels as user data, which sessionOf reads back in each call. The last null
        // is the destructor: korvo_session_id already owns the session, and a destructor here
        // would delete it again.
        check(db, sqlite3_create_function_v2(db, name.c_str(), r.argc, SQLITE_UTF8 | r.flags, session, r.call, nullptr,
                                             nullptr, nullptr));
        // Written after the check, so a routine whose registration failed is not named in the
        // profile.
        profile.routines[r.oracleName] = {name, r.result};
    }
}

} // namespace korvo::server
