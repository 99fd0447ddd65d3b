// A UI script stops: a failed expect, an unknown command, input the screen refuses, or a
// modal form or message box left open at the end of the script.
#pragma once

#include <string>

#include "platform/ui/Application.h"

namespace korvo::ui::scripted {

class KORVO_API ScriptFailure : public DriverStop {
 public:
  ScriptFailure(int line, const std::string& message)
      : DriverStop("line " + std::to_string(line) + ": " + message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

}  // namespace korvo::ui::scripted
