// Raised when code asks for a language that does not exist. Nothing changes when it is raised.
#pragma once

#include "platform/common/Export.h"

#include <stdexcept>
#include <string>

namespace korvo::lang {

class KORVO_API ELanguageError : public std::runtime_error {
 public:
  explicit ELanguageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace korvo::lang
