// The detail screen on the list's query: the four protocol operations, saving inside a
// transaction and what a failure leaves, the close question, the view and read-only modes with
// the saved-state table, and the texts.
#include "platform/db/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/framework/ToolBarChecks.h"

#include <gtest/gtest.h>

namespace korvo::formulas::test {
namespace {

// The list screen and the detail screen share one query, list->MainTable. Scripts drive the detail
// through the commands registered in SetUp, and the tests then compare three places: the screen,
// the query and the row stored on the server.
class DetailScreen : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        list = &showList();
        detail = ui::MakeForm<TF_ItemDetail>(list->DS_MainTable);
        // The protocol as the list screen calls it, on the current row (first selected with `row`).
        driver.Register("novo", [this](ui::scripted::CommandContext&) { detail->NovoRegistro(list->MainTable); });
        driver.Register("altera", [this](ui::scripted::CommandContext&) { detail->AlteraRegistro(list->MainTable); });
        driver.Register("consulta",
                        [this](ui::scripted::CommandContext&) { detail->ConsultaRegistro(list->MainTable); });
        // The first argument decides whether the question is asked, the second is the preset
        // answer as a result code: "exclui preset 6" calls ExcluiRegistro with false and 6.
        driver.Register("exclui", [this](ui::scripted::CommandContext& c) {
            detail->ExcluiRegistro(list->MainTable, c.Arg(0) == "ask", c.IntArg(1));
        });
        driver.Register("row", [this](ui::scripted::CommandContext& c) { list->MainTable.setRecNo(c.IntArg(0)); });
        // The names are picked by the numeric value of the state, so their order must follow the
        // enumerators of db::DataSetState.
        driver.Register("expect state", [this](ui::scripted::CommandContext& c) {
            static const char* const names[] = {"inactive", "browse", "edit", "insert"};
            c.ExpectEqual("state", c.Arg(0), names[static_cast<int>(list->MainTable.state())]);
        });
        // The component is looked up by name on the detail screen. A name that finds no menu item
        // is reported as disabled, so it fails an "enabled" expectation but not a "disabled" one.
        driver.Register("expect menu", [this](ui::scripted::CommandContext& c) {
            auto* item = dynamic_cast<ui::MenuItem*>(detail->FindComponent(c.Arg(0)));
            c.ExpectEqual("menu item " + c.Arg(0), c.Arg(1), item && item->Enabled() ? "enabled" : "disabled");
        });
    }
    void TearDown() override
    {
        // The detail goes first because it was made on the list's data source, which belongs to a
        // screen of the base fixture.
        detail.reset();
        FrameworkTest::TearDown();
    }

    // Reads the stored row on the host connection and not the query's buffer, so a value that was
    // typed but never written does not show here. A missing row reads as "(no row)".
    std::string nameOf(int codigo)
    {
        return hostValue("SELECT nome FROM fw_item WHERE codigo = " + std::to_string(codigo));
    }
    // Run after successes and failures alike: no operation may leave a transaction open or the
    // cursor changed.
    void expectNothingLeftOpen()
    {
        EXPECT_FALSE(host->inTransaction());
        EXPECT_EQ(ui::Screen::GetCursor(), ui::Cursor::Default);
    }

    TF_ItemList* list = nullptr;
    ui::FormPtr<TF_ItemDetail> detail;
};

TEST_F(DetailScreen, NewRecordIsSavedAndClosedWithoutAQuestion)
{
    // The focus starts on the name although the code is typed first. Ctrl+S saves and closes in
    // one step, so no close question may appear in the driver's messages.
    run("novo\n"
        "expect form F_ItemDetail\n"
        "expect focus Edit_Nome\n"
        "expect state insert\n"
        "type Edit_Codigo 7\n"
        "type Edit_Nome \"Sete\"\n"
        "key Ctrl+S\n"
        "expect form F_ItemList\n");
    EXPECT_EQ(nameOf(7), "Sete");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_FALSE(list->MainTable.updatesPending());
    EXPECT_EQ(list->MainTable.state(), db::DataSetState::Browse);
    expectNothingLeftOpen();
}

TEST_F(DetailScreen, NovoSavesAndStartsAnotherRecordAsTheScreenShowed)
{
    // Ins does the work of the Novo button: it saves the first record and opens an empty one. The
    // show handler runs again for it, hence two shows, and the count of 4 is the three seeded rows
    // plus the saved one.
    run("novo\n"
        "type Edit_Codigo 7\n"
        "type Edit_Nome \"Sete\"\n"
        "key Ins\n"
        "expect state insert\n"
        "expect focus Edit_Nome\n"
        "expect text Edit_Nome \"\"\n"
        "click B_Sair\n");   // nothing typed in the second record: no question
    EXPECT_EQ(nameOf(7), "Sete");
    EXPECT_EQ(detail->shows, 2);
    EXPECT_EQ(hostValue("SELECT count(*) FROM fw_item"), "4");
    EXPECT_TRUE(driver.Messages().empty());
    expectNothingLeftOpen();
}

