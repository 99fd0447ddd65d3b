/*
 * Shows the recorded inconsistencies in a read-only grid and prints them from the same query. The
 * constructor wires the query to the grid through a data source and to the report through
 * QueryRows. FormCreate then opens the query and prepares the company and period texts, which the
 * before-print callback copies into the report's header.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "session/DatabaseRoutines.h"

namespace korvo::formulas {

namespace {

// One grid column: the query field it shows, its header and its width. The widths in kColumns add
// up to 863 of the window's 885.
struct GridColumn {
    const char* field;
    const char* caption;
    int width;
};

// The description takes the rest of the window's width.
constexpr GridColumn kColumns[] = {
    {"CODIGO_EMPRESA", "Empresa", 76}, {"DATA", "Data", 74},           {"CHAVE", "Chave", 69},
    {"ESPECIE", "Espécie", 126},       {"DOCUMENTO", "Documento", 146}, {"DESCRICAO", "Descrição", 372},
};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner)
    : TF_Single_Form5(owner)
{
    SetName("F_ProcessarContabilizacaoInconsistencia");
    SetCaption("Inconsistências Contábeis");
    SetClientSize(885, 560);
    SetBorderIcons(ui::border_icon::SystemMenu | ui::border_icon::Minimize | ui::border_icon::Maximize);

    ToolButton1 = ToolBarGap(*this, *ToolBar1, "ToolButton1", 66, ui::ToolButtonStyle::Divider);
    B_Imprime = ToolBarButton(*this, *ToolBar1, "B_Imprime", 74, "&Imprime", "Imprimir o relatório");

    Q_Inconsistencia.setName("Q_Inconsistencia");
    Q_Inconsistencia.setDatabaseName(kDataBase);
    // I.* keeps DESCRICAO_ERRO whole for the printed report, while the alias DESCRICAO gives the
    // grid its first 250 characters.
    Q_Inconsistencia.sql().add("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO");
    Q_Inconsistencia.sql().add("  FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO I");
    Q_Inconsistencia.sql().add(" ORDER BY DATA, ESPECIE");
    DS_Inconsistencia.setDataSet(&Q_Inconsistencia);

    cxGrid1DBTableView1 = ui::Create<grid::TableView>(this, "cxGrid1DBTableView1");
    // This is a copy, so the changes take effect only through SetOptions.
    grid::TableViewOptions options = cxGrid1DBTableView1->Options();
    options.editing = options.inserting = options.deleting = false;
    options.footer = true;
    cxGrid1DBTableView1->SetOptions(options);
    for (const GridColumn& wanted : kColumns) {
        grid::Column& column = cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + wanted.field);
        column.SetFieldName(wanted.field);
        column.SetCaption(wanted.caption);
        column.SetWidth(wanted.width);
        column.SetHeaderAlignment(grid::Alignment::Center);
    }
    // Column 0 exists only after the loop above. The row count appears under "Empresa", the first
    // entry of kColumns.
    cxGrid1DBTableView1->SetFooterCount(cxGrid1DBTableView1->GetColumn(0), "Total:,0");
    cxGrid1DBTableView1->Controller().SetDataSource(&DS_Inconsistencia);

    cxGrid1 = ui::Create<grid::Grid>(this, "cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(ui::Align::Client);
    cxGrid1->SetView(cxGrid1DBTableView1);

    // Lays out the bands and yields the two header labels, which RelatorioBeforePrint later
    // dereferences.
    const CabecalhoInconsistencias cabecalho = MontaRelatorioInconsistencias(Relatorio);
    pplbEmpresa = cabecalho.pplbEmpresa;
    pplbPeriodo = cabecalho.pplbPeriodo;
    // Built over the grid's query, so screen and paper draw on the same rows.
    Q_Relatorio = std::make_shared<report::QueryRows>(Q_Inconsistencia);
    Relatorio.data = Q_Relatorio;
    // The callback holds this, so the report must not be printed once the screen is gone.
    Relatorio.OnBeforePrint = [this](report::Report& sender) { RelatorioBeforePrint(sender); };

    B_Imprime->OnClick.Bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid view refers to DS_Inconsistencia, a member that is destroyed before the base class
    // destructor runs; the components therefore have to go first. The data source is then detached
    // from the query before either of them is destroyed.
    DestroyComponents();
    DS_Inconsistencia.setDataSet(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component* sender)
{
    Q_Inconsistencia.open();   // the list is open from the screen's loading, before its creation steps
    TF_Single_Form5::FormCreate(sender);
    // Both texts are worked out once, at creation, so each printing from this screen carries the
    // same company and period.
    sEmpresaContabil = RazaoSocialEmpresa(static_cast<double>(EmpresaAtual().asInteger()));
    // Both ends come from the server's clock, not the workstation's, and are equal unless the day
    // changes between the two calls.
    const std::string inicio = db::dateToShortText(DataHoraServidor());
    const std::string fim = db::dateToShortText(DataHoraServidor());
    sPeriodoContabil = inicio + " a " + fim;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(ui::Component* sender) { TF_Single_Form5::FormShow(sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component*)
{
    // The header labels are not filled here; that is left to RelatorioBeforePrint.
    ui::Application::Instance().GetDriver().PrintReport(relatorioImpresso_);
}

// Replaces the "-" placeholders. It relies on the constructor for the label pointers and on
// FormCreate for the texts.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report&)
{
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

} // namespace korvo::formulas
