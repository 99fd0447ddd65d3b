// Where korvo-host's session goes: a database folder of the embedded server (created on first
// use), or a KORVO server on PostgreSQL named by a postgresql:// URI, with the settings that
// hold its passwords.
#pragma once

#include "host/HostOptions.h"
#include "server/Configuration.h"

#include <ostream>
#include <string>

namespace korvo::host {

struct ServerTarget {
    std::string server;                    // SERVER NAME of the host's connection
    server::Configuration configuration;   // the role password and the demo users' passwords
};

// From --db, else SERVER NAME of --config, else the default folder. Throws std::runtime_error
// with one line (never a password) when the settings cannot be read.
ServerTarget resolveServerTarget(const HostOptions& options, std::ostream& out);

// --init-db: creates the folder, or the KORVO server on the PostgreSQL database, writing its
// settings to --config (default ./korvo-server.conf).
void initServer(const HostOptions& options, std::ostream& out);

} // namespace korvo::host
