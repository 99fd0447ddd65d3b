// TF_EntryGrid5: the list screen every browse screen derives from. It owns the query MainTable
// with its update statements, reads the user's permissions from the server when shown, keeps the
// buttons and menu items in step with the permissions and with whether there are rows, sorts by
// a clicked column title, and hands the query to the filter dialog and the grid to the listing.
//
// The derived screen supplies the statement, the update statements and the grid, and binds the
// new, edit and delete actions (the base leaves them empty). Every handler is an overridable
// operation; a derived screen calls the base one where it needs its behaviour.
#pragma once

#include "framework/CriteriaTable.h"
#include "framework/ToolBarStyle.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/lang/LangComponent.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <variant>

namespace korvo::grid {
class BandedTableView;
class Column;
class TableView;
} // namespace korvo::grid

namespace korvo::formulas {

class TF_FiltroGlobal2;

// The grid a listing prints: a classic data grid, a grid table view or a banded table view.
using TListingGrid = std::variant<ui::DBGrid*, grid::TableView*, grid::BandedTableView*>;

class TF_EntryGrid5 : public ui::Form {
public:
    explicit TF_EntryGrid5(ui::Component* owner);
    ~TF_EntryGrid5() override;

    ui::Panel* Template_Panel1;
    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::ToolButton* Template_Separator1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::ToolButton* Template_Separator3;
    ui::SpeedButton* B_Sair;

    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* N1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N2;
    ui::MenuItem* Sair1;

    // The rows of the screen: cached updates written through UPD_MainTable by the detail screen.
    db::Query MainTable;
    db::DataSource DS_MainTable{&MainTable};
    db::UpdateSql UPD_MainTable;
    // The criteria of the last filter applied on this screen, until it closes.
    CriteriaTable Q_Criterio_Filtro2;
    lang::LangComponent* siLang_F_EntryGrid5;

    // The server forbids inserting, updating, deleting (read each time the screen is shown).
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The grid to print; a derived screen that prints sets exactly one of them.
    ui::DBGrid* Grid = nullptr;
    grid::TableView* cxGridTV = nullptr;
    grid::BandedTableView* cxGridBandTV = nullptr;

    virtual void FormCreate(ui::Component* sender);
    // Opens the criteria table, reads the permissions, opens MainTable and sets the buttons.
    virtual void FormShow(ui::Component* sender);
    // Forgets the saved criteria.
    virtual void FormClose(ui::Component* sender, ui::CloseAction& action);
    virtual void FormDestroy(ui::Component* sender);
    // Enter moves through the controls; in a classic grid it advances the column.
    virtual void FormKeyPress(ui::Component* sender, char32_t& key);

    // Enables B_Novo from NO_Insert; B_Altera, B_Exclui and B_Print from whether MainTable has
    // rows (B_Exclui also from NO_Delete), each only while visible; the menu items follow.
    virtual void Ativa_Desativa_Botoes();

    virtual void MainTableAfterOpen(db::Query& dataSet);
    virtual void MainTableAfterPost(db::Query& dataSet);
    virtual void MainTableAfterDelete(db::Query& dataSet);

    // Empty here: derived screens open their detail screen.
    virtual void B_AlteraClick(ui::Component* sender);
    virtual void B_ExcluiClick(ui::Component* sender);
    // Takes the focus from the focused control, so that a pending entry reaches its field.
    virtual void B_LocalizaClick(ui::Component* sender);
    // The filter dialog on MainTable, with the criteria of the last filter applied here.
    virtual void B_FiltroClick(ui::Component* sender);
    // The listing of the first grid set among Grid, cxGridTV and cxGridBandTV; none: nothing.
    virtual void B_PrintClick(ui::Component* sender);
    virtual void B_SairClick(ui::Component* sender);

    // Each clicks its button.
    virtual void Novo1Click(ui::Component* sender);
    virtual void Altera1Click(ui::Component* sender);
    virtual void Exclui1Click(ui::Component* sender);
    virtual void Filtro1Click(ui::Component* sender);
    virtual void Imprime1Click(ui::Component* sender);
    virtual void Sair1Click(ui::Component* sender);

    // Title click on a classic data grid: sorts its query by the column's field, ascending.
    virtual void CliqueTitulo(ui::GridColumn* Column);
    // Title click on a grid table view: sorts the view's query by the view's focused column,
    // descending when that column is sorted ascending now, ascending otherwise. The `Column`
    // argument is not consulted.
    virtual void CliqueTituloCxGrid(grid::TableView* pGrid, grid::Column* Column);

private:
    void ReadPermissions();
    void RefuseEveryOperation();
    // Prints the listing of the grid.
    void ImprimeListagem(const TListingGrid& grid);

    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
};

// Replaces the rows of target by copies of the rows of source, field by field by position: the
// target is closed and opened again (empty), then one row is appended per source row.
void CopiarRegistros(db::Query& target, db::Query& source);

} // namespace korvo::formulas