// Closing an edited record asks whether to save it; each answer has its outcome.
TEST_F(DetailScreen, CloseQuestionAnswers)
{
    // Yes and No both close after one question. Cancel keeps the screen, the edit state and the
    // typed text, so its extra lines close once more and answer No, which makes two questions and
    // leaves the old value stored.
    struct Case {
        const char* answer;
        const char* then;       // further lines run while the screen is still open
        const char* stored;
        int questions;
    } cases[] = {
        {"Yes", "", "Mudado", 1},
        {"No", "", "Item 1", 1},
        {"Cancel",
         "expect form F_ItemDetail\n"
         "expect state edit\n"
         "expect text Edit_Nome \"Mudado\"\n"
         "click B_Sair\n"
         "answer No\n",
         "Item 1", 2},
    };
    for (const Case& c : cases) {
        // The Yes case changes row 1, so the rows are written afresh for each case. Closing and
        // opening the query makes it read them again.
        fillItems(3);
        list->MainTable.close();
        list->MainTable.open();
        driver.ClearRecords();
        run(std::string("row 1\n"
                        "altera\n"
                        "type Edit_Nome \"Mudado\"\n"
                        "close\n"
                        "expect message \"Dados alterados. Deseja gravar o registro?\"\n"
                        "answer ") + c.answer + "\n" + c.then +
            "expect form F_ItemList\n");
        EXPECT_EQ(nameOf(1), c.stored) << c.answer;
        EXPECT_EQ(static_cast<int>(driver.Messages().size()), c.questions) << c.answer;
        EXPECT_FALSE(list->MainTable.updatesPending()) << c.answer;
        EXPECT_EQ(list->MainTable.state(), db::DataSetState::Browse) << c.answer;
        EXPECT_EQ(list->MainTable.fieldByName("NOME").asText(), c.stored) << c.answer;
        expectNothingLeftOpen();
    }
}

TEST_F(DetailScreen, RefusedCheckOnSavingFromTheQuestionKeepsTheScreenAndTheValues)
{
    // The check shows its own message and then aborts silently, so the application's error handler
    // receives nothing and errors stays empty. Saving stops there, with the record still in edit
    // state and the refused text in the field.
    list->MainTable.beforePost = [](db::Query& table) {
        if (table.fieldByName("NOME").asText() == "Recusado") {
            ui::ShowMessage("Nome recusado");
            db::abortSilently();
        }
    };
    run("row 2\n"
        "altera\n"
        "type Edit_Nome \"Recusado\"\n"
        "close\n"
        "answer Yes\n"
        "expect message \"Nome recusado\"\n"
        "answer OK\n"
        "expect form F_ItemDetail\n"
        "expect state edit\n"
        "expect text Edit_Nome \"Recusado\"\n"
        "type Edit_Nome \"Aceito\"\n"
        "click B_Grava\n"
        "expect form F_ItemList\n");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(nameOf(2), "Aceito");
    expectNothingLeftOpen();
}

// A server error while writing: rolled back, the record in edit state with what the user
// typed, the error at the application's handler; the user corrects it and saves.
TEST_F(DetailScreen, ServerErrorOnSavingLosesNothingAndLeavesTheRecordEditable)
{
    // The edit case is refused for its empty name, the new one because code 1 already exists. Both
    // are expected in state edit afterwards, the new record too, although it began in insert.
    // Correcting the one bad field is then enough for the second save.
    struct Case {
        const char* name;
        const char* open;
        const char* bad;      // lines that make the server refuse the save
        const char* fix;
        int codigo;
        const char* stored;
    } cases[] = {
        {"edit", "row 3\naltera\n", "type Edit_Nome \"\"\n", "type Edit_Nome \"Corrigido\"\n", 3, "Corrigido"},
        {"new", "novo\n", "type Edit_Codigo 1\ntype Edit_Nome \"Duplicado\"\n", "type Edit_Codigo 8\n", 8,
         "Duplicado"},
    };
    for (const Case& c : cases) {
        errors.clear();
        run(std::string(c.open) + c.bad +
            "click B_Grava\n"
            "expect form F_ItemDetail\n"
            "expect state edit\n" +
            c.fix + "click B_Grava\n");
        EXPECT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(nameOf(c.codigo), c.stored) << c.name;
        EXPECT_FALSE(list->MainTable.updatesPending()) << c.name;
        expectNothingLeftOpen();
    }
    // The refused duplicate must not have touched the row that owns code 1. Three seeded rows and
    // the corrected record with code 8 make 4.
    EXPECT_EQ(nameOf(1), "Item 1");
    EXPECT_EQ(hostValue("SELECT count(*) FROM fw_item"), "4");
}

