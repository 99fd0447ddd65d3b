// The engine's exceptions.
//
// EDatabaseError keeps two layers apart: message() is what a user may read (for an engine
// failure, the engine's or server's own text, unchanged); engineCode(), engineMessage() and
// statement() are the engineer's detail. A statement carried here never shows a password.
#pragma once

#include "platform/common/Export.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace korvo::db {

class KORVO_API EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const std::string& message);
    // A failure reported by the engine: the message is the engine's text.
    EDatabaseError(int engineCode, const std::string& engineMessage, std::string statement);

    const char* message() const noexcept { return what(); }
    bool fromEngine() const { return fromEngine_; }
    int engineCode() const { return engineCode_; }
    const std::string& engineMessage() const { return engineMessage_; }
    const std::string& statement() const { return statement_; }

private:
    bool fromEngine_ = false;
    int engineCode_ = 0;
    std::string engineMessage_;
    std::string statement_;
};

// A value that cannot become the requested kind ("'abc' is not a valid floating point value").
class KORVO_API EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message);
};

// The silent abort: stops an operation; the application drops it without a message.
class KORVO_API EAbort : public std::exception {
public:
    const char* what() const noexcept override;
};

// Throws EAbort.
[[noreturn]] KORVO_API void abortSilently();

} // namespace korvo::db
