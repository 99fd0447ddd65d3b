// The lookup dialogs over the seeded server, driven by UI scripts with the demonstration's
// lookup commands (lookup5, lookup-report, ...), as the module's screens would open them.
#pragma once

#include "platform/ui/MessageBox.h"
#include "tests/session/SeededServer.h"

#include <functional>
#include <string>
#include <vector>

namespace korvo::formulas::test {

class LookupSessionTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script; `inside` is the script command "inside" (for what a script cannot say).
    // Returns what the commands printed; the message boxes shown are in `messages`.
    std::string run(const std::string& script, const std::function<void()>& inside = {});

    std::vector<std::string> messages;
};

} // namespace korvo::formulas::test
