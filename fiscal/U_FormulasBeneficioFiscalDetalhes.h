// TF_FormulasBeneficioFiscalDetalhes: one formula of the register, created, edited, viewed or
// deleted through the detail protocol on the list's MainTable. Its controls edit the list's
// current record: the benefit, the state, the calculation base and the formula text, with
// buttons to insert a variable, to have the server judge the formula and to insert a
// ready-made formula.
//
// Choosing another state fills in that state's default formula and base from the server and
// warns when the benefit already has a formula for it. The memo's text colour is a signal: red
// for a formula judged invalid, black otherwise.
#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StdControls.h"

#include <string>

namespace korvo::formulas {

class TF_FormulasBeneficioFiscal;

class TF_FormulasBeneficioFiscalDetalhes : public TF_DetailGrid5 {
public:
    // The screen edits the rows of `lista`, the register that opens it.
    TF_FormulasBeneficioFiscalDetalhes(ui::Component* owner, TF_FormulasBeneficioFiscal& lista);
    ~TF_FormulasBeneficioFiscalDetalhes() override;

    db::Query Qr_Beneficio_Fiscal;
    db::DataSource DS_Beneficio_Fiscal{&Qr_Beneficio_Fiscal};
    db::Query Qr_Estado;
    db::DataSource DS_Estado{&Qr_Estado};
    db::Query Qr_Base_Calculo;
    db::DataSource DS_Base_Calculo{&Qr_Base_Calculo};

    ui::Panel* Panel1;
    ui::Label* Label2;
    ui::DBLookupComboBox* LkpC_Descricao_Beneficio;
    ui::Label* Label1;
    ui::DBLookupComboBox* Lkp_Estado;
    ui::Label* Label4;
    ui::DBLookupComboBox* Lkp_BaseCalculo;
    ui::Label* Label3;
    ui::Panel* Panel3;
    ui::Panel* Panel11;
    ui::SpeedButton* Spb_PesqCampo;
    ui::SpeedButton* Spb_ValidarFormula;
    ui::SpeedButton* Spb_FormulaPadrao;
    ui::DBMemo* Memo_Fomula;

    // Base show handler, the three lists reopened, the controls enabled by Usuario_admin.
    void FormShow(ui::Component* sender) override;
    // Entering either lookup: remembers the state shown.
    virtual void Lkp_EstadoEnter(ui::Component* sender);
    // Closing either list or leaving either lookup: a state other than the one remembered brings
    // that state's default formula and base, and a warning when the formula already exists.
    virtual void Lkp_EstadoCloseUp(ui::Component* sender);
    // Inserts a variable at the memo's caret, replacing its selection.
    virtual void Spb_PesqCampoClick(ui::Component* sender);
    // The server's judgement of the formula, as the memo's colour and a message.
    virtual void Spb_ValidarFormulaClick(ui::Component* sender);
    // Inserts a ready-made formula and its base; a new record is saved first.
    virtual void Spb_FormulaPadraoClick(ui::Component* sender);

private:
    void BuildControls();
    void OpenLookupQueries();
    void BindLookup(ui::DBLookupComboBox& lookup);
    db::Query& Tabela() const;
    // The server's default formula of the benefit and state, trimmed; empty when none.
    std::string BuscarFormulaPadrao(const std::string& beneficio, const std::string& uf);
    // The base of the benefit and state's default formula, trimmed; "AC" when there is none.
    std::string BuscarBaseCalculoPadrao(const std::string& beneficio, const std::string& uf);
    void ColoreFormula(bool valida);
    void Avisa(const std::string& message, ui::MsgType type);

    TF_FormulasBeneficioFiscal& lista_;
    std::string UFAlterado;
};

// The detail screen of the register's operation in progress, while it exists.
extern TF_FormulasBeneficioFiscalDetalhes* F_FormulasBeneficioFiscalDetalhes;

} // namespace korvo::formulas
