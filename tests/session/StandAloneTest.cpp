// The module on its own connection, on both servers: the settings file names the server (a
// folder or a postgresql:// URI), Database1 connects by itself and prepares the session (role,
// national-language settings, company), and the database routines answer as the screens expect.
#include "platform/db/Errors.h"
#include "session/DatabaseRoutines.h"
#include "session/U_Datamodule_Library.h"
#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace korvo::test {
namespace {

using namespace korvo::formulas;

// Components are released through Free(), so the smart pointer needs this deleter instead of a
// plain delete.
struct ComponentFree {
    void operator()(ui::Component* component) const { component->Free(); }
};

// Each test calls connectAs() to choose its user; until then there is neither a settings file nor
// a data module.
class StandAlone : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The skip in the base SetUp() only returns from that function, so it has to be checked
        // again here.
        if (IsSkipped())
            return;
        // The process id keeps the settings of test programs running side by side apart.
        settings_ = std::filesystem::temp_directory_path() / ("korvo-standalone-" + std::to_string(getpid()) + ".conf");
        setenv("KORVO_CONFIG", settings_.c_str(), 1);
    }

    void TearDown() override
    {
        // This also runs after a skipped SetUp(), when settings_ is empty; the error code keeps
        // remove() from throwing.
        DataModule_Library = nullptr;
        dataModule_.reset();
        std::error_code ec;
        std::filesystem::remove(settings_, ec);
    }

    // Writes the module's settings for `user` and creates the data module that reads them.
    void connectAs(const std::string& user, const std::string& rolePassword = {})
    {
        {
            // The inner block closes the stream, so the whole text is in the file before the
            // module is created.
            std::ofstream out(settings_);
            out << "SERVER NAME=" << server().serverName() << "\nUSER NAME=" << user << "\nPASSWORD="
                << server().configuration().userPassword(user) << "\nROLE KORVO_USER PASSWORD="
                << (rolePassword.empty() ? server().configuration().rolePassword() : rolePassword) << '\n';
        }
        // The old module goes before the new one is created, and the global never points at a
        // freed module when a test connects several times.
        DataModule_Library = nullptr;
        dataModule_.reset();
        dataModule_.reset(CreateDataModule_Library(nullptr));
        DataModule_Library = dataModule_.get();
    }

    std::filesystem::path settings_;
    std::unique_ptr<TDataModule_Library, ComponentFree> dataModule_;
};

TEST_P(StandAlone, ConnectsByItselfAndPreparesTheSession)
{
    connectAs("ADMIN");
    // Nothing here opens Database1: this first routine call does, which is why the connected check
    // comes after it.
    EXPECT_EQ(EmpresaAtual(), db::Variant(1));
    EXPECT_TRUE(dataModule_->Database1.connected());
    EXPECT_TRUE(UsuarioPossuiRole("KORVO_ADMIN"));
    // The sequence name is passed with surrounding spaces, then without; consecutive numbers show
    // that both reach the same sequence.
    const double first = ProximoSequencial("  KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL ");
    EXPECT_EQ(first + 1, ProximoSequencial("KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL"));
    EXPECT_THROW(ProximoSequencial("KORVO_FIS.SQ_NAO_EXISTE"), std::runtime_error);
    // A day count above 40000 only shows that a plausible current date came back, without
    // depending on the clock.
    EXPECT_GT(DataHoraServidor().days, 40000);
    EXPECT_EQ("", LerParametrosSessao());
}

// GESTOR and CONSULTA must answer false and RESTRITO true, so the answer cannot be read off from
// how powerful a user's name sounds.
TEST_P(StandAlone, OnlyADirectGrantOfKorvoAdminCounts)
{
    for (const auto& [user, admin] : {std::pair{"CONSULTA", false}, std::pair{"GESTOR", false}, std::pair{"RESTRITO", true}}) {
        connectAs(user);
        EXPECT_EQ(admin, UsuarioPossuiRole("KORVO_ADMIN")) << user;
    }
}

TEST_P(StandAlone, AWrongRolePasswordFailsTheConnectWithoutShowingIt)
{
    const std::string wrong = "WRONGROLEPASSWORD1234567890AB";
    // Creating the module with the wrong password must not throw; the failure belongs to the first
    // routine call, inside the try.
    connectAs("ADMIN", wrong);
    try {
        EmpresaAtual();
        FAIL() << "connected with a wrong role password";
    } catch (const db::EDatabaseError& error) {
        // The error has to name the role so that the cause can be found, while neither its message
        // nor its statement may contain the password.
        EXPECT_NE(std::string(error.what()).find("KORVO_USER"), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find(wrong), std::string::npos) << error.what();
        EXPECT_EQ(error.statement().find(wrong), std::string::npos) << error.statement();
    }
}

KORVO_INSTANTIATE_ON_ENGINES(StandAlone);

} // namespace
} // namespace korvo::test
