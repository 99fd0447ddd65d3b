/*
 * Shows a modal lookup over the statement the caller has placed in Query and returns one value of
 * the row the user confirms. The constructor builds the controls and their translated texts once;
 * Open then runs the dialog, FormShow runs the statement as it appears, and each search binds a
 * new LIKE pattern and runs it again. ResultField and WordSearch are read during that time, so
 * they must be set before Open. The confirmed row is copied into Results, from which GetResults
 * serves single columns afterwards.
 */
#include "lookup/C_PesquisaGlobal.h"

#include "lookup/OrdenarPorColuna.h"
#include "lookup/WordSearch.h"
#include "platform/db/Utf8Text.h"
#include "platform/ui/MessageBox.h"

#include <stdexcept>

namespace korvo::formulas {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

constexpr int kClientWidth = 426;
constexpr int kClientHeight = 336;
constexpr int kToolBarHeight = 37;
constexpr int kSearchPanelHeight = 60;

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* owner) : ui::Form(owner)
{
    BuildFrame(*this, "F_PesquisaGlobal", kClientWidth, kClientHeight, "&Pesquisar");
    SetPosition(ui::FormPosition::ScreenCenter);

    Panel1 = ui::Create<ui::Panel>(this, "Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, kToolBarHeight, kClientWidth, kSearchPanelHeight);
    Panel1->SetAlign(ui::Align::Top);
    Panel1->SetBevelOuter(ui::BevelKind::None);

    Word_Search = ui::Create<ui::Edit>(this, "Word_Search");
    Word_Search->SetParent(Panel1);
    Word_Search->SetBounds(8, 8, 300, 21);

    B_Pesquisa = ui::Create<ui::SpeedButton>(this, "B_Pesquisa");
    B_Pesquisa->SetParent(Panel1);
    B_Pesquisa->SetBounds(316, 6, 100, 25);
    B_Pesquisa->SetCaption("&Pesquisar");
    B_Pesquisa->SetFlat(true);
    B_Pesquisa->SetFont(B_OK->GetFont());
    B_Pesquisa->OnClick.Bind(this, &TF_PesquisaGlobal::B_PesquisaClick);

    Label1 = ui::Create<ui::Label>(this, "Label1");
    Label1->SetParent(Panel1);
    Label1->SetBounds(8, 38, 100, 13);
    Label1->SetCaption("Modo de Pesquisa:");

    // Each row points at the member to fill, so one loop creates the three buttons.
    const struct {
        ui::RadioButton** radio;
        const char* name;
        const char* caption;
        const char* hint;
        int left;
    } radios[] = {
        {&RadioButton1, "RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa", 112},
        {&RadioButton2, "RadioButton2", "Iniciado por", "Considera o início do campo para executar a pesquisa", 208},
        {&RadioButton3, "RadioButton3", "Finalizado por", "Considera o final do campo para executar a pesquisa", 310},
    };
    for (const auto& r : radios) {
        *r.radio = ui::Create<ui::RadioButton>(this, r.name);
        (*r.radio)->SetParent(Panel1);
        (*r.radio)->SetBounds(r.left, 36, 98, 17);
        (*r.radio)->SetCaption(r.caption);
        (*r.radio)->SetHint(r.hint);
        (*r.radio)->SetShowHint(true);
    }
    RadioButton1->SetChecked(true);

    DBGrid1 = ui::Create<ui::DBGrid>(this, "DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetBounds(0, kToolBarHeight + kSearchPanelHeight, kClientWidth,
                       kClientHeight - kToolBarHeight - kSearchPanelHeight);
    DBGrid1->SetAlign(ui::Align::Client);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    DBGrid1->OnDblClick.Bind(this, &TF_PesquisaGlobal::DBGrid1DblClick);
    DBGrid1->OnTitleClick.Bind(this, &TF_PesquisaGlobal::DBGrid1TitleClick);

    PopupMenu2 = ui::Create<ui::PopupMenu>(this, "PopupMenu2");
    Pesquisar2 = PopupMenu2->Add("Pesquisar2", "&Localizar", "Enter");
    Pesquisar2->OnClick.Bind(this, &TF_PesquisaGlobal::Pesquisar2Click);
    Panel1->SetPopupMenu(PopupMenu2);

    OnShow.Bind(this, &TF_PesquisaGlobal::FormShow);

    // Each entry is keyed by the name given to the control at creation and holds its Portuguese,
    // Spanish and English text, so renaming a control means renaming its entry too.
    siLang->Captions().Add({
        {"Pesquisar1", "&Pesquisar", "&Buscar", "&Search"},
        {"B_Pesquisa", "&Pesquisar", "&Buscar", "&Search"},
        {"Label1", "Modo de Pesquisa:", "Modo de Búsqueda:", "Search mode:"},
        {"RadioButton1", "Conteúdo", "Contenido", "Contains"},
        {"RadioButton2", "Iniciado por", "Iniciado por", "Starts with"},
        {"RadioButton3", "Finalizado por", "Finalizado por", "Ends with"},
        {"Pesquisar2", "&Localizar", "&Localizar", "&Find"},
    });
    siLang->Hints().Add({
        {"RadioButton1", "Considera o conteúdo do campo para executar a pesquisa",
         "Considera el contenido del campo para realizar la búsqueda", "Searches the whole content of the field"},
        {"RadioButton2", "Considera o início do campo para executar a pesquisa",
         "Considera el inicio del campo para realizar la búsqueda", "Searches the beginning of the field"},
        {"RadioButton3", "Considera o final do campo para executar a pesquisa",
         "Considera el final del campo para realizar la búsqueda", "Searches the end of the field"},
    });
    siLang->Strings().Add({{"ErroNoFiltro", "Erro no filtro!", "¡Error en el filtro!", "Filter error!"}});
}

db::Variant TF_PesquisaGlobal::Open()
{
    FollowSessionLanguage();
    QueryCloser closeAtEnd(Query);
    // Closing the dialog by anything but OK returns here and leaves the Results of the previous
    // confirmation as they were.
    if (ShowModal() != ui::mr::Ok)
        return {};
    db::Variant result = ResultValue(Query, ResultField);
    // The row is gathered in a local vector and moved into Results only when complete, so a
    // failing read cannot leave a half-filled row behind.
    std::vector<db::Variant> row;
    for (int i = 0; Query.active() && i < Query.fieldCount(); ++i)
        row.push_back(Query.field(i).value());
    Results = std::move(row);
    return result;
}

db::Variant TF_PesquisaGlobal::GetResults(std::int32_t index) const
{
    // With three columns stored, indexes 1 to 3 read entries 0 to 2, and 0 or 4 throws. Before the
    // first confirmation Results is empty and every index throws.
    if (index < 1 || index > static_cast<std::int32_t>(Results.size()))
        throw std::out_of_range("GetResults: index " + std::to_string(index) + " is not between 1 and "
                                + std::to_string(Results.size()));
    return Results[static_cast<std::size_t>(index - 1)];
}

std::string TF_PesquisaGlobal::SearchPattern() const
{
    // The text is upper-cased to suit a comparison on an upper-cased expression: typed ana becomes
    // %ANA%, ANA% or %ANA, by mode. An empty text leaves only percent signs, which match every
    // non-null value.
    const std::string t = TrimmedText(db::upperUtf8(Word_Search->Text()));
    if (RadioButton1->Checked())
        return "%" + t + "%";
    if (RadioButton2->Checked())
        return t + "%";
    if (RadioButton3->Checked())
        return "%" + t;
    return "%" + t + "%";
}

void TF_PesquisaGlobal::FormShow(ui::Component*)
{
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText("");
    if (WordSearch) {
        Panel1->Show();
        Word_Search->SetFocus();
        // The box was cleared above, so the first run uses an empty text. Without a search the
        // parameter is left alone, since the caller's statement need not contain it.
        Query.paramByName(kWordSearchParam).setAsText(SearchPattern());
    } else {
        Panel1->Hide();
    }
    // Closing first makes the open run the statement again with the current parameter.
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::B_PesquisaClick(ui::Component*)
{
    Query.paramByName(kWordSearchParam).setAsText(SearchPattern());
    Query.close();
    Query.open();
}

// A double click goes through the OK button, so both ways of confirming share one path.
void TF_PesquisaGlobal::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn* column)
{
    OrdenarPorColuna(*DBGrid1, *column, [this] {
        siLang->MessageDlg(siLang->String("ErroNoFiltro"), ui::MsgType::Error, ui::MsgButtons::Ok());
    });
}

void TF_PesquisaGlobal::Pesquisar1Click(ui::Component*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::Pesquisar2Click(ui::Component*)
{
    B_Pesquisa->Click();
    // After the search the focus moves to the grid, so that a row can be picked by keyboard.
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

TF_PesquisaGlobal* CreateF_PesquisaGlobal(ui::Component* owner) { return ui::CreateForm<TF_PesquisaGlobal>(owner); }

} // namespace korvo::formulas
