// What a host session opens: the module's register through its exports (ModuleLibrary), or a
// demonstration screen linked into korvo-demo. Script and window sessions only see this.
#pragma once

#include "platform/db/Session.h"

#include <functional>
#include <string>

namespace korvo::ui::scripted {
class ScriptedDriver;
}

namespace korvo::host {

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // Hands the host's connection over (DBSync).
    virtual void dbSync(db::hDBIDb handle) = 0;
    // Whether open() has a screen to open; when not, missingText() says why.
    virtual bool canOpen() const = 0;
    virtual std::string missingText() const = 0;
    // Opens the screen; modal returns when it closes.
    virtual void open(bool modal) = 0;
    // Releases the module (LibExit); errors propagate. Nothing may be called afterwards.
    virtual void exit() = 0;
};

// Further script commands a session offers beside the host's own (may be empty).
using ScriptCommands = std::function<void(ui::scripted::ScriptedDriver&)>;

} // namespace korvo::host
