/*
 * Gives the shared word-search dialog its own search button and adapts it to callers who count
 * fields and comparisons from 1. Open passes its arguments to the inherited OpenLookup,
 * OfferSearch shows or hides the search controls by style, and the button starts the inherited
 * Search.
 */
#include "lookup/C_PesquisaGlobal2.h"

namespace korvo::formulas {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* owner)
    : TWordSearchDialog(owner, "F_PesquisaGlobal2", 705, 440, "&Pesquisar", ComparisonsPesquisaGlobal2())
{
    Word_Search->SetWidth(330);
    B_Pesquisa = ui::Create<ui::SpeedButton>(this, "B_Pesquisa");
    B_Pesquisa->SetParent(Panel1);
    B_Pesquisa->SetBounds(600, 4, 95, 25);
    B_Pesquisa->SetCaption("&Pesquisar");
    B_Pesquisa->SetFlat(true);
    B_Pesquisa->SetFont(B_OK->GetFont());
    B_Pesquisa->OnClick.Bind(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    Panel1->SetPopupMenu(PopupMenu2);
    Localizar1->SetCaption("&Localizar");
    siLang->Captions().Add({
        {"B_Pesquisa", "&Pesquisar", "&Buscar", "&Search"},
        {"Pesquisar1", "&Pesquisar", "&Buscar", "&Search"},
        {"Localizar1", "&Localizar", "&Localizar", "&Find"},
    });
}

db::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style)
{
    return OpenLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, "");
}

void TF_PesquisaGlobal2::OfferSearch(pgStyle style, int defaultField, int defaultOperator)
{
    const bool offered = style == pgWordSearch;
    B_Pesquisa->SetVisible(offered);
    Panel1->SetVisible(offered);
    Pesquisar1->SetEnabled(offered);
    if (!offered)
        return;
    ComboBox1->SetItems(ColumnNames());
    // The list holds every name from ColumnNames in the same order, so field 3 is entry 2; a
    // default of 0 gives -1, no selection.
    ComboBox1->SetItemIndex(defaultField - 1);
    ComboBox2->SetItemIndex(defaultOperator - 1);
}

void TF_PesquisaGlobal2::FormShow(ui::Component*)
{
    // OfferSearch may have hidden the search panel, so the focus is set only where it can be
    // taken.
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(ui::Component*) { Search(); }

TF_PesquisaGlobal2* CreateF_PesquisaGlobal2(ui::Component* owner) { return ui::CreateForm<TF_PesquisaGlobal2>(owner); }

} // namespace korvo::formulas
