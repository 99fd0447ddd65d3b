/*
 * Builds the exceptions; only the constructor taking an engine code marks an error as coming from
 * the engine.
 */
#include "platform/db/Errors.h"

namespace korvo::db {

EDatabaseError::EDatabaseError(const std::string& message) : std::runtime_error(message) {}

// The engine's text is stored twice, so message() and engineMessage() return the same words.
EDatabaseError::EDatabaseError(int engineCode, const std::string& engineMessage, std::string statement)
    : std::runtime_error(engineMessage), fromEngine_(true), engineCode_(engineCode), engineMessage_(engineMessage),
      statement_(std::move(statement))
{
}

EConvertError::EConvertError(const std::string& message) : std::runtime_error(message) {}

const char* EAbort::what() const noexcept { return "Operation aborted"; }

void abortSilently() { throw EAbort(); }

} // namespace korvo::db
