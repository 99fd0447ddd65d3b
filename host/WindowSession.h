// korvo-host without --script: the register in real windows (the Qt driver).
#pragma once

#include <ostream>

namespace korvo::host {

class ScreenHost;

// Opens the screen modally, or non-modally and then waits until its windows are closed.
// Without a screen to open: says so and returns 0. Without windows in this build or
// without a display: one line that points to --script, and 2.
int runWindows(int& argc, char** argv, ScreenHost& screens, bool modal, std::ostream& out, std::ostream& err);

} // namespace korvo::host
