// The lifetime of the register opened by Ex_F_FormulasBeneficioFiscal: the module-wide variable
// follows its screen, a screen beside the host goes when the user closes it, and one refused by
// the clock never outlives the call.
#include "fiscal/ExFormulasBeneficioFiscal.h"
#include "fiscal/U_FormulasBeneficioFiscal.h"
#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptFailure.h"
#include "platform/ui/scripted/ScriptedDriver.h"
#include "tests/session/SeededServer.h"

#include <sstream>

namespace korvo::formulas::test {
namespace {

class RegisterLifecycle : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        adoptHost("ADMIN");
        driver.Register("open", [](ui::scripted::CommandContext& c) { AbreFormulasBeneficioFiscal(c.Arg(0) == "modal"); });
    }
    void TearDown() override
    {
        setClockOffset(0);
        ui::Application::Instance().FreeOwned();
        SessionTest::TearDown();
    }

    void setClockOffset(int seconds)
    {
        exec(*host, "UPDATE main.server_setting SET value = '" + std::to_string(seconds) +
                        "' WHERE name = 'CLOCK OFFSET SECONDS'");
    }
    void run(const std::string& script)
    {
        try {
            driver.RunOrThrow(script, out);
        } catch (const ui::scripted::ScriptFailure& failure) {
            ADD_FAILURE() << failure.Message() << "\n" << out.str();
        }
    }
    // The register screens the application still owns.
    static int registersAlive()
    {
        int count = 0;
        for (ui::Component* component : ui::Application::Instance().Components())
            count += dynamic_cast<TF_FormulasBeneficioFiscal*>(component) != nullptr;
        return count;
    }

    ui::scripted::ScriptedDriver driver;
    ui::DriverScope scope{driver};
    std::ostringstream out;
};

TEST_F(RegisterLifecycle, AModalRegisterIsDestroyedWhenTheCallReturnsWhetherShownOrRefused)
{
    run("open modal\nexpect form F_FormulasBeneficioFiscal\nkey Alt+F4\n");
    EXPECT_EQ(F_FormulasBeneficioFiscal, nullptr);
    EXPECT_EQ(registersAlive(), 0);

    setClockOffset(-(3 * 3600 + 2));
    run("open modal\nexpect message \"Data/hora do servidor é muito diferente do computador local.\" warning\n"
        "answer OK\n");
    EXPECT_EQ(F_FormulasBeneficioFiscal, nullptr);
    EXPECT_EQ(registersAlive(), 0);
}

TEST_F(RegisterLifecycle, ARegisterBesideTheHostLivesUntilTheUserClosesIt)
{
    setClockOffset(86400);   // no clock comparison on this path
    run("open nonmodal\n");
    TF_FormulasBeneficioFiscal* first = F_FormulasBeneficioFiscal;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Visible());
    run("open nonmodal\n");
    ASSERT_NE(F_FormulasBeneficioFiscal, first);   // the variable names the latest
    EXPECT_EQ(registersAlive(), 2);

    first->Close();   // the older one goes; the variable keeps naming the latest
    ui::Application::Instance().RunDeferredReleases();
    EXPECT_EQ(registersAlive(), 1);
    ASSERT_NE(F_FormulasBeneficioFiscal, nullptr);

    F_FormulasBeneficioFiscal->Close();
    ui::Application::Instance().RunDeferredReleases();
    EXPECT_EQ(F_FormulasBeneficioFiscal, nullptr);
    EXPECT_EQ(registersAlive(), 0);
}

TEST_F(RegisterLifecycle, UnloadingFreesARegisterLeftOpen)
{
    run("open nonmodal\n");
    ASSERT_NE(F_FormulasBeneficioFiscal, nullptr);
    FechaFormulasBeneficioFiscal();
    EXPECT_EQ(F_FormulasBeneficioFiscal, nullptr);
    EXPECT_EQ(registersAlive(), 0);
}

} // namespace
} // namespace korvo::formulas::test
