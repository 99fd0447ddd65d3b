// korvo-host's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvo::host {

struct HostOptions {
    std::filesystem::path databaseFolder;    // empty: the default folder
    std::string user = "ADMIN";
    std::optional<std::string> password;     // absent: from the folder's configuration
    std::string language = "1";              // handed over as given; the module decides
    std::string company = "1";
    bool modal = true;
    std::filesystem::path script;            // empty: windows
    std::filesystem::path initFolder;        // set: only create that folder
    bool help = false;
};

// Throws std::invalid_argument with a one-line message for an unknown option or a missing value.
HostOptions parseHostOptions(int argc, char** argv);

const char* hostUsage();

// $XDG_DATA_HOME/korvo, else ~/.local/share/korvo, else ./korvo-data.
std::filesystem::path defaultDatabaseFolder();

} // namespace korvo::host
