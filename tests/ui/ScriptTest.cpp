// UI scripts on the headless driver: a modal form driven by the script with a nested message
// box, the failures a script reports (with line, expected and actual), and host commands.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/scripted/ScriptedDriver.h"
#include "tests/ui/SampleForm.h"

namespace korvo::ui::test {
namespace {

using scripted::ScriptedDriver;

// A dialog that asks before it accepts.
class DialogForm : public Form {
 public:
  explicit DialogForm(Component* owner) : Form(owner) {
    SetName("F_Dialog");
    SetCaption("Dialog");
    Edit1 = Create<Edit>(this, "Edit1");
    Edit1->SetParent(this);
    B_Ok = Create<SpeedButton>(this, "B_Ok");
    B_Ok->SetParent(this);
    B_Ok->OnClick.Bind(this, &DialogForm::B_OkClick);
    B_Cancela = Create<SpeedButton>(this, "B_Cancela");
    B_Cancela->SetParent(this);
    // Closes without setting a modal result, unlike the OK path.
    B_Cancela->OnClick = [this](Component*) { Close(); };
  }
  // Runs while the dialog is modal and opens a message box on top of it. Any answer but Yes leaves
  // the modal result unset, so the dialog stays open for another try.
  virtual void B_OkClick(Component*) {
    if (MessageDlg("Gravar " + Edit1->Text() + "?", MsgType::Confirmation, MsgButtons::YesNo()) ==
        mr::Yes) {
      SetModalResult(mr::Ok);
    }
  }
  Edit* Edit1;
  SpeedButton* B_Ok;
  SpeedButton* B_Cancela;
};

// SetUp runs after the members are built, so the main form is shown with the scripted driver
// already in place. The application owns that form, and main must not be used once TearDown has
// freed it.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = CreateForm<SampleForm>(nullptr);
    // Replaces the handler bound by the form's constructor, so the button, and the Ins shortcut
    // that clicks it, now opens the dialog. ShowModal returns only after the dialog has ended, so
    // the log entry is written then.
    main->B_Novo->OnClick = [this](Component*) {
      auto dialog = MakeForm<DialogForm>();
      main->log += "modal " + std::to_string(dialog->ShowModal()) + ";";
    };
    main->Show();
  }
  void TearDown() override {
    Application::Instance().OnException.Clear();
    Application::Instance().FreeOwned();
  }
  // Empties both streams first, so each check sees the output of its own run. The result is 0 for
  // success and 1 for a failed script.
  int Run(const std::string& script) {
    out.str("");
    err.str("");
    return driver.Run(script, out, err);
  }

  ScriptedDriver driver;
  DriverScope scope{driver};
  SampleForm* main = nullptr;
  std::ostringstream out;
  std::ostringstream err;
};

// The first click does not return until the dialog ends, so the lines after it run inside that
// click. Answering No keeps the dialog open; on the second try Enter picks the default button,
// Yes, which sets mr::Ok and gives "modal 1;". The indentation is for the reader: scripts below
// nest without it.
TEST_F(ScriptTest, ModalFormWithNestedMessageBoxRunsTheFollowingLines) {
  const std::string script = R"(# open the dialog, answer No once, then Yes
click B_Novo
  expect form F_Dialog
  type Edit1 "abc"
  click B_Ok
    expect message "Gravar abc?"
    answer No
  expect form F_Dialog
  click B_Ok
    key Enter
expect form F_Sample
)";
  main->log.clear();
  ASSERT_EQ(Run(script), 0) << err.str();
  EXPECT_EQ(main->log, "modal 1;");
  ASSERT_EQ(driver.Messages().size(), 2U);
  EXPECT_EQ(driver.Messages()[0].title, "Confirm");
  EXPECT_EQ(driver.Messages()[0].answer, mr::No);
  EXPECT_EQ(driver.Messages()[1].answer, mr::Yes);
  EXPECT_EQ(driver.ModalForms(), std::vector<std::string>{"F_Dialog"});
}

TEST_F(ScriptTest, FailuresStopWithLineExpectedAndActual) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"expect caption B_Novo \"&New\"",
       "line 1: expect caption B_Novo: expected \"&New\", actual \"&Novo\"\n"},
      {"# comment\n\nexpect disabled Novo1", "line 3: expect disabled Novo1: expected disabled, actual enabled\n"},
      {"click B_Novo", "line 1: the script ended while form F_Dialog was still open\n"},
      {"click B_Novo\ntype Edit1 \"x\"\nclick B_Ok",
       "line 3: the script ended while the message box \"Gravar x?\" was still open\n"},
      {"frobnicate now", "line 1: unknown command: frobnicate now\n"},
      {"click Nothing", "line 1: no component Nothing on form F_Sample\n"},
      {"answer Yes", "line 1: no message box is open\n"},
      {"click B_Novo\nclick B_Ok\nanswer OK",
       "line 3: the message box \"Gravar ?\" has no such button; it offers Yes, No\n"},
      {"click B_Novo\nclick B_Ok\nclick B_Cancela",
       "line 3: a message box is open: \"Gravar ?\"\n"},
      {"type Edit1 \"unterminated", "line 1: unterminated quoted text\n"},
      {"expect rows Grid1 2", "line 1: expect rows Grid1: expected \"2\", actual \"0\"\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.script), 1) << c.script;
    EXPECT_EQ(err.str(), c.error) << c.script;
    // A failed script must also unwind the dialogs and boxes it left open, since the next case
    // starts on the same main form.
    EXPECT_EQ(Application::Instance().TopForm(), main) << c.script;
  }
}

