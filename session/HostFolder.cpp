/*
 * Asks Linux through the /proc/self/exe link; a failed read becomes an empty path rather than a
 * filesystem exception.
 */
#include "session/HostFolder.h"

#include <system_error>

namespace korvo::formulas {

std::filesystem::path hostExecutableFolder()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path();
}

} // namespace korvo::formulas
