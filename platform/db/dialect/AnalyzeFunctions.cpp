// Function calls: Oracle's built-in functions (argument conversions, result type and size,
// the engine function that runs them), aggregates, and the server's routines.
#include "platform/db/TextUtil.h"
#include "platform/db/dialect/Analyzer.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/FunctionNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvo::db::dialect {

// The tree names the embedded engine's functions; other engines read only its types.
namespace {

// Turns a parsed call of an Oracle function into a typed node that names the engine routine to
// run. function() is the entry: an unqualified name is tried as an aggregate and then as a
// built-in, and what is left goes to routine(), which looks it up in the profile. Arguments are
// analysed before the result type is set, because conversions and text sizes depend on their
// types. Aggregates also share two flags with the rest of the query through the scope:
// aggregatesAllowed, which says whether one may stand here, and grouped, which records that one
// was found.
constexpr std::string_view kAggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
// Keep this list in step with the chain of names in function(). A name listed here without a
// branch there would leave function() with neither routine nor type set, and a branch whose name
// is not listed is not reached, because the call goes to routine() instead.
constexpr std::string_view kBuiltins[] = {
    "NVL",     "NVL2",  "DECODE", "COALESCE", "NULLIF", "GREATEST", "LEAST", "SUBSTR", "UPPER", "LOWER",
    "INITCAP", "TRIM",  "LTRIM",  "RTRIM",    "REPLACE", "RPAD",    "LPAD",  "INSTR",  "LENGTH", "CHR",
    "ASCII",   "CONCAT", "TO_CHAR", "TO_NUMBER", "TO_DATE", "ROUND", "TRUNC", "ADD_MONTHS", "LAST_DAY",
    "MONTHS_BETWEEN", "MOD", "POWER", "ABS", "CEIL", "FLOOR", "SIGN",
};
// Refused by name when unqualified; without this list they would go on to routine() as if they
// were the server's own.
constexpr std::string_view kUnsupportedAggregates[] = {"STDDEV", "VARIANCE", "MEDIAN", "STATS_MODE", "CORR",
                                                       "PERCENTILE_CONT", "RANK", "DENSE_RANK", "ROW_NUMBER"};

// A routine without a result still gets a type, the Null one. Text takes kMaxTextSize because the
// kind alone tells nothing about the length.
SqlType typeOf(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text: return SqlType::text(kMaxTextSize);
    case ValueKind::Number: return SqlType::of(SqlKind::Number);
    case ValueKind::Date: return SqlType::of(SqlKind::Date);
    case ValueKind::None: break;
    }
    return SqlType::of(SqlKind::Null);
}

// The value of a number literal argument; nullopt for anything else.
std::optional<double> literalNumber(const Expr& e)
{
    if (e.kind != ExprKind::Number)
        return std::nullopt;
    double n = 0;   // whatever the process locale's decimal character
    std::from_chars(e.text.data(), e.text.data() + e.text.size(), n);
    return n;
}

std::optional<std::string> literalText(const Expr& e)
{
    if (e.kind != ExprKind::String)
        return std::nullopt;
    return e.text;
}

// The most characters a value of this type takes once converted to text. 0 means that no width is
// known, and SUBSTR tests for it. The 40 and 75 are also what TO_CHAR uses when it has no literal
// format, so change them together.
int widthAsText(const SqlType& type)
{
    switch (type.kind) {
    case SqlKind::Text: return type.size;
    case SqlKind::Number: return 40;
    case SqlKind::Date: return 75;
    default: return 0;
    }
}

// The widest text a date format gives: names of months and days take their longest spelling.
int dateFormatWidth(const std::string& format)
{
    // Upper-casing makes "Month" and "MONTH" count alike. "DD MONTH YYYY" gives 2 + 1 + 9 + 1 + 4
    // = 17.
    const std::string f = toUpper(format);
    int width = 0;
    for (size_t i = 0; i < f.size();) {
        if (f.compare(i, 5, "MONTH") == 0) {
            width += 9;
            i += 5;
        } else if (f.compare(i, 3, "DAY") == 0) {
            width += 9;
            i += 3;
        } else if (f.compare(i, 2, "FM") == 0) {
            // FM is a modifier that prints nothing itself, so it adds no width.
            i += 2;
        } else {
            ++width;
            ++i;
        }
    }
    return width;
}

