// The exception translator on a seeded server: the statements of both paths in their order,
// the message window and its clipboard text, the handler's own failures, nested errors, and
// the texts no error message should break.
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "tests/errors/ErrorsFixture.h"

#include <stdexcept>

namespace korvo::formulas::test {
namespace {

using Strings = std::vector<std::string>;

// These texts are compared with the statement log character by character, double spaces and line
// breaks included, so a change of wording in the translator or the report has to be repeated here.
constexpr const char* kWording = "select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual";
constexpr const char* kRecord = "BEGIN  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
constexpr const char* kClear =
    "BEGIN  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
constexpr const char* kMarked = "ORA-20900: CTB_ONLINE - Existem inconsistências na contabilização online.";

constexpr const char* kList = "SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO\n"
                              "  FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO I\n"
                              " ORDER BY DATA, ESPECIE";

// A log entry is the statement followed by its bound values in brackets: the message "x" gives the
// wording query, a space and [1=x]. The message must show up there and not inside the statement.
std::string wordingOf(const std::string& message) { return std::string(kWording) + " [1=" + message + "]"; }

using Translate = ErrorsTest;

TEST_F(Translate, OrdinaryPathAsksTheServerWithTheMessageBoundAndShowsTheWindow)
{
    // Two columns of one table, so the expected wording has to name the table once and join both
    // column labels with "e".
    const std::string message = "UNIQUE constraint failed: formula_beneficio_fiscal.codigo_beneficio_fiscal, "
                                "formula_beneficio_fiscal.uf";
    raise(db::EDatabaseError(2067, message, "insert into korvo_fis.formula_beneficio_fiscal ..."));
    EXPECT_EQ(statementLog().statements, Strings{wordingOf(message)});
    EXPECT_EQ(driver.shown, Strings{"modal F_Erro"});
    EXPECT_EQ(window->Memo1->Text(),
              "Registro duplicado: já existe um registro com estes dados (Fórmulas Benefício Fiscal: Benefício "
              "Fiscal e UF).");
    EXPECT_EQ(window->sMensagemTecnica, message);
    EXPECT_EQ(window->ModalResult(), ui::mr::Ok);
}

// Texts that must reach the server unchanged as the parameter, never as statement text, and
// still give a window and a whole technical message.
TEST_F(Translate, AwkwardTextsAreBoundShownAndKeptWhole)
{
    // The technical text equals the message except in the last case, where the Latin-1 bytes EA
    // and E1 become the UTF-8 letters ê and á before the text is bound and kept.
    const struct {
        const char* name;
        std::string message;
        std::string technical;   // what the window keeps (and binds)
    } cases[] = {
        {"empty", "", ""},
        {"quotes", "falha em 'O''Brien' \"x\"; drop table dual --", "falha em 'O''Brien' \"x\"; drop table dual --"},
        {"line breaks", "primeira linha\r\nsegunda linha\nterceira", "primeira linha\r\nsegunda linha\nterceira"},
        {"not UTF-8", "Inconsist\xEAncia na \xE1rea", "Inconsistência na área"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty log and an empty list of windows, since both are compared
        // whole below.
        statementLog() = {};
        driver.shown.clear();
        raise(std::runtime_error(c.message));
        EXPECT_EQ(statementLog().statements, Strings{wordingOf(c.technical)}) << c.name;
        EXPECT_EQ(driver.shown, Strings{"modal F_Erro"}) << c.name;
        EXPECT_EQ(window->sMensagemTecnica, c.technical) << c.name;
    }
}

TEST_F(Translate, AVeryLongMessageIsShortenedInTheWindowAndCopiedWhole)
{
    std::string message;
    // Stops at the first sentence that brings the text to 100000 bytes or more. The running size
    // inside each sentence keeps the pieces different from one another.
    while (message.size() < 100000)
        message += "Descrição longa do erro número " + std::to_string(message.size()) + ". ";
    raise(std::runtime_error(message));
    ASSERT_EQ(driver.shown, Strings{"modal F_Erro"});
    const std::string shown = window->Memo1->Text();
    // The letters used here take at most two bytes in UTF-8 and the closing ellipsis takes three,
    // so a text of kShownCharacters plus the ellipsis stays below twice that number plus four.
    EXPECT_LT(shown.size(), 2 * kShownCharacters + 4);
    EXPECT_TRUE(shown.ends_with("…")) << shown.substr(shown.size() - 20);
    EXPECT_EQ(window->sMensagemTecnica, message);
    window->Copiarinformaestcnicas1->Click();
    const std::string copied = ui::Clipboard::AsText();
    EXPECT_TRUE(copied.ends_with("****** Mensagem Técnica ******\r\n" + message + "\r\n"));
    // The technical text accounts for one message size. Passing two sizes is possible only if the
    // displayed part was copied from the full wording and not from the shortened text in the
    // window.
    EXPECT_GT(copied.size(), 2 * message.size()) << "the displayed wording is copied whole too";
}

TEST_F(Translate, ClipboardHoldsBothHeadingsTheDisplayedLinesAndTheTechnicalText)
{
    window->Copiarinformaestcnicas1->Click();   // before any error
    EXPECT_EQ(ui::Clipboard::AsText(),
              "****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n");

    // The raw text shown (the server cannot word it), so that the displayed message has lines.
    statementLog().failOn = "mensagem_erro";
    // The copy is made while the window is still on view, through a callback the driver runs
    // inside the modal window. The assertions after raise then read what that click left on the
    // clipboard.
    driver.inside["F_Erro"] = [](ui::Form& form) {
        static_cast<TF_Erro&>(form).Copiarinformaestcnicas1->Click();
    };
    raise(std::runtime_error("Primeira linha\r\nsegunda linha"));
    EXPECT_EQ(window->Memo1->Lines(), (Strings{"Primeira linha", "segunda linha"}));
    EXPECT_EQ(ui::Clipboard::AsText(),
              "****** Mensagem Exibida ******\r\n"
              "Primeira linha\r\nsegunda linha\r\n"
              "\r\n\r\n"
              "****** Mensagem Técnica ******\r\n"
              "Primeira linha\r\nsegunda linha\r\n");
}

TEST_F(Translate, EnterInTheMessageClosesTheWindowWithOk)
{
    // The expectations sit in the callback because the key has to arrive while the window is
    // modal. The empty map checked at the end shows that the driver took the callback, so they did
    // run.
    driver.inside["F_Erro"] = [](ui::Form& form) {
        EXPECT_EQ(form.ActiveControl(), static_cast<TF_Erro&>(form).Memo1);
        EXPECT_TRUE(form.UserKey(*ui::ParseKeyStroke("Enter")));
        EXPECT_EQ(form.ModalResult(), ui::mr::Ok);
        EXPECT_EQ(static_cast<TF_Erro&>(form).Memo1->Text(), "Campo obrigatório não informado (X.FORMULA_CALCULO).");
    };
    raise(db::EDatabaseError(19, "NOT NULL constraint failed: x.formula_calculo", "insert ..."));
    EXPECT_TRUE(driver.inside.empty());
}

TEST_F(Translate, WhenTheServerCannotWordTheMessageTheRawTextIsShown)
{
    // Any statement containing this text fails. The log then marks it with "(failed)" in place of
    // the bound value, and the same raw text serves as both the displayed and the technical
    // message.
    statementLog().failOn = "mensagem_erro";
    raise(db::EDatabaseError(5, "database is locked", "update ..."));
    EXPECT_EQ(statementLog().statements, Strings{std::string(kWording) + " (failed)"});
    EXPECT_EQ(driver.shown, Strings{"modal F_Erro"});
    EXPECT_EQ(window->Memo1->Text(), "database is locked");
    EXPECT_EQ(window->sMensagemTecnica, "database is locked");
}

TEST_F(Translate, ASilentAbortNeverReachesTheHandler)
{
    raise(db::EAbort());
    EXPECT_TRUE(statementLog().statements.empty());
    EXPECT_TRUE(driver.shown.empty());
}

TEST_F(Translate, MarkedErrorRecordsListsAndClearsTheInconsistencies)
{
    // A text left by an earlier error. It must still be there at the end, because the accounting
    // path does not go through the message window when all its statements succeed.
    window->sMensagemTecnica = "erro anterior";
    pendingInconsistencies(3);
    driver.inside["F_ProcessarContabilizacaoInconsistencia"] = [](ui::Form& form) {
        EXPECT_EQ(static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form).cxGrid1->RowCount(), 3);
    };
    raise(db::EDatabaseError(1, kMarked, "update korvo_fis.formula_beneficio_fiscal ..."));
    // The order matters: recording comes first so that the list has rows to read, and clearing
    // comes last, after the user has seen them. The list is read twice, at creation and again by
    // the translator.
    EXPECT_EQ(statementLog().statements, (Strings{
                                             kRecord,
                                             kList,   // opened as the screen is created
                                             "select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual",
                                             "select RAZAO_SOCIAL NOME from KORVO_FIS.EMPRESA WHERE "
                                             "Codigo_Empresa=:empresa [empresa=1]",
                                             "SELECT SYSDATE \"Data\" FROM DUAL",
                                             "SELECT SYSDATE \"Data\" FROM DUAL",
                                             kList,   // reopened by the translator
                                             kClear,
                                         }));
    EXPECT_EQ(driver.shown, Strings{"modal F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(window->sMensagemTecnica, "erro anterior");
    EXPECT_EQ(value(*host, "select count(*) from korvo_fis.inconsistencia_contabilizacao"), "0");
    EXPECT_EQ(value(*host, "select count(*) from korvo_fis.inconsistencia_pendente"), "0");
}

TEST_F(Translate, MarkedErrorWithoutInconsistenciesShowsNothingAndStillClears)
{
    // The marker is found in the middle of the text and in a plain std::runtime_error, so neither
    // its position nor the exception type decides the path.
    raise(std::runtime_error(std::string("falha: ") + kMarked));
    const Strings& log = statementLog().statements;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), kRecord);
    EXPECT_EQ(log.back(), kClear);
    EXPECT_TRUE(driver.shown.empty());
}

TEST_F(Translate, TheMarkerInLowerCaseTakesTheOrdinaryPath)
{
    raise(std::runtime_error("ctb_online: nada a contabilizar"));
    EXPECT_EQ(statementLog().statements, Strings{wordingOf("ctb_online: nada a contabilizar")});
    EXPECT_EQ(driver.shown, Strings{"modal F_Erro"});
}

// When a statement of the online-accounting path fails, the error is not lost and nothing
// escapes: the message takes the ordinary path (the clearing failure, once the list was shown).
TEST_F(Translate, FailuresOfTheAccountingPathEndInTheMessageWindow)
{
    // Recording that fails stops the path before the clearing. A list that fails still lets the
    // clearing run, and the marked text goes to the window. When the clearing itself fails, its
    // own error is what the window keeps. The second pattern, with its trailing " I", matches the
    // list query but not the DELETE in the clearing block.
    const struct {
        const char* failOn;
        bool cleared;            // the clearing block ran
        const char* technical;   // the text the window keeps
    } cases[] = {
        {"grava_inconsistencia", false, kMarked},
        {"INCONSISTENCIA_CONTABILIZACAO I", true, kMarked},
        {"zera_inconsistencia", true, "ORA-03113: end-of-file on communication channel"},
    };
    for (const auto& c : cases) {
        pendingInconsistencies(2);
        driver.shown.clear();
        statementLog().failOn = c.failOn;
        raise(db::EDatabaseError(1, kMarked, "update ..."));
        statementLog().failOn.clear();
        const Strings& log = statementLog().statements;
        // Compared by prefix, because a clearing statement that failed is logged with something
        // after its text.
        const auto clearing = std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with(kClear); });
        EXPECT_EQ(clearing, c.cleared ? 1 : 0) << c.failOn;
        ASSERT_FALSE(driver.shown.empty()) << c.failOn;
        EXPECT_EQ(driver.shown.back(), "modal F_Erro") << c.failOn;
        EXPECT_EQ(window->sMensagemTecnica, c.technical) << c.failOn;
        // Cases that stop early leave rows in these tables, which the next case would otherwise
        // add to.
        exec(*host, "delete from korvo_fis.inconsistencia_pendente");
        exec(*host, "delete from korvo_fis.inconsistencia_contabilizacao");
    }
}

