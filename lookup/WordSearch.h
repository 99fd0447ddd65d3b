// The search and the sort of the word-search lookups, as statement rewriting: the statement
// they wrap around a caller's, the comparison and bound value of a typed search, the case
// modes, and the lines a search or a title click leaves between the markers. The typed value
// never enters the statement: it is the value of the parameter WordSearch.
#pragma once

#include "platform/db/StringList.h"

#include <string>
#include <vector>

namespace korvo::formulas {

inline constexpr const char* kWordSearchParam = "WordSearch";

// The comparisons offered, in the word-search dialog's order.
const std::vector<std::string>& ComparisonsPesquisaGlobal5();
// The older dialog's order: "Contendo" first.
const std::vector<std::string>& ComparisonsPesquisaGlobal2();

struct Predicate {
    std::string comparison;   // LIKE, =, <, ...
    std::string value;        // bound to WordSearch
};

// The comparison and bound value for the chosen comparison text and the (cased) value; the
// value is trimmed of blanks and control characters at both ends.
Predicate Predicado(const std::string& operador, const std::string& valor);

enum class CaseMode { Maiusculas, Minusculas, Identico };

// The typed text as the case mode compares it.
std::string CasedValue(CaseMode mode, const std::string& text);
// The searched column as the case mode compares it: Upper("NAME"), Lower("NAME") or "NAME".
// The name is quoted as listed, nothing doubled.
std::string ColumnExpression(CaseMode mode, const std::string& column);

// "SELECT * FROM (", the caller's statement as one line, ")", the WHERE and ORDER BY markers,
// and "ORDER BY "<orderField trimmed>"" when an order column is given.
std::vector<std::string> WrappedStatement(const std::string& sql, const std::string& orderField);

// Replaces the search section (the WHERE marker and the line after it, up to the ORDER BY
// marker) by the WHERE marker and `searchLine`.
void PutSearchLine(db::StringList& lines, const std::string& searchLine);
// "WHERE <column expression> <comparison> :WordSearch".
std::string SearchLine(const std::string& columnExpression, const std::string& comparison);

// Replaces everything from the ORDER BY marker on by the marker and "ORDER BY "<field>"" (any
// double quote inside the name doubled).
void PutSortLine(db::StringList& lines, const std::string& fieldName);

// The name between double quotes, any double quote inside doubled.
std::string QuotedName(const std::string& name);

// Text without the blanks and control characters at both ends.
std::string TrimmedText(const std::string& text);

} // namespace korvo::formulas
