// An Oracle error raised while a function or a conversion runs ("ORA-01722: invalid number").
#pragma once

#include <stdexcept>

namespace korvo::db::sqlite::fn {

class FunctionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace korvo::db::sqlite::fn
