// TF_PesquisaGlobal: the first-generation lookup. The caller puts its statement into Query (one
// that compares an upper-cased expression LIKE the parameter WordSearch when a search is
// offered), sets ResultField and WordSearch, and calls Open. Clicking a title orders the rows by
// that column, ascending then descending.
#pragma once

#include "lookup/LookupFrame.h"
#include "platform/db/Variant.h"
#include "platform/ui/DBGrid.h"

#include <cstdint>
#include <vector>

namespace korvo::formulas {

class TF_PesquisaGlobal : public LookupFrame, public ui::Form {
public:
    explicit TF_PesquisaGlobal(ui::Component* owner);
    std::string ClassName() const override { return "TF_PesquisaGlobal"; }

    // 1-based position of the result column Open returns.
    std::int32_t ResultField = 1;
    // Whether the search panel is offered.
    bool WordSearch = false;
    // The values of every result column of the last confirmed row.
    std::vector<db::Variant> Results;

    ui::DBGrid* DBGrid1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::Label* Label1 = nullptr;
    ui::RadioButton* RadioButton1 = nullptr;
    ui::RadioButton* RadioButton2 = nullptr;
    ui::RadioButton* RadioButton3 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Pesquisar2 = nullptr;

    // Shows the dialog; the value of column ResultField of the confirmed row, or Null.
    db::Variant Open();
    // The value of result column index (1-based) of the last confirmed row.
    db::Variant GetResults(std::int32_t index) const;

    virtual void FormShow(ui::Component* sender);
    virtual void B_PesquisaClick(ui::Component* sender);
    virtual void DBGrid1DblClick(ui::Component* sender);
    virtual void DBGrid1TitleClick(ui::GridColumn* column);
    virtual void Pesquisar2Click(ui::Component* sender);
    void Pesquisar1Click(ui::Component* sender) override;

private:
    // The LIKE pattern for the typed text by the checked search mode.
    std::string SearchPattern() const;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
TF_PesquisaGlobal* CreateF_PesquisaGlobal(ui::Component* owner);

} // namespace korvo::formulas
