// Queries: FROM sources and their scopes, (+) outer joins, ROWNUM limits, * expansion, GROUP BY
// rules, set operators and ORDER BY.
#include "platform/db/dialect/Analyzer.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/RownumLimit.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace korvo::db::dialect {
namespace {

// The top-level AND terms of a condition.
std::vector<ExprPtr> conjuncts(ExprPtr e)
{
    // Takes ownership of the condition and flattens nested ANDs in their written order: a AND (b
    // AND c) gives a, b, c. A null condition gives an empty list, and a condition that is no AND
    // gives a list of one.
    std::vector<ExprPtr> out;
    if (!e)
        return out;
    if (e->kind == ExprKind::And) {
        for (ExprPtr& part : e->args)
            for (ExprPtr& inner : conjuncts(std::move(part)))
                out.push_back(std::move(inner));
        return out;
    }
    out.push_back(std::move(e));
    return out;
}

// The reverse of conjuncts(). No parts give null, which callers store as "no condition", and a
// single part comes back as it is, without an AND around it.
ExprPtr allOf(std::vector<ExprPtr> parts)
{
    if (parts.empty())
        return nullptr;
    if (parts.size() == 1)
        return std::move(parts.front());
    auto all = std::make_unique<Expr>();
    all->kind = ExprKind::And;
    all->args = std::move(parts);
    return all;
}

// Calls f on every node of `e` outside subqueries.
void visit(Expr& e, const std::function<void(Expr&)>& f)
{
    f(e);
    // An argument slot may be null, so each is tested before going down. f runs on the node first,
    // and its arguments are read afterwards.
    for (ExprPtr& arg : e.args)
        if (arg)
            visit(*arg, f);
}

bool hasOuterJoinMark(Expr& e)
{
    bool found = false;
    visit(e, [&](Expr& x) { found = found || x.outerJoin; });
    return found;
}

bool isRownum(const Expr& e) { return e.kind == ExprKind::Pseudo && e.text == "ROWNUM"; }

} // namespace

// WITH: each subquery analysed in order, in sight of the query and of the later subqueries.
void Analyzer::commonTables(Query& q)
{
    for (CommonTable& t : q.with) {
        // An index rather than a reference, because analysing the subquery may add entries for its
        // own WITH and so move the vector's elements. query() takes those entries off again, which
        // keeps the index right.
        const size_t index = commonTables_.size();
        // The entry is in place, marked as being defined, before its query is analysed. That is
        // how fromCommonTable() notices a subquery that reads itself.
        commonTables_.push_back({&t, {}, true});
        // No parent scope is passed, so the subquery cannot refer to columns of the query around
        // it.
        std::vector<ResultColumn> columns = query(*t.query, nullptr);
        if (!t.columns.empty()) {
            if (t.columns.size() != columns.size())
                fail("ORA-32038: number of WITH clause column names does not match number of elements in select list");
            for (size_t i = 0; i < columns.size(); ++i)
                columns[i].name = t.columns[i].name;
        }
        // One counter serves the whole analysis, so two WITH names that are equal at different
        // levels still get different engine names. An inner one is numbered first: a WITH inside
        // the first subquery becomes w1 and that subquery w2.
        t.engineName = "w" + std::to_string(++commonTableCount_);
        commonTables_[index] = {&t, std::move(columns), false};
    }
}

// A FROM name that is a WITH subquery in sight: a source with its columns.
bool Analyzer::fromCommonTable(TableRef& ref, Scope& scope)
{
    // A name with a schema means a real table, whatever WITH defines.
    if (ref.schema)
        return false;
    // Searched from the newest entry back, so an inner WITH hides an outer one of the same name.
    for (auto it = commonTables_.rbegin(); it != commonTables_.rend(); ++it) {
        if (!(it->table->name == ref.name))
            continue;
        if (it->defining)
            unsupported("recursive WITH");
        Source source;
        source.engineRef = "s" + std::to_string(model_.sources.size() + 1);
        source.alias = ref.alias;
        source.name = ref.name;
        for (size_t i = 0; i < it->columns.size(); ++i) {
            const ResultColumn& c = it->columns[i];
            // The engine's column names go by position (c1, c2, ...), so two result columns with
            // the same name stay distinct.
            source.columns.push_back({Ident{c.name, true}, c.type, c.declaredType, "c" + std::to_string(i + 1)});
        }
        ref.commonTable = it->table->engineName;
        // The index is the list's size before the push, and engineRef above is one more: with two
        // sources already there, this one is index 2 and s3.
        ref.sourceIndex = static_cast<int>(model_.sources.size());
        model_.sources.push_back(std::move(source));
        scope.sources.push_back(ref.sourceIndex);
        return true;
    }
    return false;
}

