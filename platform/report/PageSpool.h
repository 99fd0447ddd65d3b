// Laid-out pages kept for going back and forth (a preview): each page is written to a private
// temporary file as it comes and read back when asked for, so memory holds one page however
// long the document is. The file goes with the spool.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/Page.h"

#include <cstdio>
#include <vector>

namespace korvo::report {

class KORVO_API PageSpool : public PageSink {
 public:
  // Throws ReportError when no temporary file can be made.
  PageSpool();
  ~PageSpool() override;
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  void AddPage(const Page& page, const Resources& resources) override;

  int PageCount() const { return static_cast<int>(offsets_.size()); }
  // Page index (from 0) as it was laid out; throws std::out_of_range for a page not there.
  Page ReadPage(int index) const;
  const Resources& GetResources() const { return resources_; }
  // Hands every page to sink, in order, and finishes it.
  void Replay(PageSink& sink) const;

 private:
  std::FILE* file_;
  std::vector<long> offsets_;
  Resources resources_;
};

}  // namespace korvo::report
