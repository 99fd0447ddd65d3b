// Layout: bands on pages, headers repeated, the footer's room kept, stretching text split
// over pages, system data, pictures.
#include "ReportFixture.h"

#include "platform/report/FontMetrics.h"
#include "platform/report/Picture.h"

#include <numeric>

namespace korvo::report::test {
namespace {

// Puts one blank between words, so a page's whole text can be compared with a single string in
// drawing order.
std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

TEST_F(SmallPage, DetailRowsFillEachPageBetweenTheRepeatedHeadersAndTheFooter) {
  NumberedRows(20);
  const std::vector<Page> pages = Pages();
  // Twenty rows at six a page: 6 + 6 + 6 + 2.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(Joined(WordsOf(pages[0])), "Title Name r1 r2 r3 r4 r5 r6 p.1");
  EXPECT_EQ(Joined(WordsOf(pages[1])), "Title Name r7 r8 r9 r10 r11 r12 p.2");
  EXPECT_EQ(Joined(WordsOf(pages[3])), "Title Name r19 r20 p.4");
  for (const Page& p : pages) {
    const std::vector<const TextRun*> texts = TextsOf(p);
    // The footer's text is the last one on the page, even on the last page, where two rows leave
    // most of the room empty.
    EXPECT_DOUBLE_EQ(texts.back()->box.y, kFooterTop) << "footer pinned on page " << p.number;
    // Texts 0 and 1 are the title and the column caption, so index 2 is the first row: 5 margin +
    // 10 header + 5 column header = 20.
    EXPECT_DOUBLE_EQ(texts[2]->box.y, 20) << "first row under the headers on page " << p.number;
    // Skips the two headers and the footer; a row is 5 mm high, so its bottom may touch the
    // footer's top but not pass it.
    for (std::size_t i = 2; i + 1 < texts.size(); ++i) EXPECT_LE(texts[i]->box.y + 5, kFooterTop);
  }
}

TEST_F(SmallPage, HeaderAndFooterFlagsForTheFirstAndLastPage) {
  NumberedRows(10);
  report.headerOnFirstPage = false;
  report.footerOnLastPage = false;
  const std::vector<Page> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  // Without the page header, the first page holds two more rows.
  EXPECT_EQ(Joined(WordsOf(pages[0])), "Name r1 r2 r3 r4 r5 r6 r7 r8 p.1");
  // The header returns on page two, which is also the last page and so goes without its footer.
  EXPECT_EQ(Joined(WordsOf(pages[1])), "Title Name r9 r10");
}

TEST_F(SmallPage, NoRowsStillPrintsOnePageWithHeadersAndFooter) {
  // First no data source at all, then one with zero rows; both have to give the same page.
  for (bool withData : {false, true}) {
    if (withData) Rows({});
    const std::vector<Page> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Joined(WordsOf(pages[0])), "Title Name p.1");
  }
}

TEST_F(SmallPage, ADetailBandWithNothingToPrintTakesNoRoom) {
  NumberedRows(100);
  // Takes the band's single item away. With it, 100 rows would need 17 pages.
  detail->Remove(*name);
  EXPECT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Document(report).PageCount(), 1);
}

TEST_F(SmallPage, SystemDataPrintsTheMomentAndPageOfPages) {
  // Thirteen rows make three pages. Page 1 already prints "de 3", so the total has to be known
  // before the first page is finished.
  NumberedRows(13);
  page->value = SystemValue::PageOfPages;
  page->text = "Página ";
  // Added after the page number, so its text comes last on each page and the page number second to
  // last.
  SystemText& when = footer->Add<SystemText>("When");
  when.value = SystemValue::DateTime;
  when.autoSize = true;
  when.left = 40;
  const std::vector<Page> pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  for (const Page& p : pages) {
    const std::vector<std::string> words = WordsOf(p);
    EXPECT_EQ(words[words.size() - 2], "Página " + std::to_string(p.number) + " de 3");
    // The fixture's clock gives 9:05:07, so this also checks that hours, minutes and seconds are
    // padded to two digits.
    EXPECT_EQ(words.back(), "14/12/2023 09:05:07");
  }
  EXPECT_EQ(Document(report).PageCount(), 3);
}

TEST_F(SmallPage, HandlersRunBeforeTheReportAndBeforeEachBandPrints) {
  NumberedRows(7);
  std::string events;
  report.OnBeforePrint = [&](Report&) { events += "report;"; };
  report.FindBand("Header")->OnBeforePrint = [&](Band&) {
    // The title gets the log's length at that moment: "report;" and two times "header;" are 21
    // characters on page two. The new caption shows on the very page whose header is about to
    // print.
    events += "header;";
    title->caption = "Title " + std::to_string(events.size());
  };
  const std::vector<Page> pages = Pages();
  // Seven rows need two pages, hence two header events; the exact string also shows that one
  // render calls no handler twice for a page.
  EXPECT_EQ(events, "report;header;header;");
  EXPECT_EQ(WordsOf(pages[1])[0], "Title 21");
}

// --- stretching text ---

struct Stretching : SmallPage {
  // The code is narrowed to 10 mm to make room for the text, which runs from 15 to 85 of the 90 mm
  // between the margins.
  Stretching() {
    name->width = 10;
    text = &detail->Add<DataText>("Text");
    text->field = "TEXT";
    text->left = 15;
    text->width = 70;
    text->height = 5;
    // With both flags on, the 5 mm height no longer limits the text: it breaks into lines and the
    // band grows with them.
    text->wordWrap = text->stretch = true;
  }
  // Joins "L1", "L2" and so on with line breaks, so each line is known by its number wherever it
  // lands.
  static std::string Lines(int from, int to) {
    std::string lines;
    for (int i = from; i <= to; ++i) lines += (i > from ? "\n" : "") + std::string("L") + std::to_string(i);
    return lines;
  }
  double LineHeight() const { return FontMetrics(text->font).LineHeight(); }
  DataText* text;
};

