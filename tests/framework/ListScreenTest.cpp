// The list screen over the fixture table: button and menu states from the permissions and the
// rows, a permission statement that fails, the title-click sorts, the menu and its shortcuts,
// the filter and listing hand-offs, and the three languages.
#include "framework/C_FiltroGlobal2.h"
#include "framework/SortSection.h"
#include "platform/db/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/framework/ToolBarChecks.h"

#include <gtest/gtest.h>

namespace korvo::formulas::test {
namespace {

using ListScreen = FrameworkTest;

// Writes the five buttons and then the five menu items as plus and minus signs, both in toolbar
// order, so one string comparison checks that the two groups agree. "++-++ ++-++" means that only
// Exclui is off, in the toolbar and in the menu.
std::string statesOf(const TF_EntryGrid5& list)
{
    auto mark = [](bool enabled) { return enabled ? '+' : '-'; };
    std::string states;
    for (const ui::SpeedButton* button : {list.B_Novo, list.B_Altera, list.B_Exclui, list.B_Filtro, list.B_Print})
        states += mark(button->Enabled());
    states += ' ';
    for (const ui::MenuItem* item : {list.Novo1, list.Altera1, list.Exclui1, list.Filtro1, list.Imprime1})
        states += mark(item->Enabled());
    return states;
}

// In these cases Novo depends on its permission alone, Altera and Imprime on there being rows,
// Exclui on both, and Filtro stays on. With everything forbidden and no rows that leaves "---+-".
// The update permission shows only in NO_Update, not in a button.
TEST_F(ListScreen, ButtonsAndMenuFollowThePermissionsAndTheRows)
{
    struct Case {
        const char* noInsert;
        const char* noUpdate;
        const char* noDelete;
        int rows;
        const char* states;  // Novo Altera Exclui Filtro Imprime, then the menu items
    } cases[] = {
        {"0", "0", "0", 3, "+++++ +++++"},
        {"1", "0", "0", 3, "-++++ -++++"},
        {"2", "1", "NULL", 3, "+++++ +++++"},   // only 1 forbids; NO_UPDATE leaves editing on
        {"0", "0", "1", 3, "++-++ ++-++"},
        {"0", "0", "0", 0, "+--+- +--+-"},
        {"1", "1", "1", 0, "---+- ---+-"},
    };
    for (const Case& c : cases) {
        // Permissions and rows are written before the list is shown, since showing it is what
        // reads them; each case then gets a new list.
        setPermissions(c.noInsert, c.noUpdate, c.noDelete);
        fillItems(c.rows);
        TF_ItemList& list = showList();
        EXPECT_EQ(statesOf(list), c.states) << c.noInsert << c.noUpdate << c.noDelete << " rows " << c.rows;
        EXPECT_EQ(list.NO_Update, std::string(c.noUpdate) == "1");
        EXPECT_TRUE(list.Sair1->Enabled());
        list.Free();
    }
}

// An empty table turns off a visible Exclui button, as the zero-row cases above show. Hidden
// before the first show, the button keeps its enabled state and the menu item copies it. Altera
// going off proves that the states were in fact updated.
TEST_F(ListScreen, HiddenButtonKeepsItsStateAndItsMenuItemFollows)
{
    fillItems(0);
    auto* list = ui::CreateForm<TF_ItemList>(nullptr);
    list->B_Exclui->SetVisible(false);
    list->Show();
    EXPECT_TRUE(list->B_Exclui->Enabled());
    EXPECT_TRUE(list->Exclui1->Enabled());
    EXPECT_FALSE(list->B_Altera->Enabled());
}

TEST_F(ListScreen, FailingPermissionStatementLeavesOnlyTheExit)
{
    // With the table under another name the permission statement fails while the list is being
    // shown. The error lands in errors instead of reaching the test, and the main table is not
    // opened.
    exec(*host, "ALTER TABLE korvo.permissao_usuario RENAME TO permissao_fora");
    TF_ItemList& list = showList();
    // Renamed back before the first assertion, because a failing ASSERT_EQ leaves the test at once
    // and TearDown updates this table.
    exec(*host, "ALTER TABLE korvo.permissao_fora RENAME TO permissao_usuario");

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(list.Visible());
    EXPECT_FALSE(list.MainTable.active());
    EXPECT_EQ(statesOf(list), "----- -----");
    EXPECT_TRUE(list.B_Sair->Enabled());
    EXPECT_EQ(ui::Screen::GetCursor(), ui::Cursor::Default);
    list.Close();
    EXPECT_FALSE(list.Visible());
}

// Here the permissions are read and only the main statement fails, so Novo and Filtro stay on, the
// same states as for an empty table. The statement has to be swapped between creating the list and
// showing it.
TEST_F(ListScreen, ListThatDoesNotOpenOffersNoRowToActOn)
{
    auto* list = ui::CreateForm<TF_ItemList>(nullptr);
    list->MainTable.sql().assign({"SELECT codigo, nome FROM fw_inexistente"});
    list->Show();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(statesOf(*list), "+--+- +--+-");
}

// The list is shown once and not refreshed by the test, so the states must follow the table's own
// changes: deleting the only row turns off Altera, Exclui and Imprime, and posting a new one turns
// them on again.
TEST_F(ListScreen, ButtonStatesFollowPostsAndDeletes)
{
    fillItems(1);
    TF_ItemList& list = showList();
    list.MainTable.deleteRecord();
    EXPECT_EQ(statesOf(list), "+--+- +--+-");
    list.MainTable.insert();
    list.MainTable.fieldByName("CODIGO").setAsInteger(5);
    list.MainTable.fieldByName("NOME").setAsText("Novo");
    list.MainTable.post();
    EXPECT_EQ(statesOf(list), "+++++ +++++");
    // Drops the changes the table still holds, so that neither the delete nor the insert is left
    // pending when the list is freed.
    list.MainTable.cancelUpdates();
}

// Title clicks rewrite the sort section; each case starts from its own statement and clicks
// the named columns of the classic grid (C) or the grid view (V) in turn.
TEST_F(ListScreen, TitleClicksRewriteTheSortSection)
{
    // The two grids word the clause differently: a classic click writes no direction, while the
    // second click on a view column writes DESC and the third ASC.
    const std::string select = "SELECT codigo, nome, quantidade FROM fw_item";
    struct Case {
        const char* name;
        std::vector<std::string> statement;
        std::vector<std::string> clicks;
        std::vector<std::string> expected;
        const char* firstName;  // NOME of the first row afterwards
    } cases[] = {
        {"two clicks on the classic grid replace the sort lines",
         {select, "/* Clausula WHERE */"},
         {"C:NOME", "C:QUANTIDADE"},
         {select, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"QUANTIDADE\""},
         "Item 1"},
        {"a classic grid always sorts ascending",
         {select, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY codigo DESC"},
         {"C:CODIGO", "C:CODIGO"},
         {select, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""},
         "Item 1"},
        {"the filter section stays before the sort section",
         {select, "/* Clausula WHERE */", "WHERE ", "  \"QUANTIDADE\" > 10"},
         {"C:NOME"},
         {select, "/* Clausula WHERE */", "WHERE ", "  \"QUANTIDADE\" > 10", "/* Clausula ORDER BY */",
          "ORDER BY \"NOME\""},
         "Item 2"},
        {"a sort section without a filter marker gets one",
         {select, "/* Clausula ORDER BY */", "ORDER BY codigo"},
         {"C:NOME"},
         {select, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""},
         "Item 1"},
        {"the view toggles from unsorted to ascending to descending",
         itemStatement(),
         {"V:NOME", "V:NOME"},
         {select, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\" DESC"},
         "Item 3"},
        {"a view column that was sorted descending sorts ascending",
         itemStatement(),
         {"V:CODIGO", "V:CODIGO", "V:CODIGO"},
         {select, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\" ASC"},
         "Item 1"},
        {"a marker's text inside a filter value is no marker",
         {select, "/* Clausula WHERE */", "WHERE ", "  \"NOME\" <> '/* Clausula ORDER BY */'"},
         {"C:NOME"},
         {select, "/* Clausula WHERE */", "WHERE ", "  \"NOME\" <> '/* Clausula ORDER BY */'",
          "/* Clausula ORDER BY */", "ORDER BY \"NOME\""},
         "Item 1"},
        {"a statement without markers stays as it is",
         {select + " ORDER BY codigo DESC"},
         {"C:NOME", "V:NOME"},
         {select + " ORDER BY codigo DESC"},
         "Item 3"},
    };
    for (const Case& c : cases) {
        TF_ItemList& list = showList();
        list.MainTable.sql().assign(c.statement);
        list.MainTable.open();
        // A click such as "C:NOME" is split into the grid letter and, from position 2, the field.
        // The classic grid's method is called directly; the view goes through ClickHeader and so
        // through the handler the list's constructor set.
        for (const std::string& click : c.clicks) {
            const std::string field = click.substr(2);
            if (click[0] == 'C')
                list.CliqueTitulo(list.Grid_Itens->Column(list.Grid_Itens->FindColumn(field)));
            else
                list.View_Itens->ClickHeader(*list.View_Itens->FindColumnByField(field));
        }
        EXPECT_EQ(list.MainTable.sql().lines(), c.expected) << c.name;
        ASSERT_TRUE(list.MainTable.active()) << c.name;
        // The first row shows that the new order was really queried and not just written down.
        // With the filter on quantities above 10, Item 1 drops out and sorting by NOME starts at
        // Item 2.
        EXPECT_EQ(list.MainTable.fieldByName("NOME").asText(), c.firstName) << c.name;
        EXPECT_EQ(ui::Screen::GetCursor(), ui::Cursor::Default) << c.name;
        list.Free();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ListScreen, TitleClickQuotesTheFieldNameAndShowsTheWaitCursor)
{
    TF_ItemList& list = showList();
    // In SQL this alias reads "A""B", a column named A"B with one quote inside. The sort has to
    // double that quote again, or the clause would not parse.
    list.MainTable.sql().assign({"SELECT nome \"A\"\"B\", codigo FROM fw_item", "/* Clausula WHERE */"});
    list.MainTable.open();
    list.Grid_Itens->ClearColumns();
    list.Grid_Itens->AddColumn("A\"B");
    // Forgets the cursor changes made while the list was shown, so that the comparison below sees
    // just those of the click.
    driver.ClearRecords();
    list.CliqueTitulo(list.Grid_Itens->Column(0));
    // Index 3 follows from the select, the WHERE marker, the sort marker that the click added, and
    // then the clause.
    EXPECT_EQ(list.MainTable.sql()[3], "ORDER BY \"A\"\"B\"");
    EXPECT_TRUE(list.MainTable.active());
    EXPECT_EQ(driver.Cursors(), (std::vector<ui::Cursor>{ui::Cursor::SQLWait, ui::Cursor::Default}));
}

TEST_F(ListScreen, FailingReopenKeepsTheNewSortLinesAndRestoresTheCursor)
{
    TF_ItemList& list = showList();
    // Becomes the fourth column, index 3. Its field is not in the query, so the rewritten
    // statement fails when it is reopened.
    list.Grid_Itens->AddColumn("NAO_EXISTE");
    // Called directly, the method lets the error through to its caller. The rewritten lines stay
    // in place with the table closed, and the cursor is restored on the way out.
    EXPECT_THROW(list.CliqueTitulo(list.Grid_Itens->Column(3)), db::EDatabaseError);
    EXPECT_EQ(list.MainTable.sql().lines().back(), "ORDER BY \"NAO_EXISTE\"");
    EXPECT_FALSE(list.MainTable.active());
    EXPECT_EQ(ui::Screen::GetCursor(), ui::Cursor::Default);
}

TEST_F(ListScreen, ShortcutsClickTheButtonsAndAltF4CloseswhileEscDoesNothing)
{
    TF_ItemList& list = showList();
    list.Grid_Itens->SetFocus();
    for (const char* key : {"Alt+Enter", "Ctrl+Del", "Esc"})
        ASSERT_TRUE(list.UserKey(*ui::ParseKeyStroke(key)));
    // Two entries in the order of the keys show that each shortcut ran its handler once and that
    // Esc ran neither.
    EXPECT_EQ(list.log, "B_AlteraClick;B_ExcluiClick;");
    EXPECT_TRUE(list.Visible());
    ASSERT_TRUE(list.UserKey(*ui::ParseKeyStroke("Alt+F4")));
    EXPECT_FALSE(list.Visible());
}

// Memo1 is added last, so moving on from it ends in Grid_Itens. Unlike on the general screen, a
// memo does not keep Enter for a line break.
TEST_F(ListScreen, EnterAdvancesGridColumnsAndElsewhereMovesOn)
{
    TF_ItemList& list = showList();
    auto* memo = ui::Create<ui::Memo>(&list, "Memo1");
    memo->SetParent(&list);
    struct Case {
        ui::Control* focus;
        int column;
        char32_t keyAfter;
        int columnAfter;
        const ui::Control* focusAfter;
    } cases[] = {
        {list.Grid_Itens, 1, 13, 2, list.Grid_Itens},
        {list.Grid_Itens, 2, 13, 0, list.Grid_Itens},
        {memo, 0, 0, 0, list.Grid_Itens},   // no multi-line exception here
    };
    for (const Case& c : cases) {
        c.focus->SetFocus();
        list.Grid_Itens->SetSelectedIndex(c.column);
        // The handler is called directly because it answers through this reference: 0 means the
        // key was swallowed to move the focus, while in the grid it stays 13 and the column
        // advances, from 2 back to 0.
        char32_t key = 13;
        list.FormKeyPress(&list, key);
        EXPECT_EQ(key, c.keyAfter);
        EXPECT_EQ(list.Grid_Itens->SelectedIndex(), c.columnAfter);
        EXPECT_EQ(list.ActiveControl(), c.focusAfter);
    }
    char32_t other = 'a';
    list.FormKeyPress(&list, other);
    EXPECT_EQ(other, U'a');
}

TEST_F(ListScreen, LocalizaHandsThePendingEntryToItsField)
{
    TF_ItemList& list = showList();
    auto* edit = ui::Create<ui::DBEdit>(&list, "Edit_Nome");
    edit->SetParent(&list);
    edit->SetDataSource(&list.DS_MainTable);
    edit->SetDataField("NOME");
    // The typed text is still only in the edit box; clicking B_Localiza takes the focus away, and
    // that is what carries "X" into the field.
    ASSERT_TRUE(list.UserType(*edit, "X"));
    ASSERT_TRUE(list.B_Localiza->UserClick());
    EXPECT_EQ(list.ActiveControl(), nullptr);
    EXPECT_EQ(list.MainTable.fieldByName("NOME").asText(), "X");
    // Leaves the edit state without posting, so the changed name is not kept.
    list.MainTable.cancel();
}

// The filter dialog gets the saved criteria, and gives its own back only when a filter was
// applied; the dialog goes in every case, and closing the screen forgets the criteria.
TEST_F(ListScreen, FilterHandOffKeepsTheCriteriaOfTheLastAppliedFilter)
{
    TF_ItemList& list = showList();
    // Arguments fill the first five fields by position and must follow the table's field order: in
    // "OU CODIGO MAIOR 2" OU lands in CONECTOR, CODIGO in CAMPO and 2 in VALOR1. The reference
    // cast throws if another form is on top.
    driver.Register("criterion", [](ui::scripted::CommandContext& c) {
        auto& dialog = dynamic_cast<TF_FiltroGlobal2&>(c.TopForm());
        dialog.Q_Criterio.append();
        for (int i = 0; i < 5; ++i)
            dialog.Q_Criterio.field(i).setAsText(c.Arg(static_cast<std::size_t>(i)));
        dialog.Q_Criterio.post();
    });
    driver.Register("expect criteria", [](ui::scripted::CommandContext& c) {
        auto& dialog = dynamic_cast<TF_FiltroGlobal2&>(c.TopForm());
        c.ExpectEqual("criteria", c.Arg(0), std::to_string(dialog.Q_Criterio.recordCount()));
    });
    // OK is set before closing, because the list looks at it once the dialog has ended. That flag
    // is enough for the criteria to be taken back; closing without it counts as cancelling.
    driver.Register("applied", [](ui::scripted::CommandContext& c) {
        auto& dialog = dynamic_cast<TF_FiltroGlobal2&>(c.TopForm());
        dialog.OK = true;
        dialog.Close();
    });
    // Walks the saved rows into one string, such as "E NOME Item 1;", and leaves the table at its
    // end.
    auto savedCriteria = [&list] {
        std::string rows;
        for (list.Q_Criterio_Filtro2.first(); !list.Q_Criterio_Filtro2.eof(); list.Q_Criterio_Filtro2.next())
            rows += list.Q_Criterio_Filtro2.fieldByName("CONECTOR").asText() + " " +
                    list.Q_Criterio_Filtro2.fieldByName("CAMPO").asText() + " " +
                    list.Q_Criterio_Filtro2.fieldByName("VALOR1").asText() + ";";
        return rows;
    };

    run("click B_Filtro\n"
        "expect form F_FiltroGlobal2\n"
        "expect criteria 0\n"
        "criterion E NOME IGUAL \"Item 1\" \"\"\n"
        "criterion OU CODIGO MAIOR 2 \"\"\n"
        "applied\n");
    EXPECT_EQ(savedCriteria(), "E NOME Item 1;OU CODIGO 2;");

    // The dialog works on a copy: it opens with the two saved rows and gets a third, yet the list
    // still has two afterwards.
    run("key Ctrl+F\n"
        "expect criteria 2\n"
        "criterion E QUANTIDADE IGUAL 5 \"\"\n"
        "close\n");   // cancelled: the saved criteria stay
    EXPECT_EQ(savedCriteria(), "E NOME Item 1;OU CODIGO 2;");

    // Lets pending messages run before the count, since a dialog whose release is still queued
    // would be found among the components.
    ui::Application::Instance().ProcessMessages();
    int dialogs = 0;
    for (ui::Component* component : list.Components())
        dialogs += dynamic_cast<TF_FiltroGlobal2*>(component) != nullptr;
    EXPECT_EQ(dialogs, 0);

    // The same list object is shown again, so the empty result does not come from a new list's
    // empty table.
    list.Close();
    list.Show();
    EXPECT_EQ(savedCriteria(), "");
}

TEST_F(ListScreen, CopiarRegistrosReplacesTheTargetsRows)
{
    CriteriaTable source;
    CriteriaTable target;
    source.open();
    target.open();
    // Gives each table one row, OLD in the target and NOME in the source. With the source's second
    // row added below, a copy that appended instead of replacing would leave three rows, not two.
    for (CriteriaTable* table : {&target, &source}) {
        table->append();
        table->fieldByName("CAMPO").setAsText(table == &source ? "NOME" : "OLD");
        table->post();
    }
    source.append();
    source.fieldByName("CAMPO").setAsText("CODIGO");
    // A value outside CAMPO, to show that the copy carries other fields along as well.
    source.fieldByName("VALOR2").setAsText("9");
    source.post();

    CopiarRegistros(target, source);
    ASSERT_EQ(target.recordCount(), 2);
    target.first();
    EXPECT_EQ(target.fieldByName("CAMPO").asText(), "NOME");
    target.next();
    EXPECT_EQ(target.fieldByName("CAMPO").asText(), "CODIGO");
    EXPECT_EQ(target.fieldByName("VALOR2").asText(), "9");
}

TEST_F(ListScreen, PrintHandsOverTheFirstGridSetAndNothingWithoutOne)
{
    // The fixture list does not set cxGridTV, so the first click has no grid to hand over and must
    // end without a message or a report.
    TF_ItemList& list = showList();
    driver.ClearRecords();
    ASSERT_TRUE(list.B_Print->UserClick());
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_TRUE(driver.Reports().empty());

    // With a view set, the shortcut produces one report. It is only handed over, so its printed
    // flag stays false.
    list.cxGridTV = list.View_Itens;
    run("key Ctrl+P\n");
    EXPECT_TRUE(driver.Messages().empty());
    ASSERT_EQ(driver.Reports().size(), 1u);
    EXPECT_FALSE(driver.Reports()[0].printed);
}

TEST_F(ListScreen, TextsFollowTheActiveLanguage)
{
    // The list is already open when the language changes, so its texts have to change in place.
    TF_ItemList& list = showList();
    struct Case {
        int language;
        const char* novo;
        const char* localiza;
        const char* sair;
        const char* listagem;
    } cases[] = {
        {2, "&Nuevo", "En&contra", "&Salir", "Listado "},
        {3, "&New", "&Find", "E&xit", "Report "},
        {1, "&Novo", "&Localiza", "&Sair", "Listagem "},
    };
    // Language 1 comes last, which shows the Portuguese texts returning after two changes and not
    // merely being there from the start. The B_Pesquisa_Principal caption and the Altera hint are
    // the same in all three.
    for (const Case& c : cases) {
        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(c.language);
        EXPECT_EQ(list.B_Novo->Caption(), c.novo);
        EXPECT_EQ(list.Novo1->Caption(), c.novo);
        EXPECT_EQ(list.B_Localiza->Caption(), c.localiza);
        EXPECT_EQ(list.Sair1->Caption(), c.sair);
        EXPECT_EQ(list.B_Pesquisa_Principal->Caption(), "&Pesquisa");
        EXPECT_EQ(list.siLang_F_EntryGrid5->String("IDS_0"), c.listagem);
        EXPECT_EQ(list.B_Altera->Hint(), "Altera o registro corrente");
    }
}

TEST_F(ListScreen, ToolbarLooksAsDesigned)
{
    TF_ItemList& list = showList();
    expectToolBarStyle(list);
    EXPECT_TRUE(list.B_Altera->HintShown());
    EXPECT_FALSE(list.B_Novo->HintShown());      // follows the window, whose hints are off
    EXPECT_FALSE(list.B_Pesquisa_Principal->Visible());
}

} // namespace
} // namespace korvo::formulas::test
