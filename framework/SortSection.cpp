/*
 * Replaces the sort section of a list query and opens the query with it. The new lines are built
 * on a copy, so when neither marker is found the query keeps its statement and is not opened.
 */
#include "framework/SortSection.h"

#include "platform/ui/Screen.h"

#include <algorithm>

namespace korvo::formulas {

std::optional<std::vector<std::string>> WithSortSection(const db::StringList& statement, const std::string& orderBy,
                                                        WhereMarkerRule rule)
{
    const std::vector<std::string>& lines = statement.lines();
    const bool hasWhere = LastMarkerLine(statement, kWhereMarker) >= 0;
    const int sortLine = LastMarkerLine(statement, kOrderByMarker);
    if (!hasWhere && sortLine < 0)
        return std::nullopt;
    std::vector<std::string> result(lines.begin(), sortLine < 0 ? lines.end() : lines.begin() + sortLine);
    // One rule looks for a missing filter marker; the other looks only at whether a sort marker
    // was missing.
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
    std::optional<std::vector<std::string>> lines = WithSortSection(query.sql(), orderBy, rule);
    if (!lines)
        return;
    query.sql().assign(std::move(*lines));
    query.open();
}

} // namespace korvo::formulas
