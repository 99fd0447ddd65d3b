// The filter dialog on a list of dated entries: criteria typed in the dialog and applied, date
// criteria finding their rows on the server, refusals and invalid dates that leave the list as it
// was, parameters kept, Cancel and the close box, and editing the criteria rows from the keyboard.
#include "framework/C_FiltroGlobal2.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Screen.h"
#include "tests/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace korvo::formulas::test {
namespace {

const std::string kSelect = "SELECT codigo, historico, valor, data FROM fw_lancamento";
const std::vector<std::string> kStatement = {kSelect, "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                             "ORDER BY \"CODIGO\""};

// Entries 1 .. 100 dated one a day from 01/01/2025 (so 100 is 10/04/2025), worth their code in
// tens; 101 and 102 have no date.
class TF_Lancamentos : public TF_EntryGrid5 {
public:
    explicit TF_Lancamentos(ui::Component* owner) : TF_EntryGrid5(owner)
    {
        SetName("F_Lancamentos");
        SetCaption("Lançamentos");
        MainTable.sql().assign(kStatement);
        Grid_Lancamentos = ui::Create<ui::DBGrid>(this, "Grid_Lancamentos");
        Grid_Lancamentos->SetParent(this);
        Grid_Lancamentos->SetAlign(ui::Align::Client);
        Grid_Lancamentos->SetDataSource(&DS_MainTable);
    }
    ~TF_Lancamentos() override { DestroyComponents(); }

    ui::DBGrid* Grid_Lancamentos;
};

// A dialog whose server test accepts whatever it is given.
class TF_FiltroSemTeste : public TF_FiltroGlobal2 {
public:
    using TF_FiltroGlobal2::TF_FiltroGlobal2;
    bool TestaFiltro(db::Query&) override { return true; }
};

class FilterDialog : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(*host, "CREATE TABLE IF NOT EXISTS fw_lancamento (codigo NUMBER PRIMARY KEY, "
                    "historico VARCHAR2(40), valor NUMBER, data DATE)");
        exec(*host, "DELETE FROM fw_lancamento");
        host->startTransaction();
        for (int i = 1; i <= 100; ++i) {
            db::Query insert(*host);
            insert.setSql("INSERT INTO fw_lancamento VALUES (:codigo, :historico, :valor, :data)");
            insert.params()[0].setAsInteger(i);
            insert.params()[1].setAsText("Lançamento " + std::to_string(i));
            insert.params()[2].setAsInteger(i * 10);
            insert.params()[3].setAsDateTime(db::DateTime{db::encodeDateTime({2025, 1, 1}).days + i - 1});
            insert.execSql();
        }
        exec(*host, "INSERT INTO fw_lancamento VALUES (101, 'O''Brien', 5, NULL)");
        exec(*host, "INSERT INTO fw_lancamento VALUES (102, '   ', NULL, NULL)");
        host->commit();