std::vector<ResultColumn> Analyzer::query(Query& q, Scope* parent)
{
    // The WITH names added below are in sight only within this query, ORDER BY included, so the
    // list is cut back to this length at the end.
    const size_t inSight = commonTables_.size();
    commonTables(q);
    std::vector<std::vector<ResultColumn>> branches;
    Scope* first = nullptr;
    for (SelectCore& c : q.cores) {
        Scope& scope = newScope(parent);
        branches.push_back(core(c, scope));
        if (!first)
            first = &scope;
    }
    std::vector<ResultColumn> columns = q.cores.size() == 1 ? branches.front() : combine(q, branches);
    // Only a query without set operators hands its scope to ORDER BY. The result of a UNION has no
    // FROM columns, so there orderBy() gets null and accepts just positions and result names.
    orderBy(q, q.cores.size() == 1 ? first : nullptr, columns);
    commonTables_.resize(inSight);
    return columns;
}

// The order of steps matters. Sources are registered before any name is looked up, and
// outerJoins() comes before joinConditions(), so that the ON it builds is analysed with the
// written ones. rowLimit() takes its ROWNUM terms out before WHERE is analysed, which may leave no
// WHERE at all.
std::vector<ResultColumn> Analyzer::core(SelectCore& c, Scope& scope)
{
    for (TableRefPtr& ref : c.from)
        registerSources(*ref, scope);
    outerJoins(c, scope);
    for (TableRefPtr& ref : c.from)
        joinConditions(*ref, scope);
    rowLimit(c);
    if (c.where)
        condition(c.where, scope);
    for (ExprPtr& g : c.groupBy)
        expr(g, scope);
    expandStars(c, scope);
    // Set just before the select list and HAVING, the places where an aggregate may stand. WHERE,
    // ON and GROUP BY have been analysed by then.
    scope.aggregatesAllowed = true;
    for (SelectItem& item : c.items)
        expr(item.expr, scope);
    if (c.having)
        condition(c.having, scope);
    // Decided only now, since an aggregate found in the items or HAVING has already set grouped.
    // GROUP BY alone is enough too.
    scope.grouped = scope.grouped || !c.groupBy.empty();
    if (scope.grouped)
        checkGrouping(c);
    // Oracle numbers rows before it groups them or removes duplicates. SELECT COUNT(*) with ROWNUM
    // <= 10 counts at most 10 rows, while a limit on the finished result would leave its one row
    // with the full count. The two cannot be exchanged, so the mix is refused.
    if (c.rowLimit && (scope.grouped || c.distinct))
        unsupported("ROWNUM with GROUP BY, DISTINCT or an aggregate");
    std::vector<ResultColumn> columns;
    for (const SelectItem& item : c.items) {
        ResultColumn column;
        column.name = resultName(item);
        column.type = item.expr->type;
        // Only a plain column passes on the declared type of its source. For an expression it
        // stays empty.
        if (item.expr->kind == ExprKind::Column && item.expr->sourceIndex >= 0 && item.expr->args.empty())
            column.declaredType = model_.sources[static_cast<size_t>(item.expr->sourceIndex)]
                                      .columns[static_cast<size_t>(item.expr->columnIndex)]
                                      .declaredType;
        columns.push_back(std::move(column));
    }
    return columns;
}

std::string Analyzer::resultName(const SelectItem& item) const
{
    // These names are also what ORDER BY matches and what the outer query sees as column names
    // when this one stands in FROM or WITH.
    if (item.alias)
        return item.alias->name;
    const Expr& e = *item.expr;
    switch (e.kind) {
    case ExprKind::Column: return e.path.back().name;
    case ExprKind::Pseudo: return e.text;
    case ExprKind::NextVal: return "NEXTVAL";
    default: return textOf(e);
    }
}

