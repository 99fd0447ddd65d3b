// The screen "Inconsistências Contábeis": the accounting inconsistencies the server recorded in
// KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO, listed in a grid with their count in the footer.
// Only the exception translator opens it, for an error carrying the online-accounting marker:
// it creates the screen, reopens Q_Inconsistencia, shows it modally when there are rows and
// releases it; the rows exist only until the translator has the server clear them.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/Grid.h"
#include "platform/grid/TableView.h"
#include "platform/ui/Form.h"

#include <string>

namespace korvo::formulas {

class TF_ProcessarContabilizacaoInconsistencia : public ui::Form {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    std::string ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia;
    grid::Grid* cxGrid1;
    grid::TableView* cxGrid1DBTableView1;

    // Company and period lines of the printed list's header.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    // Fills the company and period texts. An error of the server calls does not leave the
    // handler (the application's exception handling shows it): the texts not yet filled stay
    // empty and the screen exists all the same.
    virtual void FormCreate(ui::Component* sender);
    virtual void FormShow(ui::Component* sender);
};

} // namespace korvo::formulas
