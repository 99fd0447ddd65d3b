// Small text helpers of the engine (ASCII case folding: names are ASCII).
#pragma once

#include <string>
#include <string_view>

namespace korvo::db {

std::string toUpper(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace korvo::db
