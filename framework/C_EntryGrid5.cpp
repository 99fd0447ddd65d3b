/*
 * Builds a list screen in code and drives it from three sources: the permissions read on showing,
 * the rows of MainTable and the user's clicks. Showing opens the criteria table, reads the
 * permissions and opens MainTable, in that order; a failure on the way still sets the buttons
 * before the error goes on. MainTable's hooks lead back to the same button routine, so the screen
 * follows its data. Menu items only click their buttons. Filtering lends MainTable to a dialog and
 * keeps the criteria if it succeeds, while printing passes whichever grid is set to a listing.
 */
#include "framework/C_EntryGrid5.h"

#include "framework/C_FiltroGlobal2.h"
#include "framework/EnterKey.h"
#include "framework/Permissions.h"
#include "framework/ScreenLanguage.h"
#include "framework/SortSection.h"
#include "framework/U_Listagem5.h"
#include "platform/grid/BandedTableView.h"
#include "platform/grid/TableView.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "session/DatabaseRoutines.h"

namespace korvo::formulas {

namespace {

using ui::ToolButtonStyle;

// Texts stand in the order Portuguese, Spanish, English. The keys are the component names given in
// the constructor, so renaming a button or menu item there means renaming it here; a pair of names
// shares one caption.
void DeclareTexts(lang::LangComponent& texts)
{
    texts.Captions().Add({
        {{"B_Novo", "Novo1"}, "&Novo", "&Nuevo", "&New"},
        {{"B_Altera", "Altera1"}, "&Altera", "&Edita", "&Edit"},
        {{"B_Exclui", "Exclui1"}, "&Exclui", "&Borra", "&Delete"},
        {"B_Localiza", "&Localiza", "En&contra", "&Find"},
        {"B_Pesquisa_Principal", "&Pesquisa"},
        {{"B_Filtro", "Filtro1"}, "&Filtro", "&Filtro", "&Filter"},
        {{"B_Print", "Imprime1"}, "&Imprime", "&Imprime", "&Print"},
        {{"B_Sair", "Sair1"}, "&Sair", "&Salir", "E&xit"},
    });
    // The trailing blank matters: ImprimeListagem appends the window caption directly, so a
    // caption "Stock" gives "Report Stock" in English.
    texts.Strings().Add({{"IDS_0", "Listagem ", "Listado ", "Report "}});
    AddListMessageTexts(texts.MessageTexts());
}

void Follow(ui::MenuItem& item, const ui::SpeedButton& button) { item.SetEnabled(button.Enabled()); }

} // namespace

TF_EntryGrid5::TF_EntryGrid5(ui::Component* owner) : ui::Form(owner)
{
    SetName("F_EntryGrid5");
    SetCaption("EntryGrid5");
    SetClientSize(619, 323);
    SetBorderStyle(ui::BorderStyle::Sizeable);
    SetBorderIcons(ui::border_icon::SystemMenu | ui::border_icon::Minimize | ui::border_icon::Maximize);
    SetColor(ui::color::BtnFace);
    SetFont(ui::Font{"MS Sans Serif", 8, ui::color::Black});
    SetPosition(ui::FormPosition::ScreenCenter);
    SetKeyPreview(false);

    Template_Panel1 = ui::Create<ui::Panel>(this, "Template_Panel1");
    Template_Panel1->SetParent(this);
    Template_Panel1->SetBevelOuter(ui::BevelKind::None);
    Template_Panel1->SetHeight(41);
    Template_Panel1->SetAlign(ui::Align::Top);
    const ToolBarParts parts = BuildToolBar(*this, *Template_Panel1);
    Panel_ToolBar = parts.Panel_ToolBar;
    Panel_TopToolBar = parts.Panel_TopToolBar;
    ToolBar1 = parts.ToolBar1;
    Bevel_Panel = parts.Bevel_Panel;

    using enum ButtonHint;
    ui::ToolBar& bar = *ToolBar1;
    // The numbers are left edges: buttons stand 65 pixels apart and a divider takes 8. B_Exclui at
    // 135 puts the divider at 200 and B_Localiza at 208, so inserting a button shifts everything
    // to its right.
    Template_Separator1 = ToolBarGap(*this, bar, "Template_Separator1", 0, ToolButtonStyle::Separator);
    B_Novo = ToolBarButton(*this, bar, "B_Novo", 5, "&Novo", "Cria um novo registro", FollowsWindow);
    B_Altera = ToolBarButton(*this, bar, "B_Altera", 70, "&Altera", "Altera o registro corrente");
    B_Exclui = ToolBarButton(*this, bar, "B_Exclui", 135, "&Exclui", "Exclui o registro corrente");
    Template_Separator2 = ToolBarGap(*this, bar, "Template_Separator2", 200, ToolButtonStyle::Divider);
    B_Localiza = ToolBarButton(*this, bar, "B_Localiza", 208, "&Localiza", "Localiza um registro", FollowsWindow);
    B_Pesquisa_Principal =
        ToolBarButton(*this, bar, "B_Pesquisa_Principal", 273, "&Pesquisa", "Localiza um registro", FollowsWindow);
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = ToolBarButton(*this, bar, "B_Filtro", 338, "&Filtro", "Filtra os dados");
    B_Print = ToolBarButton(*this, bar, "B_Print", 403, "&Imprime", "Imprime relatório de conferência");
    Template_Separator3 = ToolBarGap(*this, bar, "Template_Separator3", 468, ToolButtonStyle::Divider);
    B_Sair = ToolBarButton(*this, bar, "B_Sair", 476, "&Sair", "Fechar a janela");

    PopupMenu1 = ui::Create<ui::PopupMenu>(this, "PopupMenu1");
    Novo1 = PopupMenu1->Add("Novo1", "&Novo", "Ins");
    Altera1 = PopupMenu1->Add("Altera1", "&Altera", "Alt+Enter");
    Exclui1 = PopupMenu1->Add("Exclui1", "&Exclui", "Ctrl+Del");
    N1 = PopupMenu1->Add("N1", "-");
    Filtro1 = PopupMenu1->Add("Filtro1", "&Filtro", "Ctrl+F");
    Imprime1 = PopupMenu1->Add("Imprime1", "&Imprime", "Ctrl+P");
    N2 = PopupMenu1->Add("N2", "-");
    Sair1 = PopupMenu1->Add("Sair1", "&Sair", "Alt+F4");
    SetPopupMenu(PopupMenu1);

    MainTable.setName("MainTable");
    MainTable.setDatabaseName(kDataBase);
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    // The hooks capture this and reach the buttons, so they are set after the buttons exist and
    // dropped again in the destructor.
    MainTable.afterOpen = [this](db::Query& q) { MainTableAfterOpen(q); };
    MainTable.afterPost = [this](db::Query& q) { MainTableAfterPost(q); };
    MainTable.afterDelete = [this](db::Query& q) { MainTableAfterDelete(q); };
    Q_Criterio_Filtro2.setName("Q_Criterio_Filtro2");

    siLang_F_EntryGrid5 = ui::Create<lang::LangComponent>(this, "siLang_F_EntryGrid5");
    DeclareTexts(*siLang_F_EntryGrid5);
    AttachToMainDispatcher(*siLang_F_EntryGrid5);

    // The handlers are virtual, so an override in a derived screen runs through these bindings
    // without binding again. B_Novo and B_Pesquisa_Principal get no handler here.
    OnCreate.Bind(this, &TF_EntryGrid5::FormCreate);
    OnShow.Bind(this, &TF_EntryGrid5::FormShow);
    OnClose.Bind(this, &TF_EntryGrid5::FormClose);
    OnDestroy.Bind(this, &TF_EntryGrid5::FormDestroy);
    OnKeyPress.Bind(this, &TF_EntryGrid5::FormKeyPress);
    B_Altera->OnClick.Bind(this, &TF_EntryGrid5::B_AlteraClick);
    B_Exclui->OnClick.Bind(this, &TF_EntryGrid5::B_ExcluiClick);
    B_Localiza->OnClick.Bind(this, &TF_EntryGrid5::B_LocalizaClick);
    B_Filtro->OnClick.Bind(this, &TF_EntryGrid5::B_FiltroClick);
    B_Print->OnClick.Bind(this, &TF_EntryGrid5::B_PrintClick);
    B_Sair->OnClick.Bind(this, &TF_EntryGrid5::B_SairClick);
    Novo1->OnClick.Bind(this, &TF_EntryGrid5::Novo1Click);
    Altera1->OnClick.Bind(this, &TF_EntryGrid5::Altera1Click);
    Exclui1->OnClick.Bind(this, &TF_EntryGrid5::Exclui1Click);
    Filtro1->OnClick.Bind(this, &TF_EntryGrid5::Filtro1Click);
    Imprime1->OnClick.Bind(this, &TF_EntryGrid5::Imprime1Click);
    Sair1->OnClick.Bind(this, &TF_EntryGrid5::Sair1Click);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Dropped first, because a hook that ran after DestroyComponents would use buttons already
    // gone.
    MainTable.afterOpen = nullptr;
    MainTable.afterPost = nullptr;
    MainTable.afterDelete = nullptr;
    // The grids and controls bound to DS_MainTable go while it still exists.
    DestroyComponents();
}

void TF_EntryGrid5::FormCreate(ui::Component*) {}

void TF_EntryGrid5::FormShow(ui::Component*)
{
    // Must be open before the filter button can be used, as B_FiltroClick reads the saved criteria
    // from it.
    Q_Criterio_Filtro2.open();
    ui::Application::Instance().ProcessMessages();
    // If this throws, MainTable is not opened and the screen stays in the refused state.
    ReadPermissions();
    try {
        MainTable.open();
    } catch (...) {
        Ativa_Desativa_Botoes();   // a list that did not open offers no row to act on
        throw;
    }
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::ReadPermissions()
{
    try {
        const Permissions permissions = LerPermissoes();
        // The flags are assigned only once the whole answer has arrived, so a failed read cannot
        // leave them half updated.
        NO_Insert = permissions.NO_Insert;
        NO_Update = permissions.NO_Update;
        NO_Delete = permissions.NO_Delete;
    } catch (...) {
        RefuseEveryOperation();
        throw;
    }
}

// Without the server's word on the permissions the screen stays open, but offers nothing to do
// except leaving it.
void TF_EntryGrid5::RefuseEveryOperation()
{
    // The flags come first because Ativa_Desativa_Botoes reads them. That routine does not touch
    // the filter controls, so they are switched off separately.
    NO_Insert = NO_Update = NO_Delete = true;
    Ativa_Desativa_Botoes();
    B_Filtro->SetEnabled(false);
    Filtro1->SetEnabled(false);
}

void TF_EntryGrid5::FormClose(ui::Component*, ui::CloseAction&) { Q_Criterio_Filtro2.close(); }

// The rows are released here and not in FormClose, which drops only the saved criteria.
void TF_EntryGrid5::FormDestroy(ui::Component*) { MainTable.close(); }

void TF_EntryGrid5::FormKeyPress(ui::Component*, char32_t& key) { ApplyEnterRule(*this, key, EnterRule::List); }

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->SetEnabled(!NO_Insert);
    // With no rows, the visible buttons that act on a row go off while B_Novo still depends on
    // NO_Insert alone. With rows and NO_Delete set, B_Print is on and B_Exclui off.
    const bool hasRows = !MainTable.isEmpty();
    if (B_Altera->Visible())
        B_Altera->SetEnabled(hasRows);
    if (B_Exclui->Visible())
        B_Exclui->SetEnabled(hasRows && !NO_Delete);
    if (B_Print->Visible())
        B_Print->SetEnabled(hasRows);
    // Copied last, so that the menu items take the states just set. A hidden button keeps its
    // earlier state, and its menu item copies that.
    Follow(*Novo1, *B_Novo);
    Follow(*Altera1, *B_Altera);
    Follow(*Exclui1, *B_Exclui);
    Follow(*Imprime1, *B_Print);
}

// A post can bring the first row and a delete can take the last one, so both work out the buttons
// again, as opening does.
void TF_EntryGrid5::MainTableAfterOpen(db::Query&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::Query&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::Query&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_AlteraClick(ui::Component*) {}
void TF_EntryGrid5::B_ExcluiClick(ui::Component*) {}

void TF_EntryGrid5::B_LocalizaClick(ui::Component*) { SetActiveControl(nullptr); }

void TF_EntryGrid5::B_FiltroClick(ui::Component*)
{
    F_FiltroGlobal2 = ui::CreateForm<TF_FiltroGlobal2>(this);
    // Holds a reference to the member pointer, so the dialog is released and the pointer cleared
    // on each way out, including an exception from Filtro.
    struct ReleaseDialog {
        TF_FiltroGlobal2*& dialog;
        ~ReleaseDialog()
        {
            dialog->Release();
            dialog = nullptr;
        }
    } release{F_FiltroGlobal2};
    // The saved criteria go in before the dialog is shown, so the user continues from the last
    // filter applied.
    CopiarRegistros(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(MainTable);
    // After a cancelled or refused filter the saved criteria stay as they were, still matching
    // what the list shows.
    if (F_FiltroGlobal2->OK)
        CopiarRegistros(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick(ui::Component*)
{
    // The pointer's type selects the variant's alternative; the first grid set wins.
    if (Grid)
        ImprimeListagem(Grid);
    else if (cxGridTV)
        ImprimeListagem(cxGridTV);
    else if (cxGridBandTV)
        ImprimeListagem(cxGridBandTV);
}

void TF_EntryGrid5::ImprimeListagem(const TListingGrid& grid)
{
    F_Listagem5 = ui::Create<TF_Listagem5>(&ui::Application::Instance(), "F_Listagem5");
    // Frees the listing and clears the shared pointer even when building or previewing it throws.
    struct FreeListing {
        ~FreeListing()
        {
            F_Listagem5->Free();
            F_Listagem5 = nullptr;
        }
    } release;
    {
        // The inner block ends the hourglass before the preview opens, so the user does not work
        // in it under a wait cursor.
        const ui::CursorGuard wait(ui::Cursor::HourGlass);
        // The generic lambda is compiled for each grid type, so CriaRelatorio must accept each
        // pointer type in TListingGrid.
        std::visit([](auto* printed) { F_Listagem5->CriaRelatorio(printed); }, grid);
    }
    F_Listagem5->QRLabel1->caption = siLang_F_EntryGrid5->String("IDS_0") + Caption();
    F_Listagem5->Preview();
}

void TF_EntryGrid5::B_SairClick(ui::Component*) { Close(); }

// Going through the button's Click runs whatever handler is bound to it, so a derived screen binds
// an action once for both button and menu.
void TF_EntryGrid5::Novo1Click(ui::Component*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(ui::Component*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(ui::Component*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(ui::Component*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(ui::Component*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(ui::Component*) { B_Sair->Click(); }

void TF_EntryGrid5::CliqueTitulo(ui::GridColumn* Column)
{
    // A missing column, data source or data set makes the click do nothing.
    db::DataSource* source = Column ? Column->Grid().DataSource() : nullptr;
    if (!source || !source->dataSet())
        return;
    SortByTitle(*source->dataSet(), Column->fieldName, "", WhereMarkerRule::WhenNoWhereMarker);
}

void TF_EntryGrid5::CliqueTituloCxGrid(grid::TableView* pGrid, grid::Column*)
{
    if (!pGrid)
        return;
    // The view is looked up by name among this form's components; a name not found, or one of
    // another type, gives null and the click is ignored.
    auto* view = dynamic_cast<grid::TableView*>(FindComponent(pGrid->Name()));
    grid::Column* focused = view ? view->FocusedColumn() : nullptr;
    db::Query* query = view ? view->Controller().DataSet() : nullptr;
    if (!focused || !query)
        return;
    // A column sorted ascending passes 1 and gets "DESC"; one sorted descending or not at all
    // passes 0 and gets "ASC", so repeated clicks alternate.
    const db::Variant direction =
        EscolherValor(db::Variant(focused->Sorting() == grid::SortOrder::Ascending ? 1 : 0), db::Variant("DESC"),
                      db::Variant("ASC"));
    SortByTitle(*query, focused->FieldName(), direction.asText(), WhereMarkerRule::WhenNoWhereMarker);
}

void CopiarRegistros(db::Query& target, db::Query& source)
{
    // Reopening empties the target, so an empty source leaves it without rows.
    target.close();
    target.open();
    source.first();
    while (!source.eof()) {
        // Fields are matched by index, so the target needs at least as many fields as the source,
        // in the same order. Values written here replace defaults that an insert hook of the
        // target has set.
        target.append();
        for (int i = 0; i < source.fieldCount(); ++i)
            target.field(i).setValue(source.field(i).value());
        // The values are already in the appended row, so the source may move on before the post.
        source.next();
        target.post();
    }
}

} // namespace korvo::formulas
