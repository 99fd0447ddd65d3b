/*
 * Quotes a name for SQL by doubling inner quotes: A"B becomes "A""B".
 */
#include "framework/QuotedIdentifier.h"

namespace korvo::formulas {

std::string QuotedIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

} // namespace korvo::formulas
