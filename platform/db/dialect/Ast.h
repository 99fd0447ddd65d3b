// The statement tree of the Oracle dialect, as the parser builds it and the analyser annotates
// it. One node type per family (expression, table reference, query, statement) keeps the
// analyser and the writer simple switch statements.
#pragma once

#include "platform/db/dialect/SqlType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvo::db::dialect {

// A name as Oracle keeps it: an unquoted word upper-cased, a quoted one exactly as written.
struct Ident {
    std::string name;
    bool quoted = false;

    bool operator==(const Ident& other) const { return name == other.name; }
    // How the name reads in a message: "NOME" for both "NOME" and NOME.
    std::string display() const { return "\"" + name + "\""; }
};

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class ExprKind {
    Number,        // text: the literal as written
    String,        // text: the value (quotes removed); never empty (an empty literal is Null)
    Null,
    Param,         // text: the name without the colon
    Column,        // path: one to three name parts
    Pseudo,        // text: SYSDATE, USER, ROWNUM, ROWID (path may hold a qualifier for ROWID)
    NextVal,       // text: the sequence name, "SCHEMA.SEQ" or "SEQ"
    Negate,        // args[0]
    Arith,         // text: + - * /; args[0], args[1]
    Concat,        // args: two or more operands
    Compare,       // text: = <> < <= > >=; args[0], args[1]
    And,           // args
    Or,            // args
    Not,           // args[0]
    IsNull,        // args[0]; negated for IS NOT NULL
    Between,       // args[0] BETWEEN args[1] AND args[2]; negated
    Like,          // args[0] LIKE args[1] [ESCAPE args[2]]; negated
    InList,        // args[0] IN (args[1..]); negated
    InQuery,       // args[0..n-1] IN (query); negated
    Exists,        // query
    Case,          // args: [operand?] when/then pairs [else?]; hasOperand, hasElse
    Call,          // text: function name upper-cased; args; star for COUNT(*), distinct
    Cast,          // args[0]; castType
    ScalarQuery,   // query
};

struct Expr {
    ExprKind kind;
    std::string text;
    std::vector<Ident> path;
    std::vector<ExprPtr> args;
    QueryPtr query;
    bool negated = false;
    bool hasOperand = false;   // CASE x WHEN ...
    bool hasElse = false;
    bool star = false;         // COUNT(*)
    bool distinct = false;     // COUNT(DISTINCT x)
    bool outerJoin = false;    // column(+)
    SqlType castType;          // CAST(x AS type)
    size_t begin = 0, end = 0; // where it is written in the statement: [begin, end)

    // Filled by the analyser.
    SqlType type;
    int sourceIndex = -1;      // Column: the FROM source, counted over every scope of the statement
    int columnIndex = -1;      // Column: the column within that source
    std::string routine;       // Call: the engine function that implements it
    bool aggregate = false;    // Call: COUNT, SUM, AVG, MIN, MAX
};

enum class JoinKind { None, Inner, Left, Right, Full, Cross };

struct TableRef {
    // A table or view (schema optional), a subquery, or a join of two references.
    std::optional<Ident> schema;
    Ident name;
    QueryPtr subquery;
    std::optional<Ident> alias;
    JoinKind join = JoinKind::None;
    std::unique_ptr<TableRef> left, right;
    ExprPtr on;
    std::vector<Ident> usingColumns;
    size_t position = 0;

    struct ColumnRef {
        int source = -1, column = -1;
    };
    std::vector<std::pair<ColumnRef, ColumnRef>> usingPairs;   // filled by the analyser

    int sourceIndex = -1;      // filled by the analyser for tables and subqueries
    std::string commonTable;   // filled by the analyser: the engine name of the WITH subquery it names
};
using TableRefPtr = std::unique_ptr<TableRef>;

struct SelectItem {
    ExprPtr expr;                   // null for * and t.*
    std::optional<Ident> alias;
    std::optional<Ident> starOf;    // t.* ; with expr null and no starOf: *
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst;
    int selectPosition = 0;        // 1-based when it names a result column (position or alias)
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::optional<long long> rowLimit;   // set by the analyser from ROWNUM conditions
};

enum class SetOp { Union, UnionAll, Intersect, Minus };

// A named subquery of WITH.
struct CommonTable {
    Ident name;
    std::vector<Ident> columns;   // optional names of its columns
    QueryPtr query;
    std::string engineName;       // filled by the analyser
};

struct Query {
    std::vector<CommonTable> with;
    std::vector<SelectCore> cores;     // cores[0] op[0] cores[1] ...
    std::vector<SetOp> ops;
    std::vector<OrderItem> orderBy;
};

enum class StatementKind { Select, Insert, Update, Delete, Call, SetRole, SetParameter, PassThrough };

struct Assignment {
    Ident column;
    ExprPtr value;
    int columnIndex = -1;
};

struct Statement {
    explicit Statement(StatementKind k) : kind(k) {}

    StatementKind kind;
    QueryPtr query;                      // Select; Insert from a query
    TableRefPtr target;                  // Insert, Update, Delete
    std::vector<Ident> columns;          // Insert column list
    std::vector<int> columnIndexes;      // Insert: the target's columns, in value order
    std::vector<ExprPtr> values;         // Insert VALUES; Call: the call itself
    std::vector<Assignment> assignments; // Update
    ExprPtr where;                       // Update, Delete
    std::string role, secret;            // SetRole
    std::string secretParam;             // SetRole: the password's parameter when bound (secret empty)
    std::string parameter, value;        // SetParameter (ALTER SESSION SET name = 'value')
    std::string text;                    // PassThrough: the statement as written
};

} // namespace korvo::db::dialect
