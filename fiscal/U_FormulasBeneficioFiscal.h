// TF_FormulasBeneficioFiscal: the register of tax-benefit calculation formulas. One row per
// formula: benefit code, state (UF), formula text and the calculation base it applies to.
//
// A list screen of the framework: the grid, the main statement with its update statements, the
// administrator rule (only a user granted KORVO_ADMIN directly creates and deletes formulas), the
// defaults of a new formula and the checks that run before a formula is saved. Editing happens
// on TF_FormulasBeneficioFiscalDetalhes, driven through the detail protocol on MainTable.
#pragma once

#include "framework/C_EntryGrid5.h"
#include "platform/grid/Grid.h"
#include "platform/grid/StyleRepository.h"
#include "platform/grid/TableView.h"

#include <string>

namespace korvo::formulas {

class TF_FormulasBeneficioFiscalDetalhes;

class TF_FormulasBeneficioFiscal : public TF_EntryGrid5 {
public:
    explicit TF_FormulasBeneficioFiscal(ui::Component* owner);
    ~TF_FormulasBeneficioFiscal() override;

    grid::Grid* Grid_FormulasBeneficioFiscal;
    grid::TableView* View_FormulasBeneficioFiscal;
    grid::Column* View_FormulasBeneficioFiscalDESCRICAO_BENEFICIO_FISCAL;
    grid::Column* View_FormulasBeneficioFiscalUF;
    grid::Column* View_FormulasBeneficioFiscalDESCRICAO_BASE_CALCULO;
    grid::StyleRepository Main_StyleRepository;
    const grid::StyleSheet* Default = nullptr;
    const grid::StyleSheet* Default2 = nullptr;

    // The user holds KORVO_ADMIN by a direct grant; fixed when the screen is created.
    bool Usuario_admin = false;

    // Base creation handler, then the administrator flag (a failure leaves it false).
    void FormCreate(ui::Component* sender) override;
    // Base show handler, then the administrator rule on the buttons.
    void FormShow(ui::Component* sender) override;
    // A screen shown without waiting goes away when the user closes it.
    void FormClose(ui::Component* sender, ui::CloseAction& action) override;

    // B_Novo and Novo1 enabled exactly for an administrator allowed to insert, B_Exclui and
    // Exclui1 for one allowed to delete (also on an empty list).
    virtual void HabilitaAlteracaoUsuarioAdm();
    // The base rule, except that a user without the role never gets B_Novo or B_Exclui.
    void Ativa_Desativa_Botoes() override;

    // New record on the detail screen; the list refreshes in every case.
    virtual void B_NovoClick(ui::Component* sender);
    // Edit (administrator) or view (everyone else) on the detail screen, then the refresh.
    void B_AlteraClick(ui::Component* sender) override;
    // Deletion through the detail screen, asking first, then the refresh.
    void B_ExcluiClick(ui::Component* sender) override;
    // Reopens the list on the same row.
    void B_LocalizaClick(ui::Component* sender) override;
    void B_FiltroClick(ui::Component* sender) override;
    void B_PrintClick(ui::Component* sender) override;
    virtual void View_FormulasBeneficioFiscalDblClick(ui::Component* sender);
    virtual void View_FormulasBeneficioFiscalHeaderClick(ui::Component* sender, grid::Column* column);

    // A new formula: the identifier from the sequence, the benefit "CP", the base "AC".
    virtual void MainTableAfterInsert(db::Query& dataSet);
    // The six checks of a formula before it is written; a refused one shows its message, moves
    // the focus on the detail screen and aborts the post silently.
    virtual void MainTableBeforePost(db::Query& dataSet);

    // "S" when the server judges MainTable's formula valid, "N" otherwise.
    virtual std::string ValidarFormulaCalculo();
    // Whether another formula (an identifier other than P_IdFormulaBeneficioFiscal) exists for
    // the benefit and state.
    virtual bool VerificaBeneficioFiscal(double P_IdFormulaBeneficioFiscal, const std::string& P_BeneficioFiscal,
                                         const std::string& P_UF);

private:
    void BuildGrid();
    void DeclareStatements();
    grid::Column* AddColumn(const char* field, const char* caption, int width, grid::Alignment header);
    // Shows a refused check's message, focuses the control when it can take the focus and
    // aborts silently.
    [[noreturn]] void Recusa(const std::string& message, ui::MsgType type, ui::Control* focus);
    // Check 6: false when the base disagrees with the default formula's and the user says No.
    bool BaseDeCalculoConfirmada(db::Query& dataSet);
    // The detail screen of the operation in progress, or nullptr.
    TF_FormulasBeneficioFiscalDetalhes* Detalhes() const;
};

// The register created by the latest Ex_F_FormulasBeneficioFiscal, while it exists.
extern TF_FormulasBeneficioFiscal* F_FormulasBeneficioFiscal;

} // namespace korvo::formulas
