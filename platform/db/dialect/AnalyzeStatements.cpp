// Statements: the target of INSERT, UPDATE and DELETE, the values written into its columns
// (converted to the column's type and held to its length), calls of server routines.
#include "platform/db/TextUtil.h"
#include "platform/db/dialect/Analyzer.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/Parser.h"
#include "platform/db/dialect/FunctionNames.h"

namespace korvo::db::dialect {

// The tree names the embedded engine's functions; other engines read only its types.
namespace {

// The NLS settings ALTER SESSION may change.
constexpr std::string_view kSessionParameters[] = {"NLS_DATE_FORMAT", "NLS_NUMERIC_CHARACTERS", "NLS_DATE_LANGUAGE",
                                                   "NLS_LANGUAGE"};

// Builds a node for text the analyser makes up itself. It keeps the default source range [0, 0),
// for which textOf returns an empty string.
ExprPtr literal(ExprKind kind, std::string text)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->text = std::move(text);
    e->type = SqlType::of(kind == ExprKind::Number ? SqlKind::Number : SqlKind::Text);
    return e;
}

} // namespace

Analyzer::Analyzer(std::string_view sql, Catalog& catalog, const ServerProfile& profile,
                   std::vector<std::string> paramNames)
    : sql_(sql), catalog_(catalog), profile_(profile)
{
    // Sized before the next line moves the names away, so that there is one type slot for each
    // parameter, in position order.
    model_.paramTypes.resize(paramNames.size());
    model_.paramNames = std::move(paramNames);
}

Analyzer::Scope& Analyzer::newScope(Scope* parent)
{
    // A deque keeps earlier elements in place as it grows, so the returned reference and the
    // parent pointers stay valid when nested scopes are added.
    Scope& scope = scopes_.emplace_back();
    scope.parent = parent;
    return scope;
}

std::string Analyzer::textOf(const Expr& e) const
{
    // A node with no range, or one reaching past the statement, gives an empty name instead of an
    // out-of-range substr. A range [7, 12) reads the 5 characters from offset 7.
    if (e.end <= e.begin || e.end > sql_.size())
        return {};
    return expressionName(sql_.substr(e.begin, e.end - e.begin));
}

// Only a SELECT returns columns; the other kinds annotate the tree or check the statement, and end
// at the empty result below.
std::vector<ResultColumn> Analyzer::analyze(Statement& s)
{
    switch (s.kind) {
    case StatementKind::Select: return query(*s.query, nullptr);
    case StatementKind::Insert: insert(s); break;
    case StatementKind::Update: update(s); break;
    case StatementKind::Delete: remove(s); break;
    case StatementKind::Call: call(s); break;
    case StatementKind::SetRole:
        if (profile_.setRole.empty())
            unsupported("SET ROLE");
        break;
    case StatementKind::SetParameter: {
        bool known = false;
        // The comparison is exact, so the parameter must arrive upper-cased to be recognised.
        for (std::string_view name : kSessionParameters)
            known = known || s.parameter == name;
        if (!known)
            unsupported("ALTER SESSION SET " + s.parameter);
        break;
    }
    case StatementKind::PassThrough: break;
    }
    return {};
}

// Looks the table up before touching the model, so a failed lookup leaves no source behind. On
// success the same index goes into the tree, the scope and the caller's hands.
int Analyzer::target(TableRef& ref, Scope& scope, bool changed)
{
    const CatalogTable* table = catalog_.find(ref.schema, ref.name);
    if (!table)   // named as the newer servers name it, so the user is told which table
        fail("ORA-00942: table or view " + (ref.schema ? ref.schema->display() + "." : std::string())
             + ref.name.display() + " does not exist");
    Source source;
    // The engine takes no alias on a view it changes through triggers: the changed table goes by
    // its own name.
    source.engineRef = changed ? table->engineName : "s" + std::to_string(model_.sources.size() + 1);
    source.table = table;
    source.alias = ref.alias;
    source.name = table->name;
    for (const CatalogColumn& c : table->columns)
        source.columns.push_back({c.name, c.type, c.declaredType, c.engineName});
    // Taken before the push, so it is the position the source is about to get: with two sources
    // present, the index is 2 and an unchanged source is called s3.
    ref.sourceIndex = static_cast<int>(model_.sources.size());
    model_.sources.push_back(std::move(source));
    scope.sources.push_back(ref.sourceIndex);
    return ref.sourceIndex;
}

