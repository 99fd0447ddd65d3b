/*
 * Puts fw_item into a known state around each test and supplies two screens that can be bound to
 * its rows. SetUp takes the ADMIN host connection before anything else, because the table, its
 * rows and the permission row are all written through it. The list's two grids share DS_MainTable,
 * so one query feeds both, and a title click on either goes to the matching sort method.
 * Exceptions that reach the application collect in errors until TearDown frees the screens and
 * removes the handler.
 */
#include "tests/framework/FrameworkFixture.h"

#include "platform/db/Database.h"
#include "platform/grid/Column.h"
#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptFailure.h"

namespace korvo::formulas::test {

// The two comment lines are markers the title-click sort looks for as whole lines. No condition
// follows the WHERE marker, so the statement as it stands selects every row.
std::vector<std::string> itemStatement()
{
    return {"SELECT codigo, nome, quantidade FROM fw_item", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
            "ORDER BY codigo"};
}

TF_ItemList::TF_ItemList(ui::Component* owner) : TF_EntryGrid5(owner)
{
    SetName("F_ItemList");
    SetCaption("Itens");
    MainTable.sql().assign(itemStatement());
    UPD_MainTable.insertSql().setText(
        "INSERT INTO fw_item (codigo, nome, quantidade) VALUES (:codigo, :nome, :quantidade)");
    // The row is found by :old_codigo while codigo itself is set, so a record whose key is edited
    // from 3 to 7 is still looked up under 3.
    UPD_MainTable.modifySql().setText(
        "UPDATE fw_item SET codigo = :codigo, nome = :nome, quantidade = :quantidade WHERE codigo = :old_codigo");
    UPD_MainTable.deleteSql().setText("DELETE FROM fw_item WHERE codigo = :old_codigo");

    Grid_Itens = ui::Create<ui::DBGrid>(this, "Grid_Itens");
    Grid_Itens->SetParent(this);
    Grid_Itens->SetAlign(ui::Align::Client);
    Grid_Itens->SetDataSource(&DS_MainTable);
    // This order fixes the column indexes the tests use: CODIGO 0, NOME 1, QUANTIDADE 2; a column
    // a test adds gets 3.
    for (const char* field : {"CODIGO", "NOME", "QUANTIDADE"})
        Grid_Itens->AddColumn(field);
    Grid_Itens->OnTitleClick.Set([this](ui::GridColumn* column) { CliqueTitulo(column); });

    View_Itens = ui::Create<grid::TableView>(this, "View_Itens");
    View_Itens->Controller().SetDataSource(&DS_MainTable);
    for (const char* field : {"CODIGO", "NOME", "QUANTIDADE"})
        View_Itens->CreateColumn(std::string("View_Itens") + field).SetFieldName(field);
    View_Itens->OnHeaderClick.Set(
        [this](ui::Component*, grid::Column* column) { CliqueTituloCxGrid(View_Itens, column); });
}

// Destroys the owned components while log and the grid pointers still exist; a base destructor
// would run only after they are gone.
TF_ItemList::~TF_ItemList() { DestroyComponents(); }

void TF_ItemList::B_AlteraClick(ui::Component* sender)
{
    log += "B_AlteraClick;";
    TF_EntryGrid5::B_AlteraClick(sender);
}

void TF_ItemList::B_ExcluiClick(ui::Component* sender)
{
    log += "B_ExcluiClick;";
    TF_EntryGrid5::B_ExcluiClick(sender);
}

TF_ItemDetail::TF_ItemDetail(ui::Component* owner, db::DataSource& source) : TF_DetailGrid5(owner)
{
    SetName("F_ItemDetail");
    SetCaption("Item");
    auto place = [this, &source](const char* name, const char* field, int top) {
        auto* edit = ui::Create<ui::DBEdit>(this, name);
        edit->SetParent(this);
        edit->SetBounds(120, top, 200, 21);
        edit->SetDataSource(&source);
        edit->SetDataField(field);
        return edit;
    };
    Edit_Codigo = place("Edit_Codigo", "CODIGO", 50);
    Edit_Nome = place("Edit_Nome", "NOME", 80);
    Edit_Quantidade = place("Edit_Quantidade", "QUANTIDADE", 110);
    Grid_Detalhe = ui::Create<ui::DBGrid>(this, "Grid_Detalhe");
    Grid_Detalhe->SetParent(this);
    Grid_Detalhe->SetBounds(10, 140, 500, 150);
    SetActiveControl(Edit_Nome);
}

void TF_ItemDetail::FormShow(ui::Component* sender)
{
    ++shows;
    TF_DetailGrid5::FormShow(sender);
}

void FrameworkTest::SetUp()
{
    SessionTest::SetUp();
    adoptHost("ADMIN");
    exec(*host, "CREATE TABLE IF NOT EXISTS fw_item (codigo NUMBER PRIMARY KEY, nome VARCHAR2(30) NOT NULL, "
                "quantidade NUMBER)");
    exec(*host, "DELETE FROM fw_item");
    fillItems(3);
    setPermissions("0", "0", "0");
    ui::Application::Instance().OnException.Set(
        [this](ui::Component*, const std::exception& error) { errors.emplace_back(error.what()); });
}

void FrameworkTest::TearDown()
{
    // The screens go while the exception handler is still set; clearing it next keeps the captured
    // fixture pointer from outliving the fixture.
    ui::Application::Instance().FreeOwned();
    ui::Application::Instance().OnException.Clear();
    // Rolled back before the permissions are reset, or the reset would join a transaction the test
    // left open.
    if (host && host->inTransaction())
        host->rollback();
    setPermissions("0", "0", "0");
    SessionTest::TearDown();
}

void FrameworkTest::setPermissions(const char* noInsert, const char* noUpdate, const char* noDelete)
{
    exec(*host, std::string("UPDATE korvo.permissao_usuario SET no_insert = ") + noInsert + ", no_update = " +
                    noUpdate + ", no_delete = " + noDelete + " WHERE usuario = 'ADMIN'");
}

// Names and quantities rise with the key: a count of 3 gives quantities 10, 20 and 30, and 0 just
// empties the table.
void FrameworkTest::fillItems(int count)
{
    exec(*host, "DELETE FROM fw_item");
    for (int i = 1; i <= count; ++i)
        exec(*host, "INSERT INTO fw_item (codigo, nome, quantidade) VALUES (" + std::to_string(i) + ", 'Item " +
                        std::to_string(i) + "', " + std::to_string(i * 10) + ")");
}

std::string FrameworkTest::hostValue(const std::string& statement) { return value(*host, statement); }

// ADD_FAILURE lets the test go on after a failed script. The stream is not emptied between runs,
// so a later failure also prints earlier output.
void FrameworkTest::run(const std::string& script)
{
    try {
        driver.RunOrThrow(script, out);
    } catch (const ui::scripted::ScriptFailure& failure) {
        ADD_FAILURE() << failure.Message() << "\n" << out.str();
    }
}

TF_ItemList& FrameworkTest::showList()
{
    auto* list = ui::CreateForm<TF_ItemList>(nullptr);
    list->Show();
    return *list;
}

} // namespace korvo::formulas::test
