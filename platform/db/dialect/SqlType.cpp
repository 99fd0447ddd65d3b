/*
 * Sorts declared column types into the dialect's few kinds by looking for parts of the upper-cased
 * name, where the first match wins, and gives those kinds the names used in error messages. Only
 * texts carry a length.
 */
#include "platform/db/dialect/SqlType.h"

#include "platform/db/TextUtil.h"

#include <cstdlib>

namespace korvo::db::dialect {
namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

int sizeIn(std::string_view declared)
{
    const size_t open = declared.find('(');
    // atoi stops at the first character that is not a digit: VARCHAR2(40) gives 40, and a type
    // without parentheses gives 0, meaning not known.
    return open == std::string_view::npos ? 0 : std::atoi(std::string(declared.substr(open + 1)).c_str());
}

} // namespace

SqlType typeOfDeclared(std::string_view declared)
{
    const std::string t = toUpper(declared);
    if (t.empty())
        return {};
    if (contains(t, "CLOB"))
        return SqlType::of(SqlKind::Clob);
    if (contains(t, "BLOB") || contains(t, "RAW"))
        return SqlType::of(SqlKind::Blob);
    if (contains(t, "DATE") || contains(t, "TIMESTAMP"))
        return SqlType::of(SqlKind::Date);
    if (contains(t, "CHAR") || contains(t, "TEXT"))
        return SqlType::text(sizeIn(declared));
    if (contains(t, "INT") || contains(t, "NUM") || contains(t, "REAL") || contains(t, "FLOA") || contains(t, "DOUB")
        || contains(t, "DEC"))
        return SqlType::of(SqlKind::Number);
    // An unrecognised type counts as text of unknown length; only an empty declaration leaves the
    // kind Unknown.
    return SqlType::text(0);
}

const char* kindName(SqlKind kind)
{
    switch (kind) {
    case SqlKind::Number: return "NUMBER";
    case SqlKind::Date: return "DATE";
    case SqlKind::Clob: return "CLOB";
    case SqlKind::Blob: return "BLOB";
    case SqlKind::RowId: return "ROWID";
    case SqlKind::Text: return "CHAR";
    default: return "-";
    }
}

} // namespace korvo::db::dialect