        driver.Register("expect criteria", [this](ui::scripted::CommandContext& c) {
            c.ExpectEqual("criteria", c.Arg(0), criteriaOf(dialog(c).Q_Criterio));
        });
        driver.Register("expect readonly", [this](ui::scripted::CommandContext& c) {
            auto& edit = dynamic_cast<ui::DBEdit&>(c.FindControl(c.Arg(0)));
            const bool readOnly = edit.ReadOnly() && edit.GetCursor() == ui::Cursor::No;
            const bool editable = !edit.ReadOnly() && edit.GetCursor() == ui::Cursor::IBeam;
            c.ExpectEqual(c.Arg(0), c.Arg(1), readOnly ? "readonly" : editable ? "editable" : "mixed");
        });
    }

    static TF_FiltroGlobal2& dialog(ui::scripted::CommandContext& c)
    {
        return dynamic_cast<TF_FiltroGlobal2&>(c.TopForm());
    }

    // The rows of a criteria table, "CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2;" each, with what the
    // focused box holds still; read where they are, so the cursor stays.
    static std::string criteriaOf(db::Query& table)
    {
        if (table.state() != db::DataSetState::Browse && table.active())
            table.updateRecord();
        const int count = table.recordCount() + (table.state() == db::DataSetState::Insert ? 1 : 0);
        std::string rows;
        for (int row = 1; row <= count; ++row)
            for (int i = 0; i < 5; ++i)
                rows += table.valueAt(row, i).asText() + (i < 4 ? "|" : ";");
        return rows;
    }

    TF_Lancamentos& showEntries()
    {
        auto* list = ui::CreateForm<TF_Lancamentos>(nullptr);
        list->Show();
        return *list;
    }

    // Saves criteria on the list as an applied filter would have left them.
    static void saveCriteria(TF_EntryGrid5& list, const std::vector<FilterCriterion>& rows)
    {
        CriteriaTable& saved = list.Q_Criterio_Filtro2;
        saved.close();
        saved.open();
        for (const FilterCriterion& row : rows) {
            saved.append();
            for (int i = 0; const std::string* text : {&row.conector, &row.campo, &row.operador, &row.valor1, &row.valor2})
                saved.field(i++).setAsText(*text);
            saved.post();
        }
    }

    // The codes of the list's rows, joined by blanks.
    static std::string codes(db::Query& query)
    {
        std::string list;
        for (query.first(); !query.eof(); query.next())
            list += (list.empty() ? "" : " ") + query.fieldByName("CODIGO").asText();
        return list;
    }
};

// A date criterion compares with the date column on the server: each case filters the full list
// through the dialog and counts what it finds.
TEST_F(FilterDialog, DateCriteriaFindTheirRows)
{
    struct Case {
        std::vector<FilterCriterion> criteria;
        int rows;
        const char* first;
        const char* last;
    } cases[] = {
        {{{"E", "DATA", "IGUAL", "15/01/2025", ""}}, 1, "15", "15"},
        {{{"E", "DATA", "IGUAL", "1/2/2025", ""}}, 1, "32", "32"},
        {{{"E", "DATA", "DIFERENTE", "15/01/2025", ""}}, 99, "1", "100"},
        {{{"E", "DATA", "MENOR", "03/01/2025", ""}}, 2, "1", "2"},
        {{{"E", "DATA", "MAIOR IGUAL", "10/04/2025", ""}}, 1, "100", "100"},
        {{{"E", "DATA", "MAIOR", "10/04/2025", ""}}, 0, "", ""},
        {{{"E", "DATA", "ENTRE", "01/02/2025", "28/02/2025"}}, 28, "32", "59"},
        {{{"E", "DATA", "DENTRO", "31/12/2024, 1/1/2025,31/01/2025", ""}}, 2, "1", "31"},
        {{{"E", "DATA", "NULO", "", ""}}, 2, "101", "102"},
        {{{"E", "DATA", "MENOR", "03/01/2025", ""}, {"OU", "DATA", "NULO", "", ""}}, 4, "1", "102"},
        {{{"E", "DATA", "ENTRE", "01/03/2025", "31/03/2025"}, {"E", "VALOR", "MAIOR", "800", ""}}, 10, "81", "90"},
    };
    TF_Lancamentos& list = showEntries();
    for (const Case& c : cases) {
        saveCriteria(list, c.criteria);
        run("click B_Filtro\nclick B_OK\n");
        ASSERT_EQ(list.MainTable.recordCount(), c.rows) << list.MainTable.sql().text();
        if (c.rows > 0) {
            list.MainTable.first();
            EXPECT_EQ(list.MainTable.fieldByName("CODIGO").asText(), c.first);
            list.MainTable.last();
            EXPECT_EQ(list.MainTable.fieldByName("CODIGO").asText(), c.last);
        }
    }
    EXPECT_TRUE(driver.Messages().empty());
}

