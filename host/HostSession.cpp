/*
 * Runs one host session from start to release. It settles the server and the login, loads the
 * screens, connects, hands the connection over, and then runs either windows or a script. The
 * order matters: the login parameters and the company are checked before the screens load, and the
 * hand-over rows are stored before dbSync is called.
 */
#include "host/HostSession.h"

#include "host/ConsoleDriver.h"
#include "host/ServerTarget.h"
#include "host/HostConnection.h"
#include "host/ScriptSession.h"
#include "host/WindowSession.h"
#include "platform/ui/Application.h"
#include "server/Server.h"

#include <iostream>
#include <optional>
#include <stdexcept>

namespace korvo::host {

namespace {

Login loginFor(const HostOptions& options, const ServerTarget& target)
{
    Login login;
    login.server = target.server;
    login.user = options.user;
    // The optional is tested, not its text, so a --password given as an empty string still counts
    // and the configuration is not asked.
    login.password = options.password ? *options.password : target.configuration.userPassword(options.user);
    login.rolePassword = target.configuration.rolePassword();
    return login;
}

double companyOf(const HostOptions& options)
{
    try {
        std::size_t used = 0;
        // stod stops at the first character it cannot use. For "2" it takes 1 of 1 characters and
        // the value is accepted; for "2x" it takes 1 of 2, which ends in the throw below. Text
        // that makes stod itself throw gets the same message through the empty catch.
        const double company = std::stod(options.company, &used);
        if (used == options.company.size())
            return company;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("--company needs a number");
}

} // namespace

int runHostSession(const HostOptions& options, int& argc, char** argv, const ScreenLoader& load,
                   const ScriptCommands& extra)
{
    const ServerTarget target = resolveServerTarget(options, std::cout);
    server::installEmbeddedServer("ORACLE");
    Login login = loginFor(options, target);
    login.company = companyOf(options);

    ConsoleDriver console(std::cerr);
    ui::DriverScope consoleScope(console);
    // The optional allows the declaration to come before the screens and the connecting after
    // them.
    std::optional<HostConnection> connection;   // outlives the module: LibExit runs first
    const std::unique_ptr<ScreenHost> screens = load();
    connection.emplace(login);
    connection->storeHandOver({{"LANGUAGE", options.language}, {"DEFAULT COMPANY", options.company}});
    screens->dbSync(connection->handle());

    const int result = options.script.empty()
                           ? runWindows(argc, argv, *screens, options.modal, std::cout, std::cerr)
                           : runScript(options.script, *connection, *screens, std::cout, std::cerr, extra);
    // Called here so that its error reaches the caller; ModuleLibrary's destructor would drop it.
    screens->exit();
    return result;
}


} // namespace korvo::host
