// UTF-8 text helpers: case mapping of ASCII and the Latin-1 letters (Portuguese accents:
// "Indústria" <-> "INDÚSTRIA") and slicing by characters, not bytes. The embedded server's UPPER
// and LOWER and the screens that case a typed value for them use this one mapping, so that a
// value cased on either side compares equal.
#pragma once

#include "platform/common/Export.h"

#include <string>
#include <string_view>

namespace korvo::db {

KORVO_API std::string upperUtf8(std::string_view text);
KORVO_API std::string lowerUtf8(std::string_view text);

// Number of characters (code points); a malformed byte counts as one character.
KORVO_API std::size_t utf8Length(std::string_view text);

// `count` characters starting at character `first` (0-based), clamped to the text.
KORVO_API std::string utf8Slice(std::string_view text, std::size_t first, std::size_t count);

} // namespace korvo::db
