#include "framework/FilterStatement.h"

#include "framework/StatementQuoting.h"
#include "platform/db/DateTime.h"
#include "platform/db/StringList.h"
#include "platform/db/TextUtil.h"
#include "session/StatementMarkers.h"
#include "session/TextRules.h"

#include <algorithm>
#include <cstdio>

namespace korvo::formulas {

namespace {

// Thrown while a line is built; the whole set of criteria fails with it.
struct Refusal {
    FilterFault fault;
};

// What the value text after the SQL operator is made of.
enum class Shape { Value, StartsWith, EndsWith, Contains, Between, InList, Nothing };

struct Operator {
    std::string_view word;
    std::string_view sql;
    Shape shape;
};

// In the order the operator list shows them (alphabetical).
constexpr Operator kOperators[] = {
    {"CONTENDO", "LIKE", Shape::Contains},
    {"DENTRO", "IN", Shape::InList},
    {"DIFERENTE", "<>", Shape::Value},
    {"ENTRE", "BETWEEN", Shape::Between},
    {"FINALIZADO", "LIKE", Shape::EndsWith},
    {"IGUAL", "=", Shape::Value},
    {"INICIADO", "LIKE", Shape::StartsWith},
    {"MAIOR", ">", Shape::Value},
    {"MAIOR IGUAL", ">=", Shape::Value},
    {"MENOR", "<", Shape::Value},
    {"MENOR IGUAL", "<=", Shape::Value},
    {"NULO", "IS NULL", Shape::Nothing},
};

enum class LiteralKind { Text, Date, Number };

[[noreturn]] void refuse(FilterFault fault = FilterFault::Refused) { throw Refusal{fault}; }

const Operator& operatorOf(const std::string& word)
{
    const std::string trimmed = trimBlanks(word);
    for (const Operator& op : kOperators)
        if (op.word == trimmed)
            return op;
    refuse();   // an empty or unknown operator cannot be written
}

const FilterField& fieldOf(const std::string& campo, const std::vector<FilterField>& fields)
{
    const std::string name = trimBlanks(campo);
    for (const FilterField& field : fields)
        if (field.name == name)
            return field;
    for (const FilterField& field : fields)
        if (db::equalsNoCase(field.name, name))
            return field;
    refuse();
}

// Text and memo fields take quoted text; a blob takes no literal at all.
LiteralKind literalKindOf(db::FieldClass fieldClass)
{
    switch (fieldClass) {
    case db::FieldClass::String:
    case db::FieldClass::Memo: return LiteralKind::Text;
    case db::FieldClass::DateTime: return LiteralKind::Date;
    case db::FieldClass::Integer:
    case db::FieldClass::Float: return LiteralKind::Number;
    case db::FieldClass::Blob: break;
    }
    refuse();
}

std::string connectorOf(const std::string& conector, bool firstRow)
{
    if (firstRow)
        return {};
    const std::string trimmed = trimBlanks(conector);
    if (trimmed == "E")
        return "AND";
    if (trimmed == "OU")
        return "OR";
    refuse();   // no other connector can be chosen, so none other is guessed at
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the server writes it: an optional sign, digits, and a point followed by digits.
bool isServerNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == digits)
        return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fraction)
            return false;
    }
    return i == text.size();
}

std::string quotedText(std::string_view text)
{
    // The engines end a statement's text at a NUL byte, which would cut the literal open.
    if (text.find('\0') != std::string_view::npos)
        refuse();
    return QuotedLiteral(text);
}

std::string literal(std::string_view value, LiteralKind kind)
{
    switch (kind) {
    case LiteralKind::Text: return quotedText(value);
    case LiteralKind::Date: {
        const std::string date = ShortDateText(value);
        if (date.empty())
            refuse(FilterFault::InvalidDate);
        return "TO_DATE('" + date + "', 'DD-MM-YYYY')";
    }
    case LiteralKind::Number:
        if (!isServerNumber(value))
            refuse();
        return std::string(value);
    }
    refuse();
}

// "DENTRO": the comma-separated items of the value, each a literal of the field's class; on a
// text field an item may come in its own single quotes.
std::string inList(const std::string& value, LiteralKind kind)
{
    if (value.empty())
        refuse();
    std::string list = "(";
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = value.find(',', begin);
        std::string item = trimBlanks(std::string_view(value).substr(begin, comma - begin));
        if (item.empty())
            refuse();
        if (kind == LiteralKind::Text && item.size() >= 2 && item.front() == '\'' && item.back() == '\'')
            item = item.substr(1, item.size() - 2);
        list += literal(item, kind);
        if (comma == std::string::npos)
            break;
        list += ',';
        begin = comma + 1;
    }
    return list + ")";
}

