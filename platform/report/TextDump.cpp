/*
 * Writes each page as a header line followed by one line for each primitive, in the order they are
 * drawn. Positions lose the page margin and are turned from millimetres into the report's units,
 * whereas lengths are only converted. The stream and the report are held by reference and must
 * outlive the sink.
 */
#include "platform/report/TextDump.h"

#include "platform/report/FontMetrics.h"
#include "platform/report/Report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvo::report {

namespace {

// A number with at most `decimals` decimals, trailing zeros dropped, "-0" shown as "0".
std::string Number(double value, int decimals = 1) {
  // A decimal point whatever the process locale: the dump is compared as text.
  char text[64];
  // Rounding comes first so that a tiny negative value turns into zero and loses its sign: -0.04
  // becomes -0 and prints as "0".
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  const auto written = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, decimals);
  // Dropping zeros stops at the decimal point, so 10.04 goes through "10.0" to "10". This relies
  // on at least one decimal being asked for.
  std::string s(text, written.ptr);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Hex(Color color) {
  char text[8];
  // The mask drops the alpha byte, leaving exactly six digits: 0xFFC0C0C0 prints as C0C0C0.
  std::snprintf(text, sizeof text, "%06X", color & 0xFFFFFF);
  return text;
}

}  // namespace

TextDumpSink::TextDumpSink(std::ostream& out, const Report& report) : out_(out), report_(report) {}

void TextDumpSink::AddPage(const Page& page, const Resources& resources) {
  // In a pixel report with a 10 mm left margin, x = 20 mm is 10 mm from the margin, printed as
  // 37.8.
  const auto x = [this](double mm) { return Number(FromMm(report_.GetUnits(), mm - report_.marginLeft)); };
  const auto y = [this](double mm) { return Number(FromMm(report_.GetUnits(), mm - report_.marginTop)); };
  const auto length = [this](double mm) { return Number(FromMm(report_.GetUnits(), mm)); };
  out_ << "page " << page.number << (page.orientation == Orientation::Portrait ? " portrait" : " landscape") << '\n';
  for (const Primitive& item : page.items) {
    if (const auto* text = std::get_if<TextRun>(&item)) {
      const ReportFont& font = resources.fonts[static_cast<std::size_t>(text->font)];
      const double spare = text->box.width - FontMetrics(font).Width(text->text);
      const double shift = text->originX - text->box.x;
      // The alignment is worked out from where the text starts. With a box of 120 and a text of 40
      // the spare room is 80: a shift of 0 is left, 80 is right and 40 is center. A text that
      // fills its box exactly reads as left.
      const char* align = std::abs(shift) < 1e-6 ? "left" : std::abs(shift - spare) < 1e-6 ? "right" : "center";
      out_ << "text " << x(text->box.x) << ',' << y(text->box.y) << " w" << length(text->box.width) << ' ' << align
           << (font.bold ? " bold" : "") << (font.italic ? " italic" : "") << " \"" << text->text << "\" "
           << font.family << ' ' << Number(font.points) << '\n';
    } else if (const auto* line = std::get_if<LineRun>(&item)) {
      // The weight stays in millimetres with two decimals, whatever the report's units.
      out_ << "line " << x(line->x1) << ',' << y(line->y1) << ' ' << x(line->x2) << ',' << y(line->y2) << ' '
           << Number(line->weight, 2) << '\n';
    } else if (const auto* rect = std::get_if<RectRun>(&item)) {
      out_ << "rect " << x(rect->box.x) << ',' << y(rect->box.y) << ' ' << length(rect->box.width) << 'x'
           << length(rect->box.height);
      if (rect->fill != kNoColor) out_ << " fill " << Hex(rect->fill);
      if (rect->pen != kNoColor) out_ << " pen " << Hex(rect->pen);
      out_ << '\n';
    } else if (const auto* image = std::get_if<ImageRun>(&item)) {
      out_ << "image " << x(image->box.x) << ',' << y(image->box.y) << ' ' << length(image->box.width) << 'x'
           << length(image->box.height) << " #" << image->picture << '\n';
    }
  }
}

}  // namespace korvo::report
