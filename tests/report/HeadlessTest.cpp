// Headless runs: a report previewed or printed under a UI script is written as PDF into the
// folder the script (or the environment) names, and the script can check what was produced.
#include "ReportFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptedDriver.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace korvo::report::test {
namespace {

// Adds two script commands, "preview" and "print", that hand the same document to the driver. The
// streams and the driver's list of reports carry over from one Run to the next within a test.
struct Headless : SmallPage {
  Headless() {
    report.title = "Listagem Fórmulas";
    NumberedRows(15);
    driver.Register("preview", [this](ui::scripted::CommandContext&) { driver.PreviewReport(document); });
    driver.Register("print", [this](ui::scripted::CommandContext&) { driver.PrintReport(document); });
  }
  int Run(const std::string& script) { return driver.Run(script, out, err); }

  Document document{report};
  ui::scripted::ScriptedDriver driver;
  std::ostringstream out, err;
  QTemporaryDir dir;
};

TEST_F(Headless, TheScriptsFolderReceivesThePdfAndTheScriptChecksIt) {
  const std::string folder = dir.path().toStdString();
  ASSERT_EQ(Run("report folder \"" + folder + "\"\npreview\nexpect report \"Listagem Fórmulas\" 3\n"), 0) << err.str();
  // The file name comes from the title: the blank turns into an underscore and the accent stays.
  const std::string pdf = folder + "/Listagem_Fórmulas.pdf";
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(out.str(), "previewed \"Listagem Fórmulas\", 3 pages in " + pdf + "\n");

  EXPECT_EQ(Run("print\nexpect report \"Outro\"\n"), 1);
  EXPECT_EQ(err.str(), "line 2: expect report: expected \"Outro\", actual \"Listagem Fórmulas\"\n");
  ASSERT_EQ(driver.Reports().size(), 2u);
  EXPECT_TRUE(driver.Reports().back().printed);
}

TEST_F(Headless, TheEnvironmentNamesTheFolderWhenTheScriptDoesNot) {
  // The variable is set just while the driver is constructed and removed before the preview, so
  // the driver has to read it on construction and remember the folder.
  setenv("KORVO_REPORT_FOLDER", dir.path().toUtf8().constData(), 1);
  ui::scripted::ScriptedDriver fromEnvironment;
  unsetenv("KORVO_REPORT_FOLDER");
  fromEnvironment.PreviewReport(document);
  ASSERT_EQ(fromEnvironment.Reports().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(fromEnvironment.Reports()[0].pdfPath));
}

TEST_F(Headless, AFolderThatCannotBeWrittenStopsTheScriptWithTheReason) {
  EXPECT_EQ(Run("report folder \"/proc/no-such-folder\"\npreview\n"), 1);
  EXPECT_NE(err.str().find("line 2: Não foi possível gravar o relatório na pasta \"/proc/no-such-folder\""), std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace korvo::report::test
