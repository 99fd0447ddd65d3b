// The session data module: its stand-alone connection prepared by Database1AfterConnect, the
// company it sets, and the grid pack's translation file.
#include "platform/db/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "session/DatabaseRoutines.h"
#include "tests/session/SeededServer.h"

#include <fstream>

#include <unistd.h>

namespace korvo::formulas::test {
namespace {

using DataModule = SessionTest;

TEST_F(DataModule, HoldsTheAliasTheDispatcherAndTheStyleSheets)
{
    const db::Database& database = dataModule->Database1;
    EXPECT_EQ(database.databaseName(), "Data_Base");
    EXPECT_EQ(database.driverName(), "ORACLE");
    EXPECT_EQ(database.paramValue("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(database.paramValue("DEFAULT COMPANY"), "1");
    EXPECT_EQ(dataModule->siLangDispatcher_Main.LanguageNames(),
              (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(dataModule->siLangDispatcher_Main.ActiveLanguage(), 1);
    ASSERT_NE(dataModule->Default, nullptr);
    ASSERT_NE(dataModule->Default2, nullptr);
    EXPECT_EQ(dataModule->Default->Caption(), "Windows Standard");
}

// Text that is no number, an empty value and a missing entry all fall back to company 1; only "12"
// is taken as it stands.
TEST_F(DataModule, ConnectingBySelfSetsTheDefaultCompany)
{
    const struct {
        const char* line;   // DEFAULT COMPANY as the parameter list holds it; null: absent
        int company;
    } cases[] = {{nullptr, 1}, {"DEFAULT COMPANY=abc", 1}, {"DEFAULT COMPANY=", 1}, {"DEFAULT COMPANY=12", 12}};
    for (const auto& c : cases) {
        db::Database& database = dataModule->Database1;
        // The preparation runs when the connection opens, so it has to be closed before each case
        // for the changed parameter to count.
        database.close();
        // The old entry is removed rather than overwritten, because the first case needs the name
        // to be absent and the others add a whole line as written.
        const int at = database.params().indexOfName("DEFAULT COMPANY");
        if (at >= 0)
            database.params().remove(at);
        if (c.line)
            database.params().add(c.line);
        // Nothing opens the connection explicitly: asking for the company does. The two checks
        // after it confirm that it is open and is the module's own, not one taken over from a
        // host.
        EXPECT_EQ(EmpresaAtual(), db::Variant(c.company)) << (c.line ? c.line : "(absent)");
        EXPECT_TRUE(database.connected());
        EXPECT_FALSE(database.adopted());
    }
}

TEST_F(DataModule, AdoptingTheHostConnectionDoesNotPrepareTheSession)
{
    // Company 2 differs from the default of 1, so a preparation run by mistake would show up as 1.
    adoptHost("ADMIN", 2);
    EXPECT_EQ(EmpresaAtual(), db::Variant(2));   // the host's company, not DEFAULT COMPANY
}

TEST_F(DataModule, WrongRolePasswordFailsTheConnectWithoutShowingIt)
{
    // The second password has blanks, a semicolon and an accented letter, which could split or cut
    // the statement it is placed in and so change the error or leave part of the text in it.
    for (const std::string wrong : {"WRONGROLEPASSWORD1234567890AB", "senha com blanks; e ponto e vírgula"}) {
        SCOPED_TRACE(wrong);
        writeModuleSettings("ADMIN", wrong);
        // The settings are read again for each password; the connection is opened only by
        // EmpresaAtual() below.
        dataModule->LoadConnectionSettings();
        try {
            EmpresaAtual();
            FAIL() << "connected with a wrong role password";
        } catch (const db::EDatabaseError& error) {
            EXPECT_STREQ(error.message(), "ORA-01979: missing or invalid password for role 'KORVO_USER'");
            EXPECT_EQ(std::string(error.what()).find(wrong), std::string::npos) << error.what();
            // The exception carries the failed statement as well as its message, and the statement
            // that sets the role holds the password, so both texts are searched.
            EXPECT_EQ(error.statement().find(wrong), std::string::npos) << error.statement();
        }
    }
}

TEST_F(DataModule, MissingRolePasswordNamesTheSetting)
{
    // Server, user and password are all valid, so the missing role password is the only thing that
    // can stop the connection.
    writeModuleSettingsText("SERVER NAME=" + seededFolder().string() + "\nUSER NAME=ADMIN\nPASSWORD="
                            + seededConfiguration().userPassword("ADMIN") + "\n");
    dataModule->LoadConnectionSettings();
    try {
        EmpresaAtual();
        FAIL() << "connected without a role password";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("ROLE KORVO_USER PASSWORD"), std::string::npos) << error.what();
    }
}

TEST_F(DataModule, ASettingsFileOthersCanReadIsRefusedInOneLine)
{
    writeModuleSettings("ADMIN");
    const std::filesystem::path file = std::getenv("KORVO_CONFIG");
    using std::filesystem::perms;
    // 0604 lets everyone read the file, 0440 only the group; either is enough for a refusal. The
    // message shows the mode in octal with four digits.
    for (const auto& [mode, shown] : {std::pair{perms::owner_read | perms::owner_write | perms::others_read, "0604"},
                                      std::pair{perms::owner_read | perms::group_read, "0440"}}) {
        std::filesystem::permissions(file, mode);
        try {
            // The refusal may come from reading the settings or from the connect; the test accepts
            // either, as long as the text is the same. ADD_FAILURE lets the second mode be tried
            // even if the first is accepted.
            dataModule->LoadConnectionSettings();
            EmpresaAtual();
            ADD_FAILURE() << "read a file others can read";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "The configuration file " + file.string()
                                                     + " holds passwords and other users can read it (mode " + shown
                                                     + "): make it readable by its owner only (chmod 600)");
        }
    }
    // With 0600 the same file works, which shows that only its mode was refused.
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    dataModule->LoadConnectionSettings();
    EXPECT_NO_THROW(EmpresaAtual());
}

TEST_F(DataModule, SetEmpresaChangesTheSessionsCompany)
{
    adoptHost("ADMIN", 1);
    dataModule->SetEmpresa(2);
    // Read through the host's connection, not the module's: the two share one session, so the host
    // sees the change too.
    EXPECT_EQ(value(*host, "select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual"), "2");
}

// --- the grid pack's translation file ---

class RecordingDriver : public ui::Driver {
public:
    // Keeps the text of each box and leaves the answer to the base driver, so the code under test
    // goes on as usual.
    int ShowMessageBox(const ui::MessageBoxRequest& request) override
    {
        shown.push_back(request.text);
        return ui::Driver::ShowMessageBox(request);
    }
    std::vector<std::string> shown;
};

// A data module that looks for the translation file in a folder of the test.
class TranslatedDataModule : public TDataModule_Library {
public:
    // file_ is set only after the base constructor has finished, and a virtual call made in that
    // constructor would not reach this override. The file is therefore looked up in
    // DataModuleCreate, which create() calls afterwards.
    TranslatedDataModule(std::filesystem::path file) : TDataModule_Library(nullptr), file_(std::move(file)) {}
    std::filesystem::path GridTranslationFile() const override { return file_; }

private:
    std::filesystem::path file_;
};

class GridTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number in the name keeps test programs that run at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("korvo-translation-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = folder / kGridTranslationFile;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the creation handler as the start-up does; returns the boxes shown.
    std::vector<std::string> create()
    {
        RecordingDriver driver;
        ui::DriverScope scope(driver);
        // The assignment alone would build the new module before destroying the old one, so both
        // would exist for a moment.
        module.reset();   // one Data_Base at a time
        module = std::make_unique<TranslatedDataModule>(file);
        // Creation goes through Dispatch as an event would. A file that cannot be read then ends
        // in a recorded box, not in an exception in the test.
        ui::Application::Instance().Dispatch(module.get(), [this] { module->DataModuleCreate(module.get()); });
        return driver.shown;
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // create() reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path folder;
    std::filesystem::path file;
    std::unique_ptr<TranslatedDataModule> module;
};

TEST_F(GridTranslation, NoFileKeepsTheBuiltInTextsSilently)
{
    EXPECT_TRUE(create().empty());
    EXPECT_FALSE(module->cxLocalizer.Active());
}

TEST_F(GridTranslation, SelectsTheSecondLanguageKeptWithinTheFile)
{
    // In the first text Portuguese is the second section; taking the first would give "No data".
    // The second text has a single section, so the choice falls back to that one.
    const struct {
        const char* text;
        const char* language;
    } cases[] = {
        {"[English]\nNoDataText=No data\n[Portuguese]\nNoDataText=Sem dados\n", "Portuguese"},
        {"[Portuguese]\nNoDataText=Sem dados\n", "Portuguese"},
    };
    for (const auto& c : cases) {
        write(c.text);
        EXPECT_TRUE(create().empty());
        EXPECT_TRUE(module->cxLocalizer.Active());
        EXPECT_EQ(module->cxLocalizer.LanguageName(), c.language);
        EXPECT_EQ(module->cxLocalizer.Text("NoDataText"), "Sem dados");
    }
}

TEST_F(GridTranslation, UnreadableFileShowsAnErrorAndTheModuleIsCreatedAllTheSame)
{
    // A folder with the file's name passes a test for existence, so this is not the silent case of
    // a missing file.
    std::filesystem::create_directory(file);   // exists, cannot be read as a file
    EXPECT_EQ(create().size(), 1u);
    // Fatal on purpose: the next line uses the module.
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->cxLocalizer.Active());
}

} // namespace
} // namespace korvo::formulas::test
