// The inconsistency report screen over the session's recorded inconsistencies: its grid (header
// texts, shortened descriptions, the footer count over more rows than one fetch), and the
// company and period lines it prepares when created.
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "session/DatabaseRoutines.h"
#include "tests/errors/ErrorsFixture.h"

#include <sstream>

namespace korvo::formulas::test {
namespace {

class InconsistencyReport : public ErrorsTest {
protected:
    // The format is set after the base setup, so the expected dates do not depend on whichever
    // format was in force before.
    void SetUp() override
    {
        ErrorsTest::SetUp();
        db::setShortDateFormat("dd/mm/yyyy");
    }

    // Records the pending rows as the translator does, then creates the screen; a statement
    // containing failOn fails meanwhile.
    TF_ProcessarContabilizacaoInconsistencia* recordedAndOpened(int rows, std::size_t descriptionLength = 40,
                                                                 const std::string& failOn = {})
    {
        pendingInconsistencies(rows, descriptionLength);
        exec(*host, "BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
        // Set only now because pendingInconsistencies resets the whole log, failOn included, and
        // the recording itself has to succeed. It is cleared once the screen exists, so later
        // statements run normally.
        statementLog().failOn = failOn;
        auto* screen = ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
        statementLog().failOn.clear();
        return screen;
    }
};

TEST_F(InconsistencyReport, ListsTheRowsUnderTheirHeadersWithTheirCountInTheFooter)
{
    TF_ProcessarContabilizacaoInconsistencia* screen = recordedAndOpened(150);
    EXPECT_EQ(screen->Caption(), "Inconsistências Contábeis");
    EXPECT_EQ(screen->ClientWidth(), 885);
    EXPECT_EQ(screen->ClientHeight(), 560);
    grid::Grid& grid = *screen->cxGrid1;
    const std::vector<std::string> titles = {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    const std::vector<std::string> fields = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO"};
    // Only five widths are listed; the description column's width is left unchecked.
    const int widths[] = {76, 74, 69, 126, 146};
    // An assertion that stops the test, since the loop below reads six columns by index.
    ASSERT_EQ(grid.ColumnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(grid.ColumnTitle(i), titles[i]);
        EXPECT_EQ(grid.ColumnFieldName(i), fields[i]);
        EXPECT_EQ(screen->cxGrid1DBTableView1->GetColumn(i).HeaderAlignment(), grid::Alignment::Center);
        if (i < 5) {
            EXPECT_EQ(screen->cxGrid1DBTableView1->GetColumn(i).Width(), widths[i]);
        }
    }
    EXPECT_EQ(grid.RowCount(), 150);
    EXPECT_EQ(screen->cxGrid1DBTableView1->FooterText(screen->cxGrid1DBTableView1->GetColumn(0)), "Total:150");
    // Ordered by date, then kind: the even rows carry the earlier date.
    EXPECT_EQ(grid.CellText(0, 1), "14/12/2026");
    // The first row is an even one divisible by three, such as row 6; the last is an odd one that
    // is not, such as row 1.
    EXPECT_EQ(grid.CellText(0, 3), "CT-e");
    EXPECT_EQ(grid.CellText(149, 1), "15/12/2026");
    EXPECT_EQ(grid.CellText(149, 3), "NF-e");
}

TEST_F(InconsistencyReport, PrintingSendsEveryRowToThePrinterUnderTheCompanyAndPeriod)
{
    // More rows than one fetch and than one page.
    TF_ProcessarContabilizacaoInconsistencia* screen = recordedAndOpened(150);
    // A fixed clock makes the printed date, 14/12/2023, predictable and distinct from the dates in
    // the rows.
    screen->Relatorio.clock = [] { return report::Moment{2023, 12, 14, 9, 5, 0}; };
    EXPECT_EQ(screen->B_Imprime->Caption(), "&Imprime");
    EXPECT_EQ(screen->B_Imprime->Hint(), "Imprimir o relatório");
    // Runs while the form is modal: it prints, then closes with Esc. Without the Esc the window
    // driver would close the form with Ok and the expected Cancel would not come.
    driver.inside["F_ProcessarContabilizacaoInconsistencia"] = [](ui::Form& form) {
        auto& shown = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        EXPECT_TRUE(shown.B_Imprime->UserClick());
        EXPECT_TRUE(shown.UserKey(*ui::ParseKeyStroke("Esc")));
    };
    EXPECT_EQ(screen->ShowModal(), ui::mr::Cancel);
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"modal F_ProcessarContabilizacaoInconsistencia",
                                                       "printed Relação Inconsistências Contabilização"}));
    ASSERT_EQ(driver.printed.size(), 1u);
    const std::string& dump = driver.printed[0];
    const std::string period = screen->sPeriodoContabil;
    // The two entries at 38.4 begin the first data row, with company 1 and the earlier date. Most
    // entries end in a line break, so they also fix the font and size at the end of the line.
    for (const std::string& expected : {
             std::string("text 99.7,11.4 w97.1 right bold \"Relação Inconsistências Contabilização\" Arial 14\n"),
             std::string("text 15.6,20.6 w113.2 left italic \"KORVO DISTRIBUIDORA DE ALIMENTOS LTDA\" Arial 9\n"),
             "text 15.6,25.4 w67.7 left italic \"" + period + "\" Arial 9\n",
             std::string("text 0.5,38.4 w11.1 right \"1\" Arial 8\n"),
             std::string("text 13.2,38.4 w16.9 left \"14/12/2026\" Arial 8\n"),
             std::string("text 153.7,267 w15.9 left \"14/12/2023\" Arial 9\n"),
         })
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;
    // One line per row, the header on every page, pages numbered from 1.
    auto count = [&dump](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = dump.find(text); at != std::string::npos; at = dump.find(text, at + 1))
            ++n;
        return n;
    };
    // Each row carries exactly one of the two kinds, here 100 NF-e and 50 CT-e, so the sum counts
    // the printed rows. The quotes limit the match to whole text runs.
    EXPECT_EQ(count("\"NF-e\"") + count("\"CT-e\""), 150u);
    const std::size_t pages = count("page ");
    EXPECT_GT(pages, 1u);
    EXPECT_EQ(count("\"Relação Inconsistências Contabilização\""), pages);
    // The page count itself must appear as a printed number, which shows that numbering reaches
    // the last page.
    EXPECT_NE(dump.find("\"" + std::to_string(pages) + "\" Arial 9\n"), std::string::npos);
}