// Criteria typed in the dialog from the keyboard filter the list; the list gets the exact
// section, keeps its sort section last, and saves the criteria.
TEST_F(FilterDialog, CriteriaTypedInTheDialogFilterTheList)
{
    TF_Lancamentos& list = showEntries();
    run("click B_Filtro\n"
        "expect form F_FiltroGlobal2\n"
        "expect focus DBComboBox1\n"
        "key Ins\n"
        "expect criteria \"E|CODIGO|IGUAL||;\"\n"
        "select DBComboBox1 HISTORICO\n"
        "key Tab\n"
        "select DBComboBox2 CONTENDO\n"
        "key Tab\n"
        "expect focus DBEdit1\n"
        "type DBEdit1 \"Lançamento 1\"\n"
        // Ins opens the new row above; Down goes back to the first one, which joins with OU.
        "key Ins\n"
        "select DBComboBox1 HISTORICO\n"
        "type DBEdit1 \"O'Brien\"\n"
        "key Down\n"
        "select DBComboBox3 OU\n"
        "expect criteria \"E|HISTORICO|IGUAL|O'Brien|;OU|HISTORICO|CONTENDO|Lançamento 1|;\"\n"
        "key Enter\n"
        "expect form F_Lancamentos\n");
    EXPECT_EQ(list.MainTable.sql().lines(),
              (std::vector<std::string>{kSelect, "/* Clausula WHERE */", "WHERE ", "  \"HISTORICO\" = 'O''Brien'",
                                        "OR  \"HISTORICO\" LIKE '%Lançamento 1%'", "/* Clausula ORDER BY */",
                                        "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(codes(list.MainTable), "1 10 11 12 13 14 15 16 17 18 19 100 101");
    EXPECT_EQ(criteriaOf(list.Q_Criterio_Filtro2), "E|HISTORICO|IGUAL|O'Brien|;OU|HISTORICO|CONTENDO|Lançamento 1|;");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(ui::Screen::GetCursor(), ui::Cursor::Default);
}

// Whatever refuses the criteria, the list keeps its statement, rows and parameters, and its saved
// criteria stay those of the last applied filter.
TEST_F(FilterDialog, RefusedCriteriaLeaveTheListAsItWas)
{
    const std::string message = "Erro no Critério de Seleção!";
    const std::string dateMessage = "Data Inválida!\\n\\rFormato válido : DD/MM/AAAA";   // as the script writes it
    struct Case {
        const char* why;
        std::vector<std::string> statement;
        FilterCriterion criterion;
        std::string message;
    } cases[] = {
        {"the server refuses a second outer WHERE",
         {kSelect + " WHERE codigo > :minimo", "/* Clausula WHERE */"},
         {"E", "VALOR", "IGUAL", "10", ""},
         message},
        {"a word on a numeric field", kStatement, {"E", "VALOR", "IGUAL", "dez", ""}, message},
        {"a value of blanks on a numeric field", kStatement, {"E", "VALOR", "IGUAL", "   ", ""}, message},
        {"an empty list item", kStatement, {"E", "HISTORICO", "DENTRO", "a, ,b", ""}, message},
        {"an invalid date", kStatement, {"E", "DATA", "IGUAL", "31/02/2025", ""}, dateMessage},
    };
    for (const Case& c : cases) {
        TF_Lancamentos& list = showEntries();
        list.MainTable.sql().assign(c.statement);
        if (list.MainTable.params().count() > 0)
            list.MainTable.params()[0].setAsInteger(95);
        list.MainTable.open();
        const std::string before = codes(list.MainTable);
        saveCriteria(list, {{"E", "CODIGO", "MENOR", "3", ""}});
        // The dialog shows the saved row; its value is changed there and the new row added.
        run("click B_Filtro\n"
            "type DBEdit1 \"4\"\n"
            "key Ins\n"
            "select DBComboBox1 " + c.criterion.campo + "\n"
            "select DBComboBox2 \"" + c.criterion.operador + "\"\n"
            "type DBEdit1 \"" + c.criterion.valor1 + "\"\n"
            "click B_OK\n"
            "expect message \"" + c.message + "\"\n"
            "answer OK\n"
            "expect form F_Lancamentos\n");
        EXPECT_EQ(list.MainTable.sql().lines(), c.statement) << c.why;
        EXPECT_TRUE(list.MainTable.active()) << c.why;
        EXPECT_EQ(codes(list.MainTable), before) << c.why;
        if (list.MainTable.params().count() > 0) {
            EXPECT_EQ(list.MainTable.params()[0].value().asInteger(), 95) << c.why;
        }
        EXPECT_EQ(criteriaOf(list.Q_Criterio_Filtro2), "E|CODIGO|MENOR|3|;") << c.why;
        EXPECT_EQ(ui::Screen::GetCursor(), ui::Cursor::Default) << c.why;
        list.Free();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The list's parameters come back by position once its statement has changed.
TEST_F(FilterDialog, ParametersAreRestored)
{
    TF_Lancamentos& list = showEntries();
    list.MainTable.sql().assign({"SELECT * FROM (" + kSelect + " WHERE valor >= :minimo AND valor <= :maximo)",
                                 "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""});
    list.MainTable.params()[0].setAsInteger(200);
    list.MainTable.params()[1].setAsFloat(400);
    list.MainTable.open();
    saveCriteria(list, {{"E", "CODIGO", "DIFERENTE", "30", ""}});
    run("click B_Filtro\nclick B_OK\n");
    EXPECT_EQ(list.MainTable.sql()[3], "  \"CODIGO\" <> 30");
    EXPECT_EQ(codes(list.MainTable), "20 21 22 23 24 25 26 27 28 29 31 32 33 34 35 36 37 38 39 40");
    EXPECT_EQ(list.MainTable.params()[0].value(), db::Variant(200));
    EXPECT_EQ(list.MainTable.params()[1].value(), db::Variant(400.0));
}

// OK without rows takes the filter section away; the saved criteria become empty.
TEST_F(FilterDialog, OkWithoutRowsRemovesTheFilter)
{
    TF_Lancamentos& list = showEntries();
    saveCriteria(list, {{"E", "VALOR", "MENOR", "30", ""}});
    run("click B_Filtro\nclick B_OK\n");
    ASSERT_EQ(codes(list.MainTable), "1 2 101");
    run("click B_Filtro\n"
        "focus DBComboBox2\n"
        "key Del\n"
        "expect criteria \"\"\n"
        "click B_OK\n");
    EXPECT_EQ(list.MainTable.sql().lines(),
              (std::vector<std::string>{kSelect, "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(list.MainTable.recordCount(), 102);
    EXPECT_EQ(criteriaOf(list.Q_Criterio_Filtro2), "");
}

// Cancel, Esc and the close box drop what was typed: the list and its saved criteria stay.
TEST_F(FilterDialog, CancelEscAndTheCloseBoxChangeNothing)
{
    TF_Lancamentos& list = showEntries();
    saveCriteria(list, {{"E", "VALOR", "MENOR", "30", ""}});
    run("click B_Filtro\nclick B_OK\n");
    const std::vector<std::string> filtered = list.MainTable.sql().lines();
    for (const char* leave : {"click B_Cancela", "key Esc", "close"}) {
        run(std::string("click B_Filtro\n"
                        "type DBEdit1 \"50\"\n"
                        "key Ins\n") +
            leave + "\nexpect form F_Lancamentos\n");
        EXPECT_EQ(list.MainTable.sql().lines(), filtered) << leave;
        EXPECT_EQ(codes(list.MainTable), "1 2 101") << leave;
        EXPECT_EQ(criteriaOf(list.Q_Criterio_Filtro2), "E|VALOR|MENOR|30|;") << leave;
    }
    ui::Application::Instance().ProcessMessages();
    for (ui::Component* component : list.Components())
        EXPECT_EQ(dynamic_cast<TF_FiltroGlobal2*>(component), nullptr);
}

// A row in the dialog: the defaults of a new row, the tab order, the operator emptying the values
// it does not use, the value boxes following the operator, and the keys of the grid.
TEST_F(FilterDialog, EditingTheCriteriaRows)
{
    showEntries();
    run("click B_Filtro\n"
        "key Ins\n"
        "expect criteria \"E|CODIGO|IGUAL||;\"\n"
        "key Tab\n"
        "expect focus DBComboBox2\n"
        "key Tab\n"
        "expect focus DBEdit1\n"
        "expect readonly DBEdit1 editable\n"
        "key Tab\n"
        "expect focus DBEdit2\n"
        "expect readonly DBEdit2 readonly\n"
        "key Tab\n"
        "expect focus DBComboBox3\n"
        "key Tab\n"
        "expect focus DBComboBox1\n"
        // "ENTRE" takes both values; another word empties the second, "NULO" both.
        "select DBComboBox2 ENTRE\n"
        "type DBEdit1 \"1\"\n"
        "dblclick DBEdit2\n"
        "expect readonly DBEdit2 editable\n"
        "type DBEdit2 \"9\"\n"
        "expect criteria \"E|CODIGO|ENTRE|1|9;\"\n"
        "select DBComboBox2 MAIOR\n"
        "expect criteria \"E|CODIGO|MAIOR|1|;\"\n"
        "click DBEdit2\n"
        "expect readonly DBEdit2 readonly\n"
        "select DBComboBox2 NULO\n"
        "expect criteria \"E|CODIGO|NULO||;\"\n"
        "click DBEdit1\n"
        "expect readonly DBEdit1 readonly\n"
        // A value box takes at most the 40 characters the table keeps.
        "select DBComboBox2 IGUAL\n"
        "click DBEdit1\n"
        "type DBEdit1 \"12345678901234567890123456789012345678901234567890\"\n"
        "expect text DBEdit1 \"1234567890123456789012345678901234567890\"\n"
        // Del in a value box edits the text; Ctrl+Del there, or Del elsewhere, deletes the row.
        "key Ins\n"
        "expect rows DBCtrlGrid1 2\n"
        "focus DBEdit1\n"
        "key Del\n"
        "expect rows DBCtrlGrid1 2\n"
        "key Ctrl+Del\n"
        "expect rows DBCtrlGrid1 1\n"
        "focus DBComboBox3\n"
        "key Del\n"
        "expect rows DBCtrlGrid1 0\n"
        "click B_Cancela\n");
}

// Up and Down in a value box move between rows, and the box follows the row's operator.
TEST_F(FilterDialog, ValueBoxesFollowTheRowTheyMoveTo)
{
    TF_Lancamentos& list = showEntries();
    saveCriteria(list, {{"E", "CODIGO", "NULO", "", ""}, {"E", "VALOR", "IGUAL", "3", ""}});
    run("click B_Filtro\n"
        "click DBEdit1\n"
        "expect readonly DBEdit1 readonly\n"
        "key Down\n"
        "expect field VALOR1 \"3\"\n"
        "expect readonly DBEdit1 editable\n"
        "key Up\n"
        "expect field OPERADOR \"NULO\"\n"
        "expect readonly DBEdit1 readonly\n"
        "click B_Cancela\n");
}

// Should the list fail to open on a statement its test let through, it gets its previous
// statement back and opens as it was before the error goes on.
TEST_F(FilterDialog, FailedReopeningPutsThePreviousStatementBack)
{
    TF_Lancamentos& list = showEntries();
    const std::vector<std::string> statement = {kSelect + " WHERE valor > 500", "/* Clausula WHERE */"};
    list.MainTable.sql().assign(statement);
    list.MainTable.open();
    ui::FormPtr<TF_FiltroSemTeste> filter = ui::MakeForm<TF_FiltroSemTeste>();
    driver.Register("filtro", [&](ui::scripted::CommandContext&) {
        try {
            filter->Filtro(list.MainTable);
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError&) {
        } catch (const std::exception& other) {
            ADD_FAILURE() << other.what();
        }
    });
    run("filtro\nkey Ins\nselect DBComboBox2 NULO\nclick B_OK\n");
    EXPECT_FALSE(filter->OK);
    EXPECT_EQ(list.MainTable.sql().lines(), statement);
    ASSERT_TRUE(list.MainTable.active());
    EXPECT_EQ(list.MainTable.recordCount(), 50);
}

} // namespace
} // namespace korvo::formulas::test
