// The sections of a list or lookup statement. Two comment lines open them: the filter section
// ("/* Clausula WHERE */", written by the filter dialog) and the sort section ("/* Clausula ORDER
// BY */", written by the title clicks), which always comes last. Markers are found by
// LastMarkerLine (session/StatementMarkers.h), the one place that says what counts as a marker.
#pragma once

#include "framework/StatementQuoting.h"
#include "platform/db/Query.h"
#include "session/StatementMarkers.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::formulas {

// When a title click adds the filter marker before the sort section: the list screens add it
// when the statement has no filter marker; the detail screens when it has no sort marker.
enum class WhereMarkerRule { WhenNoWhereMarker, WhenNoOrderByMarker };

// The statement with its sort section replaced: everything from the last sort marker on goes,
// the filter marker is added as `rule` says, then the sort marker and `orderBy`. A statement that
// holds neither marker has no sections to rewrite: nothing (the caller leaves it as it is).
std::optional<std::vector<std::string>> WithSortSection(const db::StringList& lines, const std::string& orderBy,
                                                        WhereMarkerRule rule);

// Sorts the query by a field: its sort section becomes "ORDER BY" and the quoted field name,
// followed by the direction when one is given, and the query opens again. The database-wait
// cursor shows meanwhile and the default one comes back on every path; a failing reopen
// propagates with the new sort lines in place. A statement without markers is left as it is.
void SortByTitle(db::Query& query, std::string_view fieldName, std::string_view direction, WhereMarkerRule rule);

} // namespace korvo::formulas
