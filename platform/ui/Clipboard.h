// The clipboard, through the application's driver.
#pragma once

#include <string>

#include "platform/common/Export.h"

namespace korvo::ui {

class KORVO_API Clipboard {
 public:
  static std::string AsText();
  static void SetAsText(const std::string& text);
};

}  // namespace korvo::ui
