// The translation file: parsing, the clamped language index, missing keys, unreadable files.
#include "platform/grid/EFileError.h"
#include "platform/grid/GridTexts.h"
#include "platform/grid/IniText.h"
#include "platform/grid/Localizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace korvo::grid {
namespace {

// Packs the odd cases into one text: a byte order mark, mixed line ends, a comment, a key before
// any section, blanks around a key, an empty value, a line without an equals sign and a section
// that appears twice.
const char* const kThreeLanguages =
    "\xEF\xBB\xBF; grid texts\r\n"
    "orphan=before any section\r\n"
    "[English]\r\n"
    "NoDataText=<No data>\r\n"
    "[Portuguese]\r\n"
    "NoDataText=<Sem dados para exibir>\r\n"
    "  GroupByBoxText = Arraste aqui \r\n"
    "SortAscending=\r\n"
    "no equals sign\r\n"
    "[Spanish]\n"
    "NoDataText=<Sin datos>\n"
    "[Portuguese]\n"
    "ClearSorting=Limpar ordem=sim\n";

TEST(IniText, SectionsKeysAndTexts) {
  const std::vector<IniSection> sections = ParseIniText(kThreeLanguages);
  // Four headers give three sections, because the second Portuguese header adds to the first, and
  // the orphan key opens no section of its own.
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].name, "English");
  const auto& pt = sections[1].values;
  EXPECT_EQ(sections[1].name, "Portuguese");
  // The four are NoDataText, GroupByBoxText, SortAscending with its empty text, and ClearSorting;
  // the line without an equals sign is dropped.
  EXPECT_EQ(pt.size(), 4u);
  EXPECT_EQ(pt.at("GroupByBoxText"), " Arraste aqui ");  // key trimmed, text as written
  // The split is at the first equals sign, so a later one stays in the text.
  EXPECT_EQ(pt.at("ClearSorting"), "Limpar ordem=sim");  // a repeated section continues
  EXPECT_EQ(sections[2].values.at("NoDataText"), "<Sin datos>");
}

// Becomes the current localizer as soon as it is built, and gives that place up when destroyed.
struct ActiveLocalizer : Localizer {
  ActiveLocalizer() { SetActive(true); }
};

// With three languages the index is held within 0 to 2, so 7 becomes 2 and -3 becomes 0. A file
// with one language turns 1 into 0, and one with none gives -1 and an empty name.
TEST(Localizer, SelectedIndexIsClampedToTheFileLanguages) {
  struct Case {
    const char* file;
    int requested;
    int selected;
    const char* language;
  } cases[] = {
      {kThreeLanguages, 1, 1, "Portuguese"},
      {kThreeLanguages, 7, 2, "Spanish"},
      {kThreeLanguages, -3, 0, "English"},
      {"[Portuguese]\nNoDataText=x\n", 1, 0, "Portuguese"},
      {"; nothing\n", 1, -1, ""},
  };
  for (const Case& c : cases) {
    Localizer localizer;
    localizer.LoadFromText(c.file);
    localizer.SetLanguageIndex(c.requested);
    EXPECT_EQ(localizer.LanguageIndex(), c.selected) << c.requested;
    EXPECT_EQ(localizer.LanguageName(), c.language) << c.requested;
  }
}

// GridText asks the active localizer first. An empty entry counts as missing, so "SortAscending="
// falls back to the built-in English just like a key the file lacks.
TEST(Localizer, MissingOrEmptyKeysShowTheBuiltInText) {
  struct Case {
    std::string_view key;
    const char* expected;
  } cases[] = {
      {grid_text::kNoData, "<Sem dados para exibir>"},
      {grid_text::kSortAscending, "Sort Ascending"},     // empty in the file
      {grid_text::kSortDescending, "Sort Descending"},   // absent from the file
  };
  ActiveLocalizer localizer;
  localizer.LoadFromText(kThreeLanguages);
  localizer.SetLanguageIndex(1);
  for (const Case& c : cases) EXPECT_EQ(GridText(c.key), c.expected) << c.key;
}

// Loading a file and choosing a language do not affect the grids by themselves; SetActive does, in
// both directions.
TEST(Localizer, GridsShowBuiltInEnglishUnlessALocalizerIsActive) {
  Localizer localizer;
  localizer.LoadFromText(kThreeLanguages);
  localizer.SetLanguageIndex(2);
  EXPECT_EQ(GridText(grid_text::kNoData), "<No data to display>");
  localizer.SetActive(true);
  EXPECT_EQ(GridText(grid_text::kNoData), "<Sin datos>");
  localizer.SetActive(false);
  EXPECT_EQ(GridText(grid_text::kNoData), "<No data to display>");
  {
    // Leaving the block destroys an active localizer. It must withdraw itself, or Current() would
    // point at a dead object.
    ActiveLocalizer shortLived;
  }
  EXPECT_EQ(Localizer::Current(), nullptr);
}

class LocalizerFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, which keeps the tests of this fixture apart when they
    // run side by side.
    folder_ = std::filesystem::temp_directory_path() /
              ("korvo-localizer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(LocalizerFile, LoadsAFileThatAnotherReaderHoldsOpen) {
  const auto path = folder_ / "traducaodevexpress.ini";
  // The stream is a temporary, so the file is written out and closed by the end of this statement,
  // before it is opened for reading.
  std::ofstream(path) << kThreeLanguages;
  std::ifstream otherReader(path);
  ASSERT_TRUE(otherReader.is_open());
  Localizer localizer;
  localizer.LoadFromFile(path.string());
  EXPECT_EQ(localizer.Languages(), (std::vector<std::string>{"English", "Portuguese", "Spanish"}));
}

TEST_F(LocalizerFile, UnreadableFileRaisesAFileErrorAndKeepsTheLanguages) {
  Localizer localizer;
  localizer.LoadFromText(kThreeLanguages);
  // Index 1 is neither the first nor the last language, so a failed load that reset the choice
  // would show.
  localizer.SetLanguageIndex(1);
  // Two ways to fail: a file that does not exist, and a folder given in place of a file.
  for (const auto& path : {folder_ / "missing.ini", folder_}) {
    try {
      localizer.LoadFromFile(path.string());
      FAIL() << "no error for " << path;
    } catch (const EFileError& error) {
      EXPECT_EQ(std::string(error.what()), "Não foi possível ler o arquivo \"" + path.string() + "\".");
      EXPECT_EQ(error.Path(), path.string());
      EXPECT_FALSE(error.Detail().empty());
    }
    // Checked after each failure: a load that fails must leave both the languages and the selected
    // one as they were.
    EXPECT_EQ(localizer.LanguageCount(), 3);
    EXPECT_EQ(localizer.LanguageName(), "Portuguese");
  }
}

}  // namespace
}  // namespace korvo::grid
