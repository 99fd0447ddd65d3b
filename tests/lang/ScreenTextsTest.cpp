// Which text a screen shows for each element, named string and message-box key per language.
#include "platform/lang/ELanguageError.h"
#include "platform/lang/ScreenTexts.h"

#include <gtest/gtest.h>

#include <map>

namespace korvo::lang {
namespace {

// A slice of the list screen's table, with its empty cells.
ScreenTexts ListScreenTexts() {
  ScreenTexts texts;
  texts.Captions().Add({
      {{"B_Novo", "Novo1"}, "&Novo", "&Nuevo", "&New"},
      {"B_Pesquisa_Principal", "&Pesquisa"},
      {"B_Sair", "&Sair", "&Salir", "E&xit"},
  });
  texts.Hints().Add({{"B_Novo", "Cria um novo registro"}});
  texts.Strings().Add({{"IDS_0", "Listagem ", "Listado ", "Report "}});
  // The rows differ in what they leave out: "Confirm" has no Spanish cell and must fall back, and
  // "Retry" holds the same text in Portuguese and English, so its Spanish result shows the
  // fallback too.
  texts.MessageTexts().Add({
      {"Confirm", "Confirmação", "", "Confirm"},
      {"Information", "Informação", "Informacíon", "Information"},
      {"Yes", "&Sim", "&Si", "&Yes"},
      {"Retry", "&Retry", "", "&Retry"},
  });
  return texts;
}

// The detail screen carries English message texts only.
ScreenTexts DetailScreenTexts() {
  // With the Portuguese cells empty as well, the fallback within the table finds nothing and the
  // platform's text has to step in.
  ScreenTexts texts;
  texts.MessageTexts().Add({{"Confirm", "", "", "Confirm"}, {"Yes", "", "", "&Yes"}});
  return texts;
}

// Takes the place of a form and keeps the last text set for each element. The name "Gone" plays an
// element that the form does not have, which a target reports by returning false.
struct RecordingTarget : TextTarget {
  bool SetCaption(const std::string& name, const std::string& text) override {
    if (name == "Gone") return false;
    captions[name] = text;
    return true;
  }
  bool SetHint(const std::string& name, const std::string& text) override {
    hints[name] = text;
    return true;
  }
  std::map<std::string, std::string> captions;
  std::map<std::string, std::string> hints;
};

TEST(ScreenTexts, CaptionsPerLanguageWithEmptyCellsShowingPortuguese) {
  struct Case {
    LanguageId language;
    const char* element;
    const char* expected;
  } cases[] = {
      {kPortuguese, "B_Novo", "&Novo"},  {kSpanish, "B_Novo", "&Nuevo"},
      {kEnglish, "Novo1", "&New"},       {kEnglish, "B_Sair", "E&xit"},
      {kSpanish, "B_Pesquisa_Principal", "&Pesquisa"},
      {kEnglish, "B_Pesquisa_Principal", "&Pesquisa"},
  };
  const ScreenTexts texts = ListScreenTexts();
  for (const Case& c : cases) {
    // A new target for each case, so a text left by an earlier language cannot make a later case
    // pass. An element that was never set reads as an empty string here and fails the comparison.
    RecordingTarget form;
    texts.ApplyTo(form, c.language);
    EXPECT_EQ(form.captions[c.element], c.expected) << c.element << " in language " << c.language;
  }
}

// The hint row fills just its Portuguese cell, so English falls back to it in the same way as
// captions do.
TEST(ScreenTexts, HintsArePortugueseInEveryLanguage) {
  RecordingTarget form;
  ListScreenTexts().ApplyTo(form, kEnglish);
  EXPECT_EQ(form.hints["B_Novo"], "Cria um novo registro");
}

TEST(ScreenTexts, ElementMissingFromTheFormIsSkippedAndNotCounted) {
  ScreenTexts texts;
  texts.Captions().Add({{"Gone", "x", "y", "z"}, {"Here", "a", "b", "c"}});
  RecordingTarget form;
  // Two rows are tried and one element exists, so the count is 1; a missing element does not stop
  // the rows after it.
  EXPECT_EQ(texts.ApplyTo(form, kSpanish), 1);
  EXPECT_EQ(form.captions.count("Gone"), 0u);
  EXPECT_EQ(form.captions["Here"], "b");
}

// The stored text must come back untrimmed: "Report " keeps its blank in each language.
TEST(ScreenTexts, NamedStringsKeepTheirTrailingBlank) {
  const ScreenTexts texts = ListScreenTexts();
  EXPECT_EQ(texts.String("IDS_0", kPortuguese), "Listagem ");
  EXPECT_EQ(texts.String("IDS_0", kSpanish), "Listado ");
  EXPECT_EQ(texts.String("IDS_0", kEnglish), "Report ");
}

TEST(ScreenTexts, UndeclaredNamedStringIsAClearError) {
  // Written out instead of EXPECT_THROW because the wording is checked too: it must quote the
  // missing name. FAIL is reached only when nothing was thrown.
  try {
    ListScreenTexts().String("IDS_9", kPortuguese);
    FAIL() << "no error";
  } catch (const ELanguageError& error) {
    EXPECT_STREQ(error.what(), "The screen declares no text named \"IDS_9\".");
  }
}

// The order is the cell of the language asked for, then the Portuguese cell, then the platform's
// text. For the detail screen in Spanish, "Yes" has neither of the first two, so "&Yes" comes from
// the platform; the screen's English cell is not consulted.
TEST(ScreenTexts, MessageTextsFallBackToPortugueseThenToThePlatform) {
  struct Case {
    const char* screen;
    LanguageId language;
    const char* key;
    const char* expected;
  } cases[] = {
      {"list", kPortuguese, "Confirm", "Confirmação"},
      {"list", kSpanish, "Confirm", "Confirmação"},  // empty Spanish cell
      {"list", kSpanish, "Information", "Informacíon"},
      {"list", kSpanish, "Yes", "&Si"},
      {"list", kEnglish, "Yes", "&Yes"},
      {"list", kSpanish, "Retry", "&Retry"},
      {"list", kPortuguese, "NoToAll", "N&o to All"},  // not declared: the platform's text
      {"detail", kEnglish, "Yes", "&Yes"},
      {"detail", kPortuguese, "Confirm", "Confirm"},  // no Portuguese cell: the platform's text
      {"detail", kSpanish, "Yes", "&Yes"},
  };
  const ScreenTexts list = ListScreenTexts();
  const ScreenTexts detail = DetailScreenTexts();
  for (const Case& c : cases) {
    // The std::string is needed: comparing two const char pointers would compare addresses, not
    // letters.
    const ScreenTexts& texts = std::string(c.screen) == "list" ? list : detail;
    EXPECT_EQ(texts.MessageText(c.key, c.language), c.expected)
        << c.screen << " " << c.key << " in language " << c.language;
  }
}

// The list screen declares four message keys, yet the map holds all fifteen: declared ones such as
// "Yes" carry the screen's text, and the rest, such as "Help", the platform's.
TEST(ScreenTexts, MessageTextsForCoverEveryStandardKey) {
  const MessageTextMap texts = ListScreenTexts().MessageTextsFor(kSpanish);
  EXPECT_EQ(texts.size(), 15u);
  EXPECT_EQ(texts.at("Yes"), "&Si");
  EXPECT_EQ(texts.at("Help"), "&Help");
}

// The later row replaces the whole earlier one but keeps its position, so "A" still comes before
// "B". Its empty Spanish cell resolves to the new Portuguese text "a2", not to "a1". An unknown
// name gives no value at all, which callers can tell apart from an empty text.
TEST(TextTable, LaterRowForTheSameElementReplacesItInPlace) {
  TextTable table{{"A", "a1"}, {"B", "b"}, {"A", "a2", "", "a2en"}};
  EXPECT_EQ(table.ElementNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(table.Resolve("A", kEnglish), "a2en");
  EXPECT_EQ(table.Resolve("A", kSpanish), "a2");
  EXPECT_FALSE(table.Resolve("C", kPortuguese).has_value());
}

}  // namespace
}  // namespace korvo::lang
