// TF_PesquisaGlobal2: the older word-search lookup. As TF_PesquisaGlobal5 without an initial
// order, without hiding ROWID and without confirming a single hit; its search button sits in
// the search panel, whose Enter searches from any of its controls.
#pragma once

#include "lookup/WordSearchDialog.h"

namespace korvo::formulas {

class TF_PesquisaGlobal2 : public TWordSearchDialog {
public:
    explicit TF_PesquisaGlobal2(ui::Component* owner);
    std::string ClassName() const override { return "TF_PesquisaGlobal2"; }

    ui::SpeedButton* B_Pesquisa = nullptr;

    // As TF_PesquisaGlobal5::Open without OrderField; DefaultOperator counts over "Contendo",
    // "Iniciado", "Finalizado", "=", ... (1 = Contendo).
    db::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    virtual void B_PesquisaClick(ui::Component* sender);
    void FormShow(ui::Component* sender) override;

protected:
    ui::SpeedButton* SearchButton() const override { return B_Pesquisa; }
    void OfferSearch(pgStyle style, int defaultField, int defaultOperator) override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
TF_PesquisaGlobal2* CreateF_PesquisaGlobal2(ui::Component* owner);

} // namespace korvo::formulas