void Analyzer::registerSources(TableRef& ref, Scope& scope)
{
    if (ref.join != JoinKind::None) {
        // Left before right, so the scope holds the sources in their written order, and
        // expandStars() lists columns in that order.
        registerSources(*ref.left, scope);
        registerSources(*ref.right, scope);
        // The merged column is read from the left side. In a RIGHT or FULL join that side can be
        // null for a row that has a value on the right, so these joins are refused.
        if (!ref.usingColumns.empty() && (ref.join == JoinKind::Right || ref.join == JoinKind::Full))
            unsupported("USING with a RIGHT or FULL join");
        for (const Ident& name : ref.usingColumns) {
            int leftColumn = -1, rightColumn = -1;
            const int right = ref.right->sourceIndex;
            if (right < 0)
                unsupported("USING with a nested join");
            for (size_t i = 0; i < model_.sources[static_cast<size_t>(right)].columns.size(); ++i)
                if (model_.sources[static_cast<size_t>(right)].columns[i].name == name)
                    rightColumn = static_cast<int>(i);
            Scope leftScope;
            // The check on `right` above makes sure the right side is one source, and it was
            // registered last, so leaving out one entry keeps it out of the search.
            leftScope.sources.assign(scope.sources.begin(), scope.sources.end() - 1);
            const int left = rightColumn < 0 ? -1 : findSource({name}, leftScope, leftColumn);
            if (left < 0)
                invalidIdentifier(name.display());
            // Marks the column as merged, so that findSource() and a bare * pass over it in this
            // source. With a JOIN b USING (id) JOIN c USING (id), the second lookup of id skips b
            // and finds a.
            model_.sources[static_cast<size_t>(right)].usingColumns.push_back(name);
            ref.usingPairs.push_back({{left, leftColumn}, {right, rightColumn}});
        }
        return;
    }
    if (!ref.subquery) {
        // WITH names go first and hide a table of the same name.
        if (!fromCommonTable(ref, scope))
            target(ref, scope, false);
        return;
    }
    Scope* none = nullptr;
    // Analysed without a parent, so it cannot see its neighbours in FROM. It also runs before the
    // index is taken below, because it adds its own sources to the model: a subquery over two
    // tables takes 0 and 1 and is itself source 2.
    const std::vector<ResultColumn> columns = query(*ref.subquery, none);
    Source source;
    source.engineRef = "s" + std::to_string(model_.sources.size() + 1);
    source.alias = ref.alias;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ResultColumn& c = columns[i];
        source.columns.push_back({Ident{c.name, true}, c.type, c.declaredType, "c" + std::to_string(i + 1)});
    }
    ref.sourceIndex = static_cast<int>(model_.sources.size());
    model_.sources.push_back(std::move(source));
    scope.sources.push_back(ref.sourceIndex);
}

void Analyzer::joinConditions(TableRef& ref, Scope& scope)
{
    if (ref.join == JoinKind::None)
        return;
    joinConditions(*ref.left, scope);
    joinConditions(*ref.right, scope);
    if (ref.on)
        condition(ref.on, scope);
}

