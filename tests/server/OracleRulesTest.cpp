// The table of Oracle rules on each server, in a session prepared as the host prepares its own.
#include "tests/server/OracleRules.h"
#include "tests/support/EngineTest.h"

#include "platform/db/Query.h"

#include <memory>

namespace korvo::server::test {
namespace {

class OracleRules : public korvo::test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        database_ = server().connect("ADMIN");
        run("SET ROLE KORVO_USER IDENTIFIED BY " + server().configuration().rolePassword());
        run("BEGIN KORVO.SET_NLS_PARAMETERS; END;");
        run("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(1); END;");
        database_->startTransaction();   // the fixture's rows go with the test
        for (const char* statement : oracleFixture())
            run(statement);
    }

    void TearDown() override
    {
        if (database_ && database_->inTransaction())
            database_->rollback();
    }

    void run(const std::string& statement)
    {
        db::Query q(*database_);
        q.setSql(statement);
        q.execSql();
    }

    std::unique_ptr<db::Database> database_;
};

TEST_P(OracleRules, Hold)
{
    for (const OracleCase& c : oracleCases())
        EXPECT_EQ("", runOracleCase(*database_, c)) << c.rule << "\n    " << c.statement;
}

// A caller may change the session's date format and decimal character; the session's functions,
// || and the comparisons of texts with dates follow.
TEST_P(OracleRules, AlterSessionChangesTheNationalSettings)
{
    run("ALTER SESSION SET NLS_DATE_FORMAT = 'MM/DD/YYYY'");
    run("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'");
    const OracleCase c{"the session's new settings",
                       "SELECT TO_DATE('01/02/2026', 'DD/MM/YYYY') || '', 0.5 || '', TO_NUMBER('1.5'), COUNT(*) FROM dual "
                       "WHERE TO_DATE('01/02/2026', 'DD/MM/YYYY') = '02/01/2026'",
                       "02/01/2026 | .5 | 1.5 | 1"};
    EXPECT_EQ("", runOracleCase(*database_, c));
    const OracleCase refused{"a decimal character that is a digit",
                             "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '1,'",
                             "ORA-12705: Cannot access NLS data files or invalid environment specified"};
    EXPECT_EQ("", runOracleCase(*database_, refused));
}

KORVO_INSTANTIATE_ON_ENGINES(OracleRules);

} // namespace
} // namespace korvo::server::test
