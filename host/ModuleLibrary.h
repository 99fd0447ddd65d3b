// The module loaded with dlopen: its exports resolved, LibExit called before it is unloaded.
#pragma once

#include "module/Exports.h"

#include <filesystem>

namespace korvo::host {

class ModuleLibrary {
public:
    // Loads the library (its start-up routine runs now). Throws std::runtime_error with the
    // loader's message, or naming a missing export (DBSync and LibExit are required).
    explicit ModuleLibrary(const std::filesystem::path& path);
    // LibExit when it has not been called yet (its errors are dropped here), then unloads.
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void dbSync(db::hDBIDb handle);
    bool hasRegister() const { return openRegister_ != nullptr; }
    void openRegister(bool modal);
    // Releases the module; errors propagate. Once called, no export may be called again.
    void exit();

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
