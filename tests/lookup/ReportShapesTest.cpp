// The multi-select lookup on statements of every shape its callers may hand it: what comes back,
// what the user is told, and the parameters reset after every call whatever the ending.
#include "tests/lookup/LookupSession.h"

#include <gtest/gtest.h>

namespace korvo::formulas {
namespace {

using ReportShapes = test::LookupSessionTest;

// Added to the end of each script, after the lookup has closed. A parameter that kept its value
// fails the expectation and with it the run, so the reset is checked after cancelled and refused
// lookups too.
const char* kReset = "expect report-parameters \"Sql= ResultField=1 DefaultField=2 DefaultOperator=3 nomeCampoAtivo= "
                     "multi=no\"\n";

TEST_F(ReportShapes, GiveTheirOutcomes)
{
    // Two rows of SEL plus ten columns, the most the grid can hold. The first row is unmarked and
    // the second is marked with 11 in column a, so the lookup must return 11.
    const std::string tenColumns = "SELECT 0 SEL, 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j FROM dual UNION ALL "
                                   "SELECT 1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10 FROM dual";
    // With multi-selection the rows whose SEL is 1 come back. If none is marked the list is empty,
    // except that a statement with a single row returns that row anyway.
    const struct {
        const char* what;
        // The first number after the statement picks the result column, counted from 1 without
        // SEL: 2 gives nome both for "uf, nome" and for "SEL, uf, nome".
        std::string open;     // the lookup-report command
        // Where the statement is refused, this just answers the error box, since no dialog stays
        // open to be clicked.
        std::string during;   // script lines while it is open
        // What follows "lookup-report: " in the output; "no list" stands for a lookup that ended
        // without a result, unlike "list (0):", which was confirmed with nothing marked.
        std::string out;
        // An empty list is a check as well: the user must not have been shown any box.
        std::vector<std::string> messages;
    } cases[] = {
        {"marks from the statement",
         "lookup-report \"SELECT CASE WHEN uf IN ('AC', 'AM') THEN 1 ELSE 0 END SEL, uf FROM korvo_mat.estado WHERE uf "
         "LIKE 'A%'\" 1 1 3 multi",
         "click B_OK", "list (2): AC | AM", {}},
        {"nothing marked", "lookup-report \"SELECT 0 SEL, uf FROM korvo_mat.estado WHERE uf LIKE 'A%'\" 1 1 3 multi",
         "click B_OK", "list (0):", {}},
        {"one row, not marked", "lookup-report \"SELECT 0 SEL, uf FROM korvo_mat.estado WHERE uf = 'TO'\" 1 1 3 multi",
         "click B_OK", "list (1): TO", {}},
        {"single selection: the current row",
         "lookup-report \"SELECT uf, nome FROM korvo_mat.estado WHERE uf LIKE 'A%'\" 2 1 3 single",
         "grid cxGrid1 row 2\nclick B_OK", "list (1): Alagoas", {}},
        {"a null gives an empty text",
         "lookup-report \"SELECT 1 SEL, 'a' uf, NULL nome FROM dual UNION ALL SELECT 1, 'b', 'x' FROM dual\" 2 1 3 "
         "multi",
         "click B_OK", "list (2):  | x", {}},
        {"SEL holding other values: only 1 marks",
         "lookup-report \"SELECT CASE uf WHEN 'AC' THEN '1' WHEN 'AL' THEN 'x' ELSE '2' END SEL, uf FROM korvo_mat.estado "
         "WHERE uf LIKE 'A%'\" 1 1 3 multi",
         "click B_OK", "list (1): AC", {}},
        {"ten columns besides SEL: the tenth takes the hidden active column",
         "lookup-report \"" + tenColumns + "\" 1 1 3 multi",
         "expect columns cxGrid1 \" | A | B | C | D | E | F | G | H | I\"\nclick B_OK", "list (1): 11", {}},
        {"ATIVO only inside INATIVO: the filter names a column the statement lacks",
         "lookup-report \"SELECT 0 SEL, uf, 0 INATIVO FROM korvo_mat.estado\" 1 1 3 multi",
         "answer OK\nexpect visible pnlAtivo\nexpect rows 0\nkey Esc", "no list", {"ORA-00904: \"ATIVO\": invalid identifier"}},
        {"no SEL under multi-selection", "lookup-report \"SELECT uf, nome FROM korvo_mat.estado\" 1 1 3 multi",
         "answer OK", "no list",
         {"The statement of a multiple selection must return the column SEL first: SELECT uf, nome FROM "
          "korvo_mat.estado"}},
        {"SEL not first", "lookup-report \"SELECT uf, 0 SEL FROM korvo_mat.estado\" 1 1 3 multi", "answer OK",
         "no list",
         {"The statement of a multiple selection must return the column SEL first: SELECT uf, 0 SEL FROM "
          "korvo_mat.estado"}},
        {"eleven columns besides SEL",
         "lookup-report \"SELECT 0 SEL, 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k FROM dual\" 1 1 3 multi",
         "answer OK", "no list",
         {"The lookup's grid has no column 11: the statement returns more columns than the grid holds"}},
        {"a statement the server refuses", "lookup-report \"SELECT uf FROM nowhere\" 1 1 3 single", "answer OK",
         "no list", {"ORA-00942: table or view \"NOWHERE\" does not exist"}},
    };
    // The cases run one after another on the same report dialog, so state left by one would show
    // up in the next; the trace names the case that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.open + "\n" + c.during + "\n" + kReset), "lookup-report: " + c.out + "\n");
        // Has to follow the run, which replaces the messages of the previous case.
        EXPECT_EQ(messages, c.messages);
    }
}

} // namespace
} // namespace korvo::formulas
