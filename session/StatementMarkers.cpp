#include "session/StatementMarkers.h"

#include "platform/db/SqlTokenizer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace korvo::formulas {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

int LastMarkerLine(const db::StringList& lines, std::string_view marker)
{
    int found = -1;
    for (int i = 0; i < lines.count(); ++i)
        if (trimmed(lines[i]) == marker)
            found = i;
    if (found < 0)
        return -1;   // the common case of a statement that has no such line costs no tokenizing

    // The line reads as the marker; the tokenizer tells whether it is a real comment or part of
    // a literal opened on an earlier line.
    const std::string text = lines.text();
    std::vector<std::size_t> lineStart;
    std::size_t offset = 0;
    for (const std::string& line : lines.lines()) {
        lineStart.push_back(offset);
        offset += line.size() + 1;
    }
    found = -1;
    for (const db::Token& token : db::tokenizeSql(text)) {
        if (token.kind != db::TokenKind::Comment || token.text != marker)
            continue;
        const auto at = static_cast<std::size_t>(token.text.data() - text.data());
        const auto line = static_cast<int>(std::upper_bound(lineStart.begin(), lineStart.end(), at) - lineStart.begin()) - 1;
        if (trimmed(lines[line]) == marker)
            found = line;
    }
    return found;
}

} // namespace korvo::formulas
