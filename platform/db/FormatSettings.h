// Process-wide format settings, as a program sets them once at start (the module sets the
// short date format when it loads).
#pragma once

#include "platform/common/Export.h"
#include "platform/db/DateTime.h"

#include <string>

namespace korvo::db {

// The short date format: "dd" day, "mm" month, "yyyy" year, "/" the date separator.
// Until a program sets it, the platform's neutral "yyyy-mm-dd".
KORVO_API std::string shortDateFormat();
KORVO_API void setShortDateFormat(std::string format);

// The date of a value written in the short date format ("14/12/2023" for "dd/mm/yyyy"); any
// other character of the format is written as it stands.
KORVO_API std::string dateToShortText(DateTime value);

} // namespace korvo::db