// FROM a, b WHERE a.x = b.y(+) AND b.z(+) = 'S': a LEFT JOIN b ON a.x = b.y AND b.z = 'S'.
void Analyzer::outerJoins(SelectCore& c, Scope& scope)
{
    // Without a mark the WHERE clause is left whole. Past this point it has been taken apart, and
    // it is put together again at the end.
    if (!c.where || !hasOuterJoinMark(*c.where))
        return;
    std::vector<ExprPtr> terms = conjuncts(std::move(c.where));
    std::vector<ExprPtr> joinTerms, rest;
    int outer = -1;
    for (ExprPtr& term : terms) {
        // A term without a mark stays in WHERE and filters the joined rows. Put into ON, it would
        // no longer drop rows of the left table.
        if (!hasOuterJoinMark(*term)) {
            rest.push_back(std::move(term));
            continue;
        }
        if (term->kind == ExprKind::Or || term->kind == ExprKind::Not || term->kind == ExprKind::InList
            || term->kind == ExprKind::InQuery)
            fail("ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        visit(*term, [&](Expr& x) {
            if (x.kind != ExprKind::Column || !x.outerJoin)
                return;
            int column = -1;
            // The terms have not been analysed yet, so columns carry no source index and are
            // looked up by name here.
            const int source = findSource(x.path, scope, column);
            if (source < 0)
                invalidIdentifier(x.path.back().display());
            // `outer` is kept across all terms, so b.x(+) in one and a.y(+) in another are refused
            // as well as both in the same term.
            if (outer >= 0 && outer != source)
                fail("ORA-01468: a predicate may reference only one outer-joined table");
            outer = source;
            // The mark has done its work, and the term goes on as an ordinary ON condition.
            x.outerJoin = false;
        });
        joinTerms.push_back(std::move(term));
    }
    if (c.from.size() != 2 || c.from[0]->join != JoinKind::None || c.from[1]->join != JoinKind::None)
        unsupported("outer join (+) other than between two tables");
    // The marked table goes to the right of the LEFT JOIN. For FROM a, b with a.x(+) = b.y, outer
    // is a's index, so outerRef is 0 and the result is b LEFT JOIN a. The scope's list of sources
    // is not touched, so * still gives a's columns before b's.
    const size_t outerRef = c.from[0]->sourceIndex == outer ? 0 : 1;
    auto join = std::make_unique<TableRef>();
    join->join = JoinKind::Left;
    join->left = std::move(c.from[1 - outerRef]);
    join->right = std::move(c.from[outerRef]);
    join->on = allOf(std::move(joinTerms));
    c.from.clear();
    c.from.push_back(std::move(join));
    c.where = allOf(std::move(rest));
}

// ROWNUM compared with a number in the WHERE clause's top-level AND: a limit on the rows.
void Analyzer::rowLimit(SelectCore& c)
{
    if (!c.where)
        return;
    std::vector<ExprPtr> terms = conjuncts(std::move(c.where));
    std::vector<ExprPtr> rest;
    for (ExprPtr& term : terms) {
        if (term->kind == ExprKind::Compare) {
            // ROWNUM may stand on either side. For 10 >= ROWNUM the operator is turned round
            // below, so that it reads as ROWNUM <= 10.
            const bool left = isRownum(*term->args[0]) && term->args[1]->kind == ExprKind::Number;
            const bool right = isRownum(*term->args[1]) && term->args[0]->kind == ExprKind::Number;
            if (left || right) {
                const std::string_view op = left ? std::string_view(term->text) : flippedComparison(term->text);
                const std::string& text = term->args[left ? 1 : 0]->text;
                double n = 0;   // whatever the process locale's decimal character
                std::from_chars(text.data(), text.data() + text.size(), n);
                // With several limits the smallest holds: 10 and 5 give 5. When no row count comes
                // back the term sets no limit, and it is dropped from WHERE all the same.
                if (const auto rows = rownumRowsAllowed(op, n))
                    c.rowLimit = c.rowLimit ? std::min(*c.rowLimit, *rows) : *rows;
                continue;
            }
        }
        // Whatever is not such a comparison stays, including one inside an OR: a limit may be
        // taken only from a term that must hold for every row.
        rest.push_back(std::move(term));
    }
    c.where = allOf(std::move(rest));
}

void Analyzer::expandStars(SelectCore& c, Scope& scope)
{
    std::vector<SelectItem> items;
    for (SelectItem& item : c.items) {
        // An item without an expression is a star, and starOf holds the qualifier of t.* when
        // there is one.
        if (item.expr) {
            items.push_back(std::move(item));
            continue;
        }
        bool matched = false;
        for (int index : scope.sources) {
            const Source& source = model_.sources[static_cast<size_t>(index)];
            if (item.starOf) {
                // An alias hides the table's name: after FROM emp e, e.* matches and emp.* does
                // not.
                const std::optional<Ident>& own = source.alias ? source.alias : source.name;
                if (!own || !(*own == *item.starOf))
                    continue;
            }
            matched = true;
            for (size_t i = 0; i < source.columns.size(); ++i) {
                bool merged = false;
                for (const Ident& u : source.usingColumns)
                    merged = merged || u == source.columns[i].name;
                // A bare * shows a USING column once, from the left side. With a qualifier the
                // source's full list is given, merged columns included.
                if (merged && !item.starOf)
                    continue;
                SelectItem expanded;
                expanded.expr = std::make_unique<Expr>();
                expanded.expr->kind = ExprKind::Column;
                expanded.expr->path = {source.columns[i].name};
                // The indexes pin the column to its source, since the bare name in the path may
                // belong to several sources.
                expanded.expr->sourceIndex = index;
                expanded.expr->columnIndex = static_cast<int>(i);
                items.push_back(std::move(expanded));
            }
        }
        // Only a qualified star that matched no source is an error here.
        if (item.starOf && !matched)
            invalidIdentifier(item.starOf->display());
    }
    c.items = std::move(items);
}

