// Conditions and expressions, with Oracle's precedence: unary + -, then * /, then + - ||;
// NOT, AND, OR over predicates.
#include "platform/db/TextUtil.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/ParserImpl.h"

namespace korvo::db::dialect {
namespace {

// Oracle's reserved words: never a name unless quoted.
constexpr std::string_view kReserved[] = {
    "ACCESS",   "ADD",       "ALL",       "ALTER",     "AND",      "ANY",       "AS",       "ASC",      "AUDIT",
    "BETWEEN",  "BY",        "CHAR",      "CHECK",     "CLUSTER",  "COLUMN",    "COMMENT",  "COMPRESS", "CONNECT",
    "CREATE",   "CURRENT",   "DATE",      "DECIMAL",   "DEFAULT",  "DELETE",    "DESC",     "DISTINCT", "DROP",
    "ELSE",     "EXCLUSIVE", "EXISTS",    "FILE",      "FLOAT",    "FOR",       "FROM",     "GRANT",    "GROUP",
    "HAVING",   "IDENTIFIED", "IMMEDIATE", "IN",       "INCREMENT", "INDEX",    "INITIAL",  "INSERT",   "INTEGER",
    "INTERSECT", "INTO",     "IS",        "LEVEL",     "LIKE",     "LOCK",      "LONG",     "MAXEXTENTS", "MINUS",
    "MLSLABEL", "MODE",      "MODIFY",    "NOAUDIT",   "NOCOMPRESS", "NOT",     "NOWAIT",   "NULL",     "NUMBER",
    "OF",       "OFFLINE",   "ON",        "ONLINE",    "OPTION",   "OR",        "ORDER",    "PCTFREE",  "PRIOR",
    "PRIVILEGES", "PUBLIC",  "RAW",       "RENAME",    "RESOURCE", "REVOKE",    "ROW",      "ROWID",    "ROWNUM",
    "ROWS",     "SELECT",    "SESSION",   "SET",       "SHARE",    "SIZE",      "SMALLINT", "START",    "SUCCESSFUL",
    "SYNONYM",  "SYSDATE",   "TABLE",     "THEN",      "TO",       "TRIGGER",   "UID",      "UNION",    "UNIQUE",
    "UPDATE",   "USER",      "VALIDATE",  "VALUES",    "VARCHAR",  "VARCHAR2",  "VIEW",     "WHENEVER", "WHERE",
    "WITH",
};

// Oracle expressions the embedded server does not evaluate; named in the refusal.
constexpr std::string_view kUnsupportedWords[] = {
    "LEVEL",          "PRIOR",     "CONNECT_BY_ROOT", "SYSTIMESTAMP", "CURRENT_DATE", "CURRENT_TIMESTAMP",
    "LOCALTIMESTAMP", "UID",       "SESSIONTIMEZONE", "DBTIMEZONE",   "INTERVAL",     "TIMESTAMP",
    "MULTISET",       "CURSOR",    "EXTRACT",         "TREAT",
};

// Compared in namedPrimary with the dotted name of a call, so a match needs an opening parenthesis
// after the name: LISTAGG(a) is refused while a plain column LISTAGG still parses.
constexpr std::string_view kUnsupportedFunctions[] = {
    "REGEXP_LIKE", "REGEXP_SUBSTR", "REGEXP_REPLACE", "REGEXP_INSTR", "REGEXP_COUNT", "LISTAGG",  "XMLAGG",
    "SYS_CONNECT_BY_PATH", "WM_CONCAT", "COLLECT", "XMLELEMENT", "JSON_VALUE", "JSON_QUERY", "SYS_GUID",
};

bool isReserved(const Token& t)
{
    for (std::string_view word : kReserved)
        if (t.isWord(word))
            return true;
    return false;
}

// Operators that continue an expression after a closing parenthesis.
bool continuesExpression(const Token& t)
{
    static constexpr std::string_view symbols[] = {"=", "<>", "!=", "^", "<", "<=", ">", ">=", "+", "-", "*", "/", "||"};
    for (std::string_view s : symbols)
        if (t.isSymbol(s))
            return true;
    return t.isWord("IN") || t.isWord("NOT") || t.isWord("BETWEEN") || t.isWord("LIKE") || t.isWord("IS");
}

// Sets only the start of the node's range; the end is filled in later, by binary from its right
// operand or by finished once the tokens of the construct are consumed.
ExprPtr node(ExprKind kind, size_t position)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->begin = position;
    return e;
}

// The range runs from the start of the left operand to the end of the right one. Both offsets are
// read before the operands are moved into args, where left is args[0] and right is args[1].
ExprPtr binary(ExprKind kind, std::string op, ExprPtr left, ExprPtr right)
{
    ExprPtr e = node(kind, left->begin);
    e->end = right->end;
    e->text = std::move(op);
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

// Drops the quoted flags, so the result suits lookups and messages; callers that need to tell
// "Nome" from NOME keep the path itself.
std::string joinedPath(const std::vector<Ident>& path)
{
    std::string out;
    for (const Ident& part : path)
        out += (out.empty() ? "" : ".") + part.name;
    return out;
}

} // namespace

// The Body methods have many returns, so their wrappers pass the result through here to close its
// range. The end is raised to the parser's current end offset, which takes in closing tokens the
// sub-parse never saw, such as the parenthesis of (a + b) or the END of a CASE. It is never moved
// back, and a null node passes through.
ExprPtr Parser::finished(ExprPtr e)
{
    if (e && e->end < endOffset())
        e->end = endOffset();
    return e;
}

// Joins the significant tokens without separators and upper-cases all but quoted names, string
// literals included: nvl(a, 'x') gives NVL(A,'X'), while "Nome" keeps its quotes and its case.
std::string expressionName(std::string_view text)
{
    std::string out;
    for (const Token& t : tokenizeSql(text)) {
        if (!t.significant())
            continue;
        out += t.kind == TokenKind::QuotedName ? std::string(t.text) : toUpper(t.text);
    }
    return out;
}

bool Parser::isIdentifier(size_t ahead) const
{
    const Token& t = peek(ahead);
    return t.kind == TokenKind::QuotedName || (t.kind == TokenKind::Word && !isReserved(t));
}

// The caller's oraText is used only when a token is present but cannot be a name; at the end of
// the text the error is ORA-00921 whatever the caller passed. Unquoted names are upper-cased here,
// so later comparisons of Ident names can be exact.
Ident Parser::identifier(const char* oraText)
{
    if (!isIdentifier())
        fail(atEnd() ? "ORA-00921: unexpected end of SQL command" : oraText);
    const Token& t = peek();
    ++pos_;
    if (t.kind == TokenKind::QuotedName)
        return Ident{unquoted(t), true};
    return Ident{toUpper(t.text), false};
}

// Looks through any number of opening parentheses without consuming them: ((SELECT is a query, ((a
// + b) is not. Callers use it to choose between a subquery and an expression before they commit to
// either.
bool Parser::startsQuery(size_t ahead) const
{
    return isWord("SELECT", ahead) || isWord("WITH", ahead) || (isSymbol("(", ahead) && startsQuery(ahead + 1));
}

ExprPtr Parser::condition()
{
    return finished(conditionBody());
}

// A chain becomes one node with many operands: a = 1 OR b = 2 OR c = 3 gives a single Or with
// three args. A lone operand is returned unwrapped, so an Or node has at least two. Operands come
// from andCondition, which makes AND bind tighter than OR.
ExprPtr Parser::conditionBody()
{
    ExprPtr left = andCondition();
    if (!isWord("OR"))
        return left;
    ExprPtr any = node(ExprKind::Or, left->begin);
    any->args.push_back(std::move(left));
    while (acceptWord("OR"))
        any->args.push_back(andCondition());
    return any;
}

ExprPtr Parser::andCondition()
{
    ExprPtr left = notCondition();
    if (!isWord("AND"))
        return left;
    ExprPtr all = node(ExprKind::And, left->begin);
    all->args.push_back(std::move(left));
    while (acceptWord("AND"))
        all->args.push_back(notCondition());
    return all;
}

// Calls itself for the operand, so NOT NOT x nests two nodes. NOT takes one predicate and binds
// tighter than AND: NOT a = 1 AND b = 2 is And(Not(a = 1), b = 2). NOT EXISTS also passes through
// here, whereas the NOT of NOT IN is read by predicateBody.
ExprPtr Parser::notCondition()
{
    if (!isWord("NOT"))
        return predicate();
    ExprPtr e = node(ExprKind::Not, offset());
    ++pos_;
    e->args.push_back(notCondition());
    return e;
}

// ( condition ) when the parentheses hold a whole condition; nothing when they open an
// expression such as (a + b) = c.
ExprPtr Parser::parenthesizedCondition()
{
    // A parenthesis may open a condition or an expression, and the first token doesn't tell which,
    // so the condition is tried first. For (a + b) = c the inner predicate finds no comparison
    // operator and throws; the catch discards that error, pos_ goes back to the parenthesis and
    // predicateBody parses it again as an expression. Errors the user sees then come from that
    // second parse.
    const size_t start = pos_;
    // A subquery in parentheses is a value, as in (SELECT ...) = 1, and is left to primaryBody.
    if (startsQuery(1))
        return nullptr;
    try {
        ++pos_;
        ExprPtr inner = condition();
        if (acceptSymbol(")") && !continuesExpression(peek()))
            return inner;
    } catch (const OracleError&) {
    }
    pos_ = start;
    return nullptr;
}

ExprPtr Parser::predicate()
{
    return finished(predicateBody());
}

ExprPtr Parser::predicateBody()
{
    const size_t at = offset();
    if (acceptWord("EXISTS")) {
        ExprPtr e = node(ExprKind::Exists, at);
        expectSymbol("(", "ORA-00906: missing left parenthesis");
        e->query = query();
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        return e;
    }
    if (isSymbol("("))
        if (ExprPtr inner = parenthesizedCondition())
            return inner;
    ExprPtr left = expression();
    if (isSymbol(",") && left->kind != ExprKind::ScalarQuery && isSymbol(")"))
        unsupported("a list of expressions compared at once");
    // NOT is consumed before the operator is known, because it can precede IN, BETWEEN or LIKE. If
    // none of them follows, as in a NOT = 1 or a NOT IS NULL, the check further down raises
    // ORA-00920.
    const bool negated = acceptWord("NOT");
    if (acceptWord("IN")) {
        expectSymbol("(", "ORA-00906: missing left parenthesis");
        // The opening parenthesis is already consumed, so IN ((SELECT ...)) still counts as a
        // query and query() handles the inner pair. In both forms args[0] is the tested value; a
        // list adds its members after it, so a IN (1, 2) has three args.
        ExprPtr e = node(startsQuery() ? ExprKind::InQuery : ExprKind::InList, at);
        e->negated = negated;
        e->args.push_back(std::move(left));
        if (e->kind == ExprKind::InQuery) {
            e->query = query();
        } else {
            do
                e->args.push_back(expression());
            while (acceptSymbol(","));
        }
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        return e;
    }
    if (acceptWord("BETWEEN")) {
        ExprPtr e = node(ExprKind::Between, at);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // The bounds are parsed with expression(), which stops at AND. The first AND therefore
        // belongs to BETWEEN and the next one to the surrounding condition: a BETWEEN 1 AND 5 AND
        // b = 2 is And(Between(a, 1, 5), b = 2).
        e->args.push_back(expression());
        expectWord("AND", "ORA-00905: missing keyword");
        e->args.push_back(expression());
        return e;
    }
    if (acceptWord("LIKE")) {
        ExprPtr e = node(ExprKind::Like, at);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(expression());
        // The escape text is a third argument only when it is written, so the number of args tells
        // whether there is one.
        if (acceptWord("ESCAPE"))
            e->args.push_back(expression());
        return e;
    }
    if (isWord("LIKEC") || isWord("LIKE2") || isWord("LIKE4"))
        unsupported(toUpper(peek().text));
    if (negated)
        fail("ORA-00920: invalid relational operator");
    if (acceptWord("IS")) {
        ExprPtr e = node(ExprKind::IsNull, at);
        // IS has its NOT after the keyword, so negated is read again here; a NOT placed before IS
        // has already been refused above.
        e->negated = acceptWord("NOT");
        if (!acceptWord("NULL")) {
            if (isWord("NAN") || isWord("INFINITE") || isWord("OF") || isWord("A") || isWord("EMPTY")
                || isWord("JSON"))
                unsupported("IS " + toUpper(peek().text));
            fail("ORA-00908: missing NULL keyword");
        }
        e->args.push_back(std::move(left));
        return e;
    }
    std::string op;
    // ^= is read as two symbols, and both it and != are stored as <>, so later stages meet a
    // single spelling of inequality in a Compare node.
    if (acceptSymbol("^")) {
        expectSymbol("=", "ORA-00920: invalid relational operator");
        op = "<>";
    } else {
        for (const char* candidate : {"=", "<>", "!=", "<=", ">=", "<", ">"})
            if (acceptSymbol(candidate)) {
                op = candidate;
                break;
            }
    }
    if (op.empty())
        fail(atEnd() ? "ORA-00920: invalid relational operator" : "ORA-00920: invalid relational operator");
    if (op == "!=")
        op = "<>";
    // Must come before the right operand is parsed: SOME is not a reserved word, so SOME (1, 2)
    // would otherwise be taken for a function call.
    if (isWord("ANY") || isWord("SOME") || isWord("ALL"))
        unsupported(toUpper(peek().text) + " comparison");
    return binary(ExprKind::Compare, op, std::move(left), expression());
}

ExprPtr Parser::expression()
{
    return finished(expressionBody());
}

// Additive operators and || share one level and group to the left: a + b || c is Concat(a + b, c),
// while a || b + c is Arith(Concat(a, b), c).
ExprPtr Parser::expressionBody()
{
    ExprPtr left = term();
    for (;;) {
        if (acceptSymbol("||")) {
            ExprPtr right = term();
            // A left side that is already a Concat takes the new operand itself, so a || b || c is
            // one node with three args instead of two nested ones. The same holds when the left
            // side was parenthesised, because parentheses leave no node of their own.
            if (left->kind != ExprKind::Concat) {
                ExprPtr concat = node(ExprKind::Concat, left->begin);
                concat->args.push_back(std::move(left));
                left = std::move(concat);
            }
            left->args.push_back(std::move(right));
            left->end = endOffset();
        } else if (isSymbol("+") || isSymbol("-")) {
            const std::string op(peek().text);
            ++pos_;
            left = binary(ExprKind::Arith, op, std::move(left), term());
        } else {
            return left;
        }
    }
}

ExprPtr Parser::term()
{
    return finished(termBody());
}

// Groups to the left, which matters for division: 8 / 4 * 2 is (8 / 4) * 2, giving 4, where
// grouping to the right would give 1.
ExprPtr Parser::termBody()
{
    ExprPtr left = factor();
    while (isSymbol("*") || isSymbol("/")) {
        const std::string op(peek().text);
        ++pos_;
        left = binary(ExprKind::Arith, op, std::move(left), factor());
    }
    return left;
}

ExprPtr Parser::factor()
{
    return finished(factorBody());
}

ExprPtr Parser::factorBody()
{
    const size_t at = offset();
    // A unary plus leaves no node; the operand's range is only widened to include the sign. Both
    // signs call factor() again, so they can be repeated and bind tighter than * and /: -a * b is
    // (-a) * b.
    if (acceptSymbol("+")) {
        ExprPtr e = factor();
        e->begin = at;
        return e;
    }
    if (acceptSymbol("-")) {
        ExprPtr e = node(ExprKind::Negate, at);
        e->args.push_back(factor());
        return e;
    }
    return primary();
}

ExprPtr Parser::primary()
{
    return finished(primaryBody());
}

ExprPtr Parser::primaryBody()
{
    const size_t at = offset();
    const Token& t = peek();
    if (atEnd())
        fail("ORA-00936: missing expression");
    switch (t.kind) {
    case TokenKind::Number: {
        ExprPtr e = node(ExprKind::Number, at);
        e->text = std::string(t.text);
        ++pos_;
        return e;
    }
    case TokenKind::String: {
        std::string value = unquoted(t);
        ++pos_;
        if (value.empty())
            return node(ExprKind::Null, at);   // Oracle keeps no empty text: '' is NULL
        ExprPtr e = node(ExprKind::String, at);
        e->text = std::move(value);
        return e;
    }
    case TokenKind::Param: {
        ExprPtr e = node(ExprKind::Param, at);
        // Stores the name without its leading marker character.
        e->text = std::string(t.text.substr(1));
        ++pos_;
        return e;
    }
    case TokenKind::Symbol:
        if (acceptSymbol("(")) {
            if (startsQuery()) {
                ExprPtr e = node(ExprKind::ScalarQuery, at);
                e->query = query();
                expectSymbol(")", "ORA-00907: missing right parenthesis");
                return e;
            }
            ExprPtr inner = expression();
            // A comma here means a row such as (a, b), which is refused by name instead of being
            // reported as a missing parenthesis.
            if (isSymbol(","))
                unsupported("a list of expressions compared at once");
            expectSymbol(")", "ORA-00907: missing right parenthesis");
            // Parentheses make no node, so the expression's start is moved to the opening one. In
            // (a + b) * c the product then begins at the parenthesis as well, since binary copies
            // the start of its left operand.
            inner->begin = at;
            return inner;
        }
        if (t.isSymbol("?"))
            fail("ORA-00911: invalid character");
        fail("ORA-00936: missing expression");
    case TokenKind::QuotedName:
        return namedPrimary();
    case TokenKind::Word:
        break;
    default:
        fail("ORA-00936: missing expression");
    }
    if (acceptWord("NULL"))
        return node(ExprKind::Null, at);
    // Checked for the first word of a primary, before any name is accepted, so an unquoted
    // TIMESTAMP is refused here even as a column name. A quoted name never gets this far, and
    // t.TIMESTAMP is read by namedPrimary.
    for (std::string_view word : kUnsupportedWords)
        if (t.isWord(word))
            unsupported(word);
    // These four are reserved words, so they have to be recognised before the isReserved check
    // below. One followed by a dot or a parenthesis is not a pseudo-column and ends there with
    // ORA-00936.
    const bool alone = !isSymbol(".", 1) && !isSymbol("(", 1);
    if (alone && (t.isWord("SYSDATE") || t.isWord("USER") || t.isWord("ROWNUM") || t.isWord("ROWID"))) {
        ExprPtr e = node(ExprKind::Pseudo, at);
        e->text = toUpper(t.text);
        ++pos_;
        return e;
    }
    if (t.isWord("CASE"))
        return caseExpression();
    if (t.isWord("CAST"))
        return castExpression();
    // TRIM is no reserved word: without the parenthesis it stays usable as a column name. DATE is
    // reserved, so its literal form must be picked out before the isReserved check.
    if (t.isWord("TRIM") && isSymbol("(", 1))
        return trimExpression();
    if (t.isWord("DATE") && peek(1).kind == TokenKind::String)
        return dateLiteral();
    if (isReserved(t))
        fail("ORA-00936: missing expression");
    return namedPrimary();
}

// name, a.b, a.b.c; then a call, NEXTVAL, (+) or t.ROWID.
ExprPtr Parser::namedPrimary()
{
    const size_t at = offset();
    std::vector<Ident> path;
    path.push_back(identifier("ORA-00936: missing expression"));
    while (isSymbol(".")) {
        ++pos_;
        // ROWID is reserved, and identifier() would reject it, so it is taken directly after a
        // dot. These three words end the path: whatever follows them is left for the caller.
        if (isWord("ROWID") || isWord("NEXTVAL") || isWord("CURRVAL")) {
            path.push_back(Ident{toUpper(peek().text), false});
            ++pos_;
            break;
        }
        path.push_back(identifier("ORA-00904: : invalid identifier"));
    }
    // Three parts are the longest form, as in schema.table.column or schema.sequence.NEXTVAL.
    if (path.size() > 3)
        fail("ORA-00904: " + path.back().display() + ": invalid identifier");
    if (isSymbol("@"))
        unsupported("database link");
    // A reference into path: it must not be read once path has been popped or moved from, which is
    // why each branch tests it first and changes path afterwards.
    const Ident& last = path.back();
    // Needs a qualifier and an unquoted word, so a lone NEXTVAL or t."NEXTVAL" remains an ordinary
    // column. The sequence name goes into text, as in FIS.SEQ_NOTA, and path is not filled.
    if (path.size() > 1 && !last.quoted && (last.name == "NEXTVAL" || last.name == "CURRVAL")) {
        if (last.name == "CURRVAL")
            unsupported("CURRVAL");
        ExprPtr e = node(ExprKind::NextVal, at);
        path.pop_back();
        e->text = joinedPath(path);
        return e;
    }
    if (path.size() > 1 && !last.quoted && last.name == "ROWID") {
        ExprPtr e = node(ExprKind::Pseudo, at);
        e->text = "ROWID";
        path.pop_back();
        e->path = std::move(path);
        return e;
    }
    // All three tokens are tested before the call branch; otherwise a.id (+) would be read as a
    // call whose argument is a plus sign without an operand.
    if (isSymbol("(") && isSymbol("+", 1) && isSymbol(")", 2)) {
        pos_ += 3;
        ExprPtr e = node(ExprKind::Column, at);
        e->path = std::move(path);
        e->outerJoin = true;
        return e;
    }
    if (isSymbol("(")) {
        ExprPtr e = node(ExprKind::Call, at);
        // The dotted name serves the comparison with the refused functions, while path keeps each
        // part with its quoted flag.
        e->text = joinedPath(path);
        for (std::string_view name : kUnsupportedFunctions)
            if (e->text == name)
                unsupported(name);
        e->path = std::move(path);
        return callArguments(std::move(e));
    }
    ExprPtr e = node(ExprKind::Column, at);
    e->path = std::move(path);
    return e;
}

ExprPtr Parser::callArguments(ExprPtr call)
{
    expectSymbol("(", "ORA-00906: missing left parenthesis");
    // A star sets the flag and leaves args empty, as do empty parentheses, so COUNT(*) and f()
    // differ only in star. ALL is the default and is consumed without a trace.
    if (acceptSymbol("*")) {
        call->star = true;
    } else if (!isSymbol(")")) {
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            call->distinct = true;
        else
            acceptWord("ALL");
        do {
            if (isSymbol("=>", 1))
                unsupported("named arguments");
            call->args.push_back(expression());
        } while (acceptSymbol(","));
    }
    expectSymbol(")", "ORA-00907: missing right parenthesis");
    // OVER, KEEP and WITHIN are not reserved, so in a select list they would be taken for the
    // column's alias if they were not refused right after the call. WITHIN counts only together
    // with GROUP.
    if (isWord("OVER"))
        unsupported("analytic function " + call->text + " OVER");
    if (isWord("KEEP") || (isWord("WITHIN") && isWord("GROUP", 1)))
        unsupported(call->text + " " + toUpper(peek().text));
    return call;
}

ExprPtr Parser::caseExpression()
{
    // The args are flat, in source order: the operand if any, then a WHEN and THEN pair for each
    // branch, then the ELSE value if any. hasOperand and hasElse are needed to read them back:
    // CASE x WHEN 1 THEN 'a' ELSE 'b' END holds x, 1, 'a', 'b' with both flags set.
    ExprPtr e = node(ExprKind::Case, offset());
    expectWord("CASE", "ORA-00936: missing expression");
    if (!isWord("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(expression());
    }
    if (!isWord("WHEN"))
        fail("ORA-00905: missing keyword");
    while (acceptWord("WHEN")) {
        // With an operand each WHEN holds a value to compare with it; without one it holds a full
        // condition.
        e->args.push_back(e->hasOperand ? expression() : condition());
        expectWord("THEN", "ORA-00905: missing keyword");
        e->args.push_back(expression());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(expression());
    }
    expectWord("END", "ORA-00905: missing keyword");
    return e;
}

SqlType Parser::typeName()
{
    // Accepts any unquoted word, reserved or not, since NUMBER, DATE and VARCHAR2 are reserved and
    // identifier() would refuse them.
    if (!(peek().kind == TokenKind::Word))
        fail("ORA-00902: invalid datatype");
    const std::string name = toUpper(peek().text);
    ++pos_;
    std::string size;
    if (acceptSymbol("(")) {
        while (!atEnd() && !isSymbol(")")) {
            // Each token is followed by a space so that words stay apart: VARCHAR2(40 CHAR) is
            // handed to typeOfDeclared as "VARCHAR2(40 CHAR )". Number types accept a size but
            // drop it, so NUMBER(10,2) and NUMBER give the same type here. Character types must
            // have one, and empty parentheses count as none.
            size += std::string(peek().text) + " ";
            ++pos_;
        }
        expectSymbol(")", "ORA-00907: missing right parenthesis");
    }
    if (name == "NUMBER" || name == "INTEGER" || name == "INT" || name == "DECIMAL" || name == "FLOAT")
        return SqlType::of(SqlKind::Number);
    if (name == "VARCHAR2" || name == "VARCHAR" || name == "CHAR" || name == "NVARCHAR2") {
        if (size.empty())
            fail("ORA-00906: missing left parenthesis");
        return typeOfDeclared(name + "(" + size + ")");
    }
    if (name == "DATE")
        return SqlType::of(SqlKind::Date);
    unsupported("CAST AS " + name);
}

ExprPtr Parser::castExpression()
{
    ExprPtr e = node(ExprKind::Cast, offset());
    expectWord("CAST", "ORA-00936: missing expression");
    expectSymbol("(", "ORA-00906: missing left parenthesis");
    if (startsQuery())
        unsupported("CAST of a subquery");
    e->args.push_back(expression());
    expectWord("AS", "ORA-00905: missing keyword");
    e->castType = typeName();
    expectSymbol(")", "ORA-00907: missing right parenthesis");
    return e;
}

// TRIM([LEADING|TRAILING|BOTH] [c] FROM s) or TRIM(s): a call of TRIM, LTRIM or RTRIM.
ExprPtr Parser::trimExpression()
{
    ExprPtr e = node(ExprKind::Call, offset());
    // Skips the word TRIM, which primaryBody has already matched together with its parenthesis.
    ++pos_;
    expectSymbol("(", "ORA-00906: missing left parenthesis");
    std::string name = "TRIM";
    if (acceptWord("LEADING"))
        name = "LTRIM";
    else if (acceptWord("TRAILING"))
        name = "RTRIM";
    else
        acceptWord("BOTH");
    ExprPtr first;
    if (!isWord("FROM"))
        first = expression();
    if (acceptWord("FROM")) {
        // What is read before FROM is the set to trim, yet the call takes the text first:
        // TRIM(LEADING '0' FROM codigo) becomes LTRIM(codigo, '0'). FROM is reserved, so the first
        // expression stops in front of it.
        ExprPtr text = expression();
        e->args.push_back(std::move(text));
        if (first)
            e->args.push_back(std::move(first));
    } else {
        // LEADING and TRAILING are valid only with FROM.
        if (!first || name != "TRIM")
            fail("ORA-00907: missing right parenthesis");
        e->args.push_back(std::move(first));
    }
    expectSymbol(")", "ORA-00907: missing right parenthesis");
    e->text = name;
    e->path = {Ident{name, false}};
    return e;
}

// DATE 'YYYY-MM-DD': TO_DATE of that text and format.
ExprPtr Parser::dateLiteral()
{
    ExprPtr e = node(ExprKind::Call, offset());
    ++pos_;
    ExprPtr text = node(ExprKind::String, offset());
    // The text is not checked as a date here; DATE '2024-01-31' simply becomes
    // TO_DATE('2024-01-31', 'YYYY-MM-DD'), and the fixed format keeps it independent of the
    // session's. The format has no source text of its own, so its node starts where the literal
    // does.
    text->text = unquoted(peek());
    ++pos_;
    ExprPtr format = node(ExprKind::String, e->begin);
    format->text = "YYYY-MM-DD";
    e->text = "TO_DATE";
    e->path = {Ident{"TO_DATE", false}};
    e->args.push_back(std::move(text));
    e->args.push_back(std::move(format));
    return e;
}

} // namespace korvo::db::dialect
