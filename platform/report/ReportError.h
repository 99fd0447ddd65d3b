// A report that cannot be produced: the message is for the user.
#pragma once

#include "platform/common/Export.h"

#include <stdexcept>
#include <string>

namespace korvo::report {

class KORVO_API ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace korvo::report
