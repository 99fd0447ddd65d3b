// The host's driver while no screen is up (loading the module, the hand-over): a message box
// becomes one line on the error output and is answered with its default button.
#pragma once

#include "platform/ui/Driver.h"

#include <ostream>

namespace korvo::host {

class ConsoleDriver : public ui::Driver {
public:
    explicit ConsoleDriver(std::ostream& out) : out_(out) {}
    int ShowMessageBox(const ui::MessageBoxRequest& request) override;

private:
    std::ostream& out_;
};

} // namespace korvo::host
