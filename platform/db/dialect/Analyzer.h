// The analyser: resolves every name of a parsed statement as Oracle does (exact case for quoted
// names, the innermost query first, ORA-00904/00918/00942 otherwise), gives every expression
// its Oracle type, and makes Oracle's implicit conversions and operators explicit calls of the
// engine functions (Functions.h), so that the writer only prints the tree.
//
// Conversions follow the server's rules: a text meets a number as a number (ORA-01722 when it
// is not one), a date meets a text as a date read with the session's date format, a date and
// a number never meet (ORA-00932). A parameter takes the type of what it meets; the statement
// converts its value when it is bound.
#pragma once

#include "platform/db/dialect/ServerProfile.h"
#include "platform/db/dialect/Ast.h"
#include "platform/db/dialect/Catalog.h"

#include <deque>
#include <string>
#include <vector>

namespace korvo::db::dialect {

// A result column as the dataset describes it.
struct ResultColumn {
    std::string name;          // Oracle's name: the alias, the column, or the expression's text
    SqlType type;
    std::string declaredType;  // a column of a table or view: its declared type
};

struct SourceColumn {
    Ident name;
    SqlType type;
    std::string declaredType;
    std::string engineName;
};

// A table, view or subquery of a FROM clause (or the target of a DML statement).
struct Source {
    std::string engineRef;              // its alias in the engine's statement
    const CatalogTable* table = nullptr;
    std::optional<Ident> alias;
    std::optional<Ident> name;          // a table's or WITH subquery's name: qualifies it without alias
    std::vector<SourceColumn> columns;
    std::vector<Ident> usingColumns;    // columns merged by a join USING them
};

// What the writer needs besides the tree.
struct Model {
    std::deque<Source> sources;            // stable: references stay valid as sources join
    std::vector<std::string> paramNames;   // position order
    std::vector<SqlType> paramTypes;       // what each parameter meets (Unknown: as bound)
};

class Analyzer {
public:
    // `sql` is the statement the tree was parsed from.
    Analyzer(std::string_view sql, Catalog& catalog, const ServerProfile& profile, std::vector<std::string> paramNames);

    // Annotates `statement` in place; the result columns of a SELECT. Throws OracleError.
    std::vector<ResultColumn> analyze(Statement& statement);
    const Model& model() const { return model_; }

    struct Scope {
        Scope* parent = nullptr;
        std::vector<int> sources;
        bool grouped = false;       // GROUP BY or an aggregate: columns only inside aggregates
        bool aggregatesAllowed = false;
    };

private:
    // Statements.
    void insert(Statement& s);
    void update(Statement& s);
    void remove(Statement& s);
    void call(Statement& s);
    // A table or view as a source; `changed`: the table an INSERT, UPDATE or DELETE writes.
    int target(TableRef& ref, Scope& scope, bool changed);
    void assign(ExprPtr& value, const SourceColumn& column, const Source& table);

    // Queries.
    std::vector<ResultColumn> query(Query& q, Scope* parent);
    std::vector<ResultColumn> core(SelectCore& c, Scope& scope);
    void orderBy(Query& q, Scope* coreScope, const std::vector<ResultColumn>& columns);
    void registerSources(TableRef& ref, Scope& scope);
    void joinConditions(TableRef& ref, Scope& scope);
    void outerJoins(SelectCore& c, Scope& scope);
    void rowLimit(SelectCore& c);
    void expandStars(SelectCore& c, Scope& scope);
    void checkGrouping(SelectCore& c);
    std::vector<ResultColumn> combine(Query& q, std::vector<std::vector<ResultColumn>>& branches);

    // Expressions.
    void condition(ExprPtr& e, Scope& scope);
    void expr(ExprPtr& e, Scope& scope);
    void column(ExprPtr& e, Scope& scope);
    bool resolveColumn(Expr& e, Scope& scope);
    void pseudo(ExprPtr& e, Scope& scope);
    void rowid(ExprPtr& e, Scope& scope);
    void arith(ExprPtr& e, Scope& scope);
    void concat(ExprPtr& e, Scope& scope);
    void concatArguments(ExprPtr& e);
    void compare(ExprPtr& a, ExprPtr& b);
    void caseExpr(ExprPtr& e, Scope& scope);
    void subquery(Expr& e, Scope& scope, size_t columns);
    void function(ExprPtr& e, Scope& scope);
    bool routine(ExprPtr& e, Scope& scope);
    void aggregate(ExprPtr& e, Scope& scope);

    // Conversions: make `e` a value of the kind, or fail with ORA-00932.
    void toNumber(ExprPtr& e);
    void toDate(ExprPtr& e);
    void toText(ExprPtr& e);
    void toKind(ExprPtr& e, SqlKind kind);
    void expectParam(const Expr& e, SqlType type);
    // A common kind for results that must agree (CASE, DECODE, NVL, set operators).
    SqlType unify(std::vector<ExprPtr*> values, bool convert);

    std::string textOf(const Expr& e) const;
    std::string resultName(const SelectItem& item) const;
    int findSource(const std::vector<Ident>& path, const Scope& scope, int& column) const;
    Scope& newScope(Scope* parent);

    std::string_view sql_;
    Catalog& catalog_;
    const ServerProfile& profile_;
    Model model_;
    std::deque<Scope> scopes_;

    // The WITH subqueries in sight, innermost last; one being analysed is not yet usable.
    struct CommonTableInSight {
        CommonTable* table;
        std::vector<ResultColumn> columns;
        bool defining;
    };
    std::vector<CommonTableInSight> commonTables_;
    int commonTableCount_ = 0;
    void commonTables(Query& q);
    bool fromCommonTable(TableRef& ref, Scope& scope);
};

// Wraps `e` in a call of the engine function `routine`, standing for the Oracle function
// `name`, with `type`.
void wrapInCall(ExprPtr& e, const std::string& name, const std::string& routine, SqlType type);

} // namespace korvo::db::dialect
