#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/FormatSettings.h"
#include "session/DatabaseRoutines.h"

namespace korvo::formulas {

namespace {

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
    : ui::Form(owner)
{
    SetName("F_ProcessarContabilizacaoInconsistencia");
    SetCaption("Inconsistências Contábeis");
    SetClientSize(885, 560);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBorderStyle(ui::BorderStyle::Sizeable);
    SetBorderIcons(ui::border_icon::SystemMenu | ui::border_icon::Minimize | ui::border_icon::Maximize);

    Q_Inconsistencia.setName("Q_Inconsistencia");
    Q_Inconsistencia.setDatabaseName(kDataBase);
    Q_Inconsistencia.sql().add("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO");
    Q_Inconsistencia.sql().add("  FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO I");
    Q_Inconsistencia.sql().add(" ORDER BY DATA, ESPECIE");
    DS_Inconsistencia.setDataSet(&Q_Inconsistencia);

    cxGrid1DBTableView1 = ui::Create<grid::TableView>(this, "cxGrid1DBTableView1");
    grid::TableViewOptions options = cxGrid1DBTableView1->Options();
    options.editing = options.inserting = options.deleting = false;
    options.footer = true;
    cxGrid1DBTableView1->SetOptions(options);
    for (const GridColumn& spec : kColumns) {
        grid::Column& column = cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + spec.field);
        column.SetFieldName(spec.field);
        column.SetCaption(spec.caption);
        column.SetWidth(spec.width);
        column.SetHeaderAlignment(grid::Alignment::Center);
    }
    cxGrid1DBTableView1->SetFooterCount(cxGrid1DBTableView1->GetColumn(0), "Total:,0");
    cxGrid1DBTableView1->Controller().SetDataSource(&DS_Inconsistencia);

    cxGrid1 = ui::Create<grid::Grid>(this, "cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(ui::Align::Client);
    cxGrid1->SetView(cxGrid1DBTableView1);

    OnCreate.Bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormCreate);
    OnShow.Bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormShow);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    DestroyComponents();
    DS_Inconsistencia.setDataSet(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component*)
{
    Q_Inconsistencia.open();   // the list is open from the screen's creation
    sEmpresaContabil = RazaoSocialEmpresa(static_cast<double>(EmpresaAtual().asInteger()));
    const std::string inicio = db::dateToShortText(DataHoraServidor());
    const std::string fim = db::dateToShortText(DataHoraServidor());
    sPeriodoContabil = inicio + " a " + fim;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(ui::Component*) {}

} // namespace korvo::formulas
