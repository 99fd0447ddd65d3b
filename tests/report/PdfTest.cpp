// The PDF output, checked with poppler's tools as a reader sees the file: its information,
// its text (accents and all, searchable), its pictures; and a file that cannot be written.
#include "ReportFixture.h"

#include "platform/report/Picture.h"
#include "platform/report/ReportError.h"
#include "platform/report/qt/PdfPageSink.h"

#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

namespace korvo::report::test {
namespace {

// Runs a command and gathers its standard output in blocks of up to 4096 bytes. The pointer's
// deleter closes the pipe on return; a pipe that cannot be opened gives an empty string, which the
// checks on the text then report.
std::string Output(const std::string& command) {
  std::string output;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  // Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice
  // in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Gives bare names in whatever order the directory lists them, so compare their number or sort
// them first.
std::vector<std::string> FilesIn(const QTemporaryDir& dir) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
    files.push_back(entry.path().filename().string());
  return files;
}

// Puts accented text into the title, the rows and the footer, and a logo into the page header.
// Fourteen rows make 6 + 6 + 2, three pages. The temporary folder goes away with the fixture,
// along with the files written into it.
struct Pdf : SmallPage {
  Pdf() {
    report.title = "Relação de Ações";
    page->value = SystemValue::PageOfPages;
    page->text = "Página ";
    SystemText& when = footer->Add<SystemText>("When");
    when.value = SystemValue::Date;
    when.text = "Emissão: ";
    when.autoSize = true;
    when.left = 45;
    ImageItem& logo = report.FindBand("Header")->Add<ImageItem>("Logo");
    logo.left = 60, logo.width = 30, logo.height = 9;
    // One value for each of the 40 x 12 pixels, the same number the Picture is given as its size.
    std::vector<std::uint32_t> pixels(40 * 12, 0xFF204080u);
    logo.picture = std::make_shared<const Picture>(40, 12, pixels);
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 14; ++i) rows.push_back({"Operação nº " + std::to_string(i)});
    Rows(rows);
  }
  QTemporaryDir dir;
};

TEST_F(Pdf, ReadersSeeTitleTextAccentsPageNumbersAndTheLogoOnce) {
  const std::string path = dir.filePath("listagem.pdf").toStdString();
  Document(report).WritePdf(path);

  const std::string info = Output("pdfinfo '" + path + "'");
  // The blanks belong to the match: pdfinfo lines its values up in a column.
  EXPECT_NE(info.find("Title:           Relação de Ações"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         KORVO"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;

  const std::string text = Output("pdftotext -layout '" + path + "' -");
  EXPECT_EQ(Count(text, "Emissão: 14/12/2023"), 3) << text;
  for (const char* number : {"Página 1 de 3", "Página 2 de 3", "Página 3 de 3"}) EXPECT_EQ(Count(text, number), 1) << number;
  // The line break is needed: without it "nº 1" would also be found in "nº 10" to "nº 14".
  EXPECT_EQ(Count(text, "Operação nº 1\n"), 1) << text;
  EXPECT_EQ(Count(text, "Operação nº 14"), 1);

  std::istringstream fonts(Output("pdffonts '" + path + "'"));
  std::string line;
  int embedded = 0;
  std::getline(fonts, line), std::getline(fonts, line);  // the column titles and the rule
  while (std::getline(fonts, line)) {
    std::istringstream fields(line);
    std::string name, kind1, kind2, encoding, emb;
    // The type column is read as two words, which makes "emb" the fifth field after name, type and
    // encoding.
    fields >> name >> kind1 >> kind2 >> encoding >> emb;
    EXPECT_EQ(emb, "yes") << line;
    ++embedded;
  }
  // Guards the loop above: with no output from the tool it would check nothing and still pass.
  EXPECT_GE(embedded, 1);

  // One line per page that shows a picture; every one of them the same object.
  std::istringstream images(Output("pdfimages -list '" + path + "'"));
  std::set<std::string> objects;
  int shown = 0;
  std::getline(images, line), std::getline(images, line);  // the column titles and the rule
  while (std::getline(images, line)) {
    std::istringstream fields(line);
    std::string column, object;
    for (int i = 0; i < 11; ++i) fields >> column;  // page num type width height color comp bpc enc interp
    fields >> object;
    objects.insert(object);
    ++shown;
  }
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(objects.size(), 1u) << "the logo is written once";
}

TEST_F(Pdf, AFolderThatCannotBeWrittenSaysSoAndAFailureLeavesNoFileBehind) {
  // A plain file stands where the folder should be, so no path below it can be created whatever
  // rights the test runs with.
  const std::string blocker = dir.filePath("a-file").toStdString();
  std::FILE* file = std::fopen(blocker.c_str(), "w");
  std::fclose(file);
  try {
    Document(report).WritePdf(blocker + "/listagem.pdf");
    FAIL() << "written into a file";
  } catch (const ReportError& error) {
    // The message names the folder, without the file name at its end.
    EXPECT_NE(std::string(error.what()).find("Não foi possível gravar o relatório na pasta \"" + blocker + "\""), std::string::npos)
        << error.what();
  }

  // A report that fails on its second page: the half-written file goes, an older file stays.
  const std::string path = dir.filePath("listagem.pdf").toStdString();
  // Leaves an empty older file under the target name; its size tells later whether it was touched.
  std::fclose(std::fopen(path.c_str(), "w"));
  int pages = 0;
  // The header prints once a page, so the second call comes when page one is already laid out.
  report.FindBand("Header")->OnBeforePrint = [&pages](Band&) {
    if (++pages == 2) throw std::runtime_error("falha no cabeçalho");
  };
  EXPECT_THROW(Document(report).WritePdf(path), std::runtime_error);
  // The two are "a-file" and the older "listagem.pdf"; a leftover partial file would make three.
  EXPECT_EQ(FilesIn(dir).size(), 2u);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace korvo::report::test
