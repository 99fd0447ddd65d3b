// korvo-host --script: the screens driven by a UI script on the headless driver, with the host's
// own commands added to the screen commands:
//
//   open modal | open nonmodal        call Ex_F_FormulasBeneficioFiscal
//   sync                              call DBSync again with the host's handle
//   sql "STATEMENT"                   run a statement on the host's connection
//   query "SELECT ..."                print the rows of a query on the host's connection
//   expect value "SELECT ..." "TEXT"  the first column of the first row, as text (NULL for
//                                     null), equals TEXT
#pragma once

#include <filesystem>
#include <ostream>

namespace korvo::host {

class HostConnection;
class ModuleLibrary;

// 0 when the script ran to its end; 1 after writing "line N: ..." to err.
int runScript(const std::filesystem::path& script, HostConnection& connection, ModuleLibrary& module,
              std::ostream& out, std::ostream& err);

} // namespace korvo::host
