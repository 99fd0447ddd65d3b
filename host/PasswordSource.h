// Where korvo-host takes the user's password from; the first that gives one wins:
//   --password TEXT         for scripts only: other local users see it in the process list
//   --password-file FILE    the file's first line
//   KORVO_PASSWORD          the environment variable
//   the server's settings   the demo user's entry (USER NAME PASSWORD)
//   a prompt                without echo, when standard input is a terminal
// Throws std::runtime_error with one line (never a password) when none gives one.
#pragma once

#include "host/HostOptions.h"
#include "server/Configuration.h"

#include <string>

namespace korvo::host {

std::string userPassword(const HostOptions& options, const server::Configuration& settings);

} // namespace korvo::host