// In a grouped query every column outside an aggregate must be grouped (ORA-00979; ORA-00937
// without GROUP BY): the item is a GROUP BY expression, or each of its columns is a GROUP BY
// column.
void Analyzer::checkGrouping(SelectCore& c)
{
    // Runs after expr() has resolved the columns, as both ways of matching depend on it: whole
    // expressions by their text, and columns by source and column index. The indexes let GROUP BY
    // dept cover e.dept, though the texts differ.
    std::vector<std::string> groupTexts;
    std::vector<std::pair<int, int>> groupColumns;
    for (const ExprPtr& g : c.groupBy) {
        groupTexts.push_back(textOf(*g));
        if (g->kind == ExprKind::Column && g->sourceIndex >= 0)
            groupColumns.emplace_back(g->sourceIndex, g->columnIndex);
    }
    std::function<bool(const Expr&)> grouped = [&](const Expr& e) -> bool {
        if (e.aggregate)
            return true;
        const std::string text = textOf(e);
        // An empty text matches nothing, otherwise two expressions that textOf() gives no text for
        // would count as equal.
        for (const std::string& g : groupTexts)
            if (!text.empty() && g == text)
                return true;
        if (e.kind == ExprKind::Column && e.sourceIndex >= 0 && e.args.empty()) {
            for (const auto& [source, column] : groupColumns)
                if (source == e.sourceIndex && column == e.columnIndex)
                    return true;
            // A column of an enclosing query is a constant here.
            for (const TableRefPtr& ref : c.from) {
                bool local = false;
                std::function<void(const TableRef&)> walk = [&](const TableRef& r) {
                    local = local || r.sourceIndex == e.sourceIndex;
                    if (r.left)
                        walk(*r.left);
                    if (r.right)
                        walk(*r.right);
                };
                walk(*ref);
                if (local)
                    return false;
            }
            return true;
        }
        // A node that matched nothing itself passes when all its arguments do, and one without
        // arguments passes as a constant. With GROUP BY dept, UPPER(dept) || '-' is accepted. With
        // GROUP BY UPPER(dept), plain dept is not, as neither its text nor its index is in the
        // lists.
        for (const ExprPtr& arg : e.args)
            if (arg && !grouped(*arg))
                return false;
        return true;
    };
    const char* refusal = c.groupBy.empty() ? "ORA-00937: not a single-group group function"
                                            : "ORA-00979: not a GROUP BY expression";
    for (const SelectItem& item : c.items)
        if (!grouped(*item.expr))
            fail(refusal);
    if (c.having && !grouped(*c.having))
        fail(refusal);
}

std::vector<ResultColumn> Analyzer::combine(Query& q, std::vector<std::vector<ResultColumn>>& branches)
{
    // Names come from the first branch, as in Oracle; the later ones only affect types.
    std::vector<ResultColumn> columns = branches.front();
    for (size_t b = 1; b < branches.size(); ++b) {
        if (branches[b].size() != columns.size())
            fail("ORA-01789: query block has incorrect number of result columns");
        for (size_t i = 0; i < columns.size(); ++i) {
            ResultColumn& into = columns[i];
            const ResultColumn& other = branches[b][i];
            // A column of unknown type, such as a bare NULL, takes the other branch's type. The
            // reverse case below leaves the type found so far.
            if (!into.type.known()) {
                into.type = other.type;
                into.declaredType = other.declaredType;
                continue;
            }
            if (!other.type.known())
                continue;
            const bool texts = into.type.isText() && other.type.isText();
            if (!texts && family(into.type.kind) != family(other.type.kind))
                fail("ORA-01790: expression must have same datatype as corresponding expression");
            // The wider text wins, so sizes 10 and 30 give 30. When either side is a CLOB the
            // result is a CLOB.
            if (into.type.is(SqlKind::Text))
                into.type.size = other.type.is(SqlKind::Clob) ? 0 : std::max(into.type.size, other.type.size);
            if (other.type.is(SqlKind::Clob))
                into.type = other.type;
            // A declared type survives only if the branches agree on it.
            if (into.declaredType != other.declaredType)
                into.declaredType.clear();
        }
    }
    (void)q;
    return columns;
}

