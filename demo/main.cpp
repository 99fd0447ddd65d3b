// korvo-demo: a demonstration screen of the module, in windows or under a UI script, on the
// same database folder and with the same options as korvo-host.
//
//   korvo-demo NAME [korvo-host options]
//   korvo-demo --list
#include "demo/Demo.h"
#include "demo/DemoHost.h"
#include "host/HostSession.h"
#include "platform/ui/Application.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace korvo::demo {

namespace {

constexpr int kUsageError = 2;

void listDemos()
{
    for (const Demo* demo : allDemos())
        std::cout << demo->name << "  " << demo->summary << '\n';
}

int run(int& argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cout << "usage: korvo-demo NAME [korvo-host options]\n       korvo-demo --list\n";
        return argc < 2 ? kUsageError : 0;
    }
    if (std::string(argv[1]) == "--list") {
        listDemos();
        return 0;
    }
    const Demo* demo = findDemo(argv[1]);
    if (!demo)
        throw std::invalid_argument("no demonstration named " + std::string(argv[1]) + " (see --list)");
    // The host's options follow the name; the name itself is not one of them.
    argv[1] = argv[0];
    int hostArgc = argc - 1;
    const host::HostOptions options = host::parseHostOptions(hostArgc, argv + 1);
    const host::ScriptCommands commands = demo->commands ? host::ScriptCommands(demo->commands) : nullptr;
    return host::runHostSession(options, hostArgc, argv + 1,
                                [demo] { return std::make_unique<DemoHost>(*demo); }, commands);
}

} // namespace

} // namespace korvo::demo

int main(int argc, char** argv)
{
    try {
        return korvo::demo::run(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "korvo-demo: " << e.what() << '\n';
        return korvo::demo::kUsageError;
    } catch (const std::exception& e) {
        std::cerr << "korvo-demo: " << e.what() << '\n';
    } catch (const korvo::ui::DriverStop& e) {
        std::cerr << "korvo-demo: " << e.Message() << '\n';
    } catch (...) {
        std::cerr << "korvo-demo: unknown error\n";
    }
    return 1;
}
