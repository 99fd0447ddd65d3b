// The Oracle type of a value or column, as far as a statement can tell before it runs: the kind
// and, for texts, the length in characters.
#pragma once

#include <string>
#include <string_view>

namespace korvo::db::dialect {

enum class SqlKind {
    Unknown,   // a parameter, or an expression whose type shows only when it runs
    Null,      // the literal NULL (or '')
    Text,
    Number,
    Date,
    Clob,
    Blob,
    RowId,     // a row's address in its table: a whole number
};

// Numbers and row addresses meet as numbers.
inline SqlKind family(SqlKind kind) { return kind == SqlKind::RowId ? SqlKind::Number : kind; }

// The longest text Oracle describes for a VARCHAR2 expression.
constexpr int kMaxTextSize = 4000;

struct SqlType {
    SqlKind kind = SqlKind::Unknown;
    int size = 0;   // texts: characters, 0 when not known

    static SqlType text(int size) { return {SqlKind::Text, size}; }
    static SqlType of(SqlKind kind) { return {kind, 0}; }

    bool is(SqlKind k) const { return kind == k; }
    bool isText() const { return kind == SqlKind::Text || kind == SqlKind::Clob; }
    bool known() const { return kind != SqlKind::Unknown && kind != SqlKind::Null; }
};

// The type of a column declared as `declared` ("VARCHAR2(40)", "NUMBER(12,2)", "DATE", ...).
SqlType typeOfDeclared(std::string_view declared);

// "NUMBER", "DATE", "CHAR": how Oracle names a kind in ORA-00932.
const char* kindName(SqlKind kind);

} // namespace korvo::db::dialect