TEST_F(DetailScreen, TransactionOpenedElsewhereIsCommittedWithTheSave)
{
    // Row 50 is inserted in a transaction that the screen did not start. The save joins it,
    // OnCommit adds its update before the commit, and everything becomes permanent together.
    host->startTransaction();
    exec(*host, "INSERT INTO fw_item (codigo, nome) VALUES (50, 'Fora')");
    detail->OnCommit = [this](bool deleting) {
        EXPECT_FALSE(deleting);
        EXPECT_TRUE(host->inTransaction());
        exec(*host, "UPDATE fw_item SET quantidade = 1 WHERE codigo = 50");
    };
    run("row 1\n"
        "altera\n"
        "type Edit_Nome \"Junto\"\n"
        "click B_Grava\n");
    expectNothingLeftOpen();
    // A second connection sees committed data only, so reading both rows there shows that the
    // commit took place. On the host connection uncommitted changes would be visible as well.
    auto other = hostConnection("ADMIN");
    EXPECT_EQ(value(*other, "SELECT nome || quantidade FROM fw_item WHERE codigo = 50"), "Fora1");
    EXPECT_EQ(value(*other, "SELECT nome FROM fw_item WHERE codigo = 1"), "Junto");
}

TEST_F(DetailScreen, DeletionAsksOrTakesThePresetAnswer)
{
    // Without a question only the preset 6, the value of Yes, deletes; 7 and 0 leave the row. With
    // a question the user's answer counts and the preset does not: "exclui ask 6" answered No
    // keeps the row.
    struct Case {
        const char* command;
        const char* answer;   // to the question, when asked
        bool deleted;
    } cases[] = {
        {"exclui preset 6", nullptr, true},
        {"exclui preset 7", nullptr, false},
        {"exclui preset 0", nullptr, false},
        {"exclui ask 0", "Yes", true},
        {"exclui ask 6", "No", false},
    };
    for (const Case& c : cases) {
        fillItems(3);
        list->MainTable.close();
        list->MainTable.open();
        driver.ClearRecords();
        std::string script = std::string("row 2\n") + c.command + "\n";
        if (c.answer)
            script += std::string("expect message \"Deseja excluir registro?\"\nanswer ") + c.answer + "\n";
        run(script);
        EXPECT_EQ(nameOf(2), c.deleted ? "(no row)" : "Item 2") << c.command;
        EXPECT_EQ(list->MainTable.recordCount(), c.deleted ? 2 : 3) << c.command;
        EXPECT_EQ(driver.Messages().size(), c.answer ? 1u : 0u) << c.command;
        EXPECT_TRUE(driver.ModalForms().empty()) << c.command;   // never shown
        expectNothingLeftOpen();
    }
}

TEST_F(DetailScreen, FailedDeletionBringsTheRowBack)
{
    // The statement names a table that does not exist, so the server refuses the deletion after
    // the protocol has begun. The row must be back in the query with no update pending.
    list->UPD_MainTable.deleteSql().setText("DELETE FROM fw_item_inexistente WHERE codigo = :old_codigo");
    list->MainTable.setRecNo(2);
    // Called directly and not through a script, so the exception reaches the test itself and not
    // the application's handler.
    EXPECT_THROW(detail->ExcluiRegistro(list->MainTable, false, ui::mr::Yes), db::EDatabaseError);
    EXPECT_EQ(list->MainTable.recordCount(), 3);
    EXPECT_FALSE(list->MainTable.updatesPending());
    EXPECT_EQ(nameOf(2), "Item 2");
    expectNothingLeftOpen();
}

