// A small page on which pagination shows at a glance: 100 x 60 mm with 5 mm margins, a 10 mm
// page header, a 5 mm column header, 5 mm detail bands and a 5 mm footer, so that 30 mm are
// left for detail bands: six rows a page.
#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvo::report::test {

// Keeps every page laid out.
struct CollectPages : PageSink {
  // Copies the page, so tests can read it after the render has ended. The two counts are
  // overwritten on each page and end up as the table sizes at the last one.
  void AddPage(const Page& page, const Resources& resources) override {
    pages.push_back(page);
    fonts = resources.fonts.size();
    pictures = resources.pictures.size();
  }
  void Finish() override { finished = true; }
  std::vector<Page> pages;
  std::size_t fonts = 0, pictures = 0;
  bool finished = false;
};

// Keeps drawing order. The pointers lead into the page's own items, so the page must outlive them
// and stay unchanged.
inline std::vector<const TextRun*> TextsOf(const Page& page) {
  std::vector<const TextRun*> texts;
  for (const Primitive& item : page.items)
    if (const auto* text = std::get_if<TextRun>(&item)) texts.push_back(text);
  return texts;
}

// Copies the strings, so unlike the runs from TextsOf they stay valid without the page.
inline std::vector<std::string> WordsOf(const Page& page) {
  std::vector<std::string> words;
  for (const TextRun* text : TextsOf(page)) words.push_back(text->text);
  return words;
}

// Builds the report with its four bands in the constructor; tests then adjust it through the kept
// pointers, set rows and call Pages. The report owns the bands and items, and the pointers have to
// stay valid while further ones are added.
struct SmallPage : ::testing::Test {
  static constexpr double kFooterTop = 50;  // 60 - 5 margin - 5 footer

  SmallPage() {
    report.paperWidth = 100;
    report.paperHeight = 60;
    report.marginTop = report.marginBottom = report.marginLeft = report.marginRight = 5;
    // A fixed moment makes printed dates and times the same on each run.
    report.clock = [] { return Moment{2023, 12, 14, 9, 5, 7}; };
    Band& header = report.AddBand(BandKind::PageHeader, "Header");
    header.height = 10;
    title = &header.Add<Label>("Title");
    title->caption = "Title";
    title->autoSize = true;
    Band& columns = report.AddBand(BandKind::ColumnHeader, "Columns");
    columns.height = 5;
    Label& caption = columns.Add<Label>("Caption");
    caption.caption = "Name";
    caption.autoSize = true;
    detail = &report.AddBand(BandKind::Detail, "Detail");
    detail->height = 5;
    name = &detail->Add<DataText>("Name");
    name->field = "NAME";
    // Neither auto-sized nor wrapped, so a longer text is cut at 40 mm.
    name->width = 40;
    name->height = 5;
    footer = &report.AddBand(BandKind::PageFooter, "Footer");
    footer->height = 5;
    page = &footer->Add<SystemText>("Page");
    page->value = SystemValue::PageNumber;
    page->text = "p.";
    page->autoSize = true;
  }

  // Each row lists its values in the order of the field names; the default name is the one the
  // detail item reads. A second call replaces the earlier data entirely.
  void Rows(std::vector<std::vector<std::string>> rows, std::vector<std::string> fields = {"NAME"}) {
    report.data = std::make_shared<TextRows>(std::move(fields), std::move(rows));
  }
  void NumberedRows(int count) {
    std::vector<std::vector<std::string>> rows;
    // Rows count from 1, so with plain rows page n starts at row 6(n - 1) + 1: page 2 at r7.
    for (int i = 1; i <= count; ++i) rows.push_back({"r" + std::to_string(i)});
    Rows(rows);
  }
  // Lays the report out afresh with a new document and sink on each call, so a test can change the
  // report and call again. Also checks that the render ran to its end and told the sink so.
  std::vector<Page> Pages() {
    CollectPages sink;
    EXPECT_TRUE(Document(report).Render(sink));
    EXPECT_TRUE(sink.finished);
    return sink.pages;
  }

  Report report;
  Label* title;
  Band* detail;
  DataText* name;
  Band* footer;
  SystemText* page;
};

}  // namespace korvo::report::test
