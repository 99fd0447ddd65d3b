/*
 * Rewrites Oracle's ROWNUM conditions and (+) outer joins in a statement's text as LIMIT and LEFT
 * or RIGHT JOIN. The text is cut into tokens, the query block around the first mark or ROWNUM is
 * located, and the clauses concerned are replaced token by token, so the rest of the statement
 * stays as written. Each rewrite yields new text that is tokenized again for the next round, until
 * neither construct is found. Forms with no translation here end in an OracleRefusal carrying an
 * ORA- message. Joins are rewritten before row limits, and that order matters.
 */
#include "platform/db/postgres/PgRowsAndJoins.h"

#include "platform/db/OracleSql.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/dialect/RownumLimit.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <vector>

namespace korvo::db::postgres {
namespace {

using oracle::Tokens;

[[noreturn]] void unsupported(const std::string& construct)
{
    throw OracleRefusal("ORA-03001: unimplemented feature: " + construct);
}

// Shared by both refusals in rowLimit: a ROWNUM that is not in a WHERE clause, and one inside a
// condition that limitOf cannot read as a limit.
constexpr const char* kRownumPlace = "ROWNUM other than compared with a number in a WHERE clause";

bool isComparison(const Token& tk)
{
    for (const char* op : {"<", "<=", "=", ">", ">=", "<>", "!="})
        if (tk.isSymbol(op))
            return true;
    return false;
}

bool isName(const Token& tk) { return tk.kind == TokenKind::Word || tk.kind == TokenKind::QuotedName; }

// A query block: SELECT ... up to the UNION, ORDER BY or end of its query. Positions are indexes
// into the significant tokens; 0 for a clause the block does not have (0 is never inside one).
struct Block {
    // `begin` is the SELECT itself; `end` is one past the block's last token, so it is the
    // position of the UNION, ORDER or FOR that follows, or the end of the query.
    size_t begin = 0, end = 0;
    // `whereEnd` is where GROUP, HAVING, CONNECT or START begins, or the block's end when none of
    // them follows the WHERE.
    size_t from = 0, where = 0, whereEnd = 0, group = 0, having = 0;
    bool compound = false;      // a branch of UNION, INTERSECT or MINUS
    bool orderedAfter = false;  // the query's ORDER BY sorts this block's rows
};

// Raw indexes, unlike the positions in Block, and half-open: with `from` equal to `to` the text is
// inserted before that token and nothing is removed.
struct Edit {
    size_t from, to;   // raw tokens replaced
    std::string text;
};

// One tokenization of the text. Positions named k, m or p index sig_, whose entries index t_,
// which also holds what lies between the significant tokens. The rewriting methods return new text
// and leave the tokens alone, so their result needs a new Statement before the next rewrite.
class Statement {
public:
    explicit Statement(const std::string& text) : t_(tokenizeSql(text)), sig_(oracle::significant(t_, 0, t_.size()))
    {
        // The semicolon stays in t_ and is copied out by apply; only the clause arithmetic ignores
        // it. Otherwise a LIMIT would be inserted after it.
        if (!sig_.empty() && at(sig_.size() - 1).isSymbol(";"))
            sig_.pop_back();   // what is written goes before it
        close_.assign(sig_.size(), 0);
        parent_.assign(sig_.size(), kNone);
        std::vector<size_t> open;
        for (size_t k = 0; k < sig_.size(); ++k) {
            // Recorded before the push and before the pop, so an opening parenthesis has the
            // enclosing one as its parent, while a closing one has its own partner.
            parent_[k] = open.empty() ? kNone : open.back();
            if (at(k).isSymbol("(")) {
                open.push_back(k);
            } else if (at(k).isSymbol(")")) {
                if (open.empty()) {
                    balanced_ = false;
                    return;
                }
                close_[open.back()] = k;
                open.pop_back();
            }
        }
        balanced_ = open.empty();
    }

    // Must be checked before any rewrite. An unclosed parenthesis keeps 0 in close_, and a walk
    // that skips a group through it would jump back to position 1.
    bool balanced() const { return balanced_; }

