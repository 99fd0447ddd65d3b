// TF_PesquisaGlobal5Report: the multi-select lookup for report parameters. The caller fills
// parametrosPesquisa and calls Open; the user searches as in the word-search lookup, filters
// active and inactive rows, ticks one or many rows, and the texts of one column of the chosen
// rows come back as a list the caller owns.
//
// With multi-selection the statement's first column is SEL (0 or 1): its values are the initial
// marks, and the marks made in the dialog stay in the dialog's copy of the rows. A mark the user
// makes is kept through searches and changes of the active/inactive filter for the rest of the
// call: a row that shows again shows with it.
#pragma once

#include "lookup/LookupFrame.h"
#include "lookup/WordSearch.h"
#include "lookup/WordSearchDialog.h"
#include "platform/db/UpdateSql.h"
#include "platform/grid/Grid.h"
#include "platform/grid/TableView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvo::formulas {

struct TParametrosPesquisa {
    std::string Sql;
    // 1-based; with multi-selection it counts the columns after SEL.
    db::Variant ResultField = 1;
    // 1-based among the offered columns (without SEL and the active-flag column).
    db::Variant DefaultField = 2;
    // 1-based among "Iniciado", "Finalizado", "Contendo", ... (3 = Contendo).
    db::Variant DefaultOperator = 3;
    // The active-flag column (1 active, 0 inactive); empty: detected.
    std::string nomeCampoAtivo;
    // Not consulted: the search panel is always offered.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public LookupFrame, public ui::Form {
public:
    explicit TF_PesquisaGlobal5Report(ui::Component* owner);
    ~TF_PesquisaGlobal5Report() override;
    std::string ClassName() const override { return "TF_PesquisaGlobal5Report"; }

    TParametrosPesquisa parametrosPesquisa;

    ui::SpeedButton* B_Localiza = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Panel* Panel5 = nullptr;
    ui::Panel* Panel3 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;
    ui::ComboBox* ComboBox2 = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::RadioButton* RadioMaiuscula = nullptr;
    ui::RadioButton* RadioMinuscula = nullptr;
    ui::RadioButton* RadioIdentico = nullptr;
    ui::Panel* pnlAtivo = nullptr;
    ui::CheckBox* chkAtivos = nullptr;
    ui::CheckBox* chkInativos = nullptr;
    ui::Panel* pnlMultiplasSelecao = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    grid::Grid* cxGrid1 = nullptr;
    grid::TableView* cxGrid1DBTableView1 = nullptr;
    grid::Column* grdColunSelecionado = nullptr;
    grid::Column* grdAtivo = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
    db::UpdateSql UpdateSQL1;
    // The search-offered flag.
    int Tag = 0;

    // The chosen texts (the caller owns the list), or none when cancelled or failed. The
    // parameters are reset whatever the ending.
    std::unique_ptr<std::vector<std::string>> Open();
    void RestaurarParametros();
    void MontarConsulta();

    // Grid column i (0: the check column, 1..9: the data columns, 10: the active flag).
    grid::Column& GridColumn(int index) const;

    virtual void FormShow(ui::Component* sender);
    virtual void FormClose(ui::Component* sender, ui::CloseAction& action);
    virtual void B_LocalizaClick(ui::Component* sender);
    virtual void chkAtivosClick(ui::Component* sender);
    virtual void chkInativosClick(ui::Component* sender);
    virtual void Word_SearchChange(ui::Component* sender);
    virtual void Localizar1Click(ui::Component* sender);
    virtual void cxGrid1DBTableView1DblClick(ui::Component* sender);
    virtual void b_SelecionarTodosClick(ui::Component* sender);
    virtual void b_DesmarcarTodosClick(ui::Component* sender);
    virtual void b_InverterSelecaoClick(ui::Component* sender);
    virtual void cxGrid1DBTableView1CellLook(ui::Component* sender, int row, grid::Column* column,
                                              grid::CellLook& look);
    void Pesquisar1Click(ui::Component* sender) override;

private:
    enum class MarkAction { Select, Clear, Invert };

    void Search();
    void Mark(MarkAction action);
    void BindColumns();
    std::vector<std::string> ChosenTexts();
    // The user's marks, by row, kept through the searches of one call.
    std::string RowKey();
    void RememberMark();
    void KeepMarks();
    void ApplyKeptMarks();
    CaseMode CheckedCaseMode() const;
    db::Field* MarkField();

    std::vector<grid::Column*> columns_;
    int markEntry_ = -1;
    bool showing_ = false;
    std::map<std::string, int> keptMarks_;
    // Rows of the current result (by record number) whose mark the dialog changed.
    std::vector<char> markedRows_;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
TF_PesquisaGlobal5Report* CreateF_PesquisaGlobal5Report(ui::Component* owner);

} // namespace korvo::formulas
