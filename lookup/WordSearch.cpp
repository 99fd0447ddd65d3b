/*
 * Builds the SQL lines of a word search and the value to bind. WrappedStatement puts a lookup's
 * SQL in a subquery followed by two marker lines; PutSearchLine and PutSortLine find those markers
 * and replace what stands there, so searches and sorts can follow each other in either order.
 */
#include "lookup/WordSearch.h"

#include "platform/db/Utf8Text.h"
#include "session/StatementMarkers.h"

namespace korvo::formulas {

const std::vector<std::string>& ComparisonsPesquisaGlobal5()
{
    static const std::vector<std::string> items{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return items;
}

const std::vector<std::string>& ComparisonsPesquisaGlobal2()
{
    static const std::vector<std::string> items{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return items;
}

std::string TrimmedText(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // The unsigned cast keeps UTF-8 bytes from 0x80 up from comparing as negative and being cut;
    // CR, LF and tab go with the blanks.
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

Predicate Predicado(const std::string& operador, const std::string& valor)
{
    // A typed " ana " becomes %ana% for Contendo, ana% for Iniciado and %ana for Finalizado; other
    // operators pass through with plain ana.
    const std::string v = TrimmedText(valor);
    if (operador == "Contendo")
        return {"LIKE", "%" + v + "%"};
    if (operador == "Iniciado")
        return {"LIKE", v + "%"};
    if (operador == "Finalizado")
        return {"LIKE", "%" + v};
    return {operador, v};
}

std::string CasedValue(CaseMode mode, const std::string& text)
{
    switch (mode) {
    case CaseMode::Maiusculas: return db::upperUtf8(text);
    case CaseMode::Minusculas: return db::lowerUtf8(text);
    case CaseMode::Identico: break;
    }
    return text;
}

// The mode has to match the one given to CasedValue, or column and value are cased differently.
std::string ColumnExpression(CaseMode mode, const std::string& column)
{
    const std::string quoted = "\"" + column + "\"";
    switch (mode) {
    case CaseMode::Maiusculas: return "Upper(" + quoted + ")";
    case CaseMode::Minusculas: return "Lower(" + quoted + ")";
    case CaseMode::Identico: break;
    }
    return quoted;
}

std::vector<std::string> WrappedStatement(const std::string& sql, const std::string& orderField)
{
    std::vector<std::string> lines{"SELECT * FROM (", sql, ")", std::string(kWhereMarker), std::string(kOrderByMarker)};
    if (!orderField.empty())
        lines.push_back("ORDER BY \"" + TrimmedText(orderField) + "\"");
    return lines;
}

std::string SearchLine(const std::string& columnExpression, const std::string& comparison)
{
    return "WHERE " + columnExpression + " " + comparison + " :" + kWordSearchParam;
}

void PutSearchLine(db::StringList& lines, const std::string& searchLine)
{
    const int w = std::max(LastMarkerLine(lines, kWhereMarker), 0);
    const int o = std::max(LastMarkerLine(lines, kOrderByMarker), 0);
    std::vector<std::string> changed = lines.lines();
    if (o > w)
        changed.erase(changed.begin() + w, changed.begin() + o);
    changed.insert(changed.begin() + w, {std::string(kWhereMarker), searchLine});
    lines.assign(std::move(changed));
}

std::string QuotedName(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        // An inner quote is doubled, as SQL requires: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

void PutSortLine(db::StringList& lines, const std::string& fieldName)
{
    std::vector<std::string> changed = lines.lines();
    // Drops the old ORDER BY with its marker and leaves the search line above; without a marker
    // the new pair is simply appended.
    if (const int o = LastMarkerLine(lines, kOrderByMarker); o >= 0)
        changed.erase(changed.begin() + o, changed.end());
    changed.push_back(std::string(kOrderByMarker));
    changed.push_back("ORDER BY " + QuotedName(fieldName));
    lines.assign(std::move(changed));
}

} // namespace korvo::formulas
