// A document a driver can preview or print (a laid-out report). The report engine implements
// it; the UI layer knows nothing else of reports.
#pragma once

#include <string>

#include "platform/common/Export.h"

namespace korvo::ui {

class KORVO_API Printable {
 public:
  virtual ~Printable();
  virtual std::string Title() const = 0;
  virtual int PageCount() const = 0;
  // Writes the document as PDF; throws on failure.
  virtual void WritePdf(const std::string& path) const = 0;
  // A plain-text rendering for tests and dumps.
  virtual std::string TextDump() const { return ""; }
};

}  // namespace korvo::ui
