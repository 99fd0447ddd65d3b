// Test support for the error reporting screens: the module's data module and message window on
// a seeded server, reached through a connection that records every statement the module runs,
// and a window driver that records what was shown and lets a test act inside a modal window.
#pragma once

#include "errors/U_Erro.h"
#include "platform/db/Errors.h"
#include "platform/ui/Driver.h"
#include "tests/session/SeededServer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvo::formulas::test {

// The statements run on connections of the driver name "RECORDING" (the embedded server under
// them), each with its parameters in order: "SQL" or "SQL [1=value]". A statement containing
// `failOn` fails as the server would fail it.
struct StatementLog {
    std::vector<std::string> statements;
    std::string failOn;
};
StatementLog& statementLog();

// Shows nothing: records "modal NAME" for each modal form and "box TEXT" for each message box.
// Inside a modal form, the action registered for its name runs once; the form then closes with
// OK unless the action closed it otherwise.
class WindowDriver : public ui::Driver {
public:
    void RunModal(ui::Form& form) override;
    int ShowMessageBox(const ui::MessageBoxRequest& request) override;

    std::vector<std::string> shown;
    std::map<std::string, std::function<void(ui::Form&)>> inside;
};

class ErrorsTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Raises the error inside an event handler, as a screen does: the application dispatches it.
    template <class Error>
    void raise(const Error& error)
    {
        ui::Application::Instance().Dispatch(nullptr, [&] { throw error; });
    }

    // Puts rows in the session's pending inconsistencies (descriptions of the given length).
    void pendingInconsistencies(int rows, std::size_t descriptionLength = 40);

    WindowDriver driver;
    ui::DriverScope driverScope{driver};
    TF_Erro* window = nullptr;
};

} // namespace korvo::formulas::test
