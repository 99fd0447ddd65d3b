/*
 * Loads the module with dlopen and forwards the ScreenHost calls to its exported functions. The
 * constructor looks the exports up once and keeps the pointers, which are valid until the
 * destructor unloads the library. LibExit runs at most once, whether through exit() or through the
 * destructor.
 */
#include "host/ModuleLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace korvo::host {

namespace {

// dlerror clears its message when read, so it is called once and the result kept.
std::string loaderError()
{
    const char* error = dlerror();
    return error ? error : "unknown loader error";
}

template <class Function>
Function resolve(void* library, const char* name)
{
    // A name that is not found gives a null pointer; the constructor decides which of them it can
    // do without.
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

ModuleLibrary::ModuleLibrary(const std::filesystem::path& path)
{
    // RTLD_NOW makes an unresolved function fail here instead of at a later call. RTLD_LOCAL keeps
    // the module's symbols from serving libraries loaded afterwards.
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error("cannot load the module: " + loaderError());
    dbSync_ = resolve<DBSyncFunction>(library_, kDBSyncExport);
    libExit_ = resolve<LibExitFunction>(library_, kLibExitExport);
    openRegister_ = resolve<ExFormulasBeneficioFiscalFunction>(library_, kExFormulasExport);
    if (!dbSync_ || !libExit_) {
        // No destructor runs after a throwing constructor, so the library is closed by hand.
        dlclose(library_);
        throw std::runtime_error("the module " + path.string() + " does not export DBSync and LibExit");
    }
}

ModuleLibrary::~ModuleLibrary()
{
    try {
        exit();
    } catch (...) {
        // Unloading goes on: the caller that wanted the error called exit() itself.
    }
    dlclose(library_);
}

void ModuleLibrary::dbSync(db::hDBIDb handle) { dbSync_(nullptr, handle, nullptr); }

std::string ModuleLibrary::missingText() const
{
    return "the formula register is not in this build of the module";
}

void ModuleLibrary::open(bool modal)
{
    if (!openRegister_)
        throw std::runtime_error(missingText());
    openRegister_(nullptr, modal ? 1 : 0);
}

void ModuleLibrary::exit()
{
    if (exited_)
        return;
    // Set before the call: if LibExit throws, the destructor does not call it a second time.
    exited_ = true;
    libExit_();
}

std::filesystem::path modulePath()
{
    if (const char* path = std::getenv("KORVO_MODULE"); path && *path)
        return path;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // A host at /opt/korvo/bin/korvo-host gives /opt/korvo/lib/libkorvo_formulas.so. If the link
    // cannot be read, the path is relative to the working directory.
    return program.parent_path().parent_path() / "lib" / "libkorvo_formulas.so";
}

} // namespace korvo::host
