// korvo-demo's demonstrations: screens of the module over fixture data, openable in real
// windows and under a UI script, so that a screen can be seen and driven before the screens
// that use it exist. Each demonstration is one file of this folder that registers itself.
#pragma once

#include <string_view>
#include <vector>

namespace korvo::ui::scripted {
class ScriptedDriver;
}

namespace korvo::demo {

struct Demo {
    std::string_view name;
    std::string_view summary;
    // Opens the screen; the module has started and Database1 holds the host's connection.
    // Modal returns when the screen closes.
    void (*open)(bool modal) = nullptr;
    // Optional: further script commands of this demonstration.
    void (*commands)(ui::scripted::ScriptedDriver& driver) = nullptr;
};

// A static object of this type in a demonstration's file registers it at start-up.
struct DemoRegistration {
    explicit DemoRegistration(const Demo& demo);
};

// Null when no demonstration has that name.
const Demo* findDemo(std::string_view name);
// Every demonstration, by name.
std::vector<const Demo*> allDemos();

} // namespace korvo::demo
