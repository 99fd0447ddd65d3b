// The table of Oracle rules on the embedded server, in a session prepared as the host prepares
// its own.
#include "tests/server/OracleRules.h"
#include "tests/server/ServerTestSupport.h"

#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "server/Password.h"

#include <memory>

namespace korvo::server::test {
namespace {

class OracleRules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<TempFolder>();
        installEmbeddedServer("ORACLE");
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override
    {
        database_ = std::make_unique<db::Database>("Oracle_Rules_" + randomHex(4));
        database_->setDriverName("ORACLE");
        database_->params().add("SERVER NAME=" + folder_->path().string());
        database_->params().add("USER NAME=ADMIN");
        database_->params().add("PASSWORD=" + folder_->configuration().userPassword("ADMIN"));
        database_->open();
        run("SET ROLE KORVO_USER IDENTIFIED BY " + folder_->configuration().rolePassword());
        run("BEGIN KORVO.SET_NLS_PARAMETERS; END;");
        run("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(1); END;");
        database_->startTransaction();   // the fixture's rows go with the test
        for (const char* statement : oracleFixture())
            run(statement);
    }

    void TearDown() override
    {
        if (database_->inTransaction())
            database_->rollback();
    }

    void run(const std::string& statement)
    {
        db::Query q(*database_);
        q.setSql(statement);
        q.execSql();
    }

    static inline std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<db::Database> database_;
};

TEST_F(OracleRules, HoldOnTheEmbeddedServer)
{
    for (const OracleCase& c : oracleCases())
        EXPECT_EQ("", runOracleCase(*database_, c)) << c.rule << "\n    " << c.statement;
}

} // namespace
} // namespace korvo::server::test
