/*
 * Fits text to a width by adding up character advances from FontMetrics. WrapText cuts the text at
 * its line breaks and hands each non-empty paragraph to WrapParagraph, which breaks it into lines;
 * FitLine cuts a single line instead. Both allow the same tiny slack, so text exactly as wide as
 * its box still fits.
 */
#include "platform/report/TextBreak.h"

#include "platform/report/FontMetrics.h"

namespace korvo::report {

namespace {

constexpr double kSlack = 1e-9;  // widths that are equal on paper may differ in the last bit

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Breaks one paragraph (no line breaks in it) into lines.
void WrapParagraph(std::string_view text, double width, const FontMetrics& metrics,
                   std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (true) {
    // Walk characters while they fit, remembering the last blank seen.
    double used = 0;
    std::size_t at = start, lastBlank = std::string_view::npos, end = start;
    while (at < text.size()) {
      const std::size_t before = at;
      const double advance = metrics.Advance(NextChar(text, at));
      if (IsBlank(text[before])) lastBlank = before;
      // The first character of a line is taken even when it is too wide; without that test a
      // narrow box would never advance and the loop would not end.
      if (used + advance > width + kSlack && before > start) {
        end = before;
        break;
      }
      used += advance;
      end = at;
    }
    if (end >= text.size()) {
      lines.emplace_back(text.substr(start));
      return;
    }
    if (IsBlank(text[end])) {
      lastBlank = end;  // the break falls on a blank: the word before it fits whole
    }
    std::size_t next;
    // With advances of 1 and a width of 3, "ab cd" overflows at 'c'; the blank at 2 ends the line
    // as "ab" and the next one starts at 'c'.
    if (lastBlank != std::string_view::npos && lastBlank > start) {
      std::size_t cut = lastBlank;
      while (cut > start && IsBlank(text[cut - 1])) --cut;
      lines.emplace_back(text.substr(start, cut - start));
      next = lastBlank;
    } else {
      lines.emplace_back(text.substr(start, end - start));
      next = end;
    }
    while (next < text.size() && IsBlank(text[next])) ++next;
    // When only blanks remain after a break, they add no further line.
    if (next >= text.size()) return;
    start = next;
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, double width, const FontMetrics& metrics) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = text.find_first_of("\r\n", start);
    const std::string_view paragraph = text.substr(start, stop == std::string_view::npos ? text.npos : stop - start);
    if (paragraph.empty())
      lines.emplace_back();
    else
      WrapParagraph(paragraph, width, metrics, lines);
    if (stop == std::string_view::npos) return lines;
    // "\r\n" counts as one break, so "a\r\n\nb" gives "a", an empty line and "b". A break at the
    // very end leaves one last empty line.
    start = stop + (text.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
  }
}

std::string FitLine(std::string_view text, double width, const FontMetrics& metrics) {
  double used = 0;
  bool controls = false;
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextChar(text, at);
    const bool control = c == '\n' || c == '\r' || c == '\t';
    controls = controls || control;
    used += metrics.Advance(control ? U' ' : c);
    if (used > width + kSlack) break;
    // The end moves only past a whole character that fitted, so a character of several bytes is
    // never split.
    end = at;
  }
  std::string line(text.substr(0, end));
  if (controls) {
    for (char& c : line) {
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
  }
  return line;
}

}  // namespace korvo::report
