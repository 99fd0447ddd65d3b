// Queries: SELECT cores joined by set operators, the FROM clause with its joins, ORDER BY.
#include "platform/db/TextUtil.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/ParserImpl.h"

namespace korvo::db::dialect {
namespace {

// Words that end a select item or a table reference instead of naming it.
constexpr std::string_view kNotAnAlias[] = {
    "FROM",  "WHERE",  "GROUP",   "HAVING", "ORDER",   "UNION",   "INTERSECT", "MINUS",  "CONNECT", "START",
    "FOR",   "JOIN",   "INNER",   "LEFT",   "RIGHT",   "FULL",    "CROSS",     "NATURAL", "ON",     "USING",
    "INTO",  "AS",     "AND",     "OR",     "NOT",     "SET",     "VALUES",    "SELECT", "WITH",    "PIVOT",
    "MODEL", "SAMPLE", "PARTITION", "FETCH", "OFFSET", "RETURNING", "LIMIT", "IS",     "IN",      "LIKE",
    "BETWEEN", "ASC",  "DESC",    "NULLS",  "WINDOW",  "OUTER",   "APPLY",     "LATERAL", "VERSIONS", "AS",
};

// Several of these words are not reserved, so identifier() would accept them. In FROM t LEFT JOIN
// u, this test is what keeps LEFT from becoming the alias of t.
bool notAnAlias(const Token& t)
{
    for (std::string_view word : kNotAnAlias)
        if (t.isWord(word))
            return true;
    return false;
}

} // namespace

// Collects SELECT cores and the operators between them in two flat lists, in source order: a UNION
// b MINUS c gives three cores and two ops, with ops[i] standing between cores[i] and cores[i + 1].
// WITH comes before the first core, and ORDER BY is read after the last one because it sorts the
// combined result. Subqueries come through here too.
QueryPtr Parser::query()
{
    auto q = std::make_unique<Query>();
    if (acceptWord("WITH"))
        commonTables(*q);
    queryTerm(*q);
    for (;;) {
        if (acceptWord("UNION"))
            q->ops.push_back(acceptWord("ALL") ? SetOp::UnionAll : SetOp::Union);
        else if (acceptWord("INTERSECT"))
            q->ops.push_back(SetOp::Intersect);
        else if (acceptWord("MINUS"))
            q->ops.push_back(SetOp::Minus);
        else
            break;
        queryTerm(*q);
    }
    if (isWord("ORDER")) {
        // orderBy can be filled already when queryTerm took over a whole parenthesised query:
        // (SELECT ... ORDER BY 1) ORDER BY 2 is refused instead of having the second list appended
        // to the first.
        if (!q->orderBy.empty())
            fail("ORA-00933: SQL command not properly ended");
        orderBy(*q);
    }
    refuseQueryClauses();
    return q;
}

// WITH name [(column, ...)] AS (query), ...
void Parser::commonTables(Query& q)
{
    do {
        CommonTable table;
        table.name = identifier("ORA-00903: invalid table name");
        // The column list is optional; columns stays empty without it. Each definition is parsed
        // by query(), so it may hold set operators, its own ORDER BY or a nested WITH.
        if (acceptSymbol("(")) {
            do
                table.columns.push_back(identifier("ORA-00904: : invalid identifier"));
            while (acceptSymbol(","));
            expectSymbol(")", "ORA-00907: missing right parenthesis");
        }
        expectWord("AS", "ORA-00905: missing keyword");
        expectSymbol("(", "ORA-00906: missing left parenthesis");
        table.query = query();
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        if (isWord("SEARCH") || isWord("CYCLE"))
            unsupported("recursive WITH");
        q.with.push_back(std::move(table));
    } while (acceptSymbol(","));
}

// One operand of a set operator: a SELECT core, or a parenthesised query of one core.
void Parser::queryTerm(Query& q)
{
    if (acceptSymbol("(")) {
        QueryPtr inner = query();
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        if (inner->cores.size() == 1 && inner->orderBy.empty()) {
            q.cores.push_back(std::move(inner->cores.front()));
            return;
        }
        // The flat lists cannot express grouping: a MINUS (b UNION c), once flattened, would read
        // as (a MINUS b) UNION c and give other rows. A compound or sorted query in parentheses is
        // therefore accepted only when it stands alone, with no core before it and no set operator
        // after it.
        const bool operand = isWord("UNION") || isWord("INTERSECT") || isWord("MINUS") || !q.cores.empty();
        if (operand)
            unsupported("a parenthesised compound query as an operand");
        // The assignment below replaces all of q, so the names already read by the outer WITH are
        // first moved into the inner query. They go in front to keep the order of definition:
        // outer names before inner ones.
        inner->with.insert(inner->with.begin(), std::make_move_iterator(q.with.begin()),
                           std::make_move_iterator(q.with.end()));
        q = std::move(*inner);   // the whole query in parentheses
        return;
    }
    if (!isWord("SELECT"))
        fail(atEnd() ? "ORA-00921: unexpected end of SQL command" : "ORA-00928: missing SELECT keyword");
    q.cores.push_back(selectCore());
}

// Runs at the end of each query, nested ones included, so these clauses are named in the error
// instead of surfacing as an unexpected word in the caller.
void Parser::refuseQueryClauses()
{
    if (isWord("FOR") && isWord("UPDATE", 1))
        unsupported("FOR UPDATE");
    if (isWord("FETCH") || isWord("OFFSET"))
        unsupported(toUpper(peek().text));
}

// Reads the clauses in one fixed order: select list, FROM, WHERE, GROUP BY, HAVING. A clause out
// of place is not consumed here and is left to the caller. FROM is mandatory, so SELECT 1 alone
// fails with ORA-00923 and a constant has to be selected from a table such as DUAL.
SelectCore Parser::selectCore()
{
    expectWord("SELECT", "ORA-00928: missing SELECT keyword");
    SelectCore core;
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        core.distinct = true;
    else
        acceptWord("ALL");
    do
        core.items.push_back(selectItem());
    while (acceptSymbol(","));
    if (isWord("INTO"))
        unsupported("SELECT INTO");
    expectWord("FROM", "ORA-00923: FROM keyword not found where expected");
    // Each comma-separated entry is a complete join tree, because tableReference consumes the
    // joins before it returns: FROM a, b JOIN c gives two entries, a and the join of b with c.
    do
        core.from.push_back(tableReference());
    while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        core.where = condition();
    if (isWord("CONNECT") || isWord("START"))
        unsupported("CONNECT BY");
    if (acceptWord("GROUP")) {
        expectWord("BY", "ORA-00924: missing BY keyword");
        // Tested before the expressions are parsed, since ROLLUP(a, b) would otherwise pass as an
        // ordinary function call.
        if (isWord("ROLLUP") || isWord("CUBE") || isWord("GROUPING"))
            unsupported(toUpper(peek().text));
        do
            core.groupBy.push_back(expression());
        while (acceptSymbol(","));
    }
    if (acceptWord("HAVING"))
        core.having = condition();
    if (isWord("MODEL") || isWord("PIVOT") || isWord("UNPIVOT"))
        unsupported(toUpper(peek().text));
    return core;
}

SelectItem Parser::selectItem()
{
    SelectItem item;
    // A bare star is an item with neither expr nor starOf set.
    if (acceptSymbol("*"))
        return item;
    // t.* and schema.t.*
    if (isIdentifier() && isSymbol(".", 1) && isSymbol("*", 2)) {
        item.starOf = identifier("ORA-00936: missing expression");
        pos_ += 2;
        return item;
    }
    if (isIdentifier() && isSymbol(".", 1) && isIdentifier(2) && isSymbol(".", 3) && isSymbol("*", 4)) {
        pos_ += 2;
        item.starOf = identifier("ORA-00936: missing expression");
        pos_ += 2;
        return item;
    }
    item.expr = expression();
    item.alias = columnAlias();
    return item;
}

// After AS, any word that is not reserved will do, so a AS left works; without AS, words in
// kNotAnAlias are left for the next clause. A reserved word outside that list, as in a date, goes
// to identifier() and gives ORA-00923.
std::optional<Ident> Parser::columnAlias()
{
    if (acceptWord("AS"))
        return identifier("ORA-00923: FROM keyword not found where expected");
    if (peek().kind == TokenKind::QuotedName || (peek().kind == TokenKind::Word && !notAnAlias(peek())))
        return identifier("ORA-00923: FROM keyword not found where expected");
    return std::nullopt;
}

// Oracle allows no AS before a table alias, so it is an error here, unlike in columnAlias.
std::optional<Ident> Parser::tableAlias()
{
    if (isWord("AS"))
        fail("ORA-00933: SQL command not properly ended");
    if (peek().kind == TokenKind::QuotedName || (peek().kind == TokenKind::Word && !notAnAlias(peek())))
        return identifier("ORA-00903: invalid table name");
    return std::nullopt;
}

// Joins group to the left: a JOIN b ... JOIN c ... yields a join whose left side is the join of a
// and b. Each turn of the loop wraps the tree built so far, until no join word follows.
TableRefPtr Parser::tableReference()
{
    TableRefPtr left = tablePrimary();
    for (;;) {
        JoinKind kind = JoinKind::None;
        if (isWord("NATURAL"))
            unsupported("NATURAL JOIN");
        // INNER is consumed only together with JOIN. The += inside the condition does that and is
        // evaluated last, after both words have matched; its result is never zero there, so it
        // counts as true.
        if (acceptWord("JOIN") || (isWord("INNER") && isWord("JOIN", 1) && (pos_ += 2))) {
            kind = JoinKind::Inner;
        } else if (acceptWord("CROSS")) {
            if (isWord("APPLY"))
                unsupported("CROSS APPLY");
            expectWord("JOIN", "ORA-00905: missing keyword");
            kind = JoinKind::Cross;
        } else if (isWord("LEFT") || isWord("RIGHT") || isWord("FULL")) {
            kind = isWord("LEFT") ? JoinKind::Left : isWord("RIGHT") ? JoinKind::Right : JoinKind::Full;
            ++pos_;
            acceptWord("OUTER");
            expectWord("JOIN", "ORA-00905: missing keyword");
        } else {
            return left;
        }
        auto join = std::make_unique<TableRef>();
        // Read before left is moved into the new node.
        join->position = left->position;
        join->join = kind;
        join->left = std::move(left);
        join->right = tablePrimary();
        // All joins but CROSS need ON or USING.
        if (kind != JoinKind::Cross) {
            if (acceptWord("ON")) {
                join->on = condition();
            } else if (acceptWord("USING")) {
                expectSymbol("(", "ORA-00906: missing left parenthesis");
                do
                    join->usingColumns.push_back(identifier("ORA-00904: : invalid identifier"));
                while (acceptSymbol(","));
                expectSymbol(")", "ORA-00907: missing right parenthesis");
            } else {
                fail(atEnd() ? "ORA-00921: unexpected end of SQL command" : "ORA-00905: missing keyword");
            }
        }
        left = std::move(join);
    }
}

TableRefPtr Parser::tablePrimary()
{
    auto ref = std::make_unique<TableRef>();
    ref->position = offset();
    if (acceptSymbol("(")) {
        // Only a query may stand in parentheses here; (a JOIN b ON ...) is refused.
        if (!startsQuery())
            unsupported("a parenthesised join");
        ref->subquery = query();
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        ref->alias = tableAlias();
        return ref;
    }
    if (isWord("TABLE") || isWord("LATERAL") || isWord("XMLTABLE") || isWord("JSON_TABLE"))
        unsupported(toUpper(peek().text));
    Ident first = identifier("ORA-00903: invalid table name");
    // The first name is the schema only if a dot follows. Otherwise schema stays unset and the
    // lookup is left to the engine's own search.
    if (acceptSymbol(".")) {
        ref->schema = first;
        ref->name = identifier("ORA-00903: invalid table name");
    } else {
        ref->name = first;
    }
    if (isSymbol("@"))
        unsupported("database link");
    // Must precede tableAlias, which would report the AS of AS OF as a plain syntax error.
    if (isWord("PARTITION") || isWord("SAMPLE") || (isWord("AS") && isWord("OF", 1)) || isWord("VERSIONS"))
        unsupported(toUpper(peek().text));
    ref->alias = tableAlias();
    return ref;
}

void Parser::orderBy(Query& q)
{
    expectWord("ORDER", "ORA-00933: SQL command not properly ended");
    if (isWord("SIBLINGS"))
        unsupported("ORDER SIBLINGS BY");
    expectWord("BY", "ORA-00924: missing BY keyword");
    do {
        OrderItem item;
        // A position such as ORDER BY 1 is stored as an ordinary Number node; nothing here relates
        // it to the select list.
        item.expr = expression();
        if (acceptWord("DESC"))
            item.descending = true;
        else
            acceptWord("ASC");
        // nullsFirst is assigned only when NULLS is written. It is not derived from the direction,
        // so DESC without NULLS leaves the field at its initial value.
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST"))
                item.nullsFirst = true;
            else if (acceptWord("LAST"))
                item.nullsFirst = false;
            else
                fail("ORA-00933: SQL command not properly ended");
        }
        q.orderBy.push_back(std::move(item));
    } while (acceptSymbol(","));
}

} // namespace korvo::db::dialect