TEST_F(InconsistencyReport, TheWholeDescriptionPrintsOverSeveralLinesBrokenAtWords)
{
    std::string description;
    // The running number makes each sentence different, so a lost, repeated or swapped line would
    // show in the joined text.
    for (int word = 1; description.size() < 600; ++word)
        description += "Conta contábil " + std::to_string(word) + " sem rateio definido. ";
    description += "\n\nFim.";
    pendingInconsistencies(2, 40, description);
    // Repeats the steps of recordedAndOpened, which has no way to pass a description for the first
    // row.
    exec(*host, "BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    auto* screen = ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
    // Calls the handler directly, so the screen need not be shown modally.
    screen->B_ImprimeClick(screen->B_Imprime);
    ASSERT_EQ(driver.printed.size(), 1u);

    // The description's lines, in order, from the dump's text runs at its column.
    std::vector<std::string> lines;
    std::istringstream dump(driver.printed[0]);
    // The comma is part of the prefix, so a run at 108.5, say, is not taken for this column.
    const std::string column = "text 108,";
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind(column, 0) != 0)
            continue;
        // Searching from both ends keeps quotes inside the text from cutting it short.
        const std::size_t open = line.find('"'), close = line.rfind('"');
        lines.push_back(line.substr(open + 1, close - open - 1));
    }
    // The column title, the other row (of an earlier date), then the long one.
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Descrição");
    EXPECT_EQ(lines[1], std::string(40, 'x'));
    EXPECT_EQ(lines[lines.size() - 2], "") << "an empty line is kept";
    EXPECT_EQ(lines.back(), "Fim.");
    // A word cut in two would read as two words here.
    std::string joined;
    // Skips the title and the other row in front, and the empty line and "Fim." at the end: with
    // 10 lines it joins 2 to 7.
    for (std::size_t i = 2; i + 2 < lines.size(); ++i) {
        // Trailing blanks go, and the join puts one back at each break. For a line of blanks
        // alone, find_last_not_of gives npos and adding 1 wraps to 0, which leaves an empty
        // string.
        const std::string line = lines[i].substr(0, lines[i].find_last_not_of(' ') + 1);
        joined += (joined.empty() ? "" : " ") + line;
    }
    // The last sentence ends in a blank that the trimming removed, so it is added again before the
    // line breaks.
    EXPECT_EQ(joined + " \n\nFim.", description);
    screen->Free();
}

