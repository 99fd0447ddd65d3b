/*
 * One loop, Enclosed, serves both quoting functions, which differ only in the quote character they
 * pass.
 */
#include "framework/StatementQuoting.h"

namespace korvo::formulas {

namespace {

std::string Enclosed(std::string_view text, char quote)
{
    std::string enclosed(1, quote);
    for (char c : text) {
        enclosed += c;
        // With a single quote, d'agua becomes 'd''agua'.
        if (c == quote)
            enclosed += quote;
    }
    return enclosed + quote;
}

} // namespace

std::string QuotedIdentifier(std::string_view name) { return Enclosed(name, '"'); }

std::string QuotedLiteral(std::string_view text) { return Enclosed(text, '\''); }

} // namespace korvo::formulas
