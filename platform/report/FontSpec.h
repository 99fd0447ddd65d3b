// A font as a report item asks for it.
#pragma once

#include "platform/report/Color.h"

#include <string>

namespace korvo::report {

struct FontSpec {
  std::string family = "Arial";
  double points = 10;
  bool bold = false;
  bool italic = false;
  Color color = kBlack;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

}  // namespace korvo::report
