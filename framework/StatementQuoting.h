// Names and texts written into a statement whatever characters they hold: enclosed in their
// quotes, an inner quote doubled, so that they end where they are meant to.
#pragma once

#include <string>
#include <string_view>

namespace korvo::formulas {

// The name as a quoted identifier: in double quotes, an inner double quote doubled.
std::string QuotedIdentifier(std::string_view name);
// The text as a string literal: in single quotes, an inner single quote doubled.
std::string QuotedLiteral(std::string_view text);

} // namespace korvo::formulas
