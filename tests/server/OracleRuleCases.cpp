// One case per rule of the Oracle server that the screens and the callers of the lookup
// dialogs rely on. The session runs with the host's settings: dates read and written as
// DD/MM/YYYY, the decimal comma in the server's own number texts.
#include "tests/server/OracleRules.h"

namespace korvo::server::test {
namespace {

// Holds the data of a table-driven check: statements that lay down three rows, and cases that pair
// one statement with the text its result or error must give. Both arrays are private to this file,
// and the two functions at the end hand them out as spans, so a caller can walk them without
// knowing their sizes. The fixture has to run before the cases, and the cases in the order
// written, because some read what an earlier one stored: formula 900002 is inserted by one case,
// read back by the next and sorted against 900001 much later.
constexpr const char* kFixture[] = {
    "INSERT INTO korvo_fis.formula_beneficio_fiscal (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, "
    "formula_calculo, base_calculo) VALUES (900001, 'SUS', 'SP', 'VPROD * 0.5', 'AC')",
    "INSERT INTO korvo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, "
    "descricao_erro) VALUES (1, TO_DATE('15/12/2026 10:30', 'DD/MM/YYYY HH24:MI'), 7, 'NF-e', '000321', "
    "RPAD('Conta contábil não informada', 300, '.'))",
    "INSERT INTO korvo.korvo_session (name, c_value, n_value) VALUES ('DATA', '15/12/2026', 1)",
};

// An entry gives the rule, the statement and the expected text, then where needed the columns with
// their classes and a parameter as name=value; "d=" gives the parameter an empty text. Values of a
// row are joined with " | ", a null reads NULL, and an insert gives its row count. A query of many
// rows is stated by its first row, as "AC | Acre" for the states. "*" stands where the value is
// not spelled out, as with SYSDATE, and "ERROR" where the statement must fail but no wording is
// given.
constexpr OracleCase kCases[] = {
    // An empty text is NULL, and NULL is an empty text to ||.
    {"'' is NULL", "SELECT CASE WHEN '' IS NULL THEN 'S' ELSE 'N' END FROM dual", "S"},
    {"|| skips NULL", "SELECT 'a' || NULL || 'b' FROM dual", "ab"},
    {"|| of nothing is NULL", "SELECT NULL || '' FROM dual", "NULL"},
    {"'' in a nullable foreign key is NULL",
     "INSERT INTO korvo_fis.formula_beneficio_fiscal (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, "
     "formula_calculo, base_calculo) VALUES (900002, 'SUS', 'RJ', 'VPROD', '')",
     "1"},
    {"'' stored is NULL",
     "SELECT NVL(base_calculo, '<null>') FROM korvo_fis.formula_beneficio_fiscal WHERE id_formula_beneficio_fiscal = 900002",
     "<null>"},
    {"'' in a mandatory column is refused",
     "INSERT INTO korvo_fis.formula_beneficio_fiscal (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, "
     "formula_calculo) VALUES (900003, 'SUS', 'MG', '')",
     "ERROR"},

    // Numbers.
    {"division is exact", "SELECT 7/2 FROM dual", "3.5", "7/2 Float"},
    {"division by zero", "SELECT 1/0 FROM dual", "ORA-01476: divisor is equal to zero"},
    {"integers keep every digit", "SELECT 123456789012345678 + 1 FROM dual", "123456789012345679"},
    {"a number as text takes the session's decimal character", "SELECT 0.5 || '' FROM dual", ",5"},
    {"a text as number takes the session's decimal character", "SELECT TO_NUMBER('1,5') * 2 FROM dual", "3"},
    {"a text that is not a number", "SELECT TO_NUMBER('1.5') FROM dual", "ORA-01722: invalid number"},
    {"a text column compared with a number is read as a number",
     "SELECT COUNT(*) FROM korvo_ven.beneficio_fiscal WHERE ativo = 1", "ORA-01722: invalid number"},
    {"a number parameter meets a number column", "SELECT uf FROM korvo_mat.estado WHERE codigo_ibge = :c", "SP",
     "UF String(2)", "c=35"},
    {"ROUND on decimal digits", "SELECT ROUND(2.675, 2), ROUND(1250, -2), ROUND(-2.5) FROM dual", "2.68 | 1300 | -3"},
    {"TRUNC of a number", "SELECT TRUNC(-2.75, 1), TRUNC(1999, -3) FROM dual", "-2.7 | 1000"},
    {"TO_CHAR with a number format", "SELECT TO_CHAR(1234.5, 'FM9G999D00'), TO_CHAR(-7, '000') FROM dual",
     "1.234,50 | -007"},
    {"TO_CHAR of a negative number rounded to zero keeps its sign",
     "SELECT TO_CHAR(-0.001, 'FM990D00') || '|' || TO_CHAR(-0.4, '990') FROM dual", "-0,00|  -0"},
    {"TO_CHAR of a number too wide for its format", "SELECT TO_CHAR(1234, '99') FROM dual", "###"},

    // Dates are day counts.
    {"date plus days", "SELECT TO_DATE('31/12/2026', 'DD/MM/YYYY') + 1 FROM dual", "01/01/2027", "TO_DATE('31/12/2026','DD/MM/YYYY')+1 DateTime"},
    {"date minus date in days",
     "SELECT TO_DATE('15/12/2026 18:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('15/12/2026', 'DD/MM/YYYY') FROM dual", "0.75"},
    {"SYSDATE + 1 is a day later", "SELECT (SYSDATE + 1) - SYSDATE FROM dual", "1"},
    {"a parameter added to a date is a number of days",
     "SELECT TO_CHAR(TO_DATE('01/01/2027', 'DD/MM/YYYY') - :dias, 'DD/MM/YYYY') FROM dual", "31/12/2026", "", "dias=1"},
    {"TRUNC of a date is its midnight", "SELECT TO_CHAR(TRUNC(SYSDATE), 'HH24:MI:SS') FROM dual", "00:00:00"},
    {"ADD_MONTHS keeps the end of the month", "SELECT ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1) FROM dual", "28/02/2026"},
    {"a date plus NULL is NULL", "SELECT SYSDATE + NULL FROM dual", "NULL"},
    {"date + date", "SELECT SYSDATE + SYSDATE FROM dual", "ORA-00975: date + date not allowed"},
    {"a date never meets a number", "SELECT COUNT(*) FROM dual WHERE SYSDATE > 1",
     "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
    {"a date meets a text in the session's date format",
     "SELECT COUNT(*) FROM korvo_fis.inconsistencia_contabilizacao WHERE data < '01/01/2099'", "1"},
    {"a NULL text is a NULL date", "SELECT TO_DATE(NULL, 'DD/MM/YYYY'), TO_DATE(:d) FROM dual", "NULL | NULL", "", "d="},
    {"a text that is not a date",
     "SELECT COUNT(*) FROM korvo_fis.inconsistencia_contabilizacao WHERE data < 'amanhã'",
     "ORA-01858: a non-numeric character was found where a numeric was expected"},
    {"a date parameter given as text", "SELECT COUNT(*) FROM korvo_fis.inconsistencia_contabilizacao WHERE data >= :d",
     "1", "", "d=15/12/2026"},
    {"the filter's date against a date column",
     "SELECT COUNT(*) FROM korvo_fis.inconsistencia_contabilizacao WHERE \"DATA\" >= TO_DATE('15/12/2026', 'DD-MM-YYYY')",
     "1"},
    {"the filter's date against a text column holding a date",
     "SELECT COUNT(*) FROM korvo.korvo_session WHERE name = 'DATA' AND c_value = TO_DATE('15/12/2026', 'DD-MM-YYYY')", "1"},
    {"the filter's date against a text column holding no date",
     "SELECT COUNT(*) FROM korvo_fis.formula_beneficio_fiscal WHERE \"UF\" = TO_DATE('15/12/2026', 'DD-MM-YYYY')",
     "ORA-01858: a non-numeric character was found where a numeric was expected"},
    {"SYSDATE under a quoted alias is a date-time", "SELECT SYSDATE \"Data\" FROM DUAL", "*", "Data DateTime"},
    {"TO_CHAR with a date format in the session's language",
     "SELECT TO_CHAR(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'FMDD \"de\" Month \"de\" YYYY, Dy') FROM dual",
     "15 de Dezembro de 2026, Ter"},

    // Names.
    {"a quoted name keeps its case", "SELECT \"nome\" FROM korvo_mat.estado", "ORA-00904: \"nome\": invalid identifier"},
    {"a quoted name in ORDER BY renames nothing", "SELECT uf \"uf\", nome FROM korvo_mat.estado ORDER BY \"uf\"", "AC | Acre",
     "uf String(2) | NOME String(60)"},
    {"an unaliased expression is named by its text",
     "SELECT nvl( uf , 'x' ), korvo.pkg_erro.mensagem_erro(uf) FROM korvo_mat.estado WHERE uf = 'SP'", "*",
     "NVL(UF,'X') String(2) | KORVO.PKG_ERRO.MENSAGEM_ERRO(UF) String(4000)"},
    {"a column two tables have", "SELECT uf FROM korvo_mat.estado, korvo_fis.formula_beneficio_fiscal",
     "ORA-00918: column ambiguously defined"},
    {"a table that does not exist", "SELECT * FROM korvo.nao_existe", "ORA-00942: table or view \"KORVO\".\"NAO_EXISTE\" does not exist"},
    {"a function that does not exist", "SELECT nao_existe(1) FROM dual", "ORA-00904: \"NAO_EXISTE\": invalid identifier"},

    // Classes and sizes of expression columns.
    {"blank texts padded to the criteria's lengths",
     "SELECT '  ' CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR, RPAD(' ', 40) VALOR1, RPAD(' ', 40) VALOR2 "
     "FROM dual WHERE 1 = 0",
     "<no rows>",
     "CONECTOR String(2) | CAMPO String(30) | OPERADOR String(15) | VALOR1 String(40) | VALOR2 String(40)"},
    {"SUBSTR describes its length",
     "SELECT i.*, substr(descricao_erro,1,250) DESCRICAO FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO i ORDER BY DATA, ESPECIE",
     "*",
     "CODIGO_EMPRESA Float | DATA DateTime | CHAVE Float | ESPECIE String(60) | DOCUMENTO String(60) | "
     "DESCRICAO_ERRO String(4000) | DESCRICAO String(250)"},
    {"a package call and NVL of a number are numbers",
     "SELECT NVL(korvo.pkg_korvo.get_NO_INSERT,0) NO_INSERT, KORVO.PKG_KORVO.GET_EMPRESA EMPRESA from DUAL", "0 | 1",
     "NO_INSERT Float | EMPRESA Float"},
    {"CASE and concatenation describe their texts",
     "SELECT CASE WHEN uf = 'SP' THEN 'sim' ELSE 'não' END s, uf || '-' || nome t FROM korvo_mat.estado WHERE uf = 'SP'",
     "sim | SP-São Paulo", "S String(3) | T String(63)"},

    // Functions a caller's statement may use.
    {"RPAD and LPAD", "SELECT RPAD('ab', 5, '*'), LPAD('7', 3, '0'), RPAD('abcdef', 3), LPAD('x', 0) FROM dual",
     "ab*** | 007 | abc | NULL"},
    {"DECODE matches NULL with NULL", "SELECT DECODE(NULL, NULL, 'nulo', 'outro'), DECODE(2, 1, 'um', 2, 'dois') FROM dual",
     "nulo | dois"},
    {"NVL2", "SELECT NVL2(NULL, 'a', 'b'), NVL2(1, 'a', 'b') FROM dual", "b | a"},
    {"INSTR by characters, forwards and backwards", "SELECT INSTR('ação,b,c', ',', 1, 2), INSTR('a,b,c', ',', -1) FROM dual",
     "7 | 4"},
    {"LENGTH by characters", "SELECT LENGTH('ação'), LENGTH('') FROM dual", "4 | NULL"},
    {"positions and lengths with decimals are truncated",
     "SELECT SUBSTR('abcdef', 2.7, 2), RPAD('a', 5 / 2, '*'), LPAD('7', 7 / 2, '0'), INSTR('abcabc', 'c', 3 / 2) FROM dual",
     "bc | a* | 007 | 3"},
    {"SUBSTR by characters", "SELECT SUBSTR('Fórmula', 2, 3), SUBSTR('Fórmula', -3) FROM dual", "órm | ula"},
    {"UPPER of accented letters", "SELECT UPPER('indústria ação') FROM dual", "INDÚSTRIA AÇÃO"},
    {"TRIM of blanks only is NULL", "SELECT TRIM('   ') FROM dual", "NULL"},
    {"LIKE tells case apart", "SELECT COUNT(*) FROM korvo_mat.estado WHERE nome LIKE 'são%'", "0"},
    {"ROWNUM limits the rows", "SELECT COUNT(*) FROM (SELECT uf FROM korvo_mat.estado WHERE ROWNUM <= 5)", "5"},
    {"ROWNUM = 2 gives no row", "SELECT uf FROM korvo_mat.estado WHERE ROWNUM = 2", "<no rows>"},
    {"ROWNUM numbers the rows before an outer ORDER BY",
     "SELECT uf FROM (SELECT uf FROM korvo_mat.estado ORDER BY uf DESC) WHERE ROWNUM = 1", "TO"},
    {"(+) keeps the rows without a match",
     "SELECT e.uf, f.id_formula_beneficio_fiscal FROM korvo_mat.estado e, korvo_fis.formula_beneficio_fiscal f "
     "WHERE e.uf = f.uf(+) AND e.uf = 'AC'",
     "AC | NULL"},
    {"WITH names subqueries and their columns",
     "WITH s (sigla) AS (SELECT uf FROM korvo_mat.estado WHERE uf LIKE 'S%') SELECT COUNT(*), MIN(s.sigla) FROM s", "3 | SC"},
    {"NULLs sort last going up, first going down",
     "SELECT NVL(base_calculo, '-') FROM korvo_fis.formula_beneficio_fiscal WHERE id_formula_beneficio_fiscal "
     "IN (900001, 900002) ORDER BY base_calculo DESC",
     "-"},
    {"a scalar subquery of several rows", "SELECT (SELECT uf FROM korvo_mat.estado) FROM dual",
     "ORA-01427: single-row subquery returns more than one row"},
    {"an aggregate with a column not grouped", "SELECT uf, COUNT(*) FROM korvo_mat.estado",
     "ORA-00937: not a single-group group function"},
    {"set operators need the same types", "SELECT 1 FROM dual UNION SELECT 'a' FROM dual",
     "ORA-01790: expression must have same datatype as corresponding expression"},

    // Writing.
    {"a text longer than its column",
     "UPDATE korvo_fis.formula_beneficio_fiscal SET uf = 'SPX' WHERE id_formula_beneficio_fiscal = 900001",
     "ORA-12899: value too large for column \"KORVO_FIS\".\"FORMULA_BENEFICIO_FISCAL\".\"UF\" (actual: 3, maximum: 2)"},

    // What the embedded server does not run is refused by name.
    {"hierarchical queries", "SELECT LEVEL FROM dual CONNECT BY LEVEL <= 3", "ORA-03001: unimplemented feature: LEVEL"},
    {"analytic functions", "SELECT ROW_NUMBER() OVER (ORDER BY uf) FROM korvo_mat.estado",
     "ORA-03001: unimplemented feature: analytic function ROW_NUMBER OVER"},
    {"recursive WITH",
     "WITH r (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM r WHERE n < 3) SELECT COUNT(*) FROM r",
     "ORA-03001: unimplemented feature: recursive WITH"},
    {"(+) over three tables",
     "SELECT COUNT(*) FROM korvo_mat.estado e, korvo_fis.formula_beneficio_fiscal f, dual "
     "WHERE e.uf = f.uf(+)",
     "ORA-03001: unimplemented feature: outer join (+) other than between two tables"},
};

} // namespace

// The cases lean on details of these rows. The inconsistency is dated 10:30, so it lies after
// midnight of 15/12/2026 and meets the >= filters; those cases count exactly 1, so another row in
// that date range would break them. Its description is padded to 300 characters, longer than the
// 250 that the SUBSTR case cuts. The session row keeps its date as text in DD/MM/YYYY, the form in
// which a text column can be compared with a date.
std::span<const char* const> oracleFixture() { return kFixture; }
// Some expected texts need working out. ROUND(2.675, 2) is 2.68 on decimal digits, where a binary
// double would lie just below the half and give 2.67. The second comma of 'ação,b,c' is at 7
// counted in characters, not bytes. From midnight to 18:00 is 18/24 = 0.75 days. The text uf ||
// '-' || nome is described as 2 + 1 + 60 = 63 characters. ROWNUM = 2 finds nothing because the
// first candidate gets number 1 and is rejected, so the next one gets 1 again.
std::span<const OracleCase> oracleCases() { return kCases; }

} // namespace korvo::server::test