TEST_F(Translate, AMarkedErrorInsideTheReportTakesTheOrdinaryPathOverIt)
{
    pendingInconsistencies(1);
    // The second marked error arrives while the report is open. It must not start another
    // recording or clearing, so each of those statements is counted once, and the window opens
    // over the report with the inner error's text.
    driver.inside["F_ProcessarContabilizacaoInconsistencia"] = [this](ui::Form&) {
        raise(std::runtime_error(std::string("ao imprimir: ") + kMarked));
    };
    raise(db::EDatabaseError(1, kMarked, "update ..."));
    EXPECT_EQ(driver.shown, (Strings{"modal F_ProcessarContabilizacaoInconsistencia", "modal F_Erro"}));
    const Strings& log = statementLog().statements;
    EXPECT_EQ(std::count(log.begin(), log.end(), kRecord), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), kClear), 1);
    EXPECT_EQ(window->sMensagemTecnica, std::string("ao imprimir: ") + kMarked);
}

TEST_F(Translate, AnErrorWhileTheWindowIsOnViewGoesToAnErrorBoxOverIt)
{
    // With the message window already open, a second error cannot use it again. It goes to a plain
    // box, and the window keeps the technical text of the first error.
    driver.inside["F_Erro"] = [this](ui::Form&) { raise(std::runtime_error("falha ao copiar")); };
    raise(std::runtime_error("primeiro erro"));
    EXPECT_EQ(driver.shown, (Strings{"modal F_Erro", "box falha ao copiar"}));
    EXPECT_EQ(window->sMensagemTecnica, "primeiro erro");
}

TEST_F(Translate, TheWindowTakesItsHandlerBackWhenItIsDestroyed)
{
    ASSERT_TRUE(ui::Application::Instance().OnException);
    // The global variable and the fixture's pointer are both cleared around Free, so that neither
    // goes on naming a destroyed window.
    F_Erro = nullptr;
    window->Free();
    window = nullptr;
    EXPECT_FALSE(ui::Application::Instance().OnException);
}

} // namespace
} // namespace korvo::formulas::test
