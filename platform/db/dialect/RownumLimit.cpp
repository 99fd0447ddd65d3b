/*
 * Turns a comparison of ROWNUM with a number into a row limit, one case per operator with <> as
 * the fallback, and mirrors an operator whose number stands on the left.
 */
#include "platform/db/dialect/RownumLimit.h"

#include <cmath>

namespace korvo::db::dialect {

std::optional<long long> rownumRowsAllowed(std::string_view op, double n)
{
    constexpr long long kNone = 0;
    if (op == "<=")
        return n < 1 ? kNone : static_cast<long long>(std::floor(n));
    // The largest whole number below n: 3 gives 2, and 2.5 gives 3 - 1, also 2.
    if (op == "<")
        return n <= 1 ? kNone : static_cast<long long>(std::ceil(n)) - 1;
    if (op == "=")
        return n == 1 ? 1 : kNone;
    // Unless a first row passes, no row is ever numbered 2, so ROWNUM > 1 lets none through.
    if (op == ">")
        return n < 1 ? std::nullopt : std::optional<long long>(kNone);
    if (op == ">=")
        return n <= 1 ? std::nullopt : std::optional<long long>(kNone);
    // <>: the rows before the n-th; the n-th fails and every later row is numbered n again.
    if (n >= 1 && std::floor(n) == n)
        return static_cast<long long>(n) - 1;
    return std::nullopt;
}

std::string_view flippedComparison(std::string_view op)
{
    if (op == "<")
        return ">";
    if (op == ">")
        return "<";
    if (op == "<=")
        return ">=";
    if (op == ">=")
        return "<=";
    return op;
}

} // namespace korvo::db::dialect