TEST_F(Stretching, ATallBandStartsWhereItIsAndGoesOnOverPagesLineByLine) {
  Rows({{"a", "short"}, {"b", Lines(1, 20)}, {"c", "after"}}, {"NAME", "TEXT"});
  const std::vector<Page> pages = Pages();
  std::vector<std::string> lines;
  double lastBottom = 0;
  int pageOfLast = 0;
  for (const Page& p : pages) {
    for (const TextRun* run : TextsOf(p)) {
      // Among the texts in this test, just the numbered lines begin with a capital L.
      if (run->text[0] == 'L') {
        lines.push_back(run->text);
        // The small tolerance absorbs rounding from adding up line heights.
        EXPECT_LE(run->box.y + run->box.height, kFooterTop + 1e-6) << run->text << " over the footer";
        lastBottom = run->box.y + run->box.height;
        pageOfLast = p.number;
      }
      if (run->text == "after") {
        // "after" may share the page with the last line, but then has to start at or below its
        // bottom.
        EXPECT_TRUE(p.number > pageOfLast || run->box.y >= lastBottom - 1e-6) << "the next row follows the last part";
      }
    }
  }
  std::vector<std::string> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back("L" + std::to_string(i));
  EXPECT_EQ(lines, expected) << "every line once, in order";
  // No page could hold the 20 lines whole, so moving the band would not help: it starts right
  // below row "a" on page one.
  EXPECT_EQ(Joined(WordsOf(pages[0])).substr(0, 23), "Title Name a short b L1");
  EXPECT_EQ(Joined(WordsOf(pages[1])).find(" b "), std::string::npos) << "the code prints with the first part only";
}

TEST_F(Stretching, ABandThatAFreshPageHoldsMovesToItWhole) {
  Rows({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", Lines(1, 5)}}, {"NAME", "TEXT"});
  // Three plain rows leave 15 of the 30 mm. The five lines must need more than that, or the band
  // would stay on page one and the test would show nothing.
  ASSERT_GT(5 * LineHeight(), 15.0);
  const std::vector<Page> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Joined(WordsOf(pages[1])), "Title Name d L1 L2 L3 L4 L5 p.2");
}

TEST_F(SmallPage, TenThousandCharactersAreCutInAPlainCellAndWrappedInAStretchingOne) {
  std::string huge;
  while (huge.size() < 10000) huge += "palavra ";
  huge.resize(10000);
  // The length is a multiple of the 8 characters of "palavra ", so the text would end in a blank.
  // Ending it in a letter lets the last check account for each blank.
  huge.back() = 'z';
  Rows({{huge}});
  const FontMetrics metrics(name->font);
  const std::vector<Page> plain = Pages();
  ASSERT_EQ(plain.size(), 1u);
  const std::string cut = WordsOf(plain[0])[2];
  EXPECT_EQ(huge.compare(0, cut.size(), cut), 0);
  EXPECT_LE(metrics.Width(cut), 40.0);
  // Together with the line above: the cut is the longest beginning that fits in 40 mm, as one more
  // character goes over.
  EXPECT_GT(metrics.Width(huge.substr(0, cut.size() + 1)), 40.0);

  name->wordWrap = name->stretch = true;
  std::string printed;
  const std::vector<Page> wrapped = Pages();
  EXPECT_GT(wrapped.size(), 10u);
  for (const Page& p : wrapped) {
    const std::vector<const TextRun*> texts = TextsOf(p);
    for (std::size_t i = 2; i + 1 < texts.size(); ++i) {
      EXPECT_LE(metrics.Width(texts[i]->text), 40.0 + 1e-9);
      // Gives back the blank that a line break swallows, so the joined lines can be compared with
      // the original text.
      printed += texts[i]->text + " ";
    }
  }
  EXPECT_EQ(printed, huge + " ") << "every word once, blanks only where lines break";
}

// --- pictures ---

TEST_F(SmallPage, APictureIsKeptOnceForEveryPageThatShowsItAndNoPictureDrawsNothing) {
  NumberedRows(13);
  ImageItem& logo = report.FindBand("Header")->Add<ImageItem>("Logo");
  logo.left = 60, logo.width = 20, logo.height = 8;
  logo.picture = std::make_shared<const Picture>(2, 1, std::vector<std::uint32_t>{0xFF000000u, 0xFFFFFFFFu});
  CollectPages sink;
  Document(report).Render(sink);
  ASSERT_EQ(sink.pages.size(), 3u);
  // The sink notes the size of the shared picture table, which stays at one entry over three
  // pages.
  EXPECT_EQ(sink.pictures, 1u);
  for (const Page& p : sink.pages) {
    const auto images = std::count_if(p.items.begin(), p.items.end(), [](const Primitive& item) {
      const auto* image = std::get_if<ImageRun>(&item);
      // Boxes count from the paper's edge: left 60 plus the 5 mm margin.
      return image && image->picture == 0 && image->box.x == 65 && image->box.width == 20;
    });
    EXPECT_EQ(images, 1) << "page " << p.number;
  }
  logo.picture = nullptr;
  for (const Page& p : Pages())
    EXPECT_TRUE(std::none_of(p.items.begin(), p.items.end(), [](const Primitive& i) { return std::holds_alternative<ImageRun>(i); }));
}

}  // namespace
}  // namespace korvo::report::test