TEST_F(InconsistencyReport, APrintingFailureIsShownOverTheScreenWhichStaysOpen)
{
    TF_ProcessarContabilizacaoInconsistencia* screen = recordedAndOpened(3);
    driver.printFailure = "Impressora indisponível.";
    driver.inside["F_ProcessarContabilizacaoInconsistencia"] = [](ui::Form& form) {
        auto& shown = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        // The click still counts as handled, because the failure goes to the message window. That
        // window has no action registered, so it closes with Ok and the Esc that follows reaches
        // the report screen, which is still open.
        EXPECT_TRUE(shown.B_Imprime->UserClick());
        EXPECT_TRUE(shown.UserKey(*ui::ParseKeyStroke("Esc")));
    };
    EXPECT_EQ(screen->ShowModal(), ui::mr::Cancel);
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"modal F_ProcessarContabilizacaoInconsistencia", "modal F_Erro"}));
}

TEST_F(InconsistencyReport, TheGridShowsTheFirst250CharactersOfADescription)
{
    TF_ProcessarContabilizacaoInconsistencia* screen = recordedAndOpened(1, 600);
    EXPECT_EQ(screen->cxGrid1->CellText(0, 5), std::string(250, 'x'));
    // Only the cell is shortened; the query's field keeps all 600 characters.
    EXPECT_EQ(screen->Q_Inconsistencia.fieldByName("DESCRICAO_ERRO").asText(), std::string(600, 'x'));
}

TEST_F(InconsistencyReport, CompanyAndPeriodAreTheServersCompanyAndToday)
{
    // Taken from the server's clock, not the machine's, since the period line is expected to
    // follow the server.
    const std::string today = db::dateToShortText(DataHoraServidor());
    const struct {
        int company;
        const char* name;
    } cases[] = {{1, "KORVO DISTRIBUIDORA DE ALIMENTOS LTDA"}, {2, "INDúSTRIA METALúRGICA PARANAENSE S.A."}, {0, "<Todas>"}};
    for (const auto& c : cases) {
        // The company has to be set before the screen is created, because the screen reads it
        // while it is being created. Company 0 gives "<Todas>" in place of a name.
        exec(*host, "BEGIN KORVO.PKG_KORVO.SET_EMPRESA(" + std::to_string(c.company) + "); END;");
        TF_ProcessarContabilizacaoInconsistencia* screen = recordedAndOpened(0);
        EXPECT_EQ(screen->sEmpresaContabil, c.name);
        EXPECT_EQ(screen->sPeriodoContabil, today + " a " + today);
        screen->Free();
    }
}

TEST_F(InconsistencyReport, AFailureWhileCreatedIsShownAndTheScreenExistsAllTheSame)
{
    // The mixed case matters: failOn is case-sensitive, so the SET_EMPRESA call in capitals would
    // not match it.
    TF_ProcessarContabilizacaoInconsistencia* screen = recordedAndOpened(2, 40, "Get_Empresa");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(driver.shown, std::vector<std::string>{"modal F_Erro"});
    EXPECT_EQ(window->sMensagemTecnica, "ORA-03113: end-of-file on communication channel");
    EXPECT_EQ(screen->sEmpresaContabil, "");
    EXPECT_EQ(screen->sPeriodoContabil, "");
    // The failed company lookup leaves both heading lines empty, yet the grid still holds its two
    // rows.
    EXPECT_EQ(screen->cxGrid1->RowCount(), 2);
}

} // namespace
} // namespace korvo::formulas::test
