// What the two word-search lookups share: the caller's statement wrapped in a statement of the
// dialog's own, a search panel where the user picks a column, a comparison, a case mode and a
// value, and ordering by a clicked title. TF_PesquisaGlobal5 and TF_PesquisaGlobal2 derive from
// it and differ where their forms differ (search button, comparison order, ROWID, single hit).
#pragma once

#include "lookup/LookupFrame.h"
#include "lookup/WordSearch.h"
#include "platform/db/Variant.h"
#include "platform/ui/DBGrid.h"

#include <string>
#include <vector>

namespace korvo::formulas {

// The search style of Open.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TWordSearchDialog : public LookupFrame, public ui::Form {
public:
    ui::Panel* Panel1 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;
    ui::ComboBox* ComboBox2 = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::RadioButton* RadioMaiuscula = nullptr;
    ui::RadioButton* RadioMinuscula = nullptr;
    ui::RadioButton* RadioIdentico = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;

    // The case mode of the first checked radio, in the order Maiúsculas, Minúsculas, Idêntico.
    CaseMode CheckedCaseMode() const;

    // Search: the search line for the chosen column, comparison and value replaces the previous
    // one; the value reaches the database only as the parameter WordSearch.
    void Search();
    virtual void DBGrid1TitleClick(ui::GridColumn* column);
    virtual void DBGrid1DblClick(ui::Component* sender);
    virtual void FormShow(ui::Component* sender) = 0;
    virtual void Localizar1Click(ui::Component* sender);
    void Pesquisar1Click(ui::Component* sender) override;
    // After every open of Query, once the grid has its columns.
    virtual void QueryAfterOpen();

protected:
    TWordSearchDialog(ui::Component* owner, const std::string& formName, int clientWidth, int clientHeight,
                      const std::string& searchItem, const std::vector<std::string>& comparisons);

    // The button that runs the search (pressed by F3 and Enter in the search box).
    virtual ui::SpeedButton* SearchButton() const = 0;
    // Step 2 of Open for the dialog: the search panel and its lists, or none.
    virtual void OfferSearch(pgStyle style, int defaultField, int defaultOperator) = 0;
    // What the dialog does once a search has opened its rows.
    virtual void AfterSearch() {}

    // Wraps the statement, offers the search, shows the dialog and returns the value of column
    // resultField of the confirmed row, or Null. Query is closed on every ending.
    db::Variant OpenLookup(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                           pgStyle style, const std::string& orderField);
    // The result column names, in order.
    std::vector<std::string> ColumnNames() const;
    // The texts of the search panel in the three languages.
    void AddSearchTexts();
};

} // namespace korvo::formulas
