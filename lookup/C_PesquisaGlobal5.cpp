/*
 * Adds to the shared word-search dialog a search button that needs text, a hidden ROWID column and
 * the immediate confirmation of a single hit. Open hands its arguments to the inherited
 * OpenLookup. OfferSearch prepares the search controls and leaves in Tag whether a search is
 * offered, which FormShow reads to choose between the search box and the grid for the focus.
 * QueryAfterOpen and AfterSearch adjust the grid and the outcome around each run of the query.
 */
#include "lookup/C_PesquisaGlobal5.h"

#include "platform/db/TextUtil.h"

namespace korvo::formulas {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

constexpr const char* kRowid = "ROWID";

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* owner)
    : TWordSearchDialog(owner, "F_PesquisaGlobal5", 540, 438, "&Localizar", ComparisonsPesquisaGlobal5())
{
    B_Localiza = ToolBarButton("B_Localiza", "&Localizar");
    B_Localiza->SetHint("Localiza um registro");
    B_Localiza->SetShowHint(true);
    B_Localiza->SetEnabled(false);
    B_Localiza->OnClick.Bind(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Word_Search->SetPopupMenu(PopupMenu2);
    Word_Search->OnChange.Bind(this, &TF_PesquisaGlobal5::Word_SearchChange);
    siLang->Captions().Add({
        {"B_Localiza", "&Localizar", "&Localizar", "&Find"},
        {"Pesquisar1", "&Localizar", "&Localizar", "&Find"},
        {"Localizar1", "Localizar", "Localizar", "Find"},
    });
    siLang->Hints().Add({{"B_Localiza", "Localiza um registro", "Localiza un registro", "Finds a record"}});
}

db::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style, const std::string& OrderField)
{
    return OpenLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::OfferSearch(pgStyle style, int defaultField, int defaultOperator)
{
    const bool offered = style == pgWordSearch;
    B_Localiza->SetVisible(offered);
    Panel1->SetVisible(offered);
    Pesquisar1->SetEnabled(offered);
    Tag = offered ? 1 : 0;
    if (!offered)
        return;
    std::vector<std::string> names = ColumnNames();
    int rowid = -1;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (db::toUpper(names[static_cast<std::size_t>(i)]) == kRowid)
            rowid = i;
    int selected = defaultField - 1;
    // A default outside the list selects nothing.
    if (selected < 0 || selected >= static_cast<int>(names.size()))
        selected = -1;
    // ROWID is taken out only after the default was located, because defaultField counts it. With
    // ROWID, CODE, NAME and a default of 3, selected is 2 and becomes 1, still NAME; a default on
    // ROWID itself selects nothing.
    if (rowid >= 0) {
        names.erase(names.begin() + rowid);
        if (selected == rowid)
            selected = -1;
        else if (selected > rowid)
            --selected;
    }
    ComboBox1->SetItems(std::move(names));
    ComboBox1->SetItemIndex(selected);
    ComboBox2->SetItemIndex(defaultOperator - 1);
}

void TF_PesquisaGlobal5::FormShow(ui::Component*)
{
    if (Tag == 1) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(ui::Component*) { Search(); }

void TF_PesquisaGlobal5::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    for (int i = 0; i < DBGrid1->ColumnListCount(); ++i) {
        ui::GridColumn* column = DBGrid1->Column(i);
        if (db::toUpper(column->fieldName) == kRowid)
            column->visible = false;
    }
    // The loop writes visible straight to the columns, so the grid is told once afterwards.
    DBGrid1->Notify(ui::Aspect::Columns);
}

void TF_PesquisaGlobal5::AfterSearch()
{
    if (Query.isEmpty())
        return;
    // The walk stops at the second row, so a long result is not read through just to count it.
    // Leaving the loop normally means exactly one row, since an empty result has already returned.
    Query.first();
    int count = 0;
    while (!Query.eof()) {
        if (++count == 2) {
            Query.first();
            return;
        }
        Query.next();
    }
    B_OK->Click();
}

TF_PesquisaGlobal5* CreateF_PesquisaGlobal5(ui::Component* owner) { return ui::CreateForm<TF_PesquisaGlobal5>(owner); }

} // namespace korvo::formulas
