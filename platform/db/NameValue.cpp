/*
 * Turns lines into name and value pairs. Both readers pass each line to parseNameValue() and skip
 * those that give nothing.
 */
#include "platform/db/NameValue.h"

#include "platform/db/TextUtil.h"

namespace korvo::db {

std::optional<NameValue> parseNameValue(std::string_view line)
{
    const std::string_view text = trimmed(line);
    // The first equals sign splits the line, so a value may contain more of them: "a = b=c" gives
    // A and "b=c".
    const size_t equals = text.find('=');
    if (text.empty() || text.front() == '#' || equals == std::string_view::npos)
        return std::nullopt;
    return NameValue{toUpper(trimmed(text.substr(0, equals))), trim(text.substr(equals + 1))};
}

NameValues readNameValues(std::istream& in)
{
    NameValues values;
    for (std::string line; std::getline(in, line);)
        if (auto entry = parseNameValue(line))
            values[entry->name] = std::move(entry->value);
    return values;
}

NameValues readNameValues(const std::vector<std::string>& lines)
{
    NameValues values;
    for (const std::string& line : lines)
        if (auto entry = parseNameValue(line))
            values[entry->name] = std::move(entry->value);
    return values;
}

} // namespace korvo::db
