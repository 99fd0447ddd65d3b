// The session's handles: connecting by itself, adopting a handle and letting it go.
#include "TestServer.h"

#include "platform/db/Errors.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

namespace korvo::db::test {
namespace {

// The module's database: runs the after-connect steps when it connects by itself.
class ConnectionTest : public ::testing::Test {
protected:
    // Only the host is open and only its table holds the row, so what a query through the module
    // returns tells which connection it ran on.
    void SetUp() override
    {
        host->open();
        exec(*host, "insert into formula values (1, 'SP', 'da casa')");
        // The handler reads rolePassword when it runs, not here, so a test may still change the
        // password before the module's first connect.
        module->afterConnect = [this](Database& d) {
            connects += "AfterConnect;";
            exec(d, "SET ROLE korvo_user IDENTIFIED BY " + rolePassword);
        };
    }
    // Declared before the module, so it is destroyed after it: an adopted handle still has its
    // owner when the adopter goes.
    std::unique_ptr<Database> host = makeDatabase("HostDb");
    std::unique_ptr<Database> module = makeDatabase("Data_Base");
    std::string connects;
    std::string rolePassword = "secret";
};

TEST_F(ConnectionTest, AnAdoptedHandleIsNotAConnectAndIsLetGoWithoutClosing)
{
    module->setHandle(host->handle());
    EXPECT_TRUE(module->connected());
    EXPECT_TRUE(module->adopted());
    EXPECT_EQ(connects, "");

    Query q;
    // Differs in case from "Data_Base" on purpose: the session finds a database by name whatever
    // the case.
    q.setDatabaseName("data_base");
    q.setSql("select texto from formula");
    q.open();
    EXPECT_EQ(q.field(0).asText(), "da casa");
    EXPECT_EQ(module->dataSetCount(), 1);

    module->setHandle(nullptr);   // closes the datasets, leaves the handle to its owner
    EXPECT_FALSE(q.active());
    // The session still lists the handle, and the read below shows that the host can go on working
    // with it.
    EXPECT_TRUE(Session::defaultSession().issued(host->handle()));
    EXPECT_EQ(scalar(*host, "select texto from formula"), "da casa");
}

TEST_F(ConnectionTest, TheParameterListChangesOnlyWhileNotConnected)
{
    module->setHandle(host->handle());
    // An adopted handle counts as connected too. The refused change must leave the old list whole,
    // which the unchanged password shows.
    EXPECT_THROW(module->params().setText("LANGUAGE=2"), EDatabaseError);
    EXPECT_EQ(module->paramValue("PASSWORD"), "pw");
    module->setHandle(nullptr);
    module->params().setText("LANGUAGE=2\nDEFAULT COMPANY=12");
    module->setHandle(host->handle());
    EXPECT_EQ(module->paramValue("language"), "2");
    EXPECT_EQ(connects, "");
}

TEST_F(ConnectionTest, AQueryWithoutAHandleConnectsByItselfAndRunsAfterConnect)
{
    // Taken after SetUp has opened the host, so the difference below counts the module's connect
    // alone.
    const int opens = serverLog().opens;
    EXPECT_EQ(scalar(*module, "select count(*) from formula"), "0");   // its own connection
    EXPECT_EQ(connects, "AfterConnect;");
    EXPECT_EQ(serverLog().opens, opens + 1);
    // The handler wrote the role in lower case; unquoted Oracle names are folded to upper case.
    EXPECT_EQ(serverLog().role, "KORVO_USER");
    EXPECT_FALSE(module->adopted());
    // A module with a connection of its own cannot adopt one on top of it.
    EXPECT_THROW(module->setHandle(host->handle()), EDatabaseError);

    const hDBIDb own = module->handle();
    module->close();
    EXPECT_FALSE(Session::defaultSession().issued(own));
    module->open();   // a new connection never gets the handle of a closed one
    EXPECT_NE(module->handle(), own);
    EXPECT_FALSE(Session::defaultSession().issued(own));
}

TEST_F(ConnectionTest, AFailedAfterConnectFailsTheQueryAndLeavesNoConnection)
{
    // The wrong password makes SET ROLE fail inside the connect that q.open() starts, so the error
    // reaches the caller of the query.
    rolePassword = "errada";
    Query q(*module);
    q.setSql("select 1 from dual");
    try {
        q.open();
        FAIL();
    } catch (const EDatabaseError& e) {
        // Neither the message nor the statement kept in the error may show the password.
        EXPECT_EQ(std::string(e.what()).find("errada"), std::string::npos);
        EXPECT_EQ(e.statement(), "SET ROLE korvo_user IDENTIFIED BY ***");
    }
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(module->connected());
}

TEST_F(ConnectionTest, AForeignOrClosedHandleIsRefused)
{
    // A non-null address that the session never issued.
    int notAHandle = 0;
    try {
        module->setHandle(reinterpret_cast<hDBIDb>(&notAHandle));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("does not belong to session Default"), std::string::npos);
    }
    EXPECT_FALSE(module->connected());

    module->setHandle(host->handle());
    Query q(*module);
    q.setSql("select * from formula");
    q.open();
    host->close();   // the owner closes: the adopter's datasets keep what they read
    EXPECT_EQ(q.fieldByName("UF").asText(), "SP");
    q.close();
    // Rereading needs the closed handle; the adopter does not quietly connect by itself instead.
    EXPECT_THROW(q.open(), EDatabaseError);
}

TEST_F(ConnectionTest, DatabaseNamesAreUniqueInTheSession)
{
    EXPECT_EQ(&Session::defaultSession().databaseByName("DATA_BASE"), module.get());
    EXPECT_THROW(Database("data_base"), EDatabaseError);
    // The refused rename leaves the old name in place.
    EXPECT_THROW(module->setDatabaseName("HostDb"), EDatabaseError);
    EXPECT_EQ(module->databaseName(), "Data_Base");
}

} // namespace
} // namespace korvo::db::test