// ORDER BY: a position or a result column's name first; otherwise an expression of the (single)
// query's FROM columns.
void Analyzer::orderBy(Query& q, Scope* coreScope, const std::vector<ResultColumn>& columns)
{
    for (OrderItem& item : q.orderBy) {
        Expr& e = *item.expr;
        if (e.kind == ExprKind::Number) {
            double k = 0;
            std::from_chars(e.text.data(), e.text.data() + e.text.size(), k);
            // Positions count from 1 and must be whole: with 3 columns, 3 passes while 0, 4 and
            // 2.5 fail.
            if (std::floor(k) != k || k < 1 || k > static_cast<double>(columns.size()))
                fail("ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
            item.selectPosition = static_cast<int>(k);
            continue;
        }
        // A result name goes before a FROM column, so an alias hides a table's column of the same
        // name. Two result columns with that name are an error, even if both show the same value.
        if (e.kind == ExprKind::Column && e.path.size() == 1) {
            int matches = 0;
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i].name == e.path.front().name) {
                    ++matches;
                    item.selectPosition = static_cast<int>(i) + 1;
                }
            if (matches > 1)
                fail("ORA-00960: ambiguous column naming in select list");
            if (matches == 1)
                continue;
        }
        // After a set operator nothing but a position or a result name will do, so whatever
        // reaches this line fails.
        if (!coreScope)
            fail(e.kind == ExprKind::Column ? "ORA-00904: " + e.path.back().display() + ": invalid identifier"
                                            : "ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
        // core() leaves the flag on. It is set anew so that ORDER BY COUNT(*) passes in a grouped
        // query and fails with ORA-00934 in any other.
        coreScope->aggregatesAllowed = coreScope->grouped;
        expr(item.expr, *coreScope);
        if (e.kind == ExprKind::Pseudo && e.text == "ROWNUM")
            unsupported("ORDER BY ROWNUM");
    }
}

// The source that `path` names a column of, searched in `scope` only; -1 when none. Fails with
// ORA-00918 when two sources have it.
int Analyzer::findSource(const std::vector<Ident>& path, const Scope& scope, int& column) const
{
    int found = -1;
    for (int index : scope.sources) {
        const Source& source = model_.sources[static_cast<size_t>(index)];
        if (path.size() >= 2) {
            const Ident& qualifier = path[path.size() - 2];
            // An alias replaces the table's name, and a path with a schema cannot match an aliased
            // source. Without an alias the name must match, and for schema.table.column the
            // table's schema too.
            if (source.alias) {
                if (path.size() == 3 || !(*source.alias == qualifier))
                    continue;
            } else if (!source.name || !(*source.name == qualifier)
                       || (path.size() == 3 && (!source.table || !(source.table->schema == path[0])))) {
                continue;
            }
        }
        for (size_t i = 0; i < source.columns.size(); ++i) {
            if (!(source.columns[i].name == path.back()))
                continue;
            // Only an unqualified name passes over the merged column; b.id still finds the one in
            // b.
            if (path.size() == 1) {
                bool merged = false;
                for (const Ident& u : source.usingColumns)
                    merged = merged || u == path.back();
                if (merged)
                    continue;   // the left side of the USING join answers for it
            }
            // This also catches a subquery in FROM that has two columns of the same name, since
            // the search goes on after a match.
            if (found >= 0)
                fail("ORA-00918: column ambiguously defined");
            found = index;
            // Written only on a match, so when the result is -1 the caller's value is unchanged.
            column = static_cast<int>(i);
        }
    }
    return found;
}

} // namespace korvo::db::dialect