// A value written into `column`: converted to its type; a text held to its length (ORA-12899).
void Analyzer::assign(ExprPtr& value, const SourceColumn& column, const Source& table)
{
    // Column kinds not listed here take the value without conversion.
    switch (column.type.kind) {
    case SqlKind::Number:
    case SqlKind::Date:
    case SqlKind::Text: toKind(value, column.type.kind); break;
    case SqlKind::Clob: toText(value); break;
    default: break;
    }
    // The length check applies only to text columns with a positive size, and NULL has no length
    // to exceed.
    if (column.type.kind != SqlKind::Text || column.type.size <= 0 || value->type.is(SqlKind::Null))
        return;
    // Only a literal can skip the run-time check. For a column of size 10, a literal of size 3
    // returns here, while one of size 12, or any other expression, is wrapped below.
    if (value->type.is(SqlKind::Text) && value->type.size > 0 && value->type.size <= column.type.size
        && value->kind == ExprKind::String)
        return;   // a literal that fits
    const std::string name = table.table->schema.display() + "." + table.table->name.display() + "."
                           + column.name.display();
    auto check = std::make_unique<Expr>();
    check->kind = ExprKind::Call;
    check->text = "CHECK SIZE";
    check->routine = fn::kCheckSize;
    // The type and range are copied while value still owns the node; the move into args leaves it
    // null until the wrapper replaces it.
    check->type = value->type;
    check->begin = value->begin;
    check->end = value->end;
    check->args.push_back(std::move(value));
    check->args.push_back(literal(ExprKind::Number, std::to_string(column.type.size)));
    check->args.push_back(literal(ExprKind::String, name));
    value = std::move(check);
}

void Analyzer::insert(Statement& s)
{
    Scope& targetScope = newScope(nullptr);
    const int t = target(*s.target, targetScope, true);
    // This reference outlives the analysis of the query or values below, which may add sources;
    // the deque keeps it valid.
    const Source& table = model_.sources[static_cast<size_t>(t)];
    // Without a column list the values follow the table's own column order: three columns give the
    // indexes 0, 1, 2.
    if (s.columns.empty()) {
        for (size_t i = 0; i < table.columns.size(); ++i)
            s.columnIndexes.push_back(static_cast<int>(i));
    }
    for (const Ident& name : s.columns) {
        int found = -1;
        for (size_t i = 0; i < table.columns.size(); ++i)
            if (table.columns[i].name == name)
                found = static_cast<int>(i);
        if (found < 0)
            invalidIdentifier(name.display());
        // Compares resolved positions, so a list such as (A, B, A) fails at its third name, when
        // index 0 turns up again.
        for (int seen : s.columnIndexes)
            if (seen == found)
                fail("ORA-00957: duplicate column name");
        s.columnIndexes.push_back(found);
    }
    const size_t wanted = s.columnIndexes.size();
    auto checkCount = [&](size_t given) {
        if (given < wanted)
            fail("ORA-00947: not enough values");
        if (given > wanted)
            fail("ORA-00913: too many values");
    };
    if (s.query) {
        // The query is analysed without a parent scope, so the target table is not an outer source
        // for it.
        const std::vector<ResultColumn> columns = query(*s.query, nullptr);
        checkCount(columns.size());
        // Every branch of a set operation supplies rows, so each one gets the conversions and
        // length checks, matched to the target columns by position.
        for (SelectCore& core : s.query->cores)
            for (size_t i = 0; i < wanted; ++i)
                assign(core.items[i].expr, table.columns[static_cast<size_t>(s.columnIndexes[i])], table);
        return;
    }
    checkCount(s.values.size());
    // An empty scope, separate from the target's, so the values are not resolved against the table
    // being filled.
    Scope& valueScope = newScope(nullptr);
    for (size_t i = 0; i < wanted; ++i) {
        expr(s.values[i], valueScope);
        assign(s.values[i], table.columns[static_cast<size_t>(s.columnIndexes[i])], table);
    }
}

void Analyzer::update(Statement& s)
{
    Scope& scope = newScope(nullptr);
    const int t = target(*s.target, scope, true);
    for (Assignment& a : s.assignments) {
        const Source& table = model_.sources[static_cast<size_t>(t)];
        for (size_t i = 0; i < table.columns.size(); ++i)
            if (table.columns[i].name == a.column)
                a.columnIndex = static_cast<int>(i);
        // The index starts at -1 and stays there when no column matches.
        if (a.columnIndex < 0)
            invalidIdentifier(a.column.display());
        // The value shares the target's scope, so it can read the row's own columns, as in SET A =
        // A + 1. It must be analysed before assign, which relies on its type.
        expr(a.value, scope);
        assign(a.value, table.columns[static_cast<size_t>(a.columnIndex)], model_.sources[static_cast<size_t>(t)]);
    }
    if (s.where)
        condition(s.where, scope);
}

void Analyzer::remove(Statement& s)
{
    Scope& scope = newScope(nullptr);
    target(*s.target, scope, true);
    if (s.where)
        condition(s.where, scope);
}

// CALL r(...) and a lone call in a block: only a server routine can be called.
void Analyzer::call(Statement& s)
{
    ExprPtr& e = s.values.front();
    std::string name;
    // The parts are joined with dots into one key, so PKG and RUN are looked up as PKG.RUN.
    for (const Ident& part : e->path)
        name += (name.empty() ? "" : ".") + part.name;
    if (!profile_.routines.count(name))
        fail("PLS-00201: identifier '" + name + "' must be declared");
    Scope& scope = newScope(nullptr);
    // A bare name held as a column node is relabelled, so that routine receives a call in either
    // form.
    if (e->kind == ExprKind::Column)
        e->kind = ExprKind::Call;
    routine(e, scope);
}

} // namespace korvo::db::dialect
