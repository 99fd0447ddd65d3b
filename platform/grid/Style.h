// A named grid style (background, text colour, font) and a style sheet that assigns styles to
// the elements of a view.
#pragma once

#include "platform/common/Export.h"
#include "platform/grid/Color.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvo::grid {

struct KORVO_API Font {
  std::string name;
  int size = 8;  // points
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

struct KORVO_API Style {
  std::string name;
  Color background = Color::White();
  Color text = Color::Black();
  Font font;
};

// The parts of a view a style sheet dresses. BandHeader applies to banded views only.
enum class StyleElement {
  Content,
  ContentOdd,
  ContentEven,
  Selection,
  Inactive,
  Header,
  Footer,
  Indicator,
  Group,
  GroupByBox,
  Preview,
  BandHeader,
};
inline constexpr std::size_t kStyleElementCount = 12;

KORVO_API std::string_view StyleElementName(StyleElement element);

class KORVO_API StyleSheet {
 public:
  explicit StyleSheet(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  // The style of the element, or nullptr when the sheet leaves it to the view's defaults.
  const Style* StyleOf(StyleElement element) const;
  // The style must outlive the sheet (the repository owns both).
  void SetStyle(StyleElement element, const Style* style);

 private:
  std::string name_;
  std::string caption_;
  std::array<const Style*, kStyleElementCount> styles_{};
};

}  // namespace korvo::grid