    // Rewrites the block of the first (+) in the text; nullopt when there is none. `SELECT * FROM
    // a, b WHERE a.id = b.id(+) AND a.x = 1` becomes `SELECT * FROM a LEFT JOIN b ON a.id = b.id
    // WHERE a.x = 1`.
    std::optional<std::string> outerJoin()
    {
        const size_t mark = nextMark(0, sig_.size());
        if (mark == kNone)
            return std::nullopt;
        const Block b = blockAt(mark);
        if (!b.where || mark < b.where || mark >= b.whereEnd)
            unsupported("outer join (+) outside a WHERE clause");
        const auto terms = conjuncts(b.where + 1, b.whereEnd);
        std::vector<Range> joinTerms, rest;
        std::vector<std::string> outer;
        std::string outerColumn;
        for (const Range& term : terms) {
            // Only marked terms belong in ON. An unmarked one filters the joined rows, so it has
            // to stay in WHERE: moved into ON, `a.x = 1` would no longer remove rows of a.
            if (nextOwnMark(term.first, term.second) == kNone) {
                rest.push_back(term);
                continue;
            }
            if (hasWord(term, "OR") || hasWord(term, "IN"))
                throw OracleRefusal("ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
            for (size_t m = nextOwnMark(term.first, term.second); m != kNone; m = nextOwnMark(m + 3, term.second)) {
                // Has to happen before raw() writes the term, because raw() drops just the marks
                // recorded here. Marks of a subquery inside the term are not recorded, so they are
                // copied and handled in a later round.
                marks_.insert(m);
                const std::vector<std::string> table = qualifierOf(m);
                // Every mark of the block must carry the same qualifier, compared as written,
                // since one join has only one side that is filled with nulls.
                if (!outer.empty() && table != outer)
                    throw OracleRefusal("ORA-01468: a predicate may reference only one outer-joined table");
                outer = table;
                outerColumn = oracle::namePart(at(m - 1));
            }
            joinTerms.push_back(term);
        }
        const std::vector<Range> items = fromItems(b);
        // fromItems gives an empty list when the clause already has a JOIN, so that case is
        // refused here too.
        if (items.size() != 2)
            unsupported("outer join (+) other than between two tables");
        // The marked table is the one whose missing rows become nulls. With `FROM a, b`, a mark on
        // b gives LEFT JOIN and a mark on a gives RIGHT JOIN.
        const bool secondOuter = names(items[1], outer);
        if (!secondOuter && !names(items[0], outer)) {
            outer.push_back(outerColumn);
            throw OracleRefusal("ORA-00904: " + display(outer) + ": invalid identifier");
        }
        // The tables keep their order, so that * lists their columns as Oracle does.
        std::string text = raw(items[0]) + (secondOuter ? " LEFT JOIN " : " RIGHT JOIN ") + raw(items[1]) + " ON "
                           + joined(joinTerms);
        if (!rest.empty())
            text += " WHERE " + joined(rest);
        return apply({replaceUpTo(b.from + 1, b.whereEnd, b.end, text)});
    }

    // Rewrites the block of the first ROWNUM in the text; nullopt when there is none. `SELECT id
    // FROM t WHERE ROWNUM <= 5 ORDER BY id` becomes `SELECT * FROM (SELECT id FROM t LIMIT 5)
    // korvo_rownum ORDER BY id`, apart from spacing.
    std::optional<std::string> rowLimit()
    {
        size_t first = kNone;
        for (size_t k = 0; k < sig_.size() && first == kNone; ++k)
            if (isRownum(k))
                first = k;
        if (first == kNone)
            return std::nullopt;
        const Block b = blockAt(first);
        if (!b.where || first < b.where || first >= b.whereEnd)
            unsupported(kRownumPlace);
        std::optional<long long> limit;
        std::vector<Range> rest;
        for (const Range& term : conjuncts(b.where + 1, b.whereEnd)) {
            // An empty outer optional means the term is no row limit; an empty inner one means it
            // lets every row through, so the term is dropped without setting a limit. Several
            // limits joined by AND leave the smallest.
            if (const auto rows = limitOf(term)) {
                if (*rows)
                    limit = limit ? std::min(*limit, **rows) : **rows;
                continue;
            }
            // Subqueries are stepped over: a ROWNUM in one counts that query's rows and gets its
            // own round. Any other ROWNUM left in the term cannot be expressed as a LIMIT.
            for (size_t k = term.first; k < term.second; k = skipQuery(k) + 1)
                if (isRownum(k))
                    unsupported(kRownumPlace);
            rest.push_back(term);
        }
        // Oracle numbers rows before grouping and removing duplicates, LIMIT counts them
        // afterwards. `SELECT COUNT(*) FROM t WHERE ROWNUM <= 10` counts at most 10 rows, but with
        // LIMIT 10 it would count the whole table.
        const bool distinct = at(b.begin + 1).isWord("DISTINCT") || at(b.begin + 1).isWord("UNIQUE");
        if (b.group || b.having || distinct || hasAggregate({b.begin + 1, b.from ? b.from : b.end}))
            unsupported("ROWNUM with GROUP BY, DISTINCT or an aggregate");
        // In a compound query the ORDER BY sorts the combined result, so the check on sort columns
        // concerns single blocks only; a branch is wrapped in any case.
        const bool sortedAfter = b.orderedAfter && !b.compound;
        if (sortedAfter && limit && !sortsOutputColumns(b))
            unsupported("ROWNUM with ORDER BY in the same query other than by the names or positions of its columns");
        std::vector<Edit> edits;
        // A branch of a UNION takes no LIMIT of its own, and a query's LIMIT comes after its sort:
        // the block becomes a subquery that has the limit.
        const bool wrapped = (b.compound || sortedAfter) && limit;
        if (wrapped)
            edits.push_back({sig_[b.begin], sig_[b.begin], "SELECT * FROM ("});
        edits.push_back(replaceUpTo(b.where, b.whereEnd, b.end, rest.empty() ? "" : "WHERE " + joined(rest)));
        // Inserted right after the block's last significant token, hence before a following ORDER
        // BY, FOR or UNION. When wrapped, the same insertion closes the subquery.
        if (limit)
            edits.push_back({sig_[b.end - 1] + 1, sig_[b.end - 1] + 1,
                             " LIMIT " + std::to_string(*limit) + (wrapped ? ") korvo_rownum" : "")});
        return apply(std::move(edits));
    }

private:
    using Range = std::pair<size_t, size_t>;   // significant positions [first, second)
    // Marks "no position" where 0 is a real one, unlike in Block.
    static constexpr size_t kNone = static_cast<size_t>(-1);

    const Token& at(size_t k) const { return t_[sig_[k]]; }

    // A parenthesis that opens a query, (SELECT ...) or ((SELECT ...) UNION ...).
    bool opensQuery(size_t k) const
    {
        if (!at(k).isSymbol("("))
            return false;
        size_t first = k + 1;
        while (first < sig_.size() && at(first).isSymbol("("))
            ++first;
        return first < sig_.size() && (at(first).isWord("SELECT") || at(first).isWord("WITH"));
    }

    // Past a subquery starting at k: its closing parenthesis; k itself otherwise.
    size_t skipQuery(size_t k) const { return opensQuery(k) ? close_[k] : k; }
    // Past any parenthesised group starting at k.
    size_t skipGroup(size_t k) const { return at(k).isSymbol("(") ? close_[k] : k; }

    // After a dot it is a column of that name, not the row counter.
    bool isRownum(size_t k) const { return at(k).isWord("ROWNUM") && !(k > 0 && at(k - 1).isSymbol(".")); }

    // (+) at k: the three tokens ( + ).
    bool isMark(size_t k) const
    {
        return k + 2 < sig_.size() && at(k).isSymbol("(") && at(k + 1).isSymbol("+") && at(k + 2).isSymbol(")");
    }

    size_t nextMark(size_t from, size_t to) const
    {
        for (size_t k = from; k < to; ++k)
            if (isMark(k))
                return k;
        return kNone;
    }

    // The same, leaving out the subqueries of [from, to): their marks join their own tables.
    size_t nextOwnMark(size_t from, size_t to) const
    {
        for (size_t k = from; k < to; k = skipQuery(k) + 1)
            if (isMark(k))
                return k;
        return kNone;
    }

    // The query that holds position k: [first, end) of its tokens.
    Range queryOf(size_t k) const
    {
        // Climbs through parentheses that only group a condition or hold a function's arguments
        // until one opens a query; with none, the range is the whole statement.
        for (size_t p = parent_[k]; p != kNone; p = parent_[p])
            if (opensQuery(p))
                return {p + 1, close_[p]};
        return {0, sig_.size()};
    }

    // Walks the query's own level, skipping every parenthesised group, so a keyword in a subquery
    // or in `OVER (ORDER BY ...)` does not end a clause. When k lies in no block, as in an ORDER
    // BY, the result has `where` 0 and both callers refuse it.
    Block blockAt(size_t k) const
    {
        const auto [first, end] = queryOf(k);
        Block current;
        bool open = false;
        bool compound = false;
        std::vector<Block> blocks;
        auto finish = [&](size_t at) {
            if (!open)
                return;
            current.end = at;
            if (current.where && !current.whereEnd)
                current.whereEnd = at;
            blocks.push_back(current);
            open = false;
        };
        auto clauseEnds = [&](size_t p) {
            if (current.where && !current.whereEnd)
                current.whereEnd = p;
        };
        for (size_t p = first; p < end; p = skipGroup(p) + 1) {
            const Token& tk = at(p);
            if (tk.isWord("UNION") || tk.isWord("INTERSECT") || tk.isWord("MINUS") || tk.isWord("EXCEPT")) {
                finish(p);
                compound = true;
            } else if (tk.isWord("SELECT") && !open) {
                current = Block{};
                current.begin = p;
                open = true;
            } else if (!open) {
                // Skips what precedes the first SELECT, such as a WITH list, and what follows
                // ORDER or FOR.
                continue;
            } else if (tk.isWord("ORDER") || tk.isWord("FOR")) {
                finish(p);
                // The sort covers all branches read so far, not just the last one.
                for (Block& b : blocks)
                    b.orderedAfter = b.orderedAfter || tk.isWord("ORDER");
            } else if (tk.isWord("FROM") && !current.from) {
                current.from = p;
            } else if (tk.isWord("WHERE") && !current.where) {
                current.where = p;
            } else if (tk.isWord("GROUP") || tk.isWord("CONNECT") || tk.isWord("START")) {
                clauseEnds(p);
                if (tk.isWord("GROUP"))
                    current.group = p;
            } else if (tk.isWord("HAVING")) {
                clauseEnds(p);
                current.having = p;
            }
        }
        finish(end);
        for (Block& b : blocks) {
            // Set only now, because the first branch has been read before its UNION is met.
            b.compound = compound;
            if (b.begin <= k && k < b.end)
                return b;
        }
        return Block{};
    }

    // The terms of the top-level AND in [from, to); the whole range when an OR joins them.
    std::vector<Range> conjuncts(size_t from, size_t to) const
    {
        std::vector<Range> terms;
        size_t start = from;
        bool between = false;
        for (size_t k = from; k < to; k = skipGroup(k) + 1) {
            // AND binds tighter than OR, so in `a = 1 AND b = 2 OR c = 3` no part can be taken out
            // without changing the meaning.
            if (at(k).isWord("OR"))
                return {{from, to}};
            if (at(k).isWord("BETWEEN")) {
                between = true;
            } else if (at(k).isWord("AND")) {
                // The first AND after BETWEEN belongs to it: `a BETWEEN 1 AND 5 AND b = 2` gives
                // two terms, split at the second AND.
                if (between) {
                    between = false;
                } else {
                    terms.push_back({start, k});
                    start = k + 1;
                }
            }
        }
        terms.push_back({start, to});
        return terms;
    }

    // ROWNUM op n or n op ROWNUM: the rows it lets through (nullopt inside: all of them).
    std::optional<std::optional<long long>> limitOf(Range term) const
    {
        while (term.second - term.first > 2 && at(term.first).isSymbol("(") && close_[term.first] == term.second - 1)
            term = {term.first + 1, term.second - 1};   // (ROWNUM <= n)
        const size_t size = term.second - term.first;
        // Three tokens as in `ROWNUM <= 10`, four with a minus sign as in `ROWNUM > -1`.
        if (size < 3 || size > 4)
            return std::nullopt;
        auto number = [&](size_t k, size_t end) -> std::optional<double> {
            const bool negative = at(k).isSymbol("-");
            if (negative)
                ++k;
            if (k + 1 != end || at(k).kind != TokenKind::Number)
                return std::nullopt;
            double n = 0;   // whatever the process locale's decimal character
            const std::string_view text = at(k).text;
            if (std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc())
                return std::nullopt;
            return negative ? -n : n;
        };
        const size_t f = term.first;
        if (isRownum(f) && isComparison(at(f + 1)))
            if (const auto n = number(f + 2, term.second))
                return dialect::rownumRowsAllowed(at(f + 1).text, *n);
        const size_t last = term.second - 1;
        // With ROWNUM on the right the operator is turned round first: `10 >= ROWNUM` is read as
        // `ROWNUM <= 10`.
        if (isRownum(last) && isComparison(at(last - 1)))
            if (const auto n = number(f, last - 1))
                return dialect::rownumRowsAllowed(dialect::flippedComparison(at(last - 1).text), *n);
        return std::nullopt;
    }

    // The items of [from, to) separated by commas outside parentheses.
    std::vector<Range> commaList(size_t from, size_t to) const
    {
        std::vector<Range> items;
        size_t start = from;
        for (size_t k = from; k < to; k = skipGroup(k) + 1)
            if (at(k).isSymbol(",")) {
                items.push_back({start, k});
                start = k + 1;
            }
        items.push_back({start, to});
        return items;
    }

    // The name a select-list item gives its column, when the item says it: an alias, or a
    // column's own name; empty for an expression.
    std::string outputName(const Range& item) const
    {
        const size_t last = item.second - 1;
        if (item.second <= item.first || !isName(at(last)))
            return {};
        if (last == item.first)
            return oracle::namePart(at(last));
        const Token& before = at(last - 1);
        if (before.isSymbol(".")) {
            // A dot before the last name also occurs in `a.x + b.y`, which names no column; only a
            // plain dotted path does.
            for (size_t k = item.first; k < last; ++k)
                if (!isName(at(k)) && !at(k).isSymbol("."))
                    return {};
            return oracle::namePart(at(last));
        }
        // A name after an operator is an operand, as in `a + b`. After a closing parenthesis it is
        // an alias, as in `COUNT(*) n`.
        if (before.kind == TokenKind::Symbol && !before.isSymbol(")"))
            return {};
        return oracle::namePart(at(last));
    }

    // Whether the ORDER BY after block b sorts by what the block's rows carry (positions, names
    // of its columns, any name under SELECT *), so that it can sort them as a subquery's rows.
    bool sortsOutputColumns(const Block& b) const
    {
        const size_t end = queryOf(b.begin).second;
        if (b.end + 1 >= end || !at(b.end + 1).isWord("BY") || !b.from)
            return false;
        std::vector<std::string> names;
        bool star = false;
        for (const Range& item : commaList(b.begin + 1, b.from)) {
            // Only a bare `*` counts. `t.*` yields no name, so sorting by a column name under it
            // is refused unless another item supplies that name.
            star = star || (item.second == item.first + 1 && at(item.first).isSymbol("*"));
            names.push_back(outputName(item));
        }
        for (const Range& key : commaList(b.end + 2, end)) {
            const Token& first = at(key.first);
            // A key is one token plus direction words. `t.id` fails because the alias t is not
            // visible outside the subquery, and a trailing FOR UPDATE fails here as well.
            for (size_t k = key.first + 1; k < key.second; ++k)
                if (!at(k).isWord("ASC") && !at(k).isWord("DESC") && !at(k).isWord("NULLS") && !at(k).isWord("FIRST")
                    && !at(k).isWord("LAST"))
                    return false;
            if (first.kind == TokenKind::Number)
                continue;
            if (!isName(first))
                return false;
            if (!star && std::find(names.begin(), names.end(), oracle::namePart(first)) == names.end())
                return false;
        }
        return true;
    }

    bool hasWord(const Range& r, std::string_view word) const
    {
        for (size_t k = r.first; k < r.second; k = skipQuery(k) + 1)
            if (at(k).isWord(word))
                return true;
        return false;
    }

    bool hasAggregate(const Range& r) const
    {
        for (size_t k = r.first; k + 1 < r.second; k = skipQuery(k) + 1) {
            // The parenthesis must follow directly, so a column that merely has such a name is not
            // taken for an aggregate.
            if (!at(k + 1).isSymbol("("))
                continue;
            for (const char* f : {"COUNT", "SUM", "MIN", "MAX", "AVG", "STDDEV", "VARIANCE", "MEDIAN", "LISTAGG"})
                if (at(k).isWord(f))
                    return true;
        }
        return false;
    }

    // The table a column marked (+) at m belongs to, as written before the column's name.
    std::vector<std::string> qualifierOf(size_t m) const
    {
        std::vector<std::string> parts;
        size_t k = m;
        // Reads leftwards from the mark: for `s.b.id(+)` it collects s, b and id, then drops the
        // column and returns s and b.
        while (k > 0 && isName(at(k - 1))) {
            parts.insert(parts.begin(), oracle::namePart(at(k - 1)));
            if (k < 3 || !at(k - 2).isSymbol("."))
                break;
            k -= 2;
        }
        if (parts.size() < 2)
            unsupported("outer join (+) on a column without its table's name");
        parts.pop_back();
        return parts;
    }

    // The FROM clause's items; none when one of them is a JOIN.
    std::vector<Range> fromItems(const Block& b) const
    {
        std::vector<Range> items;
        if (!b.from)
            return items;
        // Stops at WHERE; a JOIN inside parentheses is not looked at, since groups are skipped.
        const size_t end = b.where ? b.where : b.end;
        for (size_t k = b.from + 1; k < end; k = skipGroup(k) + 1)
            if (at(k).isWord("JOIN"))
                return items;
        return commaList(b.from + 1, end);
    }

    // Whether a FROM item is the table `qualifier` names: by its alias, else by its name's last parts.
    bool names(const Range& item, const std::vector<std::string>& qualifier) const
    {
        std::vector<std::string> table;
        size_t k = item.first;
        if (at(k).isSymbol("(")) {
            // A subquery has no name of its own, so `table` stays empty and only an alias can
            // match.
            k = close_[k] + 1;
        } else {
            while (k < item.second && isName(at(k))) {
                table.push_back(oracle::namePart(at(k)));
                if (k + 2 < item.second && at(k + 1).isSymbol("."))
                    k += 2;
                else
                    break;
            }
            ++k;
        }
        if (k < item.second && at(k).isWord("AS"))
            ++k;
        // An alias hides the table's name: `s.emp e` matches e but not emp. Without one, `s.emp`
        // matches both emp and s.emp, as names are compared from the last part back.
        if (k < item.second)
            return qualifier.size() == 1 && qualifier[0] == oracle::namePart(at(k));
        return qualifier.size() <= table.size() && std::equal(qualifier.rbegin(), qualifier.rend(), table.rbegin());
    }

    static std::string display(const std::vector<std::string>& parts)
    {
        std::string out;
        for (const std::string& p : parts)
            out += (out.empty() ? "\"" : ".\"") + p + "\"";
        return out;
    }

    // The text of [first, second) as written, without the (+) marks being turned into a join.
    std::string raw(const Range& r) const
    {
        std::string out;
        size_t skipTo = 0;
        for (size_t i = sig_[r.first]; i <= sig_[r.second - 1]; ++i) {
            if (i < skipTo)
                continue;
            // marks_ holds significant positions while the loop runs over raw tokens, so the raw
            // index is looked up in sig_, which is in ascending order.
            const auto k = static_cast<size_t>(std::lower_bound(sig_.begin(), sig_.end(), i) - sig_.begin());
            if (k < sig_.size() && sig_[k] == i && marks_.count(k)) {
                // Goes past the closing parenthesis by its raw index, so blanks inside `( + )`
                // disappear too.
                skipTo = sig_[k + 2] + 1;
                continue;
            }
            out += t_[i].text;
        }
        return out;
    }

    std::string joined(const std::vector<Range>& terms) const
    {
        std::string out;
        // Rejoining with AND is sound because conjuncts returns a term with an OR outside
        // parentheses only as the sole term.
        for (const Range& r : terms)
            out += (out.empty() ? "" : " AND ") + raw(r);
        return out;
    }

    // Replaces the clause [first, clauseEnd) of a block ending at blockEnd, keeping the blank
    // before what follows it.
    Edit replaceUpTo(size_t first, size_t clauseEnd, size_t blockEnd, std::string text) const
    {
        // When a clause follows, the edit reaches up to it and takes the blank in between, so one
        // is added back. Empty text needs none: the blank before the removed clause remains.
        if (clauseEnd < blockEnd)
            return {sig_[first], sig_[clauseEnd], text.empty() ? text : text + " "};
        return {sig_[first], sig_[blockEnd - 1] + 1, std::move(text)};
    }

    std::string apply(std::vector<Edit> edits) const
    {
        // Tokens are copied in one forward pass, so edits must be in order of position and must
        // not overlap.
        std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.from < b.from; });
        std::string out;
        size_t pos = 0;
        for (const Edit& e : edits) {
            for (; pos < e.from; ++pos)
                out += t_[pos].text;
            out += e.text;
            pos = std::max(pos, e.to);
        }
        for (; pos < t_.size(); ++pos)
            out += t_[pos].text;
        return out;
    }

