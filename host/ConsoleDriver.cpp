/*
 * Writes a message box to a stream as text, then leaves the answer to the base driver.
 */
#include "host/ConsoleDriver.h"

namespace korvo::host {

int ConsoleDriver::ShowMessageBox(const ui::MessageBoxRequest& request)
{
    out_ << "korvo-host: [" << request.title << "] " << request.text << '\n';
    return ui::Driver::ShowMessageBox(request);
}

} // namespace korvo::host
