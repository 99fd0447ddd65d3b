// Expressions and conditions: names, types, Oracle's operators and implicit conversions.
#include "platform/db/TextUtil.h"
#include "platform/db/dialect/Analyzer.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/FunctionNames.h"

#include <algorithm>

namespace korvo::db::dialect {

// The tree names the embedded engine's functions; other engines read only its types.
namespace {

// Characters of a UTF-8 text.
int characters(const std::string& text)
{
    // Counts the bytes that do not have the form 10xxxxxx, that is, the first byte of each
    // character: "é" is two bytes and counts once.
    int n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Joins the parts of a name with points for an error message.
std::string pathText(const std::vector<Ident>& path)
{
    std::string out;
    for (const Ident& part : path)
        out += (out.empty() ? "" : ".") + part.display();
    return out;
}

// The characters a value of `type` takes as text, for the length of a concatenation.
int textWidth(const SqlType& type)
{
    switch (type.kind) {
    // A size of 0 means the length is unknown, so the largest text is assumed. The widths for
    // numbers and dates are the sizes toText() gives its calls.
    case SqlKind::Text: return type.size > 0 ? type.size : kMaxTextSize;
    case SqlKind::Number: return 40;
    case SqlKind::Date: return 75;
    case SqlKind::Null: return 0;
    default: return kMaxTextSize;
    }
}

} // namespace

// Puts a call around the expression in place: the caller's pointer then owns the call, and the old
// node becomes its first argument. The call takes over the source range of that node.
void wrapInCall(ExprPtr& e, const std::string& name, const std::string& routine, SqlType type)
{
    auto call = std::make_unique<Expr>();
    call->kind = ExprKind::Call;
    call->text = name;
    call->routine = routine;
    call->type = type;
    call->begin = e->begin;
    call->end = e->end;
    // This move empties e, so the range had to be read before it.
    call->args.push_back(std::move(e));
    e = std::move(call);
}

// Records the type that the surroundings expect of a parameter. Expressions that are no parameter
// are ignored, so callers can pass either side of an operation. The node's own type stays Unknown;
// the result goes into model_.paramTypes.
void Analyzer::expectParam(const Expr& e, SqlType type)
{
    if (e.kind != ExprKind::Param || !type.known())
        return;
    // The first expectation wins: a parameter used first against a number and later against a text
    // stays a number. A CLOB is recorded as a text of unknown length.
    for (size_t i = 0; i < model_.paramNames.size(); ++i)
        if (equalsNoCase(model_.paramNames[i], e.text) && model_.paramTypes[i].kind == SqlKind::Unknown)
            model_.paramTypes[i] = type.is(SqlKind::Clob) ? SqlType::text(0) : type;
}

// Makes an already typed expression numeric, wrapping a text in TO_NUMBER. A NULL or a number is
// left alone. The refusing cases have no break and rely on inconsistentTypes() not returning.
void Analyzer::toNumber(ExprPtr& e)
{
    switch (e->type.kind) {
    case SqlKind::Text:
    case SqlKind::Clob: wrapInCall(e, "TO_NUMBER", fn::kToNumber, SqlType::of(SqlKind::Number)); break;
    case SqlKind::Unknown: expectParam(*e, SqlType::of(SqlKind::Number)); break;
    case SqlKind::Date: inconsistentTypes("NUMBER", "DATE");
    case SqlKind::Blob: inconsistentTypes("NUMBER", "BLOB");
    default: break;
    }
}

// The counterpart of toNumber() for dates. A number is refused, since there is no implicit step
// from a number to a date.
void Analyzer::toDate(ExprPtr& e)
{
    switch (e->type.kind) {
    case SqlKind::Text:
    case SqlKind::Clob: wrapInCall(e, "TO_DATE", fn::kToDate, SqlType::of(SqlKind::Date)); break;
    case SqlKind::Unknown: expectParam(*e, SqlType::of(SqlKind::Date)); break;
    case SqlKind::Number: inconsistentTypes("DATE", "NUMBER");
    case SqlKind::Blob: inconsistentTypes("DATE", "BLOB");
    default: break;
    }
}

// Texts, CLOBs and NULL stay as they are. The sizes given to the calls matter later, when unify()
// and textWidth() work out the length of a result.
void Analyzer::toText(ExprPtr& e)
{
    switch (e->type.kind) {
    case SqlKind::Number:
    case SqlKind::RowId: wrapInCall(e, "TO_CHAR", fn::kNumberText, SqlType::text(40)); break;
    case SqlKind::Date: wrapInCall(e, "TO_CHAR", fn::kDateText, SqlType::text(75)); break;
    case SqlKind::Unknown: expectParam(*e, SqlType::text(0)); break;
    case SqlKind::Blob: inconsistentTypes("CHAR", "BLOB");
    default: break;
    }
}

// Kinds not listed ask for no conversion and leave the expression unchanged.
void Analyzer::toKind(ExprPtr& e, SqlKind kind)
{
    switch (kind) {
    case SqlKind::Number: toNumber(e); break;
    case SqlKind::Date: toDate(e); break;
    case SqlKind::Text:
    case SqlKind::Clob: toText(e); break;
    default: break;
    }
}

// Results that must agree: the first known kind wins; another kind is converted to it
// (`convert`) or refused with ORA-00932. Parameters take the kind. The common type: a text of
// the longest size (0 when one is unknown), a large text when one is.
SqlType Analyzer::unify(std::vector<ExprPtr*> values, bool convert)
{
    // Stays Null when no value has a known type, as in a CASE whose results are all NULL. The
    // values come as pointers to the owning pointers so that toKind() can replace a node in the
    // tree.
    SqlType common = SqlType::of(SqlKind::Null);
    for (ExprPtr* v : values)
        if ((*v)->type.known()) {
            common = (*v)->type;
            break;
        }
    if (!common.known())
        return common;
    for (ExprPtr* v : values) {
        const SqlType t = (*v)->type;
        // Text and CLOB count as one family here, so neither is converted; the last loop settles
        // which of them is the result.
        const bool sameFamily = family(t.kind) == family(common.kind) || (t.isText() && common.isText());
        if (t.known() && !sameFamily) {
            if (!convert)
                inconsistentTypes(kindName(common.kind), kindName(t.kind));
            toKind(*v, common.kind);
        } else if (!t.known()) {
            // Has an effect on parameters only; a NULL among the values passes through unchanged.
            expectParam(**v, common);
        }
    }
    // A second pass, because the conversions above have changed types. With 'abc' first and a
    // converted number second, the sizes 3 and 40 give a text of 40. Once a CLOB is met, `common`
    // is no longer a Text and later texts cannot change it back.
    for (ExprPtr* v : values) {
        const SqlType t = (*v)->type;
        if (t.is(SqlKind::Clob))
            common = t;
        else if (common.is(SqlKind::Text) && t.is(SqlKind::Text))
            common.size = (common.size == 0 || t.size == 0) ? 0 : std::max(common.size, t.size);
    }
    return common;
}

// Checks a condition from the top down. Operands go through expr() before compare() or toText(),
// since both decide by the operand's type.
void Analyzer::condition(ExprPtr& e, Scope& scope)
{
    switch (e->kind) {
    case ExprKind::And:
    case ExprKind::Or:
        for (ExprPtr& arg : e->args)
            condition(arg, scope);
        return;
    case ExprKind::Not: condition(e->args[0], scope); return;
    case ExprKind::Compare:
        expr(e->args[0], scope);
        expr(e->args[1], scope);
        compare(e->args[0], e->args[1]);
        return;
    case ExprKind::IsNull: expr(e->args[0], scope); return;
    case ExprKind::Between:
        for (ExprPtr& arg : e->args)
            expr(arg, scope);
        // The first comparison may convert args[0], and the second then sees the new type. For a
        // text column between 1 and '5', the column becomes TO_NUMBER(column), and then '5' is
        // converted as well.
        compare(e->args[0], e->args[1]);
        compare(e->args[0], e->args[2]);
        return;
    case ExprKind::Like:
        for (ExprPtr& arg : e->args) {
            expr(arg, scope);
            // LIKE works on texts, so a number or date operand is turned into its text form and a
            // parameter is expected to be a text.
            toText(arg);
        }
        return;
    case ExprKind::InList:
        expr(e->args[0], scope);
        // As with BETWEEN, a conversion of the left operand made for one list entry is in force
        // for the entries after it.
        for (size_t i = 1; i < e->args.size(); ++i) {
            expr(e->args[i], scope);
            compare(e->args[0], e->args[i]);
        }
        return;
    case ExprKind::InQuery: {
        expr(e->args[0], scope);
        // Has to come before the loop, which needs the types of the select items. Each core of the
        // query is compared, so a conversion is applied in each of them separately.
        subquery(*e, scope, 1);
        for (SelectCore& core : e->query->cores)
            compare(e->args[0], core.items.front().expr);
        return;
    }
    // Zero sets no limit on the number of columns, because EXISTS uses no column value.
    case ExprKind::Exists: subquery(*e, scope, 0); return;
    default: fail("ORA-00920: invalid relational operator");
    }
}

// Two values compared: a text meets a number as a number and a date as a date; a date and a
// number never meet. A large object is never compared.
void Analyzer::compare(ExprPtr& a, ExprPtr& b)
{
    const SqlKind ka = a->type.kind, kb = b->type.kind;
    // Large objects are refused before the NULL test below, so comparing a CLOB with NULL is an
    // error too.
    for (SqlKind k : {ka, kb}) {
        if (k == SqlKind::Clob)
            inconsistentTypes("-", "CLOB");
        if (k == SqlKind::Blob)
            inconsistentTypes("-", "BLOB");
    }
    if (ka == SqlKind::Null || kb == SqlKind::Null || family(ka) == family(kb))
        return;
    // One of these calls records the type and the other does nothing: in `:p = ID` with a numeric
    // ID, :p becomes a number. Two parameters compared with each other both stay unknown.
    if (ka == SqlKind::Unknown || kb == SqlKind::Unknown) {
        expectParam(*a, b->type);
        expectParam(*b, a->type);
        return;
    }
    // The text side is the one converted, even when it is a column: a text column compared with 5
    // becomes TO_NUMBER(column).
    if (ka == SqlKind::Text)
        toKind(a, kb);
    else if (kb == SqlKind::Text)
        toKind(b, ka);
    else
        inconsistentTypes(kindName(ka), kindName(kb));
}

// Gives an expression its type, working from the operands up. The pointer is passed by reference
// because a step may replace the node or change its kind.
void Analyzer::expr(ExprPtr& e, Scope& scope)
{
    switch (e->kind) {
    case ExprKind::Number: e->type = SqlType::of(SqlKind::Number); return;
    case ExprKind::String: e->type = SqlType::text(characters(e->text)); return;
    case ExprKind::Null: e->type = SqlType::of(SqlKind::Null); return;
    // The type stays open until the surrounding operation calls expectParam().
    case ExprKind::Param: e->type = SqlType::of(SqlKind::Unknown); return;
    case ExprKind::Column: column(e, scope); return;
    case ExprKind::Pseudo: pseudo(e, scope); return;
    case ExprKind::NextVal:
        // An empty entry in the profile means that the engine has no form for this feature;
        // pseudo() follows the same rule for SYSDATE and USER.
        if (profile_.nextval.empty())
            unsupported("sequences");
        e->type = SqlType::of(SqlKind::Number);
        return;
    case ExprKind::Negate:
        expr(e->args[0], scope);
        toNumber(e->args[0]);
        e->type = SqlType::of(SqlKind::Number);
        return;
    case ExprKind::Arith: arith(e, scope); return;
    case ExprKind::Concat: concat(e, scope); return;
    case ExprKind::Case: caseExpr(e, scope); return;
    case ExprKind::Call: function(e, scope); return;
    case ExprKind::Cast:
        expr(e->args[0], scope);
        // The operand is first brought to the target kind with the implicit conversions; the cast
        // then sets the exact type, including its size.
        toKind(e->args[0], e->castType.kind);
        e->type = e->castType;
        return;
    case ExprKind::ScalarQuery:
        subquery(*e, scope, 1);
        return;
    default: fail("ORA-00936: missing expression");
    }
}

void Analyzer::column(ExprPtr& e, Scope& scope)
{
    if (e->sourceIndex >= 0) {   // a column of a * already resolved
        const SourceColumn& c = model_.sources[static_cast<size_t>(e->sourceIndex)].columns[static_cast<size_t>(e->columnIndex)];
        e->type = c.type;
        return;
    }
    // Columns are tried in all enclosing scopes before routines, so a column hides a routine of
    // the same name.
    if (resolveColumn(*e, scope))
        return;
    if (routine(e, scope))
        return;
    invalidIdentifier(pathText(e->path));
}

// Binds a column reference to the innermost scope that has it.
bool Analyzer::resolveColumn(Expr& e, Scope& scope)
{
    // Starting inside and following `parent` lets a subquery use columns of the outer query, with
    // a nearer column hiding an outer one. When nothing matches, e is left untouched.
    for (Scope* s = &scope; s; s = s->parent) {
        int column = -1;
        const int source = findSource(e.path, *s, column);
        if (source < 0)
            continue;
        e.sourceIndex = source;
        e.columnIndex = column;
        e.type = model_.sources[static_cast<size_t>(source)].columns[static_cast<size_t>(column)].type;
        return true;
    }
    return false;
}

void Analyzer::pseudo(ExprPtr& e, Scope& scope)
{
    // The names are compared exactly, so they must arrive in upper case. A ROWNUM that gets as far
    // as this is refused.
    if (e->text == "SYSDATE") {
        if (profile_.sysdate.empty())
            unsupported("SYSDATE");
        e->type = SqlType::of(SqlKind::Date);
    } else if (e->text == "USER") {
        if (profile_.user.empty())
            unsupported("USER");
        e->type = SqlType::text(30);
    } else if (e->text == "ROWNUM") {
        unsupported("ROWNUM other than compared with a number in a WHERE clause");
    } else if (e->text == "ROWID") {
        rowid(e, scope);
    } else {
        unsupported(e->text);
    }
}

// ROWID, t.ROWID: a subquery's column of that name, else the address of the row of the one table
// in sight (qualified: the table named). A view or a subquery has no row addresses.
void Analyzer::rowid(ExprPtr& e, Scope& scope)
{
    std::vector<Ident> path = e->path;
    path.push_back(Ident{"ROWID", false});
    Expr column;
    // The lookup uses a separate node, so a failed search leaves e as it was for the table search
    // below.
    column.path = path;
    if (resolveColumn(column, scope)) {
        // From here on the node is an ordinary column reference, with ROWID as the last part of
        // its path.
        e->kind = ExprKind::Column;
        e->path = std::move(path);
        e->sourceIndex = column.sourceIndex;
        e->columnIndex = column.columnIndex;
        e->type = column.type;
        return;
    }
    // Scopes are searched from the inside out, and the first one with a matching source decides.
    for (Scope* s = &scope; s; s = s->parent) {
        int found = -1;
        for (int index : s->sources) {
            const Source& source = model_.sources[static_cast<size_t>(index)];
            // An alias replaces the table's name: with EMP aliased as E, E.ROWID matches and
            // EMP.ROWID does not.
            const std::optional<Ident>& own = source.alias ? source.alias : source.name;
            if (!e->path.empty() && !(own && *own == e->path.back()))
                continue;
            // An unqualified ROWID matches each source of the scope, so two tables side by side
            // make it ambiguous.
            if (found >= 0)
                fail("ORA-00918: column ambiguously defined");
            found = index;
        }
        if (found < 0)
            continue;
        const Source& source = model_.sources[static_cast<size_t>(found)];
        // Checked on the nearest match, so a view there raises the error even if an outer scope
        // has a table.
        if (!source.table || source.table->isView)
            fail("ORA-01445: cannot select ROWID from a view or an expression: ROWID is only available from a table");
        // Only the source is set: the node stays a Pseudo, unlike the column case above, which
        // also sets a column index.
        e->sourceIndex = found;
        e->type = SqlType::of(SqlKind::RowId);
        return;
    }
    invalidIdentifier(e->path.empty() ? "\"ROWID\"" : e->path.back().display() + ".\"ROWID\"");
}

// + - * /: numbers; a date plus or minus days; a date minus a date in days.
void Analyzer::arith(ExprPtr& e, Scope& scope)
{
    // References to the argument slots, so the swaps and conversions below change the tree itself.
    ExprPtr& a = e->args[0];
    ExprPtr& b = e->args[1];
    expr(a, scope);
    expr(b, scope);
    // A copy, because e->text is overwritten while the operator is still needed.
    const std::string op = e->text;
    const bool dateA = a->type.is(SqlKind::Date), dateB = b->type.is(SqlKind::Date);
    if ((op == "+" || op == "-") && (dateA || dateB)) {
        if (op == "+" && dateA && dateB)
            fail("ORA-00975: date + date not allowed");
        // One side is known to be a date, so here it is the right one: a number minus a date has
        // no meaning.
        if (op == "-" && !dateA)
            inconsistentTypes("NUMBER", "DATE");
        e->kind = ExprKind::Call;
        if (op == "-" && dateB) {
            e->text = "DATE - DATE";
            e->routine = fn::kDateDiff;
            e->type = SqlType::of(SqlKind::Number);
            return;
        }
        // Only "+" can get here with a date on the right, so swapping is harmless: 3 + d becomes d
        // + 3, and the routine gets its date first.
        if (dateB)
            std::swap(a, b);
        toNumber(b);
        // Subtraction is turned into addition of the negated days, d - 2 into d + (-2), so one
        // routine serves both. b is moved into the new node before its slot is filled again.
        if (op == "-") {
            auto negate = std::make_unique<Expr>();
            negate->kind = ExprKind::Negate;
            negate->type = b->type;
            negate->args.push_back(std::move(b));
            b = std::move(negate);
        }
        e->text = "DATE + DAYS";
        e->routine = fn::kDateAdd;
        e->type = SqlType::of(SqlKind::Date);
        return;
    }
    toNumber(a);
    toNumber(b);
    e->type = SqlType::of(SqlKind::Number);
    // Division becomes a call to a routine of its own, while + - * stay plain arithmetic nodes.
    if (op == "/") {
        e->kind = ExprKind::Call;
        e->routine = fn::kDivide;
    }
}

// a || b: NULL reads as an empty text; numbers and dates become texts in the session's format.
void Analyzer::concat(ExprPtr& e, Scope& scope)
{
    for (ExprPtr& arg : e->args)
        expr(arg, scope);
    concatArguments(e);
}

void Analyzer::concatArguments(ExprPtr& e)
{
    int width = 0;
    bool clob = false;
    for (ExprPtr& arg : e->args) {
        // Dates become TO_CHAR calls, parameters are expected to be texts, and a BLOB is refused.
        // Numbers are not wrapped here; they only add their width.
        if (arg->type.is(SqlKind::Date) || arg->type.is(SqlKind::Blob) || arg->type.is(SqlKind::Unknown))
            toText(arg);
        clob = clob || arg->type.is(SqlKind::Clob);
        // A text of 10, a number and a date give 10 + 40 + 75 = 125 characters, and a NULL adds
        // nothing. The sum is capped at kMaxTextSize below.
        width += textWidth(arg->type);
    }
    e->kind = ExprKind::Call;
    e->routine = fn::kConcat;
    e->type = clob ? SqlType::of(SqlKind::Clob) : SqlType::text(std::min(width, kMaxTextSize));
}

// The arguments lie in a row: the operand if there is one, then pairs of WHEN and THEN, then the
// ELSE if there is one. `results` points into e->args, which must not grow or shrink while those
// pointers are in use.
void Analyzer::caseExpr(ExprPtr& e, Scope& scope)
{
    std::vector<ExprPtr*> results;
    size_t i = 0;
    if (e->hasOperand)
        expr(e->args[i++], scope);
    // For CASE x WHEN 1 THEN 'a' ELSE 'b' END there are four arguments: i starts at 1, whenEnd is
    // 3, and the loop runs once, over arguments 1 and 2.
    const size_t whenEnd = e->args.size() - (e->hasElse ? 1 : 0);
    for (; i < whenEnd; i += 2) {
        if (e->hasOperand) {
            expr(e->args[i], scope);
            // Unlike "=", this converts nothing: a WHEN value of another kind than the operand is
            // refused.
            unify({&e->args[0], &e->args[i]}, false);
        } else {
            condition(e->args[i], scope);
        }
        expr(e->args[i + 1], scope);
        results.push_back(&e->args[i + 1]);
    }
    if (e->hasElse) {
        expr(e->args.back(), scope);
        results.push_back(&e->args.back());
    }
    // Results of different kinds are refused as well, so THEN 'a' ELSE 1 raises ORA-00932, while a
    // NULL fits any kind.
    e->type = unify(results, false);
}

// A subquery of a condition or a scalar subquery: its own scope under the current one.
void Analyzer::subquery(Expr& e, Scope& scope, size_t columns)
{
    // Passing the current scope as parent is what lets the inner query refer to columns of the
    // outer one.
    const std::vector<ResultColumn> result = query(*e.query, &scope);
    if (columns > 0 && result.size() > columns)
        fail("ORA-00913: too many values");
    // A scalar subquery stands for a value and takes the type of its column; in a condition the
    // node's type is left alone.
    if (e.kind == ExprKind::ScalarQuery)
        e.type = result.front().type;
}

} // namespace korvo::db::dialect
