// Whether an exception is the silent abort, which the dispatcher drops without a message.
#pragma once

#include <exception>

#include "platform/common/Export.h"

namespace korvo::ui {

KORVO_API bool IsSilentAbort(const std::exception& error);

}  // namespace korvo::ui
