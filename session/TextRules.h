// The text and number rules the session routines share.
#pragma once

#include "platform/db/TextUtil.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvo::formulas {

// Trimming and case folding are platform/db/TextUtil.h's; these names stay for the screens that
// call them.
inline std::string trimBlanks(std::string_view text) { return db::trim(text); }
inline std::string upperAscii(std::string_view text) { return db::toUpper(text); }

// A whole number written in decimal digits with an optional sign, blanks around allowed;
// nullopt for anything else (also an empty text or one out of range of int).
std::optional<int> parseWholeNumber(std::string_view text);

// A decimal number as the user writes it in the user's locale (its decimal separator; an
// exponent is allowed); nullopt for an empty text, anything else, infinity or not-a-number.
std::optional<double> parseLocaleDecimal(std::string_view text);
// The same with a given decimal separator.
std::optional<double> parseDecimal(std::string_view text, char decimalSeparator);

// The decimal separator of the user's locale (the environment's); '.' when it cannot be known.
char userDecimalSeparator();

} // namespace korvo::formulas
