// What the lookups make of a statement: the wrapped statement of the word-search dialogs with
// its search and sort lines, the comparison and value of a search per case mode, the markers
// that count, and the statement a title click of the first lookup rebuilds.
#include "lookup/OrdenarPorColuna.h"
#include "lookup/WordSearch.h"
#include "session/StatementMarkers.h"

#include <gtest/gtest.h>

namespace korvo::formulas {
namespace {

// Ends every line with a bar, the last one too, so the lines "a" and "b" give "a|b|". A whole list
// then compares as one string, and a missing or extra line shows up as a missing or extra bar. An
// empty list gives an empty string.
std::string joined(const db::StringList& lines)
{
    std::string out;
    for (const std::string& line : lines.lines())
        out += line + "|";
    return out;
}

TEST(Predicado, GivesTheComparisonAndTheBoundValue)
{
    // The typed value is trimmed before the percent signs go on: "  sã  " under Contendo becomes
    // "%sã%". A percent sign or underscore the user typed is passed on as it is, so "50%" under
    // Iniciado gives "50%%". With nothing typed only the added "%" is left. The symbol operators
    // go through unchanged and add no percent sign.
    const struct {
        const char* operador;
        const char* valor;
        const char* comparison;
        const char* value;
    } cases[] = {
        {"Contendo", "  sã  ", "LIKE", "%sã%"},
        {"Iniciado", "50%", "LIKE", "50%%"},
        {"Finalizado", "a_b\t", "LIKE", "%a_b"},
        {"Iniciado", "", "LIKE", "%"},
        {"=", " O'Brien ", "=", "O'Brien"},
        {"<>", "x", "<>", "x"},
        {">=", "10", ">=", "10"},
    };
    for (const auto& c : cases) {
        // All cases share the same two checks, so the trace is what tells which operator and value
        // failed.
        SCOPED_TRACE(std::string(c.operador) + " " + c.valor);
        const Predicate p = Predicado(c.operador, c.valor);
        EXPECT_EQ(p.comparison, c.comparison);
        EXPECT_EQ(p.value, c.value);
    }
}

// Value and column have to be cased the same way, otherwise a search for "são" in Maiusculas mode
// would compare "SÃO" with names still in their stored case. ColumnExpression also puts the quotes
// around the name, inside the Upper or Lower call.
TEST(CaseModes, CaseTheValueAndTheColumnAlike)
{
    const struct {
        CaseMode mode;
        const char* typed;
        const char* value;
        const char* column;
    } cases[] = {
        // accented letters change case (Ó/ó) but keep their accent
        {CaseMode::Maiusculas, "são órgão", "SÃO ÓRGÃO", "Upper(\"NOME\")"},
        {CaseMode::Minusculas, "SÃO ÓRGÃO", "são órgão", "Lower(\"NOME\")"},
        {CaseMode::Identico, "São", "São", "\"NOME\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CasedValue(c.mode, c.typed), c.value);
        EXPECT_EQ(ColumnExpression(c.mode, "NOME"), c.column);
    }
    // the searched name is used as listed, nothing doubled
    EXPECT_EQ(ColumnExpression(CaseMode::Identico, "a\"b"), "\"a\"b\"");
}

TEST(WordSearchStatement, SearchAndSortRewriteBetweenTheMarkers)
{
    // The caller's statement sits in parentheses as a derived table, so the search condition works
    // on its result columns whatever clauses it has itself. Every expected text below begins with
    // this head, which ends with the WHERE marker.
    const std::string head = "SELECT * FROM (|SELECT uf, nome FROM estado|)|/* Clausula WHERE */|";
    db::StringList lines;
    // The sort column is trimmed, so "  NOME " gives ORDER BY "NOME". No search line exists yet:
    // the two markers follow each other directly.
    lines.assign(WrappedStatement("SELECT uf, nome FROM estado", "  NOME "));
    EXPECT_EQ(joined(lines), head + "/* Clausula ORDER BY */|ORDER BY \"NOME\"|");

    // The steps run in this order on one list, and each expected text builds on what the step
    // before left. The first sort on UF, for example, still shows the search set by the second
    // step. A step added or moved changes the expectations after it.
    const struct {
        const char* step;
        const char* sortOn;    // a title click on this field, else a search on `line`
        const char* line;
        std::string after;
    } steps[] = {
        {"search", nullptr, "WHERE Upper(\"NOME\") LIKE :WordSearch",
         head + "WHERE Upper(\"NOME\") LIKE :WordSearch|/* Clausula ORDER BY */|ORDER BY \"NOME\"|"},
        {"search again replaces it", nullptr, "WHERE \"UF\" = :WordSearch",
         head + "WHERE \"UF\" = :WordSearch|/* Clausula ORDER BY */|ORDER BY \"NOME\"|"},
        {"sort keeps the search", "UF", nullptr,
         head + "WHERE \"UF\" = :WordSearch|/* Clausula ORDER BY */|ORDER BY \"UF\"|"},
        {"a quote in a sorted name is doubled", "a\"b", nullptr,
         head + "WHERE \"UF\" = :WordSearch|/* Clausula ORDER BY */|ORDER BY \"a\"\"b\"|"},
        {"search keeps the order", nullptr, "WHERE Lower(\"UF\") LIKE :WordSearch",
         head + "WHERE Lower(\"UF\") LIKE :WordSearch|/* Clausula ORDER BY */|ORDER BY \"a\"\"b\"|"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // A null sortOn marks a search step, and only then is `line` read, which is null in the
        // sort steps.
        if (s.sortOn)
            PutSortLine(lines, s.sortOn);
        else
            PutSearchLine(lines, s.line);
        EXPECT_EQ(joined(lines), s.after);
    }
    // The column expression goes in as given, quotes included. The value appears only as the
    // parameter :WordSearch, never as text.
    EXPECT_EQ(SearchLine("Upper(\"NOME\")", "LIKE"), "WHERE Upper(\"NOME\") LIKE :WordSearch");
}

TEST(StatementMarkers, CountOnlyAsALineOfTheirOwnOutsideLiterals)
{
    // The expected numbers are zero-based positions in the list, with -1 for a marker that doesn't
    // count. In the case of a statement kept as one line, entry 1 holds a line break and a marker
    // of its own, yet the answer is 3, the separate entry after the closing parenthesis.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        int where;
        int orderBy;
    } cases[] = {
        {"plain", {"SELECT 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}, 1, 2},
        {"blanks around", {"SELECT 1", "  /* Clausula WHERE */  "}, 1, -1},
        {"the last one wins", {"/* Clausula WHERE */", "x", "/* Clausula WHERE */"}, 2, -1},
        {"inside a line", {"SELECT 1 /* Clausula WHERE */ FROM dual"}, -1, -1},
        {"in a literal on its line", {"SELECT '/* Clausula ORDER BY */' FROM dual"}, -1, -1},
        {"in a literal spanning lines", {"SELECT 'a", "/* Clausula WHERE */", "b' FROM dual"}, -1, -1},
        {"in a caller's statement kept as one line",
         {"SELECT * FROM (", "SELECT 1 FROM dual\n/* Clausula WHERE */", ")", "/* Clausula WHERE */"}, 3, -1},
        {"none", {"SELECT 1 FROM dual"}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::StringList lines;
        // The entries are assigned one by one instead of as a single text, so the one with a line
        // break inside stays one entry. Split up, it would push the last marker from 3 to 4.
        lines.assign(c.lines);
        EXPECT_EQ(LastMarkerLine(lines, kWhereMarker), c.where);
        EXPECT_EQ(LastMarkerLine(lines, kOrderByMarker), c.orderBy);
    }
}

TEST(StatementMarkers, ATypedValueHoldingAMarkerNeverMovesTheSearch)
{
    db::StringList lines;
    // The caller's literal contains the text of the ORDER BY marker, and the empty sort column
    // leaves the real marker as the last line with no ORDER BY after it.
    lines.assign(WrappedStatement("SELECT nome FROM t WHERE nome <> '/* Clausula ORDER BY */'", ""));
    PutSearchLine(lines, "WHERE \"NOME\" = :WordSearch");
    // The second search has to replace the first one's line. This shows that the markers are still
    // found once a search line stands between them, and that the literal is left untouched.
    PutSearchLine(lines, "WHERE \"NOME\" <> :WordSearch");
    EXPECT_EQ(joined(lines), "SELECT * FROM (|SELECT nome FROM t WHERE nome <> '/* Clausula ORDER BY */'|)|"
                             "/* Clausula WHERE */|WHERE \"NOME\" <> :WordSearch|/* Clausula ORDER BY */|");
}

TEST(OrdenarPorColuna, RebuildsTheStatementAndTogglesTheDirection)
{
    // The direction is carried by the statement text, since the function receives nothing but the
    // statement and the field. A statement ending in this ascending tail for the clicked column
    // comes back with the descending one, and the other way round.
    const std::string asc = " ASC /* ORDER ASC */";
    const std::string desc = " DESC /* ORDER DESC */";
    // In the first three cases each result, with a line break added, is the next input, like three
    // clicks on one title. Keywords are found in either case and written back in lower case. The
    // condition between them is trimmed: "WHERE  uf LIKE :WordSearch " becomes " where uf LIKE
    // :WordSearch", and the line break before it stays in the head.
    const struct {
        const char* what;
        std::string before;
        const char* field;
        std::string after;
    } cases[] = {
        {"no where, no order by", "SELECT uf FROM estado\r\n", "UF",
         "SELECT uf FROM estado\r\n order by \"UF\"" + asc},
        // the blank before "order by" stays in the head: each click adds one
        {"the same column again", "SELECT uf FROM estado\r\n order by \"UF\"" + asc + "\r\n", "UF",
         "SELECT uf FROM estado\r\n  order by \"UF\"" + desc},
        {"and again", "SELECT uf FROM estado\r\n  order by \"UF\"" + desc + "\r\n", "UF",
         "SELECT uf FROM estado\r\n   order by \"UF\"" + asc},
        {"another column starts ascending", "SELECT uf FROM estado\r\n order by \"UF\"" + asc + "\r\n", "NOME",
         "SELECT uf FROM estado\r\n  order by \"NOME\"" + asc},
        {"the condition is kept, trimmed", "SELECT uf FROM estado\r\nWHERE  uf LIKE :WordSearch \r\n", "UF",
         "SELECT uf FROM estado\r\n where uf LIKE :WordSearch order by \"UF\"" + asc},
        {"a condition and an order by", "SELECT uf FROM estado WHERE a = 1\r\nORDER BY uf\r\n", "UF",
         "SELECT uf FROM estado  where a = 1 order by \"UF\"" + asc},
        {"ending on exactly the quoted column: no ordering at all",
         "SELECT uf FROM estado WHERE a = 1 ORDER BY \"UF\"\r\n", "UF", "SELECT uf FROM estado  where a = 1"},
        {"\"where\" inside a longer word cuts there", "SELECT somewhere FROM t\r\n", "X",
         "SELECT some where FROM t order by \"X\"" + asc},
        {"a quote in the name is doubled", "SELECT 1 FROM dual\r\n", "a\"b",
         "SELECT 1 FROM dual\r\n order by \"a\"\"b\"" + asc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReorderedStatement(c.before, c.field), c.after);
    }
}

} // namespace
} // namespace korvo::formulas
