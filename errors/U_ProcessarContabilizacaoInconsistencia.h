// The screen "Inconsistências Contábeis": the accounting inconsistencies the server recorded in
// KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO, listed in a grid with their count in the footer.
// Only the exception translator opens it, for an error carrying the online-accounting marker:
// it creates the screen, reopens Q_Inconsistencia, shows it modally when there are rows and
// releases it; the rows exist only until the translator has the server clear them. A general
// screen: the toolbar with "&Sair" and Esc to close, plus "&Imprime", which prints the list
// with the full descriptions.
#pragma once

#include "errors/RelatorioInconsistencias.h"
#include "framework/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/Grid.h"
#include "platform/grid/TableView.h"
#include "platform/report/Document.h"
#include "platform/report/QueryRows.h"
#include "platform/report/Report.h"

#include <memory>
#include <string>

namespace korvo::formulas {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    std::string ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia;
    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Imprime;
    grid::Grid* cxGrid1;
    grid::TableView* cxGrid1DBTableView1;

    // Company and period lines of the printed list's header.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    // The printed list; its rows are those of DS_Inconsistencia.
    report::Report Relatorio{report::Units::Millimetres};
    std::shared_ptr<report::QueryRows> Q_Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

    // Fills the company and period texts. An error of the server calls does not leave the
    // handler (the application's exception handling shows it): the texts not yet filled stay
    // empty and the screen exists all the same.
    void FormCreate(ui::Component* sender) override;
    void FormShow(ui::Component* sender) override;
    // Sends the list straight to the printer, from the first row to the last. A failure reaches
    // the application's exception handling; the screen stays open.
    virtual void B_ImprimeClick(ui::Component* sender);
    // Copies the company and period texts into the report's header.
    virtual void RelatorioBeforePrint(report::Report& sender);

private:
    report::Document relatorioImpresso_{Relatorio};
};

} // namespace korvo::formulas
