// A name written into a statement as an identifier, whatever characters it holds.
#pragma once

#include <string>
#include <string_view>

namespace korvo::formulas {

// The name in double quotes, an inner double quote doubled.
std::string QuotedIdentifier(std::string_view name);

} // namespace korvo::formulas
