#include "framework/SortSection.h"

#include "platform/ui/Screen.h"

#include <algorithm>

namespace korvo::formulas {

bool MarkerIn(std::string_view line, std::string_view marker) { return line.find(marker) != std::string_view::npos; }

int LastMarkerLine(const std::vector<std::string>& lines, std::string_view marker)
{
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
        if (MarkerIn(lines[static_cast<size_t>(i)], marker))
            return i;
    return -1;
}

std::string QuotedIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::optional<std::vector<std::string>> WithSortSection(const std::vector<std::string>& lines,
                                                        const std::string& orderBy, WhereMarkerRule rule)
{
    const bool hasWhere = LastMarkerLine(lines, kWhereMarker) >= 0;
    const int sortLine = LastMarkerLine(lines, kOrderByMarker);
    if (!hasWhere && sortLine < 0)
        return std::nullopt;
    std::vector<std::string> result(lines.begin(), sortLine < 0 ? lines.end() : lines.begin() + sortLine);
    const bool addWhere = rule == WhereMarkerRule::WhenNoWhereMarker ? !hasWhere : sortLine < 0;
    if (addWhere)
        result.emplace_back(kWhereMarker);
    result.emplace_back(kOrderByMarker);
    result.push_back(orderBy);
    return result;
}

void SortByTitle(db::Query& query, std::string_view fieldName, std::string_view direction, WhereMarkerRule rule)
{
    ui::CursorGuard waiting(ui::Cursor::SQLWait);
    std::string orderBy = "ORDER BY " + QuotedIdentifier(fieldName);
    if (!direction.empty())
        orderBy += " " + std::string(direction);
    std::optional<std::vector<std::string>> lines = WithSortSection(query.sql().lines(), orderBy, rule);
    if (!lines)
        return;
    query.sql().assign(std::move(*lines));
    query.open();
}

} // namespace korvo::formulas
