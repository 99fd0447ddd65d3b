// The filter section the criteria give: the exact line of each operator on text, numeric and
// date fields, the literal rule with its refusals, the sections of the statement around it.
#include "framework/FilterStatement.h"

#include <gtest/gtest.h>

namespace korvo::formulas::test {
namespace {

using db::FieldClass;

// One field of each class the cases need. The names here are upper case while the SELECT spells
// them in lower case, and the expected lines use this spelling in double quotes, so a criterion on
// " nome " gives "NOME". OBS, a memo, takes text patterns like a string; FOTO is here so that a
// blob can be refused even with a plain IGUAL.
const std::vector<FilterField> kFields = {
    {"NOME", FieldClass::String},  {"VALOR", FieldClass::Float}, {"QTDE", FieldClass::Integer},
    {"DATA", FieldClass::DateTime}, {"OBS", FieldClass::Memo},   {"FOTO", FieldClass::Blob},
};
// Has no section markers, so a case built on this text alone shows the builder adding its own. The
// text has to come back unchanged as the first line.
const std::string kSelect = "SELECT nome, valor, qtde, data, obs, foto FROM t";

// Takes the criteria first, the reverse of BuildFilterStatement, so that most cases can leave the
// statement out. With the default, a single criterion gives four lines: the SELECT, the marker,
// "WHERE " and the criterion's line.
FilterStatement build(const std::vector<FilterCriterion>& criteria, const std::vector<std::string>& statement = {kSelect})
{
    return BuildFilterStatement(statement, criteria, kFields);
}

// One criterion on the first row, the line it gives.
TEST(FilterStatement, EachOperatorWritesItsLineByTheFieldsClass)
{
    // Expected lines start with two blanks, where a later row would have its connector. Outer
    // blanks go before the literal is made, so INICIADO with " ab " gives 'ab%' and not ' ab %'. A
    // DENTRO item in quotes loses just the outer pair and keeps its blanks: ' e ' stays ' e '.
    // Quotes inside it count as plain characters and are doubled, so 'c''d' becomes 'c''''d'. NULO
    // ignores its value.
    struct Case {
        const char* campo;
        const char* operador;
        const char* valor1;
        const char* valor2;
        const char* line;
    } cases[] = {
        {"NOME", "IGUAL", "ab", "", "  \"NOME\" = 'ab'"},
        {"NOME", "DIFERENTE", "ab", "", "  \"NOME\" <> 'ab'"},
        {"NOME", "MAIOR", "ab", "", "  \"NOME\" > 'ab'"},
        {"NOME", "MAIOR IGUAL", "ab", "", "  \"NOME\" >= 'ab'"},
        {"NOME", "MENOR", "ab", "", "  \"NOME\" < 'ab'"},
        {"NOME", "MENOR IGUAL", "ab", "", "  \"NOME\" <= 'ab'"},
        {"NOME", "INICIADO", " ab ", "", "  \"NOME\" LIKE 'ab%'"},
        {"NOME", "FINALIZADO", "ab", "", "  \"NOME\" LIKE '%ab'"},
        {"NOME", "CONTENDO", "ab", "", "  \"NOME\" LIKE '%ab%'"},
        {"NOME", "ENTRE", "a", " b ", "  \"NOME\" BETWEEN 'a' AND 'b'"},
        {"NOME", "DENTRO", "'a', b ,'c''d', ' e '", "", "  \"NOME\" IN ('a','b','c''''d',' e ')"},
        {"NOME", "NULO", "ignored", "", "  \"NOME\" IS NULL "},
        {"NOME", "IGUAL", "O'Brien", "", "  \"NOME\" = 'O''Brien'"},
        {"NOME", "IGUAL", "   ", "", "  \"NOME\" = ''"},
        {" nome ", "IGUAL", "x", "", "  \"NOME\" = 'x'"},   // trimmed, the list's own spelling
        {"OBS", "CONTENDO", "urgente", "", "  \"OBS\" LIKE '%urgente%'"},
        {"VALOR", "IGUAL", "10", "", "  \"VALOR\" = 10"},
        {"VALOR", "DIFERENTE", "-1.5", "", "  \"VALOR\" <> -1.5"},
        {"VALOR", "MAIOR", "+3", "", "  \"VALOR\" > +3"},
        {"VALOR", "MAIOR IGUAL", "0.25", "", "  \"VALOR\" >= 0.25"},
        {"QTDE", "MENOR", "7", "", "  \"QTDE\" < 7"},
        {"QTDE", "MENOR IGUAL", " 7 ", "", "  \"QTDE\" <= 7"},
        {"QTDE", "ENTRE", "1", "20", "  \"QTDE\" BETWEEN 1 AND 20"},
        {"QTDE", "DENTRO", "1, 2 ,3", "", "  \"QTDE\" IN (1,2,3)"},
        {"QTDE", "NULO", "", "", "  \"QTDE\" IS NULL "},
        {"DATA", "IGUAL", "1/2/2024", "", "  \"DATA\" = TO_DATE('01/02/2024', 'DD-MM-YYYY')"},
        {"DATA", "DIFERENTE", "15/12/2026", "", "  \"DATA\" <> TO_DATE('15/12/2026', 'DD-MM-YYYY')"},
        {"DATA", "MAIOR", "29/02/2024", "", "  \"DATA\" > TO_DATE('29/02/2024', 'DD-MM-YYYY')"},
        {"DATA", "MENOR IGUAL", "31/12/2025", "", "  \"DATA\" <= TO_DATE('31/12/2025', 'DD-MM-YYYY')"},
        {"DATA", "ENTRE", "01/01/2025", "31/01/2025",
         "  \"DATA\" BETWEEN TO_DATE('01/01/2025', 'DD-MM-YYYY') AND TO_DATE('31/01/2025', 'DD-MM-YYYY')"},
        {"DATA", "DENTRO", "01/01/2025,2/1/2025",
         "", "  \"DATA\" IN (TO_DATE('01/01/2025', 'DD-MM-YYYY'),TO_DATE('02/01/2025', 'DD-MM-YYYY'))"},
        {"DATA", "NULO", "", "", "  \"DATA\" IS NULL "},
    };
    for (const Case& c : cases) {
        // The row carries the connector "E", yet no AND is expected in its line: a first row has
        // nothing to be joined to.
        const FilterStatement filter = build({{"E", c.campo, c.operador, c.valor1, c.valor2}});
        // Stops at the first refused case, because comparing the lines of a refused set would only
        // hide the cause.
        ASSERT_EQ(filter.fault, FilterFault::None) << c.campo << " " << c.operador << " " << c.valor1;
        // Compares the whole statement, so a stray extra line or a missing marker fails as well as
        // a wrong criterion.
        EXPECT_EQ(filter.lines,
                  (std::vector<std::string>{kSelect, "/* Clausula WHERE */", "WHERE ", c.line}))
            << c.campo << " " << c.operador << " " << c.valor1;
    }
}

// Whatever a value holds, it stays inside its literal.
TEST(FilterStatement, ValuesAreLiteralsWhateverTheyHold)
{
    // The quote is the one character that changes: it is doubled, and backslashes, line breaks,
    // colons and double quotes pass as they are. In ' OR '1' = '1 the four quotes become eight,
    // and the enclosing pair makes ten, so the text never ends its literal early.
    struct Case {
        const char* valor;
        const char* line;
    } cases[] = {
        {"x'; DELETE FROM t; --", "  \"NOME\" = 'x''; DELETE FROM t; --'"},
        {"' OR '1' = '1", "  \"NOME\" = ''' OR ''1'' = ''1'"},
        {"/* Clausula ORDER BY */", "  \"NOME\" = '/* Clausula ORDER BY */'"},
        {"a\\'b", "  \"NOME\" = 'a\\''b'"},
        {"linha 1\nlinha 2", "  \"NOME\" = 'linha 1\nlinha 2'"},
        {":nome", "  \"NOME\" = ':nome'"},
        {"\"NOME\"", "  \"NOME\" = '\"NOME\"'"},
    };
    for (const Case& c : cases) {
        const FilterStatement filter = build({{"E", "NOME", "IGUAL", c.valor, ""}});
        ASSERT_EQ(filter.fault, FilterFault::None) << c.valor;
        // The criterion is the last line because the default statement has no sort section to
        // follow it. A value with a line break still makes a single element, not two.
        EXPECT_EQ(filter.lines.back(), c.line);
    }
}

TEST(FilterStatement, WhatCannotBeWrittenFailsTheWholeSet)
{
    // Many cases expect the same fault, so the reason is printed to tell which one failed.
    struct Case {
        const char* why;
        // The connector cases need two rows. A first row's connector is not used, so a bad one
        // there would prove nothing; "X" and the empty one therefore stand on the second row.
        std::vector<FilterCriterion> criteria;
        // A value that is no date on a date field gives InvalidDate, and so does a pattern
        // operator there, even with a valid date such as 01/02/2024. Other failures give Refused.
        // InvalidDate wins over Refused whatever the row order, so the builder can't stop at the
        // first refusal: in the last case row one is refused, but row two decides the result.
        FilterFault fault;
    } cases[] = {
        {"a word on a numeric field", {{"", "VALOR", "IGUAL", "dez", ""}}, FilterFault::Refused},
        {"blanks on a numeric field", {{"", "VALOR", "IGUAL", "   ", ""}}, FilterFault::Refused},
        {"an exponent", {{"", "VALOR", "IGUAL", "1e5", ""}}, FilterFault::Refused},
        {"a point without digits", {{"", "VALOR", "IGUAL", "1.", ""}}, FilterFault::Refused},
        {"no digits before the point", {{"", "VALOR", "IGUAL", ".5", ""}}, FilterFault::Refused},
        {"a statement after a number", {{"", "VALOR", "IGUAL", "1; DELETE FROM t", ""}}, FilterFault::Refused},
        {"a pattern on a numeric field", {{"", "QTDE", "CONTENDO", "1", ""}}, FilterFault::Refused},
        {"an empty second bound", {{"", "QTDE", "ENTRE", "1", ""}}, FilterFault::Refused},
        {"an empty list", {{"", "NOME", "DENTRO", "  ", ""}}, FilterFault::Refused},
        {"an empty item", {{"", "NOME", "DENTRO", "a,,b", ""}}, FilterFault::Refused},
        {"an empty last item", {{"", "QTDE", "DENTRO", "1, ", ""}}, FilterFault::Refused},
        {"a connector of no choice", {{"E", "NOME", "IGUAL", "a", ""}, {"X", "NOME", "IGUAL", "b", ""}},
         FilterFault::Refused},
        {"an empty connector", {{"E", "NOME", "IGUAL", "a", ""}, {"", "NOME", "IGUAL", "b", ""}},
         FilterFault::Refused},
        {"an empty operator", {{"E", "NOME", "", "a", ""}}, FilterFault::Refused},
        {"an operator of no choice", {{"E", "NOME", "LIKE", "a", ""}}, FilterFault::Refused},
        {"a field not in the list", {{"E", "NAO_EXISTE", "IGUAL", "a", ""}}, FilterFault::Refused},
        {"a field given as text", {{"E", "NOME\" = 'x' OR \"NOME", "IGUAL", "a", ""}}, FilterFault::Refused},
        {"a blob field", {{"E", "FOTO", "IGUAL", "a", ""}}, FilterFault::Refused},
        {"a NUL in a text value", {{"E", "NOME", "IGUAL", std::string("a\0b", 3), ""}}, FilterFault::Refused},
        {"no such day", {{"", "DATA", "IGUAL", "31/02/2024", ""}}, FilterFault::InvalidDate},
        {"a two-digit year", {{"", "DATA", "IGUAL", "01/02/24", ""}}, FilterFault::InvalidDate},
        {"another separator", {{"", "DATA", "IGUAL", "01-02-2024", ""}}, FilterFault::InvalidDate},
        {"a time", {{"", "DATA", "IGUAL", "01/02/2024 10:00", ""}}, FilterFault::InvalidDate},
        {"blanks on a date field", {{"", "DATA", "IGUAL", " ", ""}}, FilterFault::InvalidDate},
        {"a pattern on a date field", {{"", "DATA", "INICIADO", "01/02/2024", ""}}, FilterFault::InvalidDate},
        {"a bad second bound", {{"", "DATA", "ENTRE", "01/02/2024", "x"}}, FilterFault::InvalidDate},
        {"a bad item", {{"", "DATA", "DENTRO", "01/02/2024, 32/01/2024", ""}}, FilterFault::InvalidDate},
        {"an invalid date is told before an earlier refusal",
         {{"", "VALOR", "IGUAL", "x", ""}, {"E", "DATA", "IGUAL", "x", ""}}, FilterFault::InvalidDate},
    };
    // Looks at the fault alone; what the lines hold after a failure is not part of the contract
    // tested here.
    for (const Case& c : cases)
        EXPECT_EQ(build(c.criteria).fault, c.fault) << c.why;
}

// A connector belongs to its own row and joins it to the row before. The first "OU" is dropped,
// the second gives OR, and "E " is trimmed and gives AND. No parentheses are written, so SQL's
// precedence applies: the AND binds its two neighbours before the OR.
TEST(FilterStatement, RowsAreJoinedByTheirConnectorsAndTheFirstHasNone)
{
    const FilterStatement filter = build({{"OU", "NOME", "CONTENDO", "ab", ""},
                                          {"OU", "VALOR", "MAIOR", "10", ""},
                                          {"E ", "QTDE", "NULO", "", ""}});
    ASSERT_EQ(filter.fault, FilterFault::None);
    EXPECT_EQ(filter.lines, (std::vector<std::string>{kSelect, "/* Clausula WHERE */", "WHERE ",
                                                      "  \"NOME\" LIKE '%ab%'", "OR  \"VALOR\" > 10",
                                                      "AND  \"QTDE\" IS NULL "}));
}

// The previous filter section goes, the sort section comes back last, and the test statement
// asks for no rows without the sort.
TEST(FilterStatement, SectionsOfTheStatement)
{
    // Already filtered and sorted. Its old condition, "QTDE" > 1, must be gone from every result
    // built on it.
    const std::vector<std::string> sorted = {kSelect, "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" > 1",
                                             "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
    struct Case {
        const char* name;
        // One element per line, with each marker filling an element of its own.
        std::vector<std::string> statement;
        std::vector<FilterCriterion> criteria;
        // The statement the list would run: base text, new filter section if there are criteria,
        // then the sort section if there was one. Without criteria the filter marker goes too.
        std::vector<std::string> applied;
        // The sort section is left out. With criteria, "AND 1 = 0" extends the WHERE already
        // there; without any, there is none to extend, so "WHERE 1 = 0" is added. A WHERE inside
        // the base text is not noticed: the result then has two, and the builder reports no fault.
        std::vector<std::string> test;
    } cases[] = {
        {"criteria on a statement without sections",
         {kSelect},
         {{"E", "QTDE", "IGUAL", "2", ""}},
         {kSelect, "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" = 2"},
         {kSelect, "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" = 2", "AND 1 = 0"}},
        {"the sort section stays last",
         sorted,
         {{"E", "QTDE", "IGUAL", "2", ""}},
         {kSelect, "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" = 2", "/* Clausula ORDER BY */",
          "ORDER BY \"NOME\""},
         {kSelect, "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" = 2", "AND 1 = 0"}},
        {"no rows remove the filter section",
         sorted,
         {},
         {kSelect, "/* Clausula ORDER BY */", "ORDER BY \"NOME\""},
         {kSelect, "WHERE 1 = 0"}},
        {"a sort section without a filter marker",
         {kSelect, "/* Clausula ORDER BY */", "ORDER BY \"NOME\""},
         {{"E", "NOME", "NULO", "", ""}},
         {kSelect, "/* Clausula WHERE */", "WHERE ", "  \"NOME\" IS NULL ", "/* Clausula ORDER BY */",
          "ORDER BY \"NOME\""},
         {kSelect, "/* Clausula WHERE */", "WHERE ", "  \"NOME\" IS NULL ", "AND 1 = 0"}},
        {"a base text with its own outer WHERE keeps it",
         {kSelect + " WHERE qtde > 0", "/* Clausula WHERE */"},
         {{"E", "QTDE", "IGUAL", "2", ""}},
         {kSelect + " WHERE qtde > 0", "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" = 2"},
         {kSelect + " WHERE qtde > 0", "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" = 2", "AND 1 = 0"}},
    };
    for (const Case& c : cases) {
        const FilterStatement filter = build(c.criteria, c.statement);
        ASSERT_EQ(filter.fault, FilterFault::None) << c.name;
        // Both forms are read from the same result, so asking for one must not alter what the
        // other returns.
        EXPECT_EQ(filter.AppliedLines(), c.applied) << c.name;
        EXPECT_EQ(filter.TestLines(), c.test) << c.name;
    }
}

// A value that holds a marker's text is no marker: filtering again replaces the whole previous
// filter section and keeps the sort section.
TEST(FilterStatement, MarkerTextInAValueIsNoMarker)
{
    // The filter section is empty but marked, and the sort section after it has to survive both
    // passes.
    const std::vector<std::string> base = {kSelect, "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                           "ORDER BY \"NOME\""};
    // The third value puts the marker on a text line of its own, which would fool a builder that
    // joined the statement and split it again at line breaks.
    for (const char* value : {"/* Clausula ORDER BY */", "/* Clausula WHERE */", "x\n/* Clausula ORDER BY */\ny"}) {
        const FilterStatement first = build({{"E", "NOME", "IGUAL", value, ""}}, base);
        ASSERT_EQ(first.fault, FilterFault::None);
        // Had the value been taken for a marker, the sort section would start inside the filter or
        // hold more than these two lines.
        ASSERT_EQ(first.sortSection, (std::vector<std::string>{"/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
        // Feeds the first result back in, as happens when a filtered list is filtered again. The
        // old value must vanish whole, with no part of it left in the base text or the sort
        // section.
        const FilterStatement again = build({{"E", "QTDE", "IGUAL", "1", ""}}, first.AppliedLines());
        EXPECT_EQ(again.AppliedLines(),
                  (std::vector<std::string>{kSelect, "/* Clausula WHERE */", "WHERE ", "  \"QTDE\" = 1",
                                            "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}))
            << value;
    }
}

// The order is alphabetical, with "MAIOR" before "MAIOR IGUAL". Each of the twelve words also has
// a case in the operator table above, so a new word needs an entry in both places.
TEST(FilterStatement, OperatorWordsInTheListsOrder)
{
    EXPECT_EQ(OperatorWords(), (std::vector<std::string>{"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO",
                                                         "IGUAL", "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR",
                                                         "MENOR IGUAL", "NULO"}));
}

} // namespace
} // namespace korvo::formulas::test
