// korvo-host: opens (creating and seeding on first use) the embedded database as a user,
// hands its connection and session parameters over to the module and opens the register,
// in windows or driven by a UI script. Every error ends in one line on the error output and
// a non-zero exit; no password is ever printed.
#include "host/ConsoleDriver.h"
#include "host/DatabaseFolder.h"
#include "host/HostConnection.h"
#include "host/HostOptions.h"
#include "host/ModuleLibrary.h"
#include "host/ScriptSession.h"
#include "host/WindowSession.h"
#include "platform/db/Errors.h"
#include "platform/ui/Application.h"
#include "server/Configuration.h"
#include "server/Server.h"

#include <iostream>
#include <optional>
#include <stdexcept>

namespace korvo::host {

namespace {

constexpr int kUsageError = 2;

Login loginFor(const HostOptions& options, const std::filesystem::path& folder)
{
    const server::Configuration configuration = server::Configuration::read(folder);
    Login login;
    login.folder = folder;
    login.user = options.user;
    login.password = options.password ? *options.password : configuration.userPassword(options.user);
    login.rolePassword = configuration.rolePassword();
    return login;
}

double companyOf(const HostOptions& options)
{
    try {
        std::size_t used = 0;
        const double company = std::stod(options.company, &used);
        if (used == options.company.size())
            return company;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("--company needs a number");
}

int runSession(const HostOptions& options, int& argc, char** argv)
{
    const std::filesystem::path folder =
        options.databaseFolder.empty() ? defaultDatabaseFolder() : options.databaseFolder;
    if (prepareDatabaseFolder(folder))
        std::cout << "korvo-host: created the database folder " << folder.string() << '\n';
    server::installEmbeddedServer("ORACLE");
    Login login = loginFor(options, folder);
    login.company = companyOf(options);

    ConsoleDriver console(std::cerr);
    ui::DriverScope consoleScope(console);
    std::optional<HostConnection> connection;   // outlives the module: LibExit runs first
    ModuleLibrary module(modulePath());
    connection.emplace(login);
    connection->storeHandOver({{"LANGUAGE", options.language}, {"DEFAULT COMPANY", options.company}});
    module.dbSync(connection->handle());

    const int result = options.script.empty()
                           ? runWindows(argc, argv, module, options.modal, std::cout, std::cerr)
                           : runScript(options.script, *connection, module, std::cout, std::cerr);
    module.exit();
    return result;
}

int run(int& argc, char** argv)
{
    const HostOptions options = parseHostOptions(argc, argv);
    if (options.help) {
        std::cout << hostUsage();
        return 0;
    }
    if (!options.initFolder.empty()) {
        initDatabaseFolder(options.initFolder);
        std::cout << "korvo-host: created the database folder " << options.initFolder.string() << '\n';
        return 0;
    }
    return runSession(options, argc, argv);
}

} // namespace

} // namespace korvo::host

int main(int argc, char** argv)
{
    try {
        return korvo::host::run(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "korvo-host: " << e.what() << '\n';
        return korvo::host::kUsageError;
    } catch (const std::exception& e) {
        std::cerr << "korvo-host: " << e.what() << '\n';
    } catch (const korvo::ui::DriverStop& e) {
        std::cerr << "korvo-host: " << e.Message() << '\n';
    } catch (...) {
        std::cerr << "korvo-host: unknown error\n";
    }
    return 1;
}