TEST_F(DetailScreen, ViewModeSavesNothingAndGivesTheSaveButtonsTheirStatesBack)
{
    // One button starts disabled on purpose. If leaving view mode simply enabled the save buttons,
    // B_Novo would come back enabled; the expectations below tell that apart from restoring each
    // saved state.
    detail->B_Novo->SetEnabled(false);
    detail->Grava1->SetEnabled(true);
    run("row 1\n"
        "consulta\n"
        "expect disabled B_Grava\n"
        "expect disabled B_Novo\n"
        "expect menu Grava1 disabled\n"
        "expect menu Novo1 disabled\n"
        "key Ctrl+S\n"
        "type Edit_Nome \"Visto\"\n"
        "key Esc\n"
        "expect form F_ItemList\n");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(nameOf(1), "Item 1");
    EXPECT_EQ(list->MainTable.state(), db::DataSetState::Browse);
    EXPECT_FALSE(list->MainTable.updatesPending());
    EXPECT_TRUE(detail->B_Grava->Enabled());
    EXPECT_FALSE(detail->B_Novo->Enabled());
    EXPECT_TRUE(detail->Grava1->Enabled());
    EXPECT_TRUE(detail->Novo1->Enabled());
    expectNothingLeftOpen();
}

// The server forbids updating: the screen turns read-only until NovoRegistro on the same
// instance puts everything back, the show handler included.
TEST_F(DetailScreen, ReadOnlyModeAndItsUndoing)
{
    // The first value forbids inserting and the second forbids updating, as the tests here use
    // them. With "1" in the second place, altera opens the screen read-only, and typing followed
    // by Esc closes it without a question.
    setPermissions("0", "1", "0");
    run("row 1\n"
        "altera\n"
        "expect disabled B_Novo\n"
        "expect disabled B_Grava\n"
        "expect enabled B_Sair\n"
        "expect menu Novo1 disabled\n"
        "expect menu Grava1 disabled\n"
        "expect menu Adiciona1 disabled\n"
        "expect menu Sair1 enabled\n"
        "type Edit_Nome \"Proibido\"\n"
        "key Esc\n"
        "expect form F_ItemList\n");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(nameOf(1), "Item 1");
    EXPECT_EQ(list->MainTable.state(), db::DataSetState::Browse);
    // The read-only state outlives the closing: the grid stays locked and the show handler, which
    // ran once, is detached. The second count of shows after novo proves that the handler was put
    // back.
    EXPECT_TRUE(detail->Grid_Detalhe->ReadOnly());
    EXPECT_FALSE(detail->OnShow);
    EXPECT_EQ(detail->shows, 1);

    setPermissions("0", "0", "0");
    run("novo\n"
        "expect enabled B_Novo\n"
        "expect enabled B_Grava\n"
        "expect menu Grava1 enabled\n"
        "expect menu Adiciona1 enabled\n"
        "key Esc\n");
    EXPECT_FALSE(detail->Grid_Detalhe->ReadOnly());
    EXPECT_EQ(detail->shows, 2);
    EXPECT_EQ(list->MainTable.recordCount(), 3);
    expectNothingLeftOpen();
}

TEST_F(DetailScreen, NoUpdateStillSavesANewRecordButClosingAsksNothing)
{
    // Forbidding updates does not block saving an inserted record, but it silences the close
    // question. The same input is therefore dropped when left with Esc and stored when saved with
    // Ctrl+S.
    setPermissions("0", "1", "0");
    run("novo\n"
        "type Edit_Codigo 9\n"
        "type Edit_Nome \"Nove\"\n"
        "key Esc\n"
        "expect form F_ItemList\n");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(list->MainTable.recordCount(), 3);
    EXPECT_FALSE(list->MainTable.updatesPending());
    run("novo\n"
        "type Edit_Codigo 9\n"
        "type Edit_Nome \"Nove\"\n"
        "key Ctrl+S\n"
        "expect form F_ItemList\n");
    EXPECT_EQ(nameOf(9), "Nove");
    expectNothingLeftOpen();
}

TEST_F(DetailScreen, NoInsertDisablesNovoInNewAndEditModes)
{
    // Grava stays enabled in both modes, since only starting a further record is forbidden.
    setPermissions("1", "0", "0");
    for (const char* command : {"novo", "altera"})
        run(std::string(command) + "\n"
            "expect disabled B_Novo\n"
            "expect menu Novo1 disabled\n"
            "expect enabled B_Grava\n"
            "key Esc\n");
}

