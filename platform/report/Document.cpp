/*
 * Runs a report through Layout one page at a time. The PDF and text outputs both go through
 * Render, which feeds a sink, while PageCount only counts. Each pass builds a new Layout, which
 * rewinds the data and runs the report's handlers again, so the handlers must bear being run more
 * than once.
 */
#include "platform/report/Document.h"

#include "platform/report/Layout.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/report/TextDump.h"

#include <sstream>

namespace korvo::report {

namespace {

bool UsesPageTotal(const Report& report) {
  for (const auto& band : report.Bands()) {
    for (const auto& item : band->Items()) {
      if (item->enabled && item->Kind() == ItemKind::SystemText &&
          static_cast<const SystemText&>(*item).value == SystemValue::PageOfPages)
        return true;
    }
  }
  return false;
}

}  // namespace

Document::Document(Report& report) : report_(report) {}

std::string Document::Title() const { return report_.title; }

int Document::PageCount() const {
  Resources resources;
  LayoutOptions options;
  options.moment = report_.clock ? report_.clock() : Now();
  Layout layout(report_, resources, options);
  Page page;
  int pages = 0;
  while (layout.NextPage(page)) ++pages;
  return pages;
}

bool Document::Render(PageSink& sink, const Progress& progress) const {
  LayoutOptions options;
  // Read once, so the counting and the printing pass work with the same date and time.
  options.moment = report_.clock ? report_.clock() : Now();
  int done = 0;
  Page page;
  if (UsesPageTotal(report_)) {
    // The counting pass has its own Resources, so the sink gets only what the printing pass
    // registers.
    Resources counting;
    Layout count(report_, counting, options);
    while (count.NextPage(page)) {
      ++options.totalPages;
      // done runs on through both passes: a three-page report with a page total reports 1 to 6.
      if (progress && !progress(++done)) return false;
    }
  }
  Resources resources;
  Layout layout(report_, resources, options);
  while (layout.NextPage(page)) {
    sink.AddPage(page, resources);
    if (progress && !progress(++done)) return false;
  }
  sink.Finish();
  return true;
}

void Document::WritePdf(const std::string& path) const {
  WritePdfFile(path, {report_.title, report_.creator}, [this](PageSink& pdf) { Render(pdf); });
}

std::string Document::TextDump() const {
  std::ostringstream out;
  TextDumpSink dump(out, report_);
  Render(dump);
  return out.str();
}

}  // namespace korvo::report