// Date elements in a format: a TO_CHAR of an untyped value with this format is a date's.
bool looksLikeDateFormat(const std::string& format)
{
    const std::string f = toUpper(format);
    for (const char* element : {"DD", "MM", "YY", "HH", "MI", "SS", "MON", "DAY", "RR"})
        if (f.find(element) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool Analyzer::routine(ExprPtr& e, Scope& scope)
{
    std::string name;
    // Joins the path with dots to make the key of the profile's table: the parts PKG and F give
    // "PKG.F".
    for (const Ident& part : e->path)
        name += (name.empty() ? "" : ".") + part.name;
    // The lookup comes before any change to the node, so on false the caller still has the call as
    // it was parsed and can report its name.
    const auto found = profile_.routines.find(name);
    if (found == profile_.routines.end())
        return false;
    for (ExprPtr& arg : e->args)
        expr(arg, scope);
    e->kind = ExprKind::Call;
    e->text = name;
    e->routine = found->second.function;
    e->type = typeOf(found->second.result);
    return true;
}

void Analyzer::aggregate(ExprPtr& e, Scope& scope)
{
    if (!scope.aggregatesAllowed)
        fail("ORA-00934: group function is not allowed here");
    // Turned off while the arguments are analysed, so SUM(MAX(x)) fails at the inner call with
    // ORA-00934. It goes back on afterwards for the next aggregate of the same select list, as in
    // SUM(a) + SUM(b).
    scope.aggregatesAllowed = false;
    for (ExprPtr& arg : e->args)
        expr(arg, scope);
    scope.aggregatesAllowed = true;
    // Read by core() once the items and HAVING are analysed: an aggregate makes the query a
    // grouped one even without GROUP BY.
    scope.grouped = true;
    e->aggregate = true;
    const std::string& name = e->text;
    if (name == "COUNT") {
        // COUNT is the one aggregate that takes a star; the others fail on it below with
        // ORA-00936.
        if (!e->star && e->args.size() != 1)
            fail("ORA-00909: invalid number of arguments");
        e->routine = "count";
        e->type = SqlType::of(SqlKind::Number);
        return;
    }
    if (e->star || e->args.size() != 1)
        fail(e->star ? "ORA-00936: missing expression" : "ORA-00909: invalid number of arguments");
    if (name == "SUM" || name == "AVG") {
        toNumber(e->args[0]);
        e->routine = name == "SUM" ? "sum" : "avg";
        e->type = SqlType::of(SqlKind::Number);
        return;
    }
    // MIN and MAX need values that can be ordered, which Oracle does not offer for large objects.
    // The others keep the type of their argument, so MAX of a date is a date.
    if (e->args[0]->type.is(SqlKind::Clob) || e->args[0]->type.is(SqlKind::Blob))
        inconsistentTypes("-", kindName(e->args[0]->type.kind));
    e->routine = name == "MIN" ? "min" : "max";
    e->type = e->args[0]->type;
}

void Analyzer::function(ExprPtr& e, Scope& scope)
{
    // A copy, not a reference: routine() overwrites e->text, and some branches below replace the
    // whole node.
    const std::string name = e->text;
    bool builtin = false;
    // Only an unqualified name can be an aggregate or a built-in. PKG.ROUND skips both lists and
    // is looked up as a routine.
    if (e->path.size() == 1) {
        for (std::string_view aggregateName : kAggregates)
            if (name == aggregateName) {
                aggregate(e, scope);
                return;
            }
        for (std::string_view unsupportedName : kUnsupportedAggregates)
            if (name == unsupportedName)
                unsupported(unsupportedName);
        for (std::string_view builtinName : kBuiltins)
            builtin = builtin || name == builtinName;
    }
    if (!builtin) {
        if (e->star || e->distinct || !routine(e, scope))
            invalidIdentifier(e->path.back().display());
        return;
    }
    if (e->star || e->distinct)
        fail("ORA-00936: missing expression");
    // Must come before the branches, which choose conversions and sizes by the argument types.
    for (ExprPtr& arg : e->args)
        expr(arg, scope);
    auto& a = e->args;
    const size_t n = a.size();
    // Each branch calls this first, since the lines after it index a[0], a[1] and so on without a
    // check of their own.
    auto arity = [&](size_t low, size_t high) {
        if (n < low || n > high)
            fail("ORA-00909: invalid number of arguments");
    };
    auto result = [&](const char* routineName, SqlType type) {
        e->routine = routineName;
        e->type = type;
    };
    // Converts the arguments from `from` up to but not including `to`, cut off at the number
    // given. So texts(0, 3) covers the optional third argument of REPLACE and is also right for a
    // call with two.
    auto texts = [&](size_t from, size_t to) {
        for (size_t i = from; i < std::min(to, n); ++i)
            toText(a[i]);
    };
    auto numbers = [&](size_t from, size_t to) {
        for (size_t i = from; i < std::min(to, n); ++i)
            toNumber(a[i]);
    };
    const SqlType number = SqlType::of(SqlKind::Number);
    const SqlType date = SqlType::of(SqlKind::Date);

    if (name == "NVL") {
        arity(2, 2);
        result(fn::kNvl, unify({&a[0], &a[1]}, true));
    } else if (name == "NVL2") {
        arity(3, 3);
        result("#NVL2", unify({&a[1], &a[2]}, true));
    } else if (name == "DECODE") {
        arity(3, 255);
        // Oracle compares in the type of the first search value, so that one goes ahead of the
        // tested expression. The results are unified apart from the searches, as the two groups
        // may differ in type.
        std::vector<ExprPtr*> searches = {&a[1], &a[0]};
        std::vector<ExprPtr*> results = {&a[2]};
        // From the fourth argument on they come in pairs, and one left over is the default.
        // DECODE(x, 1, 'A', 2, 'B', 'C') has n = 6: i = 3 takes the pair 2 and 'B', then i = 5 has
        // no partner, so 'C' joins the results.
        for (size_t i = 3; i < n; i += 2) {
            if (i + 1 < n) {
                searches.push_back(&a[i]);
                results.push_back(&a[i + 1]);
            } else {
                results.push_back(&a[i]);
            }
        }
        unify(searches, true);
        result("#DECODE", unify(results, true));
    } else if (name == "COALESCE") {
        arity(2, 255);
        std::vector<ExprPtr*> all;
        for (ExprPtr& arg : a)
            all.push_back(&arg);
        result("coalesce", unify(all, false));
    } else if (name == "NULLIF") {
        arity(2, 2);
        compare(a[0], a[1]);
        result("nullif", a[0]->type);
    } else if (name == "GREATEST" || name == "LEAST") {
        arity(1, 255);
        std::vector<ExprPtr*> all;
        for (ExprPtr& arg : a)
            all.push_back(&arg);
        const SqlType common = unify(all, true);
        // A single argument is its own greatest and least, and the call gives way to it. The names
        // max and min are also those aggregate() gives to MAX and MIN, so a call with one argument
        // would read like an aggregate. The old node owns `a`, hence the return right after the
        // replacement.
        if (n == 1) {
            ExprPtr only = std::move(a[0]);
            e = std::move(only);
            return;
        }
        result(name == "GREATEST" ? "max" : "min", common);
    } else if (name == "SUBSTR") {
        arity(2, 3);
        texts(0, 1);
        numbers(1, 3);
        // The result is no wider than its source, and a literal length narrows it further: a width
        // of 30 with length 10 gives 10. With no known width (0) the literal length is taken
        // alone.
        int size = widthAsText(a[0]->type);
        if (n == 3)
            if (const auto length = literalNumber(*a[2]); length && *length >= 1)
                size = size == 0 ? static_cast<int>(*length) : std::min(size, static_cast<int>(*length));
        result(fn::kSubstr, SqlType::text(size));
    } else if (name == "UPPER" || name == "LOWER" || name == "INITCAP") {
        arity(1, 1);
        texts(0, 1);
        result(name == "UPPER" ? fn::kUpper : name == "LOWER" ? fn::kLower : fn::kInitcap, SqlType::text(widthAsText(a[0]->type)));
    } else if (name == "TRIM" || name == "LTRIM" || name == "RTRIM") {
        arity(1, 2);
        texts(0, 2);
        result(name == "TRIM" ? fn::kTrim : name == "LTRIM" ? fn::kLtrim : fn::kRtrim, SqlType::text(widthAsText(a[0]->type)));
    } else if (name == "REPLACE") {
        arity(2, 3);
        texts(0, 3);
        // With two arguments REPLACE only removes text, so the first one's width is enough. A
        // replacement may make the text longer, hence the maximum.
        result(fn::kReplace, SqlType::text(n == 2 ? widthAsText(a[0]->type) : kMaxTextSize));
    } else if (name == "RPAD" || name == "LPAD") {
        arity(2, 3);
        texts(0, 1);
        numbers(1, 2);
        texts(2, 3);
        // The width is known only when the length is a literal: 20 gives 20 and 5000 is cut to
        // 4000. A computed length gets the maximum.
        const auto length = literalNumber(*a[1]);
        result(name == "RPAD" ? fn::kRpad : fn::kLpad,
               SqlType::text(length && *length >= 1 ? static_cast<int>(std::min(*length, 4000.0)) : kMaxTextSize));
    } else if (name == "INSTR") {
        arity(2, 4);
        texts(0, 2);
        numbers(2, 4);
        result(fn::kInstr, number);
    } else if (name == "LENGTH") {
        arity(1, 1);
        texts(0, 1);
        result(fn::kLength, number);
    } else if (name == "CHR") {
        arity(1, 1);
        numbers(0, 1);
        result(fn::kChr, SqlType::text(1));
    } else if (name == "ASCII") {
        arity(1, 1);
        texts(0, 1);
        result(fn::kAscii, number);
    } else if (name == "CONCAT") {
        arity(2, 2);
        // CONCAT(a, b) becomes the same kind of node as a || b, and concatArguments() does the
        // rest, so no routine is set here.
        e->kind = ExprKind::Concat;
        concatArguments(e);
    } else if (name == "TO_CHAR") {
        arity(1, 2);
        texts(1, 2);
        const std::optional<std::string> format = n == 2 ? literalText(*a[1]) : std::nullopt;
        SqlKind kind = a[0]->type.kind;
        // A value with no type yet is judged by its format: 'DD.MM.YYYY' makes it a date, another
        // format a number, and no format at all a text.
        if (kind == SqlKind::Unknown)
            kind = format && looksLikeDateFormat(*format) ? SqlKind::Date : n == 2 ? SqlKind::Number : SqlKind::Text;
        // Oracle's TO_CHAR takes a format for dates and numbers only, so a text given with one is
        // first converted to a number.
        if ((kind == SqlKind::Text || kind == SqlKind::Clob) && n == 2)
            kind = SqlKind::Number;
        switch (kind) {
        case SqlKind::Date:
            toDate(a[0]);
            result(fn::kDateText, SqlType::text(format ? dateFormatWidth(*format) : 75));
            break;
        case SqlKind::Number:
            toNumber(a[0]);
            // One character more than the format, for the sign: '9990.00' has 7 characters and
            // gives 8.
            result(fn::kNumberText, SqlType::text(format ? static_cast<int>(format->size()) + 1 : 40));
            break;
        case SqlKind::Blob: inconsistentTypes("CHAR", "BLOB");
        default: {
            // Text without a format needs no routine, so the converted argument takes the place of
            // the call. `a` is gone after the assignment, which is why this returns at once.
            toText(a[0]);
            ExprPtr only = std::move(a[0]);
            e = std::move(only);
            return;
        }
        }
    } else if (name == "TO_NUMBER") {
        arity(1, 2);
        if (a[0]->type.is(SqlKind::Date))
            inconsistentTypes("NUMBER", "DATE");
        // A number without a format stays as it is. In the other cases the value is read as text,
        // and a format is converted with it.
        if (!a[0]->type.is(SqlKind::Number) || n == 2)
            texts(0, 2);
        result(fn::kToNumber, number);
    } else if (name == "TO_DATE") {
        arity(1, 2);
        texts(0, 2);
        result(fn::kToDate, date);
    } else if (name == "ROUND" || name == "TRUNC") {
        arity(1, 2);
        // The first argument's type picks the routine. For a date the second argument is a format
        // text such as 'MM', for the rest a count of decimals.
        if (a[0]->type.is(SqlKind::Date)) {
            texts(1, 2);
            result(name == "ROUND" ? fn::kRoundDate : fn::kTruncDate, date);
        } else {
            numbers(0, 2);
            result(name == "ROUND" ? fn::kRound : fn::kTrunc, number);
        }
    } else if (name == "ADD_MONTHS") {
        arity(2, 2);
        toDate(a[0]);
        numbers(1, 2);
        result(fn::kAddMonths, date);
    } else if (name == "LAST_DAY") {
        arity(1, 1);
        toDate(a[0]);
        result(fn::kLastDay, date);
    } else if (name == "MONTHS_BETWEEN") {
        arity(2, 2);
        toDate(a[0]);
        toDate(a[1]);
        result(fn::kMonthsBetween, number);
    } else if (name == "MOD" || name == "POWER") {
        arity(2, 2);
        numbers(0, 2);
        result(name == "MOD" ? fn::kMod : fn::kPower, number);
    } else if (name == "ABS" || name == "CEIL" || name == "FLOOR" || name == "SIGN") {
        arity(1, 1);
        numbers(0, 1);
        result(name == "ABS" ? fn::kAbs : name == "CEIL" ? fn::kCeil : name == "FLOOR" ? fn::kFloor : fn::kSign, number);
    }
}

} // namespace korvo::db::dialect