    // Declared before sig_ because the constructor computes sig_ from it, and members are
    // initialized in order of declaration.
    Tokens t_;
    std::vector<size_t> sig_;
    // For an opening parenthesis, the position of its partner; 0 for other tokens.
    std::vector<size_t> close_;
    // The innermost parenthesis open at each position, kNone at the top level.
    std::vector<size_t> parent_;
    std::set<size_t> marks_;   // the (+) marks of the join being written
    bool balanced_ = true;
};

// A plain addition also passes; the rounds then find nothing to rewrite and return the text as it
// was.
bool mayHaveEither(std::string_view sql)
{
    for (const Token& tk : tokenizeSql(sql))
        if (tk.isWord("ROWNUM") || tk.isSymbol("+"))
            return true;
    return false;
}

} // namespace

std::string rewriteRowsAndJoins(std::string_view oracleSql)
{
    std::string text(oracleSql);
    if (!mayHaveEither(text))
        return text;
    // Each round takes one block's ROWNUM conditions or (+) marks out of the text.
    for (;;) {
        // The loop ends because each rewrite removes at least the mark or ROWNUM that triggered
        // it; otherwise it throws.
        Statement s(text);
        if (!s.balanced())
            return text;
        // Joins must come first: blockAt does not know LIMIT as a clause, so a LIMIT already
        // written would be read as part of the WHERE and end up inside the join condition.
        if (auto next = s.outerJoin()) {
            text = std::move(*next);
            continue;
        }
        if (auto next = s.rowLimit()) {
            text = std::move(*next);
            continue;
        }
        return text;
    }
}

} // namespace korvo::db::postgres
