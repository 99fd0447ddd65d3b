// The printed list "Relação Inconsistências Contabilização": one line per recorded
// inconsistency under a header with the company and the period, laid out in millimetres on
// A4. The full error description prints over as many lines as it needs, broken at words.
#pragma once

#include "platform/report/Report.h"

namespace korvo::formulas {

// The header labels the screen fills before each printing.
struct CabecalhoInconsistencias {
    report::Label* pplbEmpresa = nullptr;
    report::Label* pplbPeriodo = nullptr;
};

// Lays the page, its bands and their items into Relatorio, a report without bands yet.
CabecalhoInconsistencias MontaRelatorioInconsistencias(report::Report& Relatorio);

} // namespace korvo::formulas
