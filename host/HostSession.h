// One session of a host: the database folder opened as the chosen user, the screens loaded,
// the hand-over done, then windows or a UI script, and the release.
#pragma once

#include "host/HostOptions.h"
#include "host/ScreenHost.h"

#include <functional>
#include <memory>

namespace korvo::host {

// Loads the screens (for the module: dlopen, whose start-up runs now). Called before the
// host connects, as the host ERP loads the module first.
using ScreenLoader = std::function<std::unique_ptr<ScreenHost>()>;

// The exit code of the windows or of the script. Errors propagate.
int runHostSession(const HostOptions& options, int& argc, char** argv, const ScreenLoader& load,
                   const ScriptCommands& extra = {});

} // namespace korvo::host
