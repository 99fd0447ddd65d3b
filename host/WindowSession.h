// korvo-host without --script: the register in real windows (the Qt driver).
#pragma once

#include <ostream>

namespace korvo::host {

class ModuleLibrary;

// Opens the register modally, or non-modally and then waits until its windows are closed.
// Without the register in the module: says so and returns 0. Without windows in this build or
// without a display: one line that points to --script, and 2.
int runWindows(int& argc, char** argv, ModuleLibrary& module, bool modal, std::ostream& out, std::ostream& err);

} // namespace korvo::host
