/*
 * Turns an analysed statement into SQLite text by walking its tree once and joining strings.
 * statement picks the form; query adds the WITH part, body joins the SELECT cores and the sort,
 * and core writes one SELECT with the help of from and expr. expr and from go back into query for
 * subqueries, so nesting follows the tree. The nodes refer to tables and columns by index into the
 * model's sources, so a statement can be written only with the model it was analysed against.
 */
#include "platform/db/sqlite/dialect/Writer.h"

#include "platform/db/TextUtil.h"
#include "platform/db/dialect/FunctionNames.h"

namespace korvo::db::dialect {

// The tree names the embedded engine's functions; other engines read only its types.
namespace fn = dialect::fn;
namespace {

// Doubles each quote character inside the text, so it cannot end the literal or name early: O'Neil
// becomes 'O''Neil', and a"b as a name becomes "a""b".
std::string quoted(const std::string& text, char quote)
{
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    return out + quote;
}

std::string name(const std::string& n) { return quoted(n, '"'); }
std::string text(const std::string& t) { return quoted(t, '\''); }
// The alias of result column k, counted from 1. The SELECT in core defines these aliases; the
// outer SELECT of limitedAndOrdered and the scalar subquery in expr read them, so all must build
// them here.
std::string column(int k) { return name("c" + std::to_string(k)); }

// Holds only references: the model and the profile must outlive the writer. Nothing changes while
// it writes, so methods can call each other in any depth.
class Writer {
public:
    Writer(const Model& model, const ServerProfile& profile) : model_(model), profile_(profile) {}

    std::string statement(const Statement& s);

private:
    std::string expr(const Expr& e);
    std::string list(const std::vector<ExprPtr>& items, size_t from = 0);
    std::string call(const Expr& e);
    std::string query(const Query& q);
    std::string body(const Query& q);
    // `keys`: more select items after the result columns (", expr AS name").
    std::string core(const SelectCore& c, bool withLimit, const std::string& keys = {});
    std::string limitedAndOrdered(const Query& q);
    std::string orderItem(const OrderItem& item, const std::string& expression);
    std::string from(const TableRef& ref);
    std::string table(const TableRef& ref);
    std::string sourceColumn(int source, int column);
    std::string param(const std::string& paramName);

