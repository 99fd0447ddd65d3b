/*
 * Finds which column a refused text was too long for, by reading the Oracle statement again and
 * asking the server for the column lengths. WrittenValues walks the tokens to get the target table
 * and pairs of column and text, leaving out values it cannot read directly. valueTooLarge then
 * compares each text with the declared length of its column and words the first excess as
 * ORA-12899. At each stage, a form that is not understood leads to no answer instead of an error.
 */
#include "platform/db/postgres/PgValueTooLarge.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"
#include "platform/db/Utf8Text.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace korvo::db::postgres {
namespace {

using oracle::Tokens;

// A column of the statement and the text written into it.
struct Written {
    // Points into the token list, which must outlive this entry.
    const Token* column;
    std::string text;
};

// A name part as PostgreSQL stores it (see the token pass: an upper-case quoted name is an
// unquoted one).
std::string engineName(const Token& t)
{
    // Quoted "FORMULA" and plain Formula both become formula, while quoted "Formula" keeps its
    // case because it contains a lower-case letter. Only ASCII letters are changed.
    std::string name = oracle::namePart(t);
    bool lower = false;
    for (char c : name)
        lower = lower || (c >= 'a' && c <= 'z');
    if (t.kind == TokenKind::QuotedName && lower)
        return name;
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

bool isName(const Token& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName; }

class WrittenValues {
public:
    // The tokens, names and values are held by reference and must outlive this object. sig_ lists
    // the positions of the significant tokens, and the positions used below are indexes into sig_,
    // not into t_.
    WrittenValues(const Tokens& t, const std::vector<std::string>& paramNames, const std::vector<Variant>& values)
        : t_(t), sig_(oracle::significant(t, 0, t.size())), paramNames_(paramNames), values_(values)
    {
        // A final semicolon would otherwise count as part of the last assignment and make its
        // value unreadable.
        if (!sig_.empty() && at(sig_.size() - 1).isSymbol(";"))
            sig_.pop_back();
    }

    // The target table, quoted for the server ("korvo_fis"."formula"), and what is written; false
    // when the statement is not a plain INSERT ... VALUES or UPDATE ... SET.
    bool read(std::string& table, std::vector<Written>& written)
    {
        size_t k = 0;
        if (sig_.size() > 2 && at(0).isWord("INSERT") && at(1).isWord("INTO"))
            k = 2;
        else if (sig_.size() > 1 && at(0).isWord("UPDATE"))
            k = 1;
        else
            return false;
        const bool insert = k == 2;
        // Collects a dotted name part by part: korvo_fis.formula becomes "korvo_fis"."formula".
        // After the loop, k stands behind the last part.
        while (k < sig_.size() && isName(at(k))) {
            table += (table.empty() ? "\"" : ".\"") + engineName(at(k)) + "\"";
            if (k + 2 < sig_.size() && at(k + 1).isSymbol(".")) {
                k += 2;
                continue;
            }
            ++k;
            break;
        }
        if (table.empty())
            return false;
        // SET and VALUES are words too, so they are excluded here; otherwise UPDATE formula SET
        // would lose its SET as an alias.
        if (k < sig_.size() && isName(at(k)) && !at(k).isWord("SET") && !at(k).isWord("VALUES"))
            ++k;   // the table's alias
        return insert ? readInsert(k, written) : readUpdate(k, written);
    }

private:
    const Token& at(size_t k) const { return t_[sig_[k]]; }

    // The items of a parenthesised list at k, each as its [first, end) positions.
    std::vector<std::pair<size_t, size_t>> list(size_t k, size_t& after) const
    {
        std::vector<std::pair<size_t, size_t>> items;
        if (k >= sig_.size() || !at(k).isSymbol("("))
            return items;
        // Depth counts the parentheses opened inside the list, so (a, NVL(b, c)) gives two items
        // and not three. The closing parenthesis met at depth 0 ends the list, and after is set
        // only then.
        int depth = 0;
        size_t start = k + 1;
        for (size_t p = k + 1; p < sig_.size(); ++p) {
            if (at(p).isSymbol("("))
                ++depth;
            else if (at(p).isSymbol(")") && depth-- == 0) {
                items.push_back({start, p});
                after = p + 1;
                return items;
            } else if (at(p).isSymbol(",") && depth == 0) {
                items.push_back({start, p});
                start = p + 1;
            }
        }
        // A list that is never closed counts as no list.
        return {};
    }

    // The text a literal or bound parameter at [first, end) writes, also as NVL(value, value).
    std::optional<std::string> text(size_t first, size_t end) const
    {
        // NVL with two single-token arguments is exactly six tokens. Longer arguments do not match
        // and the value stays unknown.
        if (end == first + 6 && at(first).isWord("NVL") && at(first + 1).isSymbol("(") && at(first + 3).isSymbol(",")
            && at(first + 5).isSymbol(")")) {
            const auto value = text(first + 2, first + 3);
            const auto otherwise = text(first + 4, first + 5);
            // Both arguments must be readable, even though only one is written.
            if (!value || !otherwise)
                return std::nullopt;
            // Oracle treats an empty text as null, so NVL(:name, 'none') with an empty :name
            // writes none.
            return value->empty() ? otherwise : value;
        }
        if (end != first + 1)
            return std::nullopt;
        const Token& v = at(first);
        if (v.kind == TokenKind::String)
            return unquoted(v);
        if (v.kind != TokenKind::Param)
            return std::nullopt;
        // Names and values are paired by position. The parameter's leading character is dropped
        // before comparing, and case does not matter.
        for (size_t i = 0; i < paramNames_.size() && i < values_.size(); ++i) {
            if (!equalsNoCase(paramNames_[i], v.text.substr(1)))
                continue;
            // A null is measured as an empty text and so never exceeds a length.
            if (values_[i].isNull())
                return std::string();
            if (values_[i].type() == VariantType::Text)
                return values_[i].text();
            if (values_[i].type() == VariantType::Integer)
                return values_[i].asText();
        }
        // Parameters of other types, such as dates and floats, are left out because their written
        // text is not determined here.
        return std::nullopt;
    }

    bool readInsert(size_t k, std::vector<Written>& written) const
    {
        size_t after = 0;
        const auto columns = list(k, after);
        // Without a column list the values cannot be matched to names, so INSERT INTO t VALUES
        // (...) is not read.
        if (columns.empty() || after >= sig_.size() || !at(after).isWord("VALUES"))
            return false;
        size_t end = 0;
        const auto values = list(after + 1, end);
        if (values.size() != columns.size())
            return false;
        // An unreadable value drops only its own column; the others are still measured.
        for (size_t i = 0; i < columns.size(); ++i)
            if (const auto value = text(values[i].first, values[i].second);
                value && columns[i].second == columns[i].first + 1)
                written.push_back({&at(columns[i].first), *value});
        return true;
    }

    // SET [alias.]column = value, ... up to WHERE.
    bool readUpdate(size_t k, std::vector<Written>& written) const
    {
        if (k >= sig_.size() || !at(k).isWord("SET"))
            return false;
        int depth = 0;
        size_t start = k + 1;
        // p runs one past the last token so that the final assignment is also closed when there is
        // no WHERE.
        for (size_t p = k + 1; p <= sig_.size(); ++p) {
            // Only a WHERE outside parentheses ends the list; one inside a subquery belongs to
            // that subquery.
            const bool last = p == sig_.size() || (depth == 0 && at(p).isWord("WHERE"));
            if (!last && at(p).isSymbol("("))
                ++depth;
            else if (!last && at(p).isSymbol(")"))
                --depth;
            // Commas inside parentheses separate arguments, not assignments.
            if (!last && !(depth == 0 && at(p).isSymbol(",")))
                continue;
            // [start, p): one assignment
            size_t column = start;
            if (column + 2 < p && at(column + 1).isSymbol("."))
                column += 2;
            // For SET f.code = 'ABC', n = n + 1 this records code with ABC. The second assignment
            // is passed over because its value has three tokens, and (a, b) = (...) because it
            // does not begin with a name.
            if (column + 2 < p && isName(at(column)) && at(column + 1).isSymbol("="))
                if (const auto value = text(column + 2, p))
                    written.push_back({&at(column), *value});
            if (last)
                break;
            start = p + 1;
        }
        return true;
    }

    const Tokens& t_;
    std::vector<size_t> sig_;
    const std::vector<std::string>& paramNames_;
    const std::vector<Variant>& values_;
};

} // namespace

std::optional<std::string> valueTooLarge(PgLink& link, std::string_view oracleSql,
                                         const std::vector<std::string>& paramNames,
                                         const std::vector<Variant>& values)
{
    // Kept in this function because the entries of written point into it.
    const Tokens t = tokenizeSql(oracleSql);
    std::string table;
    std::vector<Written> written;
    if (!WrittenValues(t, paramNames, values).read(table, written) || written.empty())
        return std::nullopt;
    Command lengths;
    // The query covers char and varchar columns with a declared length; atttypmod holds that
    // length plus 4. to_regclass yields null for an unknown table, so the result is then empty
    // instead of an error.
    lengths.sql = "SELECT upper(n.nspname), upper(c.relname), a.attname, a.atttypmod - 4 FROM pg_attribute a "
                  "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                  "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
                  "AND a.atttypid IN (1042, 1043) AND a.atttypmod > 4";
    // The command borrows the table's text, which must not change until the statement has run.
    lengths.values = {table.c_str()};
    lengths.lengths = {static_cast<int>(table.size())};
    lengths.binary = {0};
    Result columns;
    try {
        columns = link.runStatement({lengths}, "column lengths of " + table);
    } catch (const EDatabaseError&) {
        return std::nullopt;   // the engine's own error stands
    }
    const pg_result* r = columns.get();
    for (const Written& w : written) {
        const std::string name = engineName(*w.column);
        for (int row = 0; row < PQntuples(r); ++row) {
            if (name != PQgetvalue(r, row, 2))
                continue;
            const long maximum = std::atol(PQgetvalue(r, row, 3));
            // PostgreSQL counts the length of these types in characters, so the byte size of the
            // text would be the wrong measure. ABC written to a varchar(2) column gives actual 3
            // and maximum 2.
            const auto actual = static_cast<long>(utf8Length(w.text));
            if (actual > maximum)
                return "ORA-12899: value too large for column \"" + std::string(PQgetvalue(r, row, 0)) + "\".\""
                       + PQgetvalue(r, row, 1) + "\".\"" + oracle::namePart(*w.column) + "\" (actual: "
                       + std::to_string(actual) + ", maximum: " + std::to_string(maximum) + ")";
        }
    }
    // Reached when each text read fits or its column has no declared length; the caller then
    // passes on the engine's error.
    return std::nullopt;
}

} // namespace korvo::db::postgres
