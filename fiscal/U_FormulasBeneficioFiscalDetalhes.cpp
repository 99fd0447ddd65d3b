/*
 * Edits one formula in the record that the list screen holds. The controls are bound to the list's
 * own data source, so what the user enters goes into MainTable and is checked by the list's
 * before-post handler when it is saved. Choosing another state replaces the formula and its base
 * with the defaults for that state. The three buttons beside the memo insert a variable, have the
 * formula judged, or load a ready-made formula together with its base. The lookup lists are
 * prepared in the constructor and read each time the screen is shown.
 */
#include "fiscal/U_FormulasBeneficioFiscalDetalhes.h"

#include "fiscal/FormulaPictures.h"
#include "fiscal/U_FormulasBeneficioFiscal.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/ui/MessageBox.h"
#include "session/DataBaseQuery.h"
#include "session/DatabaseRoutines.h"
#include "session/TextRules.h"

#include <stdexcept>

namespace korvo::formulas {

TF_FormulasBeneficioFiscalDetalhes* F_FormulasBeneficioFiscalDetalhes = nullptr;

namespace {

// Must name the same benefit as the literal in kFormulasProntas: the picker returns just a state,
// and the formula is then read back with this code.
constexpr const char* kBeneficio = "CP";

// The variables a formula may use, for the variable picker.
constexpr const char* kVariaveis = "select nome \"Nome\", descricao \"Descrição\"\n"
                                   "  from korvo_fis.v_variavel_formula_calculo\n"
                                   " order by nome";

// The ready-made formulas of the benefit "CP", for the formula picker: the state comes back.
constexpr const char* kFormulasProntas = "select t.uf \"UF  \", t.formula \"Fórmula\", tb.descricao \"Base Cálculo\"\n"
                                         "  from korvo_fis.v_formula_calculo_padrao t\n"
                                         "  left join korvo_fis.v_tipo_base_beneficio_fiscal tb on t.base_calculo = tb.codigo\n"
                                         " where t.codigo_beneficio_fiscal = 'CP'";

// Covers both ways a record can be open for writing, an existing row and a new one.
bool Editando(const db::Query& query)
{
    return query.state() == db::DataSetState::Edit || query.state() == db::DataSetState::Insert;
}

// Only prepares the query; it is opened when the screen is shown, so creating the screen reads no
// lookup rows.
void PrepareLookupQuery(db::Query& query, const char* name, std::vector<std::string> statement)
{
    query.setName(name);
    query.setDatabaseName(kDataBase);
    query.setCachedUpdates(true);
    query.sql().assign(std::move(statement));
}

ui::Label* NewLabel(ui::Form& form, ui::Control& parent, const char* name, const char* caption, int top)
{
    auto* label = ui::Create<ui::Label>(&form, name);
    label->SetParent(&parent);
    // Right-aligned and ending at 8 + 112 = 120, which leaves 8 pixels before the fields that
    // start at 128.
    label->SetBounds(8, top, 112, 13);
    label->SetAlignment(ui::TextAlign::Right);
    label->SetCaption(caption);
    return label;
}

ui::SpeedButton* NewToolButton(ui::Form& form, ui::Control& strip, const char* name, int top, const char* hint,
                               std::string picture)
{
    auto* button = ui::Create<ui::SpeedButton>(&form, name);
    button->SetParent(&strip);
    button->SetBounds(4, top, 20, 20);
    button->SetFlat(true);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetGlyph(std::move(picture));
    return button;
}

} // namespace

// Keeps a reference to the list, which must therefore outlive this screen. The controls are built
// last, once the lookup queries behind their lists have been prepared.
TF_FormulasBeneficioFiscalDetalhes::TF_FormulasBeneficioFiscalDetalhes(ui::Component* owner,
                                                                       TF_FormulasBeneficioFiscal& lista)
    : TF_DetailGrid5(owner), lista_(lista)
{
    SetName("F_FormulasBeneficioFiscalDetalhes");
    SetCaption("Fórmulas Benefício Fiscal Detalhes");
    SetClientSize(580, 249);
    // Restricted to the benefit 'CP', so the combo box offers no other one.
    PrepareLookupQuery(Qr_Beneficio_Fiscal, "Qr_Beneficio_Fiscal",
                       {"select tmp.* from (",
                        "  select codigo_beneficio_fiscal, descricao_beneficio_fiscal",
                        "    from korvo_ven.v_beneficio_fiscal",
                        "   where codigo_beneficio_fiscal = 'CP'",
                        "   order by codigo_beneficio_fiscal) tmp"});
    PrepareLookupQuery(Qr_Estado, "Qr_Estado",
                       {"select tmp.* from (", "  select uf, nome", "    from korvo_mat.estado", "   order by nome) tmp"});
    PrepareLookupQuery(Qr_Base_Calculo, "Qr_Base_Calculo",
                       {"select tmp.* from (",
                        "  select codigo, descricao",
                        "    from korvo_fis.v_tipo_base_beneficio_fiscal",
                        "   order by codigo) tmp"});
    BuildControls();
}

TF_FormulasBeneficioFiscalDetalhes::~TF_FormulasBeneficioFiscalDetalhes()
{
    // The controls go first, while the lookup queries and data sources they are bound to still
    // exist as members.
    DestroyComponents();
    // A newer detail screen may already be registered, for one that was released lives on until
    // its event is handled; its entry must not be wiped.
    if (F_FormulasBeneficioFiscalDetalhes == this)
        F_FormulasBeneficioFiscalDetalhes = nullptr;
}

void TF_FormulasBeneficioFiscalDetalhes::BuildControls()
{
    // The list's data source, not one of this screen: the bound controls read and write the list's
    // current record directly.
    db::DataSource& registro = lista_.DS_MainTable;
    Panel1 = ui::Create<ui::Panel>(this, "Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::Align::Client);
    Panel1->SetBevelOuter(ui::BevelKind::None);

    Label2 = NewLabel(*this, *Panel1, "Label2", "Benefício Fiscal", 16);
    LkpC_Descricao_Beneficio = ui::Create<ui::DBLookupComboBox>(this, "LkpC_Descricao_Beneficio");
    LkpC_Descricao_Beneficio->SetParent(Panel1);
    LkpC_Descricao_Beneficio->SetBounds(128, 12, 265, 21);
    LkpC_Descricao_Beneficio->SetDataSource(&registro);
    LkpC_Descricao_Beneficio->SetDataField("CODIGO_BENEFICIO_FISCAL");
    LkpC_Descricao_Beneficio->SetListSource(&DS_Beneficio_Fiscal);
    // The record stores the code while the user sees the description; the base combo box below
    // works the same way.
    LkpC_Descricao_Beneficio->SetKeyField("CODIGO_BENEFICIO_FISCAL");
    LkpC_Descricao_Beneficio->SetListField("DESCRICAO_BENEFICIO_FISCAL");

    Label1 = NewLabel(*this, *Panel1, "Label1", "UF", 41);
    Lkp_Estado = ui::Create<ui::DBLookupComboBox>(this, "Lkp_Estado");
    Lkp_Estado->SetParent(Panel1);
    Lkp_Estado->SetBounds(128, 37, 57, 21);
    Lkp_Estado->SetDataSource(&registro);
    Lkp_Estado->SetDataField("UF");
    Lkp_Estado->SetListSource(&DS_Estado);
    // Key and displayed text are the same column here, so the control's text can be used as the
    // state code in the handlers.
    Lkp_Estado->SetKeyField("UF");
    Lkp_Estado->SetListField("UF");
    BindLookup(*Lkp_Estado);

    Label4 = NewLabel(*this, *Panel1, "Label4", "Base Cálculo", 66);
    Lkp_BaseCalculo = ui::Create<ui::DBLookupComboBox>(this, "Lkp_BaseCalculo");
    Lkp_BaseCalculo->SetParent(Panel1);
    Lkp_BaseCalculo->SetBounds(128, 62, 152, 21);
    Lkp_BaseCalculo->SetDataSource(&registro);
    Lkp_BaseCalculo->SetDataField("BASE_CALCULO");
    Lkp_BaseCalculo->SetListSource(&DS_Base_Calculo);
    Lkp_BaseCalculo->SetKeyField("CODIGO");
    Lkp_BaseCalculo->SetListField("DESCRICAO");
    // Shares the state's handlers. Entering this box notes the current state, so closing it finds
    // the state unchanged and leaves the formula and base alone.
    BindLookup(*Lkp_BaseCalculo);

    Label3 = NewLabel(*this, *Panel1, "Label3", "Fórmula para Cálculo", 89);
    Panel3 = ui::Create<ui::Panel>(this, "Panel3");
    Panel3->SetParent(Panel1);
    Panel3->SetBounds(128, 87, 429, 103);
    Panel3->SetBevelOuter(ui::BevelKind::None);
    Panel11 = ui::Create<ui::Panel>(this, "Panel11");
    Panel11->SetParent(Panel3);
    Panel11->SetWidth(28);
    // Docked to the right first; the memo then fills the remaining 429 - 28 = 401 pixels.
    Panel11->SetAlign(ui::Align::Right);
    Panel11->SetBevelOuter(ui::BevelKind::None);
    Spb_PesqCampo = NewToolButton(*this, *Panel11, "Spb_PesqCampo", 0, "Incluir Variáveis", PesqCampoPicture());
    Spb_ValidarFormula =
        NewToolButton(*this, *Panel11, "Spb_ValidarFormula", 24, "Validar Fórmula", ValidarFormulaPicture());
    Spb_FormulaPadrao =
        NewToolButton(*this, *Panel11, "Spb_FormulaPadrao", 53, "Inserir fórmulas prontas", FormulaPadraoPicture());
    Spb_PesqCampo->OnClick.Bind(this, &TF_FormulasBeneficioFiscalDetalhes::Spb_PesqCampoClick);
    Spb_ValidarFormula->OnClick.Bind(this, &TF_FormulasBeneficioFiscalDetalhes::Spb_ValidarFormulaClick);
    Spb_FormulaPadrao->OnClick.Bind(this, &TF_FormulasBeneficioFiscalDetalhes::Spb_FormulaPadraoClick);

    Memo_Fomula = ui::Create<ui::DBMemo>(this, "Memo_Fomula");
    Memo_Fomula->SetParent(Panel3);
    Memo_Fomula->SetAlign(ui::Align::Client);
    Memo_Fomula->SetDataSource(&registro);
    Memo_Fomula->SetDataField("FORMULA_CALCULO");
    Memo_Fomula->SetFont(ui::Font{"MS Sans Serif", 8, ui::color::Black});
    Memo_Fomula->SetVerticalScrollBar(true);

    // Last, because the labels need the controls they lead to.
    Label2->SetFocusControl(LkpC_Descricao_Beneficio);
    Label1->SetFocusControl(Lkp_Estado);
    Label4->SetFocusControl(Lkp_BaseCalculo);
    Label3->SetFocusControl(Memo_Fomula);
}

// Closing the list and leaving the control run the same handler, so a state typed without opening
// the list is noticed too.
void TF_FormulasBeneficioFiscalDetalhes::BindLookup(ui::DBLookupComboBox& lookup)
{
    lookup.OnEnter.Bind(this, &TF_FormulasBeneficioFiscalDetalhes::Lkp_EstadoEnter);
    lookup.OnCloseUp.Bind(this, &TF_FormulasBeneficioFiscalDetalhes::Lkp_EstadoCloseUp);
    lookup.OnExit.Bind(this, &TF_FormulasBeneficioFiscalDetalhes::Lkp_EstadoCloseUp);
}

// Turns a missing table into a clear error naming the screen, instead of a null dereference in one
// of the handlers.
db::Query& TF_FormulasBeneficioFiscalDetalhes::Tabela() const
{
    if (!MainTable)
        throw std::logic_error(Name() + ": no MainTable handed over");
    return *MainTable;
}

// --- showing --------------------------------------------------------------------------------

void TF_FormulasBeneficioFiscalDetalhes::FormShow(ui::Component* sender)
{
    TF_DetailGrid5::FormShow(sender);
    // Needed before the user can choose anything, as the combo boxes take their entries from these
    // queries.
    OpenLookupQueries();
    const bool admin = lista_.Usuario_admin;
    // The validation button is not in this list: a user without the role may still have the stored
    // formula judged.
    for (ui::Control* control : std::initializer_list<ui::Control*>{LkpC_Descricao_Beneficio, Lkp_Estado, Memo_Fomula,
                                                                     Spb_PesqCampo, Spb_FormulaPadrao})
        control->SetEnabled(admin);
    // Forgets the state noted in an earlier showing, which could otherwise hide a change made in
    // this one.
    UFAlterado.clear();
}

void TF_FormulasBeneficioFiscalDetalhes::OpenLookupQueries()
{
    for (db::Query* query : {&Qr_Beneficio_Fiscal, &Qr_Estado, &Qr_Base_Calculo}) {
        // Closed first, so that a query left open by an earlier showing is read again.
        query->close();
        query->open();
    }
}

// --- the state and its defaults ---------------------------------------------------------------

void TF_FormulasBeneficioFiscalDetalhes::Lkp_EstadoEnter(ui::Component*) { UFAlterado = Lkp_Estado->Text(); }

// Runs after the list closes and again on leaving the control. If the user enters with "SP" and
// picks "RJ", the first call sees a difference, loads the defaults for RJ and notes "RJ"; the
// second call finds both equal and stops.
void TF_FormulasBeneficioFiscalDetalhes::Lkp_EstadoCloseUp(ui::Component*)
{
    db::Query& tabela = Tabela();
    // The fields can only be assigned while the record is open for writing, so a record that is
    // merely being browsed is put into edit first.
    if (!Editando(tabela))
        tabela.edit();
    const std::string uf = Lkp_Estado->Text();
    if (uf.empty() || uf == UFAlterado)
        return;
    // The change is handled once: leaving the list after choosing in it brings nothing more.
    UFAlterado = uf;
    const std::string beneficio = tabela.fieldByName("CODIGO_BENEFICIO_FISCAL").asText();
    // Replaces whatever formula was there, including text the user typed, since a formula belongs
    // to its state.
    tabela.fieldByName("FORMULA_CALCULO").setAsText(BuscarFormulaPadrao(beneficio, uf));
    tabela.fieldByName("BASE_CALCULO").setAsText(BuscarBaseCalculoPadrao(beneficio, uf));
    // Just a warning at this point, so the user can pick another state; the same test refuses the
    // record when it is posted.
    if (lista_.VerificaBeneficioFiscal(tabela.fieldByName("ID_FORMULA_BENEFICIO_FISCAL").asFloat(), beneficio,
                                       tabela.fieldByName("UF").asText()))
        Avisa("Atenção! já existe Fórmulas Benefício Fiscal cadastado para UF Informada.", ui::MsgType::Warning);
}

std::string TF_FormulasBeneficioFiscalDetalhes::BuscarFormulaPadrao(const std::string& beneficio, const std::string& uf)
{
    DataBaseQuery padrao{
        "select korvo_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio_fiscal(:beneficio_fiscal, :uf, 'S') formula",
        "  from korvo.dual",
    };
    padrao.paramByName("beneficio_fiscal").setAsText(beneficio);
    padrao.paramByName("uf").setAsText(uf);
    padrao.open();
    return trimBlanks(padrao.fieldByName("FORMULA").asText());
}

std::string TF_FormulasBeneficioFiscalDetalhes::BuscarBaseCalculoPadrao(const std::string& beneficio,
                                                                        const std::string& uf)
{
    DataBaseQuery padrao{
        "select codigo_beneficio_fiscal, uf, formula, formula_padrao, base_calculo",
        "  from korvo_fis.v_formula_calculo_padrao",
        " where codigo_beneficio_fiscal = :codigo_beneficio_fiscal",
        "   and uf = :uf",
    };
    padrao.paramByName("codigo_beneficio_fiscal").setAsText(beneficio);
    padrao.paramByName("uf").setAsText(uf);
    padrao.open();
    // No default for this pair: the answer is the base that a new record starts with.
    if (padrao.isEmpty())
        return "AC";
    return trimBlanks(padrao.fieldByName("BASE_CALCULO").asText());
}

// --- the formula's buttons --------------------------------------------------------------------

// The register's messages take their box titles and buttons from the list screen's language
// texts, as its before-save checks do: the detail screen's own texts know only its questions.
void TF_FormulasBeneficioFiscalDetalhes::Avisa(const std::string& message, ui::MsgType type)
{
    lista_.siLang_F_EntryGrid5->MessageDlg(message, type, ui::MsgButtons::Ok());
}

void TF_FormulasBeneficioFiscalDetalhes::ColoreFormula(bool valida)
{
    Memo_Fomula->SetFontColor(valida ? ui::color::Black : ui::color::Red);
}

void TF_FormulasBeneficioFiscalDetalhes::Spb_ValidarFormulaClick(ui::Component*)
{
    // Clears the red of an earlier check before the new result is known.
    Memo_Fomula->SetFontColor(ui::color::Black);
    // Stays false for a formula of nothing but blanks, which is reported as incorrect without
    // asking the server.
    bool valida = false;
    if (!trimBlanks(Memo_Fomula->Text()).empty()) {
        // The server check reads the field of MainTable, so text still being edited in the memo
        // has to be written there first.
        db::Query& tabela = Tabela();
        // A user without the role has the stored formula judged.
        if (lista_.Usuario_admin && Editando(tabela))
            tabela.fieldByName("FORMULA_CALCULO").setAsText(Memo_Fomula->Text());
        valida = lista_.ValidarFormulaCalculo() == "S";
    }
    ColoreFormula(valida);
    if (valida)
        Avisa("A Sintaxe da Fórmula está correta!", ui::MsgType::Information);
    else
        Avisa("A Sintaxe da Fórmula está incorreta!.", ui::MsgType::Warning);
}

void TF_FormulasBeneficioFiscalDetalhes::Spb_PesqCampoClick(ui::Component*)
{
    // The picked name goes in at the caret, or over the selected text, so the memo gets the focus
    // before the picker opens.
    Memo_Fomula->SetFocus();
    // A null result means that no variable was chosen, and the formula stays as it is.
    const db::Variant variavel = F_PesquisaGlobal5->Open(kVariaveis, 1, 1, 1, pgWordSearch, "");
    if (!variavel.isNull())
        Memo_Fomula->SetSelText(variavel.asText());
}

void TF_FormulasBeneficioFiscalDetalhes::Spb_FormulaPadraoClick(ui::Component*)
{
    db::Query& tabela = Tabela();
    // A new record is saved first and then reopened for editing, so the before-post checks have
    // already passed when the picker opens.
    if (tabela.state() == db::DataSetState::Insert) {
        Grava();   // a refused check ends the click with that check's message
        Altera();
    }
    Memo_Fomula->SetFocus();
    const db::Variant uf = F_PesquisaGlobal5->Open(kFormulasProntas, 1, 1, 1, pgWordSearch, "");
    if (uf.isNull())
        return;
    // Emptied only after a choice was made: leaving the picker without one returns above and keeps
    // the formula.
    Memo_Fomula->Clear();
    // The picker gives back only the state, so the formula and its base are read again by benefit
    // and state.
    DataBaseQuery pronta{
        "select codigo_beneficio_fiscal, uf, formula, formula_padrao, base_calculo",
        "  from korvo_fis.v_formula_calculo_padrao",
        " where codigo_beneficio_fiscal = :codigo_beneficio_fiscal",
        "   and uf = :uf",
    };
    pronta.paramByName("codigo_beneficio_fiscal").setAsText(kBeneficio);
    pronta.paramByName("uf").setAsText(uf.asText());
    pronta.open();
    // With the memo just cleared, inserting at the caret makes this the whole formula.
    Memo_Fomula->SetSelText(trimBlanks(pronta.fieldByName("FORMULA").asText()));
    // Set along with the formula so that the two agree; otherwise the check before the save could
    // ask the user about a base that does not fit.
    tabela.fieldByName("BASE_CALCULO").setAsText(trimBlanks(pronta.fieldByName("BASE_CALCULO").asText()));
    // A formula marked red by an earlier validation has been replaced, so the mark no longer
    // applies.
    Memo_Fomula->SetFontColor(ui::color::Black);
}

} // namespace korvo::formulas
