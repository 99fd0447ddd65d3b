// A file the platform was asked to read could not be read. The message is for the user; the
// path and the system's reason are kept apart for whoever investigates.
#pragma once

#include "platform/common/Export.h"

#include <stdexcept>
#include <string>

namespace korvo::grid {

class KORVO_API EFileError : public std::runtime_error {
 public:
  EFileError(std::string path, std::string detail);

  const std::string& Path() const { return path_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::string path_;
  std::string detail_;
};

}  // namespace korvo::grid
