// TF_PesquisaGlobal5: the grid word-search lookup. The caller hands over a statement; the user
// searches it by column, comparison and value, sorts it by a title, and confirms a row, whose
// value of one column comes back. A search that finds exactly one row confirms it at once; a
// ROWID column is neither shown nor offered for searching.
#pragma once

#include "lookup/WordSearchDialog.h"

namespace korvo::formulas {

class TF_PesquisaGlobal5 : public TWordSearchDialog {
public:
    explicit TF_PesquisaGlobal5(ui::Component* owner);
    std::string ClassName() const override { return "TF_PesquisaGlobal5"; }

    ui::SpeedButton* B_Localiza = nullptr;
    // The search-offered flag: 1 when the search panel is offered.
    int Tag = 0;

    // The value of column resultField (1-based) of the confirmed row, or Null when the user
    // cancelled. defaultField counts over all result columns (ROWID included), defaultOperator
    // over "Iniciado", "Finalizado", "Contendo", "=", ... (1 = Iniciado). The caller's statement
    // failing leaves Open before the dialog shows.
    db::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                     const std::string& OrderField);

    virtual void B_LocalizaClick(ui::Component* sender);
    virtual void Word_SearchChange(ui::Component* sender);
    void FormShow(ui::Component* sender) override;
    void QueryAfterOpen() override;

protected:
    ui::SpeedButton* SearchButton() const override { return B_Localiza; }
    void OfferSearch(pgStyle style, int defaultField, int defaultOperator) override;
    // One row found: confirmed at once. Two or more: the first one current.
    void AfterSearch() override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
TF_PesquisaGlobal5* CreateF_PesquisaGlobal5(ui::Component* owner);

} // namespace korvo::formulas
