// korvo-host --script: the screens driven by a UI script on the headless driver, with the host's
// own commands added to the screen commands:
//
//   open modal | open nonmodal        call Ex_F_FormulasBeneficioFiscal (or open the demonstration)
//   sync                              call DBSync again with the host's handle
//   sql "STATEMENT"                   run a statement on the host's connection
//   query "SELECT ..."                print the rows of a query on the host's connection
//   expect value "SELECT ..." "TEXT"  the first column of the first row, as text (NULL for
//                                     null), equals TEXT
#pragma once

#include "host/ScreenHost.h"

#include <filesystem>
#include <ostream>

namespace korvo::host {

class HostConnection;

// 0 when the script ran to its end; 1 after writing "line N: ..." to err.
// extra adds the session's own commands (a demonstration's, say) to the host's.
int runScript(const std::filesystem::path& script, HostConnection& connection, ScreenHost& screens,
              std::ostream& out, std::ostream& err, const ScriptCommands& extra = {});

} // namespace korvo::host
