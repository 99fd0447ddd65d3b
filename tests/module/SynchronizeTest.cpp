// DBSync's hand-over on a seeded server: the host's handle adopted, the parameter list replaced
// by the hand-over rows, the language set, every dataset of Database1 closed first.
#include "errors/U_Erro.h"
#include "module/Lifecycle.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "tests/session/SeededServer.h"

#include <stdexcept>

namespace korvo::formulas::test {
namespace {

// `host` plays the calling program with a connection of its own, while the inherited data module
// is the side that takes that connection over.
class Synchronize : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        host = hostConnection("ADMIN", 2);
        // The window is created without an owner, so TearDown has to free it.
        F_Erro = CreateF_Erro(nullptr);
    }

    void TearDown() override
    {
        TF_Erro* window = F_Erro;
        // The variable is cleared before the window is freed, so nothing can reach a
        // half-destroyed window through it. The base class is torn down last.
        F_Erro = nullptr;
        window->Free();
        SessionTest::TearDown();
    }

    // Writes the rows as the host would before calling DBSync. Names get the prefix "*BDE*", which
    // is gone again in the parameter list: "*BDE*LANGUAGE" with "3" arrives as "LANGUAGE=3". The
    // number counts up from 1 in each call and records the order of the rows.
    void handOver(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        db::Query insert(*host);
        insert.setSql("insert into korvo.korvo_session (name, c_value, n_value) values (:name, :value, :n)");
        int order = 0;
        for (const auto& [name, value] : rows) {
            insert.paramByName("name").setAsText("*BDE*" + name);
            insert.paramByName("value").setAsText(value);
            insert.paramByName("n").setAsInteger(++order);
            insert.execSql();
        }
    }

    int language() const { return dataModule->siLangDispatcher_Main.ActiveLanguage(); }
    const db::StringList& params() const { return dataModule->Database1.params(); }
};

TEST_F(Synchronize, AdoptsTheHandleAndTakesTheHandOverRows)
{
    handOver({{"LANGUAGE", "3"}, {"DEFAULT COMPANY", "7"}});
    SynchronizeSession(host->handle());
    EXPECT_EQ(dataModule->Database1.handle(), host->handle());
    EXPECT_TRUE(dataModule->Database1.adopted());
    EXPECT_EQ(params().lines(), (std::vector<std::string>{"LANGUAGE=3", "DEFAULT COMPANY=7"}));
    EXPECT_EQ(language(), 3);
    // The call uses up the rows, so a later call finds only what was handed over since.
    EXPECT_EQ(value(*host, "select count(*) from korvo.korvo_session"), "0");
    // Adopting is not connecting: the host's company stays, DEFAULT COMPANY is not applied.
    EXPECT_EQ(value(*host, "select KORVO.PKG_KORVO.Get_Empresa from dual"), "2");
}

// Records the modal forms shown, closing each at once.
class ModalLog : public ui::Driver {
public:
    void RunModal(ui::Form& form) override
    {
        shown.push_back(form.Name());
        // The base RunModal is not called, so no modal loop waits for a user. The result is set as
        // if OK had been pressed.
        form.SetModalResult(ui::mr::Ok);
    }
    std::vector<std::string> shown;
};

TEST_F(Synchronize, InstallsTheMessageWindowAsTheApplicationsExceptionHandler)
{
    ui::Application& application = ui::Application::Instance();
    bool earlierHandlerRan = false;
    // Set before the hand-over, so the test shows that SynchronizeSession replaces a handler
    // already there.
    application.OnException = [&](ui::Component*, const std::exception&) { earlierHandlerRan = true; };
    SynchronizeSession(host->handle());
    ModalLog driver;
    ui::DriverScope scope(driver);
    // Dispatch catches what the action throws and passes it to the application's handler, which
    // shows F_Erro through the driver above.
    application.Dispatch(nullptr, [] { throw std::runtime_error("ORA-20001: Falha de teste."); });
    EXPECT_FALSE(earlierHandlerRan);
    EXPECT_EQ(driver.shown, std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(F_Erro->Memo1->Text(), "Falha de teste.");   // the server's wording, on the host's connection
}

TEST_F(Synchronize, LanguageValuesOtherThanTwoOrThreeGivePortuguese)
{
    // The order matters because the language carries over between calls. Every case expecting 1
    // follows one that set 2 or 3, so 1 proves a reset and not a leftover.
    const struct {
        const char* value;   // null: no LANGUAGE row
        int language;
    } cases[] = {{"3", 3}, {nullptr, 1}, {"2", 2}, {"", 1}, {"2", 2}, {"x", 1}, {"3", 3}, {"4", 1}};
    for (const auto& c : cases) {
        if (c.value)
            handOver({{"LANGUAGE", c.value}});
        else
            handOver({{"DEFAULT COMPANY", "1"}});
        SynchronizeSession(host->handle());
        EXPECT_EQ(language(), c.language) << (c.value ? c.value : "(absent)");
    }
}

TEST_F(Synchronize, SecondCallWithoutNewRowsEmptiesTheListAndFallsBackToPortuguese)
{
    handOver({{"LANGUAGE", "2"}});
    SynchronizeSession(host->handle());
    ASSERT_EQ(language(), 2);
    // With no rows left the list is replaced by an empty one, not kept, and the language goes from
    // 2 back to 1.
    SynchronizeSession(host->handle());
    EXPECT_TRUE(params().empty());
    EXPECT_EQ(language(), 1);
    EXPECT_EQ(dataModule->Database1.handle(), host->handle());
}

TEST_F(Synchronize, ClosesEveryDatasetOpenOnDatabase1)
{
    SynchronizeSession(host->handle());
    db::Query first, second;
    for (db::Query* query : {&first, &second}) {
        // The queries find Database1 by its alias, and opening them attaches them to it, which the
        // count of 2 confirms before the second hand-over.
        query->setDatabaseName("Data_Base");
        query->setSql("select codigo_empresa from korvo_fis.empresa");
        query->open();
    }
    ASSERT_EQ(dataModule->Database1.dataSetCount(), 2);
    SynchronizeSession(host->handle());
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(second.active());
    first.open();   // and reopens on the adopted handle
    EXPECT_EQ(dataModule->Database1.handle(), host->handle());
}

TEST_F(Synchronize, AHandleTheSessionDidNotIssueChangesNothing)
{
    handOver({{"LANGUAGE", "3"}});
    SynchronizeSession(host->handle());
    int bogus = 0;
    // No new rows were written before this call. Had it gone as far as reading them, the list
    // would be empty and the language 1, so the checks below show that the handle is refused
    // first.
    EXPECT_THROW(SynchronizeSession(reinterpret_cast<db::hDBIDb>(&bogus)), db::EDatabaseError);
    EXPECT_EQ(dataModule->Database1.handle(), host->handle());
    EXPECT_EQ(language(), 3);
    EXPECT_EQ(params().lines(), (std::vector<std::string>{"LANGUAGE=3"}));
}

TEST_F(Synchronize, ReleasingTheModuleLeavesTheHostsConnectionOpen)
{
    SynchronizeSession(host->handle());
    // Destroys the data module while it still holds the adopted handle. The global pointer is
    // cleared next because its object is gone, and the query then shows that the host's connection
    // survived.
    dataModule.reset();
    DataModule_Library = nullptr;
    EXPECT_EQ(value(*host, "select 1 from dual"), "1");
}

} // namespace
} // namespace korvo::formulas::test
