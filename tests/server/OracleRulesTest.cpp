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

KORVO_INSTANTIATE_ON_ENGINES(OracleRules);

} // namespace
} // namespace korvo::server::test
