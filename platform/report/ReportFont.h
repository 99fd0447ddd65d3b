// A font as a report item asks for it.
#pragma once

#include "platform/report/Color.h"

#include <string>

namespace korvo::report {

struct ReportFont {
  std::string family = "Arial";
  double points = 10;
  bool bold = false;
  bool italic = false;
  Color color = kBlack;
  friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

}  // namespace korvo::report
