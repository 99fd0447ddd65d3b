// The text helpers of every layer. Case folding is ASCII only: the names, keys and settings it
// serves are ASCII. A blank is a space or a control character (tab, line ends).
#pragma once

#include "platform/common/Export.h"

#include <string>
#include <string_view>

namespace korvo::db {

KORVO_API bool isBlank(char c);
// Without blanks at either end.
KORVO_API std::string_view trimmed(std::string_view text);
KORVO_API std::string trim(std::string_view text);
KORVO_API std::string toUpper(std::string_view text);
KORVO_API std::string toLower(std::string_view text);
KORVO_API bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace korvo::db
