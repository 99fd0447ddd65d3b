// korvo-host's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvo::host {

struct HostOptions {
    std::string database;                    // --db: a folder or a postgresql:// URI; empty: SERVER NAME of
                                             // --config, else the default folder
    std::filesystem::path config;            // --config: settings of a server on PostgreSQL
    std::string user = "ADMIN";
    std::optional<std::string> password;     // absent: from the folder's configuration
    std::string language = "1";              // handed over as given; the module decides
    std::string company = "1";
    bool modal = true;
    std::filesystem::path script;            // empty: windows
    std::string initTarget;                  // set: only create that folder or KORVO server
    bool help = false;
};

// Throws std::invalid_argument with a one-line message for an unknown option or a missing value.
HostOptions parseHostOptions(int argc, char** argv);

const char* hostUsage();

// $XDG_DATA_HOME/korvo, else ~/.local/share/korvo, else ./korvo-data.
std::filesystem::path defaultDatabaseFolder();

} // namespace korvo::host
