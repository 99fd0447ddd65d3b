/*
 * Gives style elements their names and stores a sheet's style pointers in an array indexed by the
 * enum value itself, so the enumerators must run from zero without gaps and agree with
 * kStyleElementCount.
 */
#include "platform/grid/Style.h"

namespace korvo::grid {

std::string_view StyleElementName(StyleElement element) {
  switch (element) {
    case StyleElement::Content: return "Content";
    case StyleElement::ContentOdd: return "ContentOdd";
    case StyleElement::ContentEven: return "ContentEven";
    case StyleElement::Selection: return "Selection";
    case StyleElement::Inactive: return "Inactive";
    case StyleElement::Header: return "Header";
    case StyleElement::Footer: return "Footer";
    case StyleElement::Indicator: return "Indicator";
    case StyleElement::Group: return "Group";
    case StyleElement::GroupByBox: return "GroupByBox";
    case StyleElement::Preview: return "Preview";
    case StyleElement::BandHeader: return "BandHeader";
  }
  // Reached only by a value that is no enumerator.
  return {};
}

const Style* StyleSheet::StyleOf(StyleElement element) const {
  return styles_[static_cast<std::size_t>(element)];
}

void StyleSheet::SetStyle(StyleElement element, const Style* style) {
  // A second call for an element replaces its style; nullptr returns it to the view's defaults.
  styles_[static_cast<std::size_t>(element)] = style;
}

}  // namespace korvo::grid
