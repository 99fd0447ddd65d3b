// The framework screens over the embedded server: a seeded folder, the session data module on a
// host connection as ADMIN, a small fixture table of items, and the headless driver, whose
// scripts act inside the modal screens the tests open.
#pragma once

#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "platform/grid/TableView.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/scripted/ScriptedDriver.h"
#include "tests/session/SeededServer.h"

#include <sstream>
#include <string>
#include <vector>

namespace korvo::formulas::test {

// The fixture table's statement: a select, the filter marker and the sort section.
std::vector<std::string> itemStatement();

// A list screen of items: a classic grid with the three columns, and a grid table view of the
// same rows; the detail actions are left to the tests.
class TF_ItemList : public TF_EntryGrid5 {
public:
    explicit TF_ItemList(ui::Component* owner);
    ~TF_ItemList() override;

    void B_AlteraClick(ui::Component* sender) override;
    void B_ExcluiClick(ui::Component* sender) override;

    ui::DBGrid* Grid_Itens;
    grid::TableView* View_Itens;
    std::string log;
};

// A detail screen of an item: the name in an edit box, the quantity, a classic grid; it logs its
// show handler.
class TF_ItemDetail : public TF_DetailGrid5 {
public:
    TF_ItemDetail(ui::Component* owner, db::DataSource& source);

    void FormShow(ui::Component* sender) override;

    ui::DBEdit* Edit_Codigo;
    ui::DBEdit* Edit_Nome;
    ui::DBEdit* Edit_Quantidade;
    ui::DBGrid* Grid_Detalhe;
    int shows = 0;
};

class FrameworkTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The ADMIN row of korvo.permissao_usuario, each a SQL literal ("1", "NULL").
    void setPermissions(const char* noInsert, const char* noUpdate, const char* noDelete);
    // Items 1 .. count named "Item 1" ...
    void fillItems(int count);
    // A statement's first value on the host connection, as text ("NULL", "(no row)").
    std::string hostValue(const std::string& statement);
    // Runs a script; a failure fails the test with the script's message.
    void run(const std::string& script);

    // A shown list screen owned by the application.
    TF_ItemList& showList();

    ui::scripted::ScriptedDriver driver;
    ui::DriverScope scope{driver};
    std::ostringstream out;
    // Errors that reached the application's exception handler.
    std::vector<std::string> errors;
};

} // namespace korvo::formulas::test
