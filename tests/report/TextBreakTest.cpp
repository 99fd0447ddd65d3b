// Breaking text into lines with the layout's own measures. A monospaced font keeps the widths
// readable: every character is 0.6 em wide.
#include "platform/report/FontMetrics.h"
#include "platform/report/TextBreak.h"
#include "platform/report/Units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::report {
namespace {

const ReportFont kMono{"Courier New", 10, false, false, kBlack};

double Chars(int n) { return FontMetrics(kMono).Advance('x') * n; }

TEST(TextBreak, WrapsAtBlanksKeepsLineBreaksAndEmptyLinesAndCutsLongWords) {
  struct Case {
    const char* text;
    int width;  // in characters
    std::vector<std::string> lines;
  } cases[] = {
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"exactly10c", 10, {"exactly10c"}},
      {"exactly10c next", 10, {"exactly10c", "next"}},
      {"abcdefghijklmnopqrstuvwxy", 10, {"abcdefghij", "klmnopqrst", "uvwxy"}},
      {"one\n\ntwo", 10, {"one", "", "two"}},
      {"one\r\ntwo\rthree\n", 10, {"one", "two", "three", ""}},
      {"", 10, {""}},
      {"wide   blanks   here", 10, {"wide", "blanks", "here"}},
      {"ação é válida", 6, {"ação é", "válida"}},
  };
  const FontMetrics metrics(kMono);
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, Chars(c.width), metrics), c.lines) << c.text;
}

TEST(TextBreak, OneLineIsCutAtWholeCharactersAndControlsPrintAsBlanks) {
  struct Case {
    const char* text;
    int width;
    const char* line;
  } cases[] = {
      {"short", 10, "short"},
      {"a much longer text", 10, "a much lon"},
      {"tab\there", 10, "tab here"},
      {"two\nlines", 10, "two lines"},
      {"çççççççççççç", 5, "ççççç"},
      {"abc", 0, ""},
  };
  const FontMetrics metrics(kMono);
  for (const Case& c : cases) EXPECT_EQ(FitLine(c.text, Chars(c.width), metrics), c.line) << c.text;
}

TEST(TextBreak, MeasuresWithTheInstalledFontsWidths) {
  // Arial-compatible widths: "W" is wider than "i", and 10 points of Courier is 6 points a character.
  const FontMetrics arial(ReportFont{});
  EXPECT_GT(arial.Width("WWW"), 2 * arial.Width("iii"));
  EXPECT_NEAR(FontMetrics(kMono).Width("abcde"), 5 * PointsToMm(6), 0.01);
  EXPECT_NEAR(arial.LineHeight(), PointsToMm(10) * 1.117, 0.01);
}

}  // namespace
}  // namespace korvo::report