std::string valueText(const Operator& op, const FilterCriterion& row, LiteralKind kind)
{
    const std::string v1 = trimBlanks(row.valor1);
    switch (op.shape) {
    case Shape::Value: return literal(v1, kind);
    case Shape::StartsWith: return literal(v1 + "%", kind);
    case Shape::EndsWith: return literal("%" + v1, kind);
    case Shape::Contains: return literal("%" + v1 + "%", kind);
    case Shape::Between: return literal(v1, kind) + " AND " + literal(trimBlanks(row.valor2), kind);
    case Shape::InList: return inList(v1, kind);
    case Shape::Nothing: return {};
    }
    refuse();
}

std::string criterionLine(const FilterCriterion& row, bool firstRow, const std::vector<FilterField>& fields)
{
    const std::string connector = connectorOf(row.conector, firstRow);
    const FilterField& field = fieldOf(row.campo, fields);
    const Operator& op = operatorOf(row.operador);
    const std::string value = valueText(op, row, literalKindOf(field.fieldClass));
    return connector + "  " + QuotedIdentifier(field.name) + " " + std::string(op.sql) + " " + value;
}

bool readNumber(std::string_view text, std::size_t& i, std::size_t minDigits, std::size_t maxDigits, int& number)
{
    const std::size_t start = i;
    number = 0;
    while (i < text.size() && isDigit(text[i]) && i - start < maxDigits)
        number = number * 10 + (text[i++] - '0');
    return i - start >= minDigits;
}

} // namespace

const std::vector<std::string>& OperatorWords()
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list;
        for (const Operator& op : kOperators)
            list.emplace_back(op.word);
        return list;
    }();
    return words;
}

std::string ShortDateText(std::string_view typed)
{
    std::size_t i = 0;
    int day = 0, month = 0, year = 0;
    const bool read = readNumber(typed, i, 1, 2, day) && i < typed.size() && typed[i++] == '/' &&
                      readNumber(typed, i, 1, 2, month) && i < typed.size() && typed[i++] == '/' &&
                      readNumber(typed, i, 4, 4, year) && i == typed.size();
    if (!read || year < 1 || !db::isValidDate(year, month, day))
        return {};
    char text[40];   // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return text;
}

std::vector<std::string> FilterStatement::TestLines() const
{
    std::vector<std::string> test = lines;
    test.emplace_back(hasCriteria ? "AND 1 = 0" : "WHERE 1 = 0");
    return test;
}

std::vector<std::string> FilterStatement::AppliedLines() const
{
    std::vector<std::string> applied = lines;
    applied.insert(applied.end(), sortSection.begin(), sortSection.end());
    return applied;
}

FilterStatement BuildFilterStatement(const std::vector<std::string>& statement,
                                     const std::vector<FilterCriterion>& criteria,
                                     const std::vector<FilterField>& fields)
{
    FilterStatement result;
    result.lines = statement;
    db::StringList markers;
    markers.assign(statement);
    const int filterLine = LastMarkerLine(markers, kWhereMarker);
    const int sortLine = LastMarkerLine(markers, kOrderByMarker);
    if (sortLine >= 0) {
        result.sortSection.assign(result.lines.begin() + sortLine, result.lines.end());
        result.lines.resize(static_cast<std::size_t>(sortLine));
    }
    if (filterLine >= 0 && filterLine < static_cast<int>(result.lines.size()))
        result.lines.resize(static_cast<std::size_t>(filterLine));

    result.hasCriteria = !criteria.empty();
    if (result.hasCriteria) {
        result.lines.emplace_back(kWhereMarker);
        result.lines.emplace_back("WHERE ");
    }
    // An invalid date stops at once with its own message; a refused row lets the later rows
    // be read still, so that an invalid date among them is told first.
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        try {
            result.lines.push_back(criterionLine(criteria[i], i == 0, fields));
        } catch (const Refusal& refusal) {
            result.fault = refusal.fault;
            if (refusal.fault == FilterFault::InvalidDate)
                break;
        }
    }
    return result;
}

} // namespace korvo::formulas
