/*
 * Gives each font and picture an index that stays valid: a linear search returns the position of
 * an equal entry, and otherwise the new one goes at the end.
 */
#include "platform/report/Page.h"

namespace korvo::report {

PageSink::~PageSink() = default;

int Resources::FontId(const ReportFont& font) {
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] == font) return static_cast<int>(i);
  }
  fonts.push_back(font);
  return static_cast<int>(fonts.size() - 1);
}

int Resources::PictureId(const std::shared_ptr<const Picture>& picture) {
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Compares pointers, not pixels.
    if (pictures[i] == picture) return static_cast<int>(i);
  }
  pictures.push_back(picture);
  return static_cast<int>(pictures.size() - 1);
}

}  // namespace korvo::report
