/*
 * Runs the list of formulas and guards what is written to it. The toolbar handlers create a detail
 * screen, pass it MainTable and then reopen the list, so that the rows shown come from the server
 * again. While the detail screen works on the record, the handlers of MainTable call back into
 * this class: one fills the defaults of a new row, the other checks the row before it is posted.
 * Those checks reach the detail screen through the global F_FormulasBeneficioFiscalDetalhes to
 * colour or focus its controls. The administrator flag is read once at creation and decides which
 * buttons are enabled and whether a row is edited or just viewed.
 */
#include "fiscal/U_FormulasBeneficioFiscal.h"

#include "fiscal/U_FormulasBeneficioFiscalDetalhes.h"
#include "platform/db/Errors.h"
#include "platform/grid/Column.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalResult.h"
#include "session/DataBaseQuery.h"
#include "session/DatabaseRoutines.h"
#include "session/TextRules.h"

namespace korvo::formulas {

TF_FormulasBeneficioFiscal* F_FormulasBeneficioFiscal = nullptr;

namespace {

constexpr const char* kSequencia = "KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL";

// Frees a detail screen at once when the scope ends.
struct DestroyDetalhes {
    TF_FormulasBeneficioFiscalDetalhes* detalhes;
    ~DestroyDetalhes() { ui::FormFree{}(detalhes); }
};

// Releases a detail screen (freed once the current event is handled) when the scope ends.
struct ReleaseDetalhes {
    TF_FormulasBeneficioFiscalDetalhes* detalhes;
    ~ReleaseDetalhes() { detalhes->Release(); }
};

// Also publishes the screen in the global pointer, which is how the before-post checks find the
// controls to focus. It must therefore be created before the operation on MainTable starts.
TF_FormulasBeneficioFiscalDetalhes* NovosDetalhes(TF_FormulasBeneficioFiscal& lista)
{
    F_FormulasBeneficioFiscalDetalhes = ui::CreateForm<TF_FormulasBeneficioFiscalDetalhes>(nullptr, lista);
    return F_FormulasBeneficioFiscalDetalhes;
}

// Accepts null, which the checks pass when there is no detail screen, and leaves the focus alone
// when the control cannot take it.
void Foca(ui::Control* control)
{
    if (control && control->CanFocus())
        control->SetFocus();
}

} // namespace

TF_FormulasBeneficioFiscal::TF_FormulasBeneficioFiscal(ui::Component* owner) : TF_EntryGrid5(owner)
{
    SetName("F_FormulasBeneficioFiscal");
    SetCaption("Fórmulas Benefício Fiscal");
    SetClientSize(597, 312);
    B_Localiza->SetVisible(false);   // only the refresh action of the screen
    // The sheets have to exist before they are looked up, and BuildGrid needs Default, so this
    // order must stay.
    Main_StyleRepository.AddStandardSheets();
    Default = Main_StyleRepository.FindSheet("Default");
    Default2 = Main_StyleRepository.FindSheet("Default2");
    DeclareStatements();
    BuildGrid();
    B_Novo->OnClick.Bind(this, &TF_FormulasBeneficioFiscal::B_NovoClick);
    SetActiveControl(Grid_FormulasBeneficioFiscal);
}

TF_FormulasBeneficioFiscal::~TF_FormulasBeneficioFiscal()
{
    // Both handlers capture this; they are detached first so that nothing during the teardown can
    // call into a half-destroyed screen.
    MainTable.afterInsert = nullptr;
    MainTable.beforePost = nullptr;
    // Done here, while the members the grid refers to, such as the style repository, still exist;
    // they are destroyed after this body ends.
    DestroyComponents();
    // A register opened later may have taken over the global pointer; only this screen's own entry
    // is cleared.
    if (F_FormulasBeneficioFiscal == this)
        F_FormulasBeneficioFiscal = nullptr;
}

// The markers ahead of the outer ordering let the filter and the title click rewrite it.
void TF_FormulasBeneficioFiscal::DeclareStatements()
{
    // The inner join leaves out a formula whose benefit is not in the view, while the left join
    // keeps a formula without a known base and shows its description empty. The outer select lets
    // a filter or an ordering use the joined columns by their plain names.
    MainTable.sql().assign({
        "select tbm.* from (",
        "  select fb.id_formula_beneficio_fiscal, fb.codigo_beneficio_fiscal, vb.descricao_beneficio_fiscal,",
        "         fb.uf, fb.formula_calculo, fb.base_calculo, tb.descricao descricao_base_calculo",
        "    from korvo_fis.formula_beneficio_fiscal fb",
        "   inner join korvo_ven.v_beneficio_fiscal vb on vb.codigo_beneficio_fiscal = fb.codigo_beneficio_fiscal",
        "    left join korvo_fis.v_tipo_base_beneficio_fiscal tb on fb.base_calculo = tb.codigo",
        "   order by fb.codigo_beneficio_fiscal) tbm",
        "/* Clausula WHERE */",
        "/* Clausula ORDER BY */",
        "order by codigo_beneficio_fiscal, uf",
    });
    // A row is the same row again, after a refresh, by its identifier alone.
    MainTable.setKeyFields("ID_FORMULA_BENEFICIO_FISCAL");
    // The two description columns come from the joined views, so the statements write just the
    // five columns of the formula table itself.
    UPD_MainTable.insertSql().assign({
        "insert into korvo_fis.formula_beneficio_fiscal",
        "  (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, formula_calculo, base_calculo)",
        "values (:id_formula_beneficio_fiscal, :codigo_beneficio_fiscal, :uf, :formula_calculo, :base_calculo)",
    });
    // A base left null is stored as 'AC' on an update. The row is located by the identifier's old
    // value, so the statement still finds it if the field was changed meanwhile.
    UPD_MainTable.modifySql().assign({
        "update korvo_fis.formula_beneficio_fiscal",
        "   set id_formula_beneficio_fiscal = :id_formula_beneficio_fiscal,",
        "       codigo_beneficio_fiscal = :codigo_beneficio_fiscal, uf = :uf,",
        "       formula_calculo = :formula_calculo, base_calculo = nvl(:base_calculo,'AC')",
        " where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal",
    });
    UPD_MainTable.deleteSql().assign({
        "delete from korvo_fis.formula_beneficio_fiscal",
        " where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal",
    });
    MainTable.afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
    MainTable.beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
}

// Builds the view completely, with columns, options, style and data source, before attaching it to
// the grid. The columns are created in display order.
void TF_FormulasBeneficioFiscal::BuildGrid()
{
    Grid_FormulasBeneficioFiscal = ui::Create<grid::Grid>(this, "Grid_FormulasBeneficioFiscal");
    Grid_FormulasBeneficioFiscal->SetParent(this);
    Grid_FormulasBeneficioFiscal->SetAlign(ui::Align::Client);
    View_FormulasBeneficioFiscal = ui::Create<grid::TableView>(this, "View_FormulasBeneficioFiscal");
    View_FormulasBeneficioFiscalDESCRICAO_BENEFICIO_FISCAL =
        AddColumn("DESCRICAO_BENEFICIO_FISCAL", "Benefício", 358, grid::Alignment::Center);
    View_FormulasBeneficioFiscalUF = AddColumn("UF", "UF", 72, grid::Alignment::Center);
    View_FormulasBeneficioFiscalDESCRICAO_BASE_CALCULO =
        AddColumn("DESCRICAO_BASE_CALCULO", "Base Cálculo", 165, grid::Alignment::Left);
    grid::TableViewOptions options;
    options.incrementalSearch = true;
    // The grid is read-only: changes go through the detail screen, where the buttons apply the
    // administrator rule.
    options.editing = options.inserting = options.deleting = false;
    options.deleteConfirmation = false;
    options.cancelOnExit = false;
    options.columnAutoWidth = true;
    options.groupByBox = false;
    View_FormulasBeneficioFiscal->SetOptions(options);
    View_FormulasBeneficioFiscal->SetStyleSheet(Default);
    View_FormulasBeneficioFiscal->Controller().SetDataSource(&DS_MainTable);
    View_FormulasBeneficioFiscal->OnDblClick.Bind(this, &TF_FormulasBeneficioFiscal::View_FormulasBeneficioFiscalDblClick);
    View_FormulasBeneficioFiscal->OnHeaderClick.Bind(this,
                                                      &TF_FormulasBeneficioFiscal::View_FormulasBeneficioFiscalHeaderClick);
    Grid_FormulasBeneficioFiscal->SetView(View_FormulasBeneficioFiscal);
}

grid::Column* TF_FormulasBeneficioFiscal::AddColumn(const char* field, const char* caption, int width,
                                                    grid::Alignment header)
{
    // The component name is the view's name plus the field, so "UF" gives
    // "View_FormulasBeneficioFiscalUF", the same as the member that holds the column.
    grid::Column& column = View_FormulasBeneficioFiscal->CreateColumn(std::string("View_FormulasBeneficioFiscal") + field);
    column.SetFieldName(field);
    column.SetCaption(caption);
    column.SetWidth(width);
    column.SetHeaderAlignment(header);
    column.SetEditable(false);
    return &column;
}

// --- showing --------------------------------------------------------------------------------

void TF_FormulasBeneficioFiscal::FormCreate(ui::Component* sender)
{
    TF_EntryGrid5::FormCreate(sender);
    Usuario_admin = UsuarioPossuiRole("KORVO_ADMIN");
}

void TF_FormulasBeneficioFiscal::FormShow(ui::Component* sender)
{
    TF_EntryGrid5::FormShow(sender);
    HabilitaAlteracaoUsuarioAdm();
}

void TF_FormulasBeneficioFiscal::FormClose(ui::Component* sender, ui::CloseAction& action)
{
    TF_EntryGrid5::FormClose(sender, action);
    // A modal screen belongs to the code that opened it, which destroys it after ShowModal
    // returns; freeing it here as well would destroy it twice.
    if (!Modal())
        action = ui::CloseAction::Free;
}

void TF_FormulasBeneficioFiscal::HabilitaAlteracaoUsuarioAdm()
{
    // Both conditions must hold: an administrator with NO_Delete set gets "new" but not "delete".
    // Each menu item copies its button's state so that the two ways in agree.
    B_Novo->SetEnabled(Usuario_admin && !NO_Insert);
    Novo1->SetEnabled(B_Novo->Enabled());
    B_Exclui->SetEnabled(Usuario_admin && !NO_Delete);
    Exclui1->SetEnabled(B_Exclui->Enabled());
}

void TF_FormulasBeneficioFiscal::Ativa_Desativa_Botoes()
{
    // The base decides first and the code below can only take away, so an administrator keeps
    // whatever the base rule gave.
    TF_EntryGrid5::Ativa_Desativa_Botoes();
    // Whatever the rows, a user without the role never gets to create or delete a formula.
    if (Usuario_admin)
        return;
    for (ui::Control* button : {static_cast<ui::Control*>(B_Novo), static_cast<ui::Control*>(B_Exclui)})
        button->SetEnabled(false);
    Novo1->SetEnabled(false);
    Exclui1->SetEnabled(false);
}

// --- toolbar --------------------------------------------------------------------------------

void TF_FormulasBeneficioFiscal::B_NovoClick(ui::Component*)
{
    // Destroyed when the handler ends, after the refresh, also when an exception passes through.
    DestroyDetalhes destroy{NovosDetalhes(*this)};
    try {
        destroy.detalhes->NovoRegistro(MainTable);
    } catch (...) {
        // The list is refreshed after a failure too, so it does not keep showing the abandoned
        // record. An error of the refresh is swallowed here so that the outer throw still passes
        // on the first one.
        try {
            B_LocalizaClick(nullptr);
        } catch (...) {
            // The failure of the new record is the one the user hears about.
        }
        throw;
    }
    B_LocalizaClick(nullptr);
}

void TF_FormulasBeneficioFiscal::B_AlteraClick(ui::Component* sender)
{
    TF_EntryGrid5::B_AlteraClick(sender);
    // Release waits until the current event is handled, so the detail screen outlives this click
    // and the refresh below.
    ReleaseDetalhes release{NovosDetalhes(*this)};
    if (Usuario_admin)
        release.detalhes->AlteraRegistro(MainTable);
    else
        release.detalhes->ConsultaRegistro(MainTable);
    // B_Localiza is hidden but still serves as the refresh action; its handler restores the row
    // position.
    B_Localiza->Click();
}

void TF_FormulasBeneficioFiscal::B_ExcluiClick(ui::Component* sender)
{
    TF_EntryGrid5::B_ExcluiClick(sender);
    ReleaseDetalhes release{NovosDetalhes(*this)};
    release.detalhes->ExcluiRegistro(MainTable, true, 0);
    B_Localiza->Click();
}

void TF_FormulasBeneficioFiscal::B_LocalizaClick(ui::Component* sender)
{
    TF_EntryGrid5::B_LocalizaClick(sender);
    // With no rows there is no position to remember, so the list is simply reopened.
    if (MainTable.isEmpty()) {
        MainTable.close();
        MainTable.open();
        return;
    }
    // The mark must be taken before the close. It identifies the row by
    // ID_FORMULA_BENEFICIO_FISCAL, the key field declared for MainTable, so the row is found again
    // even when its place in the ordering has changed.
    const db::Bookmark marca = MainTable.bookmark();
    MainTable.close();
    MainTable.open();
    if (MainTable.isEmpty())
        return;
    // The mark is no longer valid when, for example, the row was just deleted; the cursor then
    // stays where the reopening left it.
    if (MainTable.bookmarkValid(marca))
        MainTable.gotoBookmark(marca);
    HabilitaAlteracaoUsuarioAdm();
}

void TF_FormulasBeneficioFiscal::B_FiltroClick(ui::Component* sender)
{
    TF_EntryGrid5::B_FiltroClick(sender);
    // The base handler may have changed the buttons, so the administrator rule is applied again
    // after it.
    HabilitaAlteracaoUsuarioAdm();
}

void TF_FormulasBeneficioFiscal::B_PrintClick(ui::Component* sender)
{
    // Set before the base handler runs, so that it works with this screen's view.
    cxGridTV = View_FormulasBeneficioFiscal;
    TF_EntryGrid5::B_PrintClick(sender);
}

void TF_FormulasBeneficioFiscal::View_FormulasBeneficioFiscalDblClick(ui::Component*)
{
    // Goes through the button's click, so a double-click follows the same edit-or-view choice as
    // the toolbar; on an empty list it does nothing.
    if (!MainTable.isEmpty())
        B_Altera->Click();
}

void TF_FormulasBeneficioFiscal::View_FormulasBeneficioFiscalHeaderClick(ui::Component*, grid::Column* column)
{
    CliqueTituloCxGrid(View_FormulasBeneficioFiscal, column);
}

// --- the record -----------------------------------------------------------------------------

void TF_FormulasBeneficioFiscal::MainTableAfterInsert(db::Query& dataSet)
{
    // The identifier is assigned as soon as the row is inserted, not at the save: the duplicate
    // check needs it to tell this formula from the others.
    dataSet.fieldByName("ID_FORMULA_BENEFICIO_FISCAL").setAsFloat(ProximoSequencial(kSequencia));
    dataSet.fieldByName("CODIGO_BENEFICIO_FISCAL").setAsText("CP");
    dataSet.fieldByName("BASE_CALCULO").setAsText("AC");
}

// Null when MainTable is posted without a detail screen; the checks test for that before they
// touch a control.
TF_FormulasBeneficioFiscalDetalhes* TF_FormulasBeneficioFiscal::Detalhes() const
{
    return F_FormulasBeneficioFiscalDetalhes;
}

// The order matters: the user closes the message, then the focus moves, and the abort leaves last
// by exception. As it does not return, the checks can follow one another without an explicit
// return.
void TF_FormulasBeneficioFiscal::Recusa(const std::string& message, ui::MsgType type, ui::Control* focus)
{
    siLang_F_EntryGrid5->MessageDlg(message, type, ui::MsgButtons::Ok());
    Foca(focus);
    db::abortSilently();
}

// The local checks for empty fields come first, so the server is queried only for a record that is
// filled in. The question about the base is last, so the user is not asked to confirm a record
// that another check would refuse.
void TF_FormulasBeneficioFiscal::MainTableBeforePost(db::Query& dataSet)
{
    TF_FormulasBeneficioFiscalDetalhes* detalhes = Detalhes();
    const auto texto = [&dataSet](const char* field) { return dataSet.fieldByName(field).asText(); };
    // A field holding nothing but blanks counts as empty.
    const auto vazio = [&texto](const char* field) { return trimBlanks(texto(field)).empty(); };
    using ui::MsgType;

    if (vazio("CODIGO_BENEFICIO_FISCAL"))
        Recusa("O campo Benefício Fiscal deve ser informado!", MsgType::Information,
               detalhes ? detalhes->LkpC_Descricao_Beneficio : nullptr);
    if (vazio("UF"))
        Recusa("O campo UF deve ser informado!", MsgType::Information, detalhes ? detalhes->Lkp_Estado : nullptr);
    if (vazio("FORMULA_CALCULO"))
        Recusa("O campo Fórmula para Cálculo deve ser informado!", MsgType::Information,
               detalhes ? detalhes->Memo_Fomula : nullptr);
    if (ValidarFormulaCalculo() == "N") {
        // The red stays as a mark on the formula after the message is closed; a later validation
        // on the detail screen resets it.
        if (detalhes)
            detalhes->Memo_Fomula->SetFontColor(ui::color::Red);
        Recusa("A Sintaxe da Fórmula está incorreta!.", MsgType::Warning, detalhes ? detalhes->Memo_Fomula : nullptr);
    }
    if (VerificaBeneficioFiscal(dataSet.fieldByName("ID_FORMULA_BENEFICIO_FISCAL").asFloat(),
                                texto("CODIGO_BENEFICIO_FISCAL"), texto("UF")))
        Recusa("Atenção! já existe Fórmulas Benefício Fiscal cadastado para UF Informada.", MsgType::Warning,
               detalhes ? detalhes->Lkp_Estado : nullptr);
    if (!BaseDeCalculoConfirmada(dataSet)) {
        // No message here: the user has just answered the question with No, so only the focus and
        // the abort are left to do.
        Foca(detalhes ? detalhes->Lkp_BaseCalculo : nullptr);
        db::abortSilently();
    }
}

// The default formula equal to the record's but for case and blanks, compared on the server.
bool TF_FormulasBeneficioFiscal::BaseDeCalculoConfirmada(db::Query& dataSet)
{
    // Both sides are put in upper case and lose their spaces, so "a * b" and "A*B" both become
    // "A*B" and match. The search covers the defaults of the benefit whatever their state.
    DataBaseQuery padrao{
        "select codigo_beneficio_fiscal, formula, base_calculo",
        "  from korvo_fis.v_formula_calculo_padrao",
        " where replace(upper(ltrim(trim(formula))), ' ', '') = replace(upper(ltrim(trim(:formula))), ' ', '')",
        "   and codigo_beneficio_fiscal = :codigo_beneficio_fiscal",
    };
    padrao.paramByName("formula").setAsText(dataSet.fieldByName("FORMULA_CALCULO").asText());
    padrao.paramByName("codigo_beneficio_fiscal").setAsText(dataSet.fieldByName("CODIGO_BENEFICIO_FISCAL").asText());
    padrao.open();
    // A formula that matches no default has no expected base, so any base is accepted without a
    // question.
    if (padrao.isEmpty())
        return true;
    if (padrao.fieldByName("BASE_CALCULO").asText() == dataSet.fieldByName("BASE_CALCULO").asText())
        return true;
    const int resposta = siLang_F_EntryGrid5->MessageDlg(
        "A Base de Cálculo escolhida não está de acordo com a Fórmula para Cálculo. Deseja gravar mesmo assim?",
        ui::MsgType::Confirmation, ui::MsgButtons::YesNo());
    // Anything other than Yes, such as closing the box, refuses the save.
    return resposta == ui::mr::Yes;
}

std::string TF_FormulasBeneficioFiscal::ValidarFormulaCalculo()
{
    DataBaseQuery validacao{
        "select korvo_ven.pkg_grupo_icms_beneficiofiscal.valida_formula_calculo(:formula_calculo) valido",
        "  from korvo.dual",
    };
    // Reads the field of MainTable and not the text in the memo, so a caller with newer text on
    // screen must write it to the field first.
    validacao.paramByName("formula_calculo").setAsText(MainTable.fieldByName("FORMULA_CALCULO").asText());
    validacao.open();
    return validacao.fieldByName("VALIDO").asFloat() == 1.0 ? "N" : "S";
}

bool TF_FormulasBeneficioFiscal::VerificaBeneficioFiscal(double P_IdFormulaBeneficioFiscal,
                                                         const std::string& P_BeneficioFiscal, const std::string& P_UF)
{
    // The record's own identifier is left out, so saving an existing formula again does not
    // collide with itself. With formula 10 stored for CP and SP, checking 10 counts 0 and gives
    // false, while checking a new formula 11 for the same pair counts 1 and gives true.
    DataBaseQuery contagem{
        "select count(id_formula_beneficio_fiscal) qtde",
        "  from korvo_fis.formula_beneficio_fiscal",
        " where codigo_beneficio_fiscal = :beneficio_fiscal",
        "   and uf = :uf",
        "   and id_formula_beneficio_fiscal <> :id_formula_beneficio_fiscal",
    };
    contagem.paramByName("beneficio_fiscal").setAsText(P_BeneficioFiscal);
    contagem.paramByName("uf").setAsText(P_UF);
    contagem.paramByName("id_formula_beneficio_fiscal").setAsFloat(P_IdFormulaBeneficioFiscal);
    contagem.open();
    return contagem.fieldByName("QTDE").asInteger() > 0;
}

} // namespace korvo::formulas
