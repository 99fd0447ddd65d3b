// Pages as text, one primitive a line, in the report's own units measured from the top-left
// margin corner; for tests and for looking at a layout without drawing it.
//
//   page 1 portrait
//   rect 0,0 718x20 fill C0C0C0
//   line 0,66 718,66 0.26
//   text 10,3 w120 right bold "Valor" Arial 10
//   image 4,2 145x61 #0
#pragma once

#include "platform/common/Export.h"
#include "platform/report/Page.h"

#include <ostream>

namespace korvo::report {

class Report;

class KORVO_API TextDumpSink : public PageSink {
 public:
  TextDumpSink(std::ostream& out, const Report& report);
  void AddPage(const Page& page, const Resources& resources) override;

 private:
  std::ostream& out_;
  const Report& report_;
};

}  // namespace korvo::report
