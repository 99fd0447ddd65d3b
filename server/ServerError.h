// The one exception type inside the embedded server. Its text is what a user may read: it never
// carries a password. `engineCode` keeps the SQLite result code when the engine raised it.
#pragma once

#include <stdexcept>
#include <string>

namespace korvo::server {

class ServerError : public std::runtime_error {
public:
    explicit ServerError(const std::string& message, int engineCode = 0)
        : std::runtime_error(message), engineCode_(engineCode) {}

    int engineCode() const { return engineCode_; }

private:
    int engineCode_;
};

} // namespace korvo::server
