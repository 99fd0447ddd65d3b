// What the export Ex_F_FormulasBeneficioFiscal does: opens the register, modally or beside the
// host; and what LibExit does with a register still open.
#pragma once

namespace korvo::formulas {

// Creates the register into F_FormulasBeneficioFiscal and reads both clocks. Modal: refuses with
// a warning when the clocks are more than three hours apart, otherwise shows the screen until
// the user closes it; the screen is destroyed before returning in both cases. Not modal: shows
// the screen and returns at once, without comparing the clocks; the screen is freed when the
// user closes it. Errors propagate (a failing clock query leaves the screen to the application).
void AbreFormulasBeneficioFiscal(bool modal);

// Frees every register screen the user left open: they must go while the module's code is
// still loaded.
void FechaFormulasBeneficioFiscal();

} // namespace korvo::formulas
