// NAME=VALUE lines, as settings files and a database's parameter list hold them, read by one
// rule: blanks around the name and around the value are dropped and the name is upper-cased
// (names compare without regard to case); blank lines, lines starting with '#' and lines
// without '=' give nothing; of a name given twice, the last value counts.
#pragma once

#include "platform/common/Export.h"

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::db {

struct NameValue {
    std::string name;
    std::string value;
};

KORVO_API std::optional<NameValue> parseNameValue(std::string_view line);

using NameValues = std::map<std::string, std::string>;   // upper-cased names

KORVO_API NameValues readNameValues(std::istream& in);
KORVO_API NameValues readNameValues(const std::vector<std::string>& lines);

} // namespace korvo::db
