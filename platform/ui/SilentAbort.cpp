/*
 * Tests the dynamic type, so classes derived from EAbort count too.
 */
#include "platform/ui/SilentAbort.h"

#include "platform/db/Errors.h"

namespace korvo::ui {

bool IsSilentAbort(const std::exception& error) {
  return dynamic_cast<const korvo::db::EAbort*>(&error) != nullptr;
}

}  // namespace korvo::ui
