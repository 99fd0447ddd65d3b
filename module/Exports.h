// The module's exports as the host calls them (C linkage, one calling convention for all three).
//
//   DBSync(unused, handle, unused)            hands over the host's open connection
//   Ex_F_FormulasBeneficioFiscal(unused, modal) opens the formula register (only the lowest
//                                             byte of `modal` is tested: non-zero is modal)
//   LibExit()                                 releases the module; call it before unloading
//
// Before DBSync the host stores its session parameters in korvo.korvo_session: name "*BDE*"
// followed by the parameter's name, c_value the value, n_value the order (LANGUAGE,
// DEFAULT COMPANY, ...). Errors leave the exports as exceptions of libkorvo_platform.so
// (db::EDatabaseError, ...) or of the standard library: catch std::exception.
#pragma once

#include "platform/db/Session.h"

extern "C" {
using DBSyncFunction = void (*)(void* unused1, korvo::db::hDBIDb handle, void* unused3);
using ExFormulasBeneficioFiscalFunction = void (*)(void* unused, unsigned char modal);
using LibExitFunction = void (*)();
}

inline constexpr const char* kDBSyncExport = "DBSync";
inline constexpr const char* kExFormulasExport = "Ex_F_FormulasBeneficioFiscal";
inline constexpr const char* kLibExitExport = "LibExit";
