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

// Shows nothing: records "modal NAME" for each modal form, "box TEXT" for each message box and
// "printed TITLE" for each report sent to the printer, whose text it keeps in `printed`.
// Inside a modal form, the action registered for its name runs once; the form then closes with
// OK unless the action closed it otherwise. With printFailure set, printing fails with it.
class WindowDriver : public ui::Driver {
public:
    void RunModal(ui::Form& form) override;
    int ShowMessageBox(const ui::MessageBoxRequest& request) override;
    void PrintReport(const ui::Printable& document) override;

    std::vector<std::string> shown;
    std::vector<std::string> printed;
    std::string printFailure;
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

    // Puts rows in the session's pending inconsistencies (descriptions of the given length, or
    // firstDescription for the first row when given).
    void pendingInconsistencies(int rows, std::size_t descriptionLength = 40, const std::string& firstDescription = {});

    WindowDriver driver;
    ui::DriverScope driverScope{driver};
    TF_Erro* window = nullptr;
};

} // namespace korvo::formulas::test
