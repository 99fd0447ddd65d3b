// A statement the dialect refuses, with the error text the Oracle server would give
// ("ORA-00904: \"NOME\": invalid identifier"). The connection turns it into EDatabaseError.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvo::db::dialect {

class OracleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& oraText);
// ORA-03001 naming a construct the dialect does not run: refused, never guessed at.
[[noreturn]] void unsupported(std::string_view construct);
// ORA-00904 for a name that is not a column, function or pseudo-column here.
[[noreturn]] void invalidIdentifier(std::string_view name);
// ORA-00932 for a value of kind `got` where `expected` is needed.
[[noreturn]] void inconsistentTypes(const char* expected, const char* got);

} // namespace korvo::db::dialect