// A screen with more controls than the saved-state table holds: the controls that do not fit
// keep their state, and everything saved comes back.
TEST_F(DetailScreen, FullSavedStateTableLeavesTheRestAsTheyAre)
{
    // More buttons than the table has entries, so that some are certain to be left out.
    constexpr int extra = 600;
    std::vector<ui::SpeedButton*> buttons;
    for (int i = 0; i < extra; ++i) {
        // Owned by the detail screen and placed on it, so the screen meets them along with its own
        // controls and frees them with itself. The first one created is expected in the table and
        // the last one outside it.
        auto* button = ui::Create<ui::SpeedButton>(detail.get(), "Extra" + std::to_string(i));
        button->SetParent(detail.get());
        buttons.push_back(button);
    }
    setPermissions("0", "1", "0");
    run("row 1\naltera\nkey Esc\n");
    int disabled = 0;
    for (ui::SpeedButton* button : buttons)
        disabled += !button->Enabled();
    // 512 entries after the show handler's: 8 taken by the base's buttons and menu items, one by
    // the classic grid.
    EXPECT_EQ(disabled, TF_DetailGrid5::kSavedObjectsSize - 1 - 8 - 1);
    EXPECT_FALSE(buttons.front()->Enabled());
    EXPECT_TRUE(buttons.back()->Enabled());

    // With the permissions back, novo undoes the read-only mode. The buttons that never fitted
    // were not disabled, so all 600 must be enabled at the end.
    setPermissions("0", "0", "0");
    run("novo\nkey Esc\n");
    for (ui::SpeedButton* button : buttons)
        EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(detail->B_Grava->Enabled());
}

TEST_F(DetailScreen, FailingExitCheckStopsTheSaveAndKeepsTheFocus)
{
    int exits = 0;
    // The handler throws on one text and accepts any other, and it counts its calls: one for the
    // refused save and one for the accepted save make two.
    detail->Edit_Nome->OnExit.Set([&exits](ui::Component* sender) {
        ++exits;
        if (static_cast<ui::DBEdit*>(sender)->Text() == "ruim")
            throw std::runtime_error("Nome inválido");
    });
    run("row 1\n"
        "altera\n"
        "type Edit_Nome \"ruim\"\n"
        "click B_Grava\n"
        "expect form F_ItemDetail\n"
        "expect focus Edit_Nome\n"
        "type Edit_Nome \"bom\"\n"
        "click B_Grava\n");
    EXPECT_EQ(errors, std::vector<std::string>{"Nome inválido"});
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(nameOf(1), "bom");
    // The handler must still be attached once the save is over, or the next edit would go
    // unchecked.
    EXPECT_TRUE(detail->Edit_Nome->OnExit);
    expectNothingLeftOpen();
}

TEST_F(DetailScreen, TitleClickAddsTheFilterMarkerOnlyWithoutASortSection)
{
    // With a sort section, the line after its marker is replaced by the clicked column. With only
    // the WHERE marker, that marker is written a second time and the sort marker and clause
    // follow. A statement without markers stays as it is.
    const std::string select = "SELECT codigo, nome, quantidade FROM fw_item";
    struct Case {
        std::vector<std::string> statement;
        std::vector<std::string> expected;
    } cases[] = {
        {{select, "/* Clausula ORDER BY */", "ORDER BY codigo"},
         {select, "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
        {{select, "/* Clausula WHERE */"},
         {select, "/* Clausula WHERE */", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
        {{select}, {select}},
    };
    detail->Grid_Detalhe->SetDataSource(&list->DS_MainTable);
    ui::GridColumn& nome = detail->Grid_Detalhe->AddColumn("NOME");
    for (const Case& c : cases) {
        list->MainTable.sql().assign(c.statement);
        list->MainTable.open();
        // The click changes the statement of an open query, so the query must be open again when
        // the call returns.
        detail->CliqueTitulo(&nome);
        EXPECT_EQ(list->MainTable.sql().lines(), c.expected);
        EXPECT_TRUE(list->MainTable.active());
    }
}

TEST_F(DetailScreen, TextsFollowTheActiveLanguage)
{
    // Grava keeps one caption in all three languages. The Yes button has its own text in language
    // 3 only; for 1 and 2 the default text is expected. Language 1 comes last, so the shared
    // dispatcher ends the loop on it.
    struct Case {
        int language;
        const char* novo;
        const char* grava;
        const char* question;
        const char* yes;
    } cases[] = {
        {2, "&Nuevo", "&Grava", "Desea borrar el registro?", ui::DefaultMessageTexts().at("Yes").c_str()},
        {3, "&New", "&Grava", "Do you delete record?", "&Yes"},
        {1, "&Novo", "&Grava", "Deseja excluir registro?", ui::DefaultMessageTexts().at("Yes").c_str()},
    };
    for (const Case& c : cases) {
        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(c.language);
        driver.ClearRecords();
        EXPECT_EQ(detail->B_Novo->Caption(), c.novo);
        EXPECT_EQ(detail->Grava1->Caption(), c.grava);
        // Answering No leaves the row in place for the next language, while the message is still
        // recorded with its text and button captions.
        run("exclui ask 0\nanswer No\n");
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].text, c.question);
        EXPECT_EQ(driver.Messages()[0].buttons.front(), c.yes);
    }
    expectToolBarStyle(*detail);
}

} // namespace
} // namespace korvo::formulas::test
