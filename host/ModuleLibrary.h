// The module loaded with dlopen: its exports resolved, LibExit called before it is unloaded.
#pragma once

#include "host/ScreenHost.h"
#include "module/Exports.h"

#include <filesystem>

namespace korvo::host {

class ModuleLibrary : public ScreenHost {
public:
    // Loads the library (its start-up routine runs now). Throws std::runtime_error with the
    // loader's message, or naming a missing export (DBSync and LibExit are required).
    explicit ModuleLibrary(const std::filesystem::path& path);
    // LibExit when it has not been called yet (its errors are dropped here), then unloads.
    ~ModuleLibrary() override;
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void dbSync(db::hDBIDb handle) override;
    bool canOpen() const override { return openRegister_ != nullptr; }
    std::string missingText() const override;
    void open(bool modal) override;
    // Releases the module; errors propagate. Once called, no export may be called again.
    void exit() override;

private:
    void* library_ = nullptr;
    DBSyncFunction dbSync_ = nullptr;
    ExFormulasBeneficioFiscalFunction openRegister_ = nullptr;
    LibExitFunction libExit_ = nullptr;
    bool exited_ = false;
};

// KORVO_MODULE when set, else libkorvo_formulas.so in the lib folder beside the host's bin folder.
std::filesystem::path modulePath();

} // namespace korvo::host
