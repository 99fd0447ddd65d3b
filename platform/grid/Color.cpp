/*
 * Turns a colour into "windowtext" or seven characters such as "#808080", which with the
 * terminator fill text.
 */
#include "platform/grid/Color.h"

#include <cstdio>

namespace korvo::grid {

std::string Color::ToString() const {
  if (system_ == SystemColor::WindowText) return "windowtext";
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb_ & 0xFFFFFFu));
  return text;
}

}  // namespace korvo::grid
