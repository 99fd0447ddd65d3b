// The server's text helpers are the engine's own (platform/db/Utf8Text.h): the case mapping of
// UPPER and LOWER is the one the screens use for typed values.
#pragma once

#include "platform/db/Utf8Text.h"

namespace korvo::server {

using db::lowerUtf8;
using db::upperUtf8;
using db::utf8Length;
using db::utf8Slice;

} // namespace korvo::server
