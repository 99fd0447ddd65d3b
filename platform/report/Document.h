// A report to print: lays its pages out and hands them, one at a time, to an output. Nothing
// holds every page at once; a report with "page n of m" is laid out twice, first to count.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/Page.h"
#include "platform/ui/Printable.h"

#include <functional>
#include <string>

namespace korvo::report {

class Report;

// Told after each page laid out (counting ones too); false stops the printing.
using Progress = std::function<bool(int pagesDone)>;

class KORVO_API Document : public ui::Printable {
 public:
  explicit Document(Report& report);

  Report& GetReport() const { return report_; }

  std::string Title() const override;
  // Lays the report out once to count.
  int PageCount() const override;
  // Writes beside the file first and puts it in place only when complete: a failure leaves no
  // file behind and raises ReportError (or the error of the report's handlers).
  void WritePdf(const std::string& path) const override;
  std::string TextDump() const override;

  // Lays the pages out into sink and finishes it; false when progress stopped it (the sink is
  // then not finished).
  bool Render(PageSink& sink, const Progress& progress = {}) const;

 private:
  Report& report_;
};

}  // namespace korvo::report
