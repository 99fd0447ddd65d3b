/*
 * Plays UI scripts against two lookup dialogs that stand on the seeded session. The dialogs are
 * created after the base fixture and the host are ready, and freed in reverse order before the
 * base is torn down. Each run installs its own driver for the length of the call, then returns the
 * printed output and leaves the texts of the message boxes in the fixture.
 */
#include "tests/lookup/LookupSession.h"

#include "demo/LookupCommands.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/scripted/ScriptedDriver.h"

#include <sstream>

namespace korvo::formulas::test {

void LookupSessionTest::SetUp()
{
    SessionTest::SetUp();
    adoptHost();
    F_PesquisaGlobal5 = CreateF_PesquisaGlobal5(nullptr);
    F_PesquisaGlobal5Report = CreateF_PesquisaGlobal5Report(nullptr);
}

void LookupSessionTest::TearDown()
{
    F_PesquisaGlobal5Report->Free();
    F_PesquisaGlobal5Report = nullptr;
    F_PesquisaGlobal5->Free();
    F_PesquisaGlobal5 = nullptr;
    SessionTest::TearDown();
}

std::string LookupSessionTest::run(const std::string& script, const std::function<void()>& inside)
{
    ui::scripted::ScriptedDriver driver;
    demo::registerLookupCommands(driver);
    // A script may use this command only if the caller passed a function: calling the empty
    // default throws.
    driver.Register("inside", [&](ui::scripted::CommandContext&) { inside(); });
    ui::DriverScope scope(driver);
    std::ostringstream out;
    driver.RunOrThrow(script, out);
    // Cleared so that a second run in the same test reports just its own boxes.
    messages.clear();
    for (const ui::scripted::ShownMessage& message : driver.Messages())
        messages.push_back(message.text);
    return out.str();
}

} // namespace korvo::formulas::test
