#include "platform/ui/SilentAbort.h"

#include <cstring>
#include <typeinfo>

namespace korvo::ui {

bool IsSilentAbort(const std::exception& error) {
  // korvo::db::EAbort, matched by type name until the engine's header is available here.
  return std::strcmp(typeid(error).name(), "N5korvo2db6EAbortE") == 0;
}

}  // namespace korvo::ui
