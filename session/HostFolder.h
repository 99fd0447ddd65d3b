// Where the host's executable lives: the module's optional files (the grid pack's translation
// file, the stand-alone connection's configuration) sit beside it.
#pragma once

#include <filesystem>

namespace korvo::formulas {

// The folder of the process's main program; empty when the system does not tell.
std::filesystem::path hostExecutableFolder();

} // namespace korvo::formulas
