// korvo-host: opens (creating and seeding on first use) the embedded database as a user,
// hands its connection and session parameters over to the module and opens the register,
// in windows or driven by a UI script. Every error ends in one line on the error output and
// a non-zero exit; no password is ever printed.
#include "host/ServerTarget.h"
#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/ModuleLibrary.h"
#include "platform/ui/Application.h"

#include <iostream>
#include <memory>
#include <stdexcept>

namespace korvo::host {

namespace {

constexpr int kUsageError = 2;

int run(int& argc, char** argv)
{
    const HostOptions options = parseHostOptions(argc, argv);
    if (options.help) {
        std::cout << hostUsage();
        return 0;
    }
    if (!options.initTarget.empty()) {
        initServer(options, std::cout);
        return 0;
    }
    return runHostSession(options, argc, argv, [] { return std::make_unique<ModuleLibrary>(modulePath()); });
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
