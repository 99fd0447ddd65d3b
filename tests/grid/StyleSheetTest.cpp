// The suite's shared grid look: every element of "Default" and "Default2".
#include "platform/grid/StyleRepository.h"

#include <gtest/gtest.h>

namespace korvo::grid {
namespace {

// Both standard sheets must agree on the eleven elements in this table, so the same rows are
// checked against each sheet. BandHeader is left out because the two sheets differ there; the next
// test covers it.
TEST(StandardSheets, EveryElementHasItsColoursAndFont) {
  struct Case {
    StyleElement element;
    const char* background;
    // Compared as text: a fixed colour prints as # and six hex digits, while the header's text
    // colour prints as the name "windowtext".
    const char* text;
  } cases[] = {
      {StyleElement::Content, "#FFFFFF", "#000000"},
      {StyleElement::ContentOdd, "#FFFFFF", "#000000"},
      {StyleElement::ContentEven, "#F1F0ED", "#000000"},
      {StyleElement::Selection, "#0A246A", "#FFFFFF"},
      {StyleElement::Inactive, "#0A246A", "#FFFFFF"},
      {StyleElement::Header, "#DEDEBC", "windowtext"},
      {StyleElement::Footer, "#D4D0C8", "#000000"},
      {StyleElement::Indicator, "#D4D0C8", "#000000"},
      {StyleElement::Group, "#808080", "#D4D0C8"},
      {StyleElement::GroupByBox, "#3A6EA5", "#FFFFFF"},
      {StyleElement::Preview, "#FFFFFF", "#0A246A"},
  };
  StyleRepository repository;
  repository.AddStandardSheets();
  for (const char* sheetName : {"Default", "Default2"}) {
    const StyleSheet* sheet = repository.FindSheet(sheetName);
    // Fatal, because the lines below dereference the pointer. The colour and font checks are not,
    // so one run reports each element that differs.
    ASSERT_NE(sheet, nullptr) << sheetName;
    EXPECT_EQ(sheet->Caption(), "Windows Standard");
    for (const Case& c : cases) {
      const Style* style = sheet->StyleOf(c.element);
      ASSERT_NE(style, nullptr) << sheetName << " " << StyleElementName(c.element);
      EXPECT_EQ(style->background.ToString(), c.background) << sheetName << " " << StyleElementName(c.element);
      EXPECT_EQ(style->text.ToString(), c.text) << sheetName << " " << StyleElementName(c.element);
      EXPECT_EQ(style->font, (Font{"Verdana", 8, false})) << sheetName << " " << StyleElementName(c.element);
    }
  }
}

TEST(StandardSheets, OnlyTheBandedSheetHasABandHeader) {
  StyleRepository repository;
  repository.AddStandardSheets();
  EXPECT_EQ(repository.FindSheet("Default")->StyleOf(StyleElement::BandHeader), nullptr);
  const Style* band = repository.FindSheet("Default2")->StyleOf(StyleElement::BandHeader);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->background.ToString(), "#D4D0C8");
  EXPECT_EQ(band->text.ToString(), "#000000");
  EXPECT_EQ(band->font, (Font{"Tahoma", 10, false}));
  // Eleven elements in each of two sheets make 22 styles, and the band header of "Default2" is the
  // 23rd. Sharing a style between the sheets or adding an element changes this number.
  EXPECT_EQ(repository.StyleCount(), 23u);
  EXPECT_NE(repository.FindStyle("cxStyle23"), nullptr);
}

}  // namespace
}  // namespace korvo::grid
