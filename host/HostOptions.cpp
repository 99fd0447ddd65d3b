/*
 * Turns the command line into a HostOptions, and supplies the usage text and the default database
 * folder. Options that take a value are looked up in a table of setters, while the flags are
 * handled in the parse loop itself. Values are stored as given: whether a company is a number or a
 * path can be read is found out by the code that uses them.
 */
#include "host/HostOptions.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>

namespace korvo::host {

namespace {

using Setter = std::function<void(HostOptions&, const std::string&)>;

// Built on the first call and kept for the rest of the run. The keys are views of string literals,
// so they stay valid as long as the map. A new option with a value needs an entry here and a line
// in hostUsage; the loop stays unchanged.
const std::map<std::string_view, Setter>& optionsWithValue()
{
    static const std::map<std::string_view, Setter> options = {
        {"--db", [](HostOptions& o, const std::string& v) { o.database = v; }},
        {"--config", [](HostOptions& o, const std::string& v) { o.config = v; }},
        {"--user", [](HostOptions& o, const std::string& v) { o.user = v; }},
        {"--password", [](HostOptions& o, const std::string& v) { o.password = v; }},
        {"--language", [](HostOptions& o, const std::string& v) { o.language = v; }},
        {"--company", [](HostOptions& o, const std::string& v) { o.company = v; }},
        {"--script", [](HostOptions& o, const std::string& v) { o.script = v; }},
        {"--init-db", [](HostOptions& o, const std::string& v) { o.initTarget = v; }},
    };
    return options;
}

} // namespace

HostOptions parseHostOptions(int argc, char** argv)
{
    HostOptions options;
    // Starts at 1 because argv[0] is the program's name. A repeated option overwrites the earlier
    // one: --company 1 --company 2 leaves 2.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--nonmodal") {
            options.modal = false;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so an unknown option after --help still throws.
            options.help = true;
        } else if (auto found = optionsWithValue().find(arg); found != optionsWithValue().end()) {
            // The whole argument has to match a key, so --db=folder is unknown. The next argument
            // is taken as the value even when it begins with a dash. For "korvo-host --db", argc
            // is 2 and i is 1, so 2 >= 2 throws.
            if (i + 1 >= argc)
                throw std::invalid_argument("option " + std::string(arg) + " needs a value");
            // Stepping i here keeps the loop from reading the value as an option.
            found->second(options, argv[++i]);
        } else {
            throw std::invalid_argument("unknown option " + std::string(arg) + " (see --help)");
        }
    }
    return options;
}

const char* hostUsage()
{
    return "usage: korvo-host [options]\n"
           "  --db FOLDER       the database folder (created and seeded on first use;\n"
           "                    default $XDG_DATA_HOME/korvo or ~/.local/share/korvo)\n"
           "  --db postgresql://USER@HOST/DATABASE\n"
           "                    a KORVO server on PostgreSQL (needs --config)\n"
           "  --config FILE     the server's settings file written by --init-db for PostgreSQL:\n"
           "                    the role password, the demo users' passwords, SERVER NAME\n"
           "  --user NAME       the database user (default ADMIN)\n"
           "  --password TEXT   the user's password (default: from the folder's configuration)\n"
           "  --language N      1 Portuguese, 2 Spanish, 3 English (default 1)\n"
           "  --company N       the session's company (default 1)\n"
           "  --nonmodal        open the register without waiting for it\n"
           "  --script FILE     drive the screens with a UI script instead of windows\n"
           "  --init-db FOLDER  create and seed a database folder, then stop\n"
           "  --init-db postgresql://OWNER@HOST/DATABASE [--config FILE]\n"
           "                    create the KORVO schemas and roles on that empty database and\n"
           "                    write the passwords to FILE (default ./korvo-server.conf)\n";
}

// Only works out the path and creates nothing. A variable that is set but empty counts as unset,
// and the last fallback depends on the working directory.
std::filesystem::path defaultDatabaseFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "korvo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "korvo";
    return "korvo-data";
}

} // namespace korvo::host