// Input commands fail on such controls, but the expect commands can still inspect them.
TEST_F(ScriptTest, DisabledOrHiddenControlsRefuseInput) {
  main->B_Novo->SetEnabled(false);
  main->Edit2->SetVisible(false);
  EXPECT_EQ(Run("click B_Novo"), 1);
  EXPECT_EQ(err.str(), "line 1: B_Novo is disabled or hidden\n");
  EXPECT_EQ(Run("type Edit2 \"x\""), 1);
  EXPECT_EQ(err.str(), "line 1: Edit2 does not take typed text (read-only, disabled or not editable)\n");
  EXPECT_EQ(Run("expect disabled B_Novo\nexpect hidden Edit2\nexpect visible Edit1"), 0) << err.str();
}

// With no exception handler set, the error goes to the default box, which opens inside the click.
// The script has to answer it before the form is on top again.
TEST_F(ScriptTest, HandlerErrorsShowTheDefaultBoxWhichTheScriptAnswers) {
  main->B_Sair->OnClick = [](Component*) { throw std::runtime_error("falhou"); };
  EXPECT_EQ(Run("click B_Sair\n  expect message \"falhou\"\n  answer OK\nexpect form F_Sample"), 0)
      << err.str();
  ASSERT_EQ(driver.Messages().size(), 1U);
  EXPECT_EQ(driver.Messages()[0].type, MsgType::Error);
}

// Enter moves the focus from Edit1 to Memo1 by the form's Enter rule. Ctrl+F belongs to no menu
// item and the script simply goes on. Ins opens the dialog, and closing it gives "modal 2;". Esc
// then closes the main form, and an empty form name matches when no form is left.
TEST_F(ScriptTest, KeysFocusAndTypingReachTheForm) {
  const std::string script = R"(focus Edit1
type Edit1 "olá"
key Enter
expect focus Memo1
key Ctrl+F
key Ins
  expect form F_Dialog
  close
expect text Edit1 "olá"
key Esc
expect form ""
)";
  main->log.clear();
  ASSERT_EQ(Run(script), 0) << err.str();
  EXPECT_EQ(main->log, "modal 2;");
  EXPECT_FALSE(main->Visible());
}

TEST_F(ScriptTest, HostCommandsJoinTheSameTable) {
  std::vector<std::string> statements;
  // Arguments are counted after the command name, and a quoted one arrives as a single argument
  // without its double quotes; spaces and single quotes inside it are kept.
  driver.Register("sql", [&statements](scripted::CommandContext& c) {
    c.NeedArgs(1, "sql \"STATEMENT\"");
    statements.push_back(c.Arg(0));
  });
  driver.Register("expect value", [](scripted::CommandContext& c) {
    c.NeedArgs(2, "expect value \"SELECT ...\" \"TEXT\"");
    // The second argument is the script's expected text and the last parameter the actual one, as
    // the failure message for "41" shows.
    c.ExpectEqual("expect value", c.Arg(1), "42");
  });
  Clipboard::SetAsText("copied");
  EXPECT_EQ(Run("sql \"delete from t where a = 'x y'\"\nexpect value \"select 42\" \"42\"\n"
                "expect clipboard \"copied\""),
            0)
      << err.str();
  EXPECT_EQ(statements, std::vector<std::string>{"delete from t where a = 'x y'"});
  EXPECT_EQ(Run("expect value \"select 42\" \"41\""), 1);
  EXPECT_EQ(err.str(), "line 1: expect value: expected \"41\", actual \"42\"\n");
}

// The indentation shows the nesting: Edit1 sits two spaces in, under the form, and B_Novo four,
// under the toolbar. Searching for single lines lets the rest of the dump change freely.
TEST_F(ScriptTest, DumpShowsControlsStatesAndMenus) {
  main->B_Novo->SetEnabled(false);
  main->Edit1->SetText("abc");
  ASSERT_EQ(Run("focus Edit1\ndump"), 0) << err.str();
  const std::string dump = out.str();
  EXPECT_NE(dump.find("form F_Sample \"Sample\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    TSpeedButton B_Novo \"&Novo\" disabled\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  TEdit Edit1 \"abc\" focused\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    Sair1 \"&Sair\" Esc\n"), std::string::npos) << dump;
}

}  // namespace
}  // namespace korvo::ui::test
