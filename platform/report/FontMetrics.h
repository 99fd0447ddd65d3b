// Text measurement with fixed, device-independent metrics read from the font file itself
// (advance widths of its horizontal metrics, no kerning, no hinting), so that layout gives
// the same lines on every machine and every output. The outputs draw with the same file and
// kerning off.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/ReportFont.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvo::report {

class FontFace;

// The metrics of one font at one size, in millimetres.
class KORVO_API FontMetrics {
 public:
  explicit FontMetrics(const ReportFont& font);
  ~FontMetrics();
  FontMetrics(FontMetrics&&) noexcept;
  FontMetrics& operator=(FontMetrics&&) noexcept;

  // Width of a line of UTF-8 text (invalid bytes count as one character each).
  double Width(std::string_view text) const;
  // Width of one character.
  double Advance(char32_t c) const;
  // From the top of a line to its baseline.
  double Ascent() const;
  // From one line's top to the next.
  double LineHeight() const;

 private:
  const FontFace* face_;
  double mmPerUnit_;
};

// Decodes one UTF-8 character at text[at], advancing at; a bad byte gives U+FFFD and moves one.
KORVO_API char32_t NextChar(std::string_view text, std::size_t& at);

}  // namespace korvo::report
