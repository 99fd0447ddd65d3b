// The server clock in the form the engine keeps DATE values: ISO text "YYYY-MM-DD HH:MM:SS",
// which sorts and compares as the dates do.
#pragma once

#include <string>

namespace korvo::server {

// The current local time, shifted by `offsetSeconds`, as ISO text.
std::string isoNow(double offsetSeconds);

} // namespace korvo::server