    const Model& model_;
    const ServerProfile& profile_;
};

// Both indexes are used unchecked. The prefix is the source's alias, so the same column name in
// two joined tables stays distinct.
std::string Writer::sourceColumn(int source, int columnIndex)
{
    const Source& s = model_.sources[static_cast<size_t>(source)];
    return name(s.engineRef) + "." + name(s.columns[static_cast<size_t>(columnIndex)].engineName);
}

std::string Writer::param(const std::string& paramName)
{
    // SQLite counts ?N from 1, hence i + 1. A name used twice in the statement gets the same
    // number both times and so needs one binding.
    for (size_t i = 0; i < model_.paramNames.size(); ++i)
        if (equalsNoCase(model_.paramNames[i], paramName))
            return "?" + std::to_string(i + 1);
    return "?";   // a parameter the dataset does not list: the engine binds null
}

// Starts at `from`, which lets IN skip the tested value in args[0] and write the rest.
std::string Writer::list(const std::vector<ExprPtr>& items, size_t from)
{
    std::string out;
    for (size_t i = from; i < items.size(); ++i)
        out += (i == from ? "" : ", ") + expr(*items[i]);
    return out;
}

// Operators come out in parentheses, so the tree's grouping survives whatever precedence SQLite
// gives them. The meaning of args depends on the kind and their count is not checked here.
std::string Writer::expr(const Expr& e)
{
    const auto& a = e.args;
    const char* no = e.negated ? " NOT" : "";
    switch (e.kind) {
    case ExprKind::Number: return e.text;
    case ExprKind::String: return text(e.text);
    case ExprKind::Null: return "NULL";
    case ExprKind::Param: return param(e.text);
    case ExprKind::Column: return sourceColumn(e.sourceIndex, e.columnIndex);
    case ExprKind::Pseudo:
        if (e.text == "ROWID")
            return name(model_.sources[static_cast<size_t>(e.sourceIndex)].engineRef) + ".rowid";
        return (e.text == "SYSDATE" ? profile_.sysdate : profile_.user) + "()";
    case ExprKind::NextVal: return profile_.nextval + "(" + text(e.text) + ")";
    // The parentheses also keep nested minus signs apart: (-(-5)) and not --5, which SQL would
    // read as a comment.
    case ExprKind::Negate: return "(-" + expr(*a[0]) + ")";
    case ExprKind::Arith:
    case ExprKind::Compare: return "(" + expr(*a[0]) + " " + e.text + " " + expr(*a[1]) + ")";
    case ExprKind::And:
    case ExprKind::Or: {
        // Takes two or more parts in one chain; the first part writes the opening parenthesis.
        // Three parts give (a AND b AND c).
        std::string out;
        for (const ExprPtr& part : a)
            out += (out.empty() ? "(" : e.kind == ExprKind::And ? " AND " : " OR ") + expr(*part);
        return out + ")";
    }
    case ExprKind::Not: return "(NOT " + expr(*a[0]) + ")";
    case ExprKind::IsNull: return "(" + expr(*a[0]) + " IS" + no + " NULL)";
    case ExprKind::Between:
        return "(" + expr(*a[0]) + no + " BETWEEN " + expr(*a[1]) + " AND " + expr(*a[2]) + ")";
    case ExprKind::Like:
        return "(" + expr(*a[0]) + no + " LIKE " + expr(*a[1]) + (a.size() > 2 ? " ESCAPE " + expr(*a[2]) : "") + ")";
    case ExprKind::InList: return "(" + expr(*a[0]) + no + " IN (" + list(a, 1) + "))";
    case ExprKind::InQuery: return "(" + expr(*a[0]) + no + " IN (" + query(*e.query) + "))";
    case ExprKind::Exists: return "EXISTS (" + query(*e.query) + ")";
    case ExprKind::Case: {
        // args holds the optional operand, then WHEN and THEN in pairs, then the optional ELSE.
        // With an operand, two pairs and an ELSE there are 6 entries: i starts at 1, whenEnd is 5,
        // and the pairs begin at 1 and 3.
        std::string out = "CASE";
        size_t i = 0;
        if (e.hasOperand)
            out += " " + expr(*a[i++]);
        const size_t whenEnd = a.size() - (e.hasElse ? 1 : 0);
        for (; i < whenEnd; i += 2)
            out += " WHEN " + expr(*a[i]) + " THEN " + expr(*a[i + 1]);
        if (e.hasElse)
            out += " ELSE " + expr(*a.back());
        return out + " END";
    }
    case ExprKind::Call:
    case ExprKind::Concat: return call(e);
    // A cast leaves no trace in the text; its operand is written alone.
    case ExprKind::Cast: return expr(*a[0]);
    case ExprKind::ScalarQuery:
        // SQLite would silently take the first row of a scalar subquery. The aggregate around it
        // sees all the rows, so it can raise an error for a second one, and it still yields one
        // NULL when there are none.
        return "(SELECT " + std::string(fn::kSingleRow) + "(" + column(1) + ") FROM (" + query(*e.query) + "))";
    }
    return "NULL";
}

std::string Writer::call(const Expr& e)
{
    const auto& a = e.args;
    // args is the tested value, then search and result in pairs, then an optional default. Six
    // entries are two pairs, at 1 and 3, and the default at 5; with five, the loop ends at the
    // size and no ELSE is written, which gives NULL. IS replaces = because DECODE lets NULL match
    // NULL. The tested value is written again for each pair.
    if (e.routine == "#DECODE") {
        std::string out = "CASE";
        size_t i = 1;
        for (; i + 1 < a.size(); i += 2)
            out += " WHEN " + expr(*a[0]) + " IS " + expr(*a[i]) + " THEN " + expr(*a[i + 1]);
        if (i < a.size())
            out += " ELSE " + expr(*a[i]);
        return out + " END";
    }
    if (e.routine == "#NVL2")
        return "CASE WHEN " + expr(*a[0]) + " IS NOT NULL THEN " + expr(*a[1]) + " ELSE " + expr(*a[2]) + " END";
    if (e.star)
        return e.routine + "(*)";
    return e.routine + "(" + (e.distinct ? "DISTINCT " : "") + list(a) + ")";
}

// The real table under its engine schema, without an alias. The source must have a catalog table,
// so from comes here only after ruling out subqueries and common tables.
std::string Writer::table(const TableRef& ref)
{
    const Source& s = model_.sources[static_cast<size_t>(ref.sourceIndex)];
    return name(s.table->engineSchema) + "." + name(s.table->engineName);
}

std::string Writer::from(const TableRef& ref)
{
    // A leaf of the join tree: a subquery, a common table or a real table, each under the source's
    // alias, which sourceColumn relies on.
    if (ref.join == JoinKind::None) {
        const std::string alias = name(model_.sources[static_cast<size_t>(ref.sourceIndex)].engineRef);
        if (ref.subquery)
            return "(" + query(*ref.subquery) + ") AS " + alias;
        if (!ref.commonTable.empty())
            return name(ref.commonTable) + " AS " + alias;
        return table(ref) + " AS " + alias;
    }
    // Indexed by the value of JoinKind, so the order here must follow that enum; the blank entry
    // stands for None.
    static const char* const kJoins[] = {"", " INNER JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
    std::string out = from(*ref.left) + kJoins[static_cast<int>(ref.join)] + from(*ref.right);
    if (ref.on)
        return out + " ON " + expr(*ref.on);
    // Column pairs become equalities, such as ON "s1"."DEPTNO" = "s2"."DEPTNO", because each side
    // is looked up in its own source and the two may be spelled differently. Without pairs no ON
    // is written, as for a cross join.
    std::string on;
    for (const auto& [left, right] : ref.usingPairs)
        on += (on.empty() ? " ON " : " AND ") + sourceColumn(left.source, left.column) + " = "
            + sourceColumn(right.source, right.column);
    return out + on;
}

// FROM is always written, so a core needs at least one source. `keys` must bring its own leading
// comma.
std::string Writer::core(const SelectCore& c, bool withLimit, const std::string& keys)
{
    std::string out = c.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (size_t i = 0; i < c.items.size(); ++i)
        out += (i ? ", " : "") + expr(*c.items[i].expr) + " AS " + column(static_cast<int>(i) + 1);
    out += keys + " FROM ";
    for (size_t i = 0; i < c.from.size(); ++i)
        out += (i ? ", " : "") + from(*c.from[i]);
    if (c.where)
        out += " WHERE " + expr(*c.where);
    if (!c.groupBy.empty())
        out += " GROUP BY " + list(c.groupBy);
    if (c.having)
        out += " HAVING " + expr(*c.having);
    if (withLimit && c.rowLimit)
        out += " LIMIT " + std::to_string(*c.rowLimit);
    return out;
}

// Oracle sorts nulls as the largest values: last going up, first going down.
std::string Writer::orderItem(const OrderItem& item, const std::string& expression)
{
    // Without an explicit choice a descending sort puts nulls first. The clause is always written
    // out, since SQLite's default is the opposite: it treats nulls as the smallest values.
    const bool nullsFirst = item.nullsFirst.value_or(item.descending);
    return expression + (item.descending ? " DESC" : " ASC") + (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
}

// ROWNUM numbers the rows before ORDER BY sorts them: the limit applies to an inner query that
// also carries the sort keys.
std::string Writer::limitedAndOrdered(const Query& q)
{
    // With a limit of 5 and a sort by SAL the result is SELECT "c1" FROM (SELECT ... AS "c1",
    // "s1"."SAL" AS "o1" FROM ... LIMIT 5) ORDER BY "o1" ASC NULLS LAST. The outer SELECT lists
    // only the c columns, so the added keys stay out of the result.
    const SelectCore& c = q.cores.front();
    std::string keys;
    std::string order;
    for (size_t i = 0; i < q.orderBy.size(); ++i) {
        const OrderItem& item = q.orderBy[i];
        std::string key;
        // A key that is already a result column is sorted by its alias; only other expressions are
        // added to the inner query, numbered by their place in ORDER BY.
        if (item.selectPosition > 0) {
            key = column(item.selectPosition);
        } else {
            key = name("o" + std::to_string(i + 1));
            keys += ", " + expr(*item.expr) + " AS " + key;
        }
        order += (order.empty() ? " ORDER BY " : ", ") + orderItem(item, key);
    }
    std::string outer = "SELECT ";
    for (size_t i = 0; i < c.items.size(); ++i)
        outer += (i ? ", " : "") + column(static_cast<int>(i) + 1);
    return outer + " FROM (" + core(c, true, keys) + ")" + order;
}

std::string Writer::query(const Query& q)
{
    // The names given here must equal the commonTable names that from writes for references to
    // them.
    if (!q.with.empty()) {
        std::string with = "WITH ";
        for (size_t i = 0; i < q.with.size(); ++i)
            with += (i ? ", " : "") + name(q.with[i].engineName) + " AS (" + query(*q.with[i].query) + ")";
        return with + " " + body(q);
    }
    return body(q);
}

std::string Writer::body(const Query& q)
{
    // Only a single core with both a limit and a sort needs the inner query; with just one of them
    // the plain form gives the same rows.
    if (q.cores.size() == 1 && q.cores.front().rowLimit && !q.orderBy.empty())
        return limitedAndOrdered(q);
    std::string out;
    const bool compound = q.cores.size() > 1;
    for (size_t i = 0; i < q.cores.size(); ++i) {
        if (i > 0) {
            // Indexed by the operator's enum value, so the order must match. ops[i - 1] stands
            // between core i - 1 and core i, which makes ops one shorter than cores.
            static const char* const kOps[] = {" UNION ", " UNION ALL ", " INTERSECT ", " EXCEPT "};
            out += kOps[static_cast<int>(q.ops[i - 1])];
        }
        const SelectCore& c = q.cores[i];
        // SQLite allows LIMIT only at the end of a whole compound, so a limited core is wrapped in
        // a SELECT of its own.
        if (compound && c.rowLimit)
            out += "SELECT * FROM (" + core(c, true) + ")";
        else
            out += core(c, true);
    }
    std::string order;
    for (const OrderItem& item : q.orderBy) {
        // A bare number in ORDER BY means the result column at that position, also after UNION and
        // the like.
        const std::string key = item.selectPosition > 0 ? std::to_string(item.selectPosition) : expr(*item.expr);
        order += (order.empty() ? " ORDER BY " : ", ") + orderItem(item, key);
    }
    return out + order;
}

std::string Writer::statement(const Statement& s)
{
    switch (s.kind) {
    case StatementKind::Select: return query(*s.query);
    case StatementKind::Insert: {
        const Source& target = model_.sources[static_cast<size_t>(s.target->sourceIndex)];
        std::string out = "INSERT INTO " + table(*s.target) + " (";
        // The values, or the query's columns, must come in the order of columnIndexes.
        for (size_t i = 0; i < s.columnIndexes.size(); ++i)
            out += (i ? ", " : "") + name(target.columns[static_cast<size_t>(s.columnIndexes[i])].engineName);
        out += ") ";
        return out + (s.query ? query(*s.query) : "VALUES (" + list(s.values) + ")");
    }
    case StatementKind::Update: {
        const Source& target = model_.sources[static_cast<size_t>(s.target->sourceIndex)];
        // The target gets no alias here, so the engineRef that expr writes for its columns must be
        // a name the engine already knows the table by. SET takes bare column names.
        std::string out = "UPDATE " + table(*s.target) + " SET ";
        for (size_t i = 0; i < s.assignments.size(); ++i) {
            const Assignment& a = s.assignments[i];
            out += (i ? ", " : "") + name(target.columns[static_cast<size_t>(a.columnIndex)].engineName) + " = "
                 + expr(*a.value);
        }
        return s.where ? out + " WHERE " + expr(*s.where) : out;
    }
    case StatementKind::Delete: {
        const std::string out = "DELETE FROM " + table(*s.target);
        return s.where ? out + " WHERE " + expr(*s.where) : out;
    }
    // The routine is run by selecting it, so its call must be the first entry of values. SET ROLE
    // and parameter settings work the same way, through functions called in a SELECT.
    case StatementKind::Call: return "SELECT " + expr(*s.values.front());
    case StatementKind::SetRole: {
        // A bound password never appears in the statement text.
        const std::string secret = s.secretParam.empty() ? text(s.secret) : param(s.secretParam);
        return "SELECT " + profile_.setRole + "(" + text(s.role) + ", " + secret + ")";
    }
    case StatementKind::SetParameter:
        return "SELECT " + std::string(fn::kSetParameter) + "(" + text(s.parameter) + ", " + text(s.value) + ")";
    case StatementKind::PassThrough: return s.text;
    }
    return {};
}

} // namespace

// The writer lives for this one call; the returned text keeps no tie to the tree.
std::string writeStatement(const Statement& statement, const Model& model, const ServerProfile& profile)
{
    return Writer(model, profile).statement(statement);
}

} // namespace korvo::db::dialect
