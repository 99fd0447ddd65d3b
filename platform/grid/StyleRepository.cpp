/*
 * Stores styles and sheets, finds them by name and builds two standard sheets from a table of
 * looks. Each object has its own heap allocation, so references handed out, and the style pointers
 * kept in sheets, stay valid while the vectors grow.
 */
#include "platform/grid/StyleRepository.h"

#include <string>

namespace korvo::grid {

const Style& StyleRepository::AddStyle(Style style) {
  styles_.push_back(std::make_unique<Style>(std::move(style)));
  return *styles_.back();
}

StyleSheet& StyleRepository::AddSheet(std::string name) {
  sheets_.push_back(std::make_unique<StyleSheet>(std::move(name)));
  return *sheets_.back();
}

// Exact, case-sensitive search in order of adding; names are not checked for duplicates when
// added, so the earliest match wins.
const Style* StyleRepository::FindStyle(std::string_view name) const {
  for (const auto& style : styles_) {
    if (style->name == name) return style.get();
  }
  return nullptr;
}

const StyleSheet* StyleRepository::FindSheet(std::string_view name) const {
  for (const auto& sheet : sheets_) {
    if (sheet->Name() == name) return sheet.get();
  }
  return nullptr;
}

namespace {

struct ElementLook {
  StyleElement element;
  Color background;
  Color text;
  Font font;
};

// The fonts stand before the look tables because those copy them, and objects in one file are
// initialized in order of definition.
const Font kBody{"Verdana", 8, false};
const Font kBandHeader{"Tahoma", 10, false};

// The shared look of the suite's grids. The band header belongs to the banded sheet only.
const ElementLook kSharedLook[] = {
    {StyleElement::Content, Color::White(), Color::Black(), kBody},
    {StyleElement::ContentOdd, Color::White(), Color::Black(), kBody},
    {StyleElement::ContentEven, Color::Rgb(0xF1F0ED), Color::Black(), kBody},
    {StyleElement::Selection, Color::Rgb(0x0A246A), Color::White(), kBody},
    {StyleElement::Inactive, Color::Rgb(0x0A246A), Color::White(), kBody},
    {StyleElement::Header, Color::Rgb(0xDEDEBC), Color::WindowText(), kBody},
    {StyleElement::Footer, Color::Rgb(0xD4D0C8), Color::Black(), kBody},
    {StyleElement::Indicator, Color::Rgb(0xD4D0C8), Color::Black(), kBody},
    {StyleElement::Group, Color::Grey(), Color::Rgb(0xD4D0C8), kBody},
    {StyleElement::GroupByBox, Color::Rgb(0x3A6EA5), Color::White(), kBody},
    {StyleElement::Preview, Color::White(), Color::Rgb(0x0A246A), kBody},
};
const ElementLook kBandHeaderLook{StyleElement::BandHeader, Color::Rgb(0xD4D0C8), Color::Black(),
                                  kBandHeader};

}  // namespace

// On an empty repository this makes 23 styles: cxStyle1 to cxStyle11 for "Default", cxStyle12 to
// cxStyle22 for the same looks in "Default2", and cxStyle23 for its band header. The sheets share
// no style object, so each can be told apart by style name.
void StyleRepository::AddStandardSheets() {
  auto dress = [this](StyleSheet& sheet, const ElementLook& look) {
    // The number comes from the count before the style is added: with 11 stored, the next is
    // cxStyle12.
    const Style& style = AddStyle(
        {"cxStyle" + std::to_string(styles_.size() + 1), look.background, look.text, look.font});
    sheet.SetStyle(look.element, &style);
  };
  StyleSheet& plain = AddSheet("Default");
  plain.SetCaption("Windows Standard");
  for (const ElementLook& look : kSharedLook) dress(plain, look);

  StyleSheet& banded = AddSheet("Default2");
  banded.SetCaption("Windows Standard");
  for (const ElementLook& look : kSharedLook) dress(banded, look);
  dress(banded, kBandHeaderLook);
}

}  // namespace korvo::grid
