// The Oracle built-ins as the module's SQL uses them.
#include "tests/server/ServerTestSupport.h"

namespace korvo::server::test {
namespace {

// Evaluates single expressions through the database and compares the outcome as text. Both tests
// walk a table, put "SELECT " before each expression without any FROM, and run it on the db_
// connection; the first reads the value, the second the error message. The expressions read no
// table, so the entries do not depend on each other and a new rule needs only a new line.
class OracleBuiltins : public SeededFolderTest<OracleBuiltins> {};

// Results are compared in their text form: a date as year-month-day with its time, a null as NULL,
// and a LIKE as 1 or 0. A date given without a time is midnight, even when the format asks for
// hours, minutes and seconds.
TEST_F(OracleBuiltins, GiveOracleResults)
{
    // In the substr entries a start of 0 counts as 1, a negative start counts from the end, and a
    // start past the last character gives NULL: 'Fórmula' has 7 characters, so -3 gives 'ula' and
    // 8 gives nothing. The nested call goes from '  vbc * 0.5 ' through 'vbc * 0.5' and 'VBC *
    // 0.5' to 'VBC*0.5'.
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"nvl(NULL, 0)", "0"},
        {"nvl('', 'AC')", "AC"}, // Oracle keeps no empty text
        {"nvl('BR', 'AC')", "BR"},
        {"nvl(2, 0)", "2"},
        {"to_date('15/12/2026', 'DD/MM/YYYY')", "2026-12-15 00:00:00"},
        {"to_date('15/12/2026', 'DD-MM-YYYY')", "2026-12-15 00:00:00"}, // any separator matches
        {"to_date('1/2/2026', 'DD/MM/YYYY')", "2026-02-01 00:00:00"},
        {"to_date('2026-12-15 08:05:09', 'YYYY-MM-DD HH24:MI:SS')", "2026-12-15 08:05:09"},
        {"to_date('15/12/2026', 'DD/MM/YYYY HH24:MI:SS')", "2026-12-15 00:00:00"},
        {"to_date('29/02/2024', 'DD/MM/YYYY')", "2024-02-29 00:00:00"},
        {"to_date('01/01/49', 'DD/MM/RR')", "2049-01-01 00:00:00"},
        {"to_date(NULL, 'DD/MM/YYYY')", "NULL"},
        {"substr('Fórmula', 1, 3)", "Fór"},
        {"substr('Fórmula', 0, 2)", "Fó"},
        {"substr('Fórmula', -3)", "ula"},
        {"substr('Fórmula', 3)", "rmula"},
        {"substr('Fórmula', 8)", "NULL"},
        {"substr('Fórmula', 2, 0)", "NULL"},
        {"substr('abc', 2, 1000)", "bc"},
        {"substr(NULL, 1, 2)", "NULL"},
        {"upper('Indústria ação')", "INDÚSTRIA AÇÃO"},
        {"lower('FÓRMULA Ç')", "fórmula ç"},
        {"upper(NULL)", "NULL"},
        {"replace(upper(ltrim(trim('  vbc * 0.5 '))), ' ', '')", "VBC*0.5"},
        {"replace('a-b-c', '-')", "abc"},
        {"replace('a-b', '-', NULL)", "ab"},
        {"replace('abc', NULL, 'x')", "abc"},
        {"'abc' LIKE 'A%'", "0"}, // LIKE is case-sensitive, as on the server
        {"'abc' LIKE 'a%'", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, value(db_.get(), std::string("SELECT ") + c.expression)) << c.expression;
}

// Which error appears depends on the step that fails. Day 32 is outside any month and gives
// ORA-01847, while day 31 passes that check and fails only against February, giving ORA-01839.
// Text that ends before the year gives ORA-01840; text left over after the format is used up gives
// ORA-01830.
TEST_F(OracleBuiltins, ToDateRejectsInvalidDates)
{
    const struct {
        const char* expression;
        const char* error;
    } cases[] = {
        {"to_date('31/02/2026', 'DD/MM/YYYY')", "ORA-01839: date not valid for month specified"},
        {"to_date('15/13/2026', 'DD/MM/YYYY')", "ORA-01843: not a valid month"},
        {"to_date('32/12/2026', 'DD/MM/YYYY')", "ORA-01847: day of month must be between 1 and last day of month"},
        {"to_date('aa/12/2026', 'DD/MM/YYYY')", "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"to_date('15/12', 'DD/MM/YYYY')", "ORA-01840: input value not long enough for date format"},
        {"to_date('15/12/2026 x', 'DD/MM/YYYY')", "ORA-01830: date format picture ends before converting entire input string"},
        {"to_date('15/12/2026 25:00', 'DD/MM/YYYY HH24:MI')", "ORA-01850: hour must be between 0 and 23"},
        {"to_date('15/12/2026', 'DD/MON/YYYY')", "ORA-01821: date format not recognized"},
    };
    // The whole message is compared, so the wording after the ORA number counts as well.
    for (const auto& c : cases)
        EXPECT_EQ(c.error, error(db_.get(), std::string("SELECT ") + c.expression)) << c.expression;
}

} // namespace
} // namespace korvo::server::test
