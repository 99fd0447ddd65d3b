// ROWNUM compared with a number, as both drivers read it: Oracle numbers a row only when the
// WHERE clause lets it through, so a comparison becomes a limit on the rows or lets all through.
#pragma once

#include <optional>
#include <string_view>

namespace korvo::db::dialect {

// The rows `ROWNUM op n` lets through; nullopt for all of them.
std::optional<long long> rownumRowsAllowed(std::string_view op, double n);

// The comparison read the other way round: `n op ROWNUM` is `ROWNUM flipped(op) n`.
std::string_view flippedComparison(std::string_view op);

} // namespace korvo::db::dialect
