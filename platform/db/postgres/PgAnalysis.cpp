/*
 * Checks a statement against the server's catalog before it runs and keeps the outcome per
 * connection. The SQL is parsed, then each statement goes through an analyzer that draws on the
 * cached catalog and on a profile of the server's routines, read on first use. Results are stored
 * by SQL text and parameter names, and a pass-through statement empties all three caches.
 * Separately, the engine's description of a column is merged with the one the analysis gives.
 */
#include "platform/db/postgres/PgAnalysis.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/Parser.h"
#include "platform/db/postgres/PgLink.h"

#include <libpq-fe.h>

namespace korvo::db::postgres {
namespace {

using dialect::SqlKind;
using dialect::ValueKind;

// What each function returns: its schema-qualified name, whether it is a procedure, its type.
constexpr const char* kRoutineSql = R"(
SELECT n.nspname || '.' || p.proname, p.prokind, pg_catalog.format_type(p.prorettype, NULL)
  FROM pg_catalog.pg_proc p
  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname || '.' || p.proname = ANY ($1::text[]))";

ValueKind kindOfReturn(const std::string& prokind, const std::string& engineType)
{
    if (prokind == "p" || engineType == "void")
        return ValueKind::None;
    // The engine's type goes through its Oracle name first: bigint becomes NUMBER and then Number,
    // while a type with no match, such as boolean, ends as Text.
    switch (dialect::typeOfDeclared(oracleDeclaredType(engineType)).kind) {
    case SqlKind::Number: return ValueKind::Number;
    case SqlKind::Date: return ValueKind::Date;
    default: return ValueKind::Text;
    }
}

// {"a","b"}: a text array literal.
std::string arrayLiteral(const std::map<std::string, std::string>& routines)
{
    std::string out = "{";
    for (const auto& [oracle, function] : routines) {
        if (out.size() > 1)
            out += ',';
        out += '"';
        for (char c : function) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

// Every pass-through statement counts, COMMIT and SAVEPOINT included, since the parser gives them
// the same kind as CREATE. For those the cost is a fresh read of the catalog.
bool isDefinition(const dialect::Statement& s) { return s.kind == dialect::StatementKind::PassThrough; }

} // namespace

PgAnalysis::PgAnalysis(PgLink& link, const DialectData& dialect) : link_(link), dialect_(dialect), catalog_(link) {}

const dialect::ServerProfile& PgAnalysis::profile()
{
    if (profile_)
        return *profile_;
    auto profile = std::make_unique<dialect::ServerProfile>();
    profile->nextval = "nextval";
    profile->sysdate = dialect_.clock;
    profile->user = dialect_.sessionUser;
    profile->setRole = dialect_.setRole;
    std::map<std::string, ValueKind> kinds;
    if (!dialect_.routines.empty()) {
        // Must stay alive until the run is over, because the query holds only a pointer to its
        // characters.
        const std::string names = arrayLiteral(dialect_.routines);
        Command query;
        query.sql = kRoutineSql;
        query.values = {names.c_str()};
        query.lengths = {0};
        query.binary = {0};
        const Result rows = link_.run(query, query.sql);
        for (int row = 0; row < PQntuples(rows.get()); ++row)
            kinds[PQgetvalue(rows.get(), row, 0)] = kindOfReturn(PQgetvalue(rows.get(), row, 1), PQgetvalue(rows.get(), row, 2));
    }
    for (const auto& [oracle, function] : dialect_.routines) {
        const auto kind = kinds.find(function);
        // A routine the server did not report stays in the profile with kind None, the same as a
        // procedure.
        profile->routines[oracle] = {function, kind == kinds.end() ? ValueKind::None : kind->second};
    }
    // Stored only once complete: if the query throws, profile_ stays empty and the next statement
    // tries again.
    profile_ = std::move(profile);
    return *profile_;
}

std::shared_ptr<const Analysed> PgAnalysis::analyze(const std::string& sql, const std::vector<std::string>& paramNames)
{
    // The names are part of the key because the parameter types follow the caller's order. The
    // separator keeps the names a, b apart from a single name ab.
    std::string key = sql;
    for (const std::string& name : paramNames)
        key += '\x1f' + name;
    if (const auto found = analysed_.find(key); found != analysed_.end())
        return found->second;
    // SET ROLE ... IDENTIFIED BY: the token pass binds the password; nothing to describe.
    if (oracle::roleChange(tokenizeSql(sql)))
        return std::make_shared<const Analysed>();
    auto result = std::make_shared<Analysed>();
    bool definitions = false;
    try {
        std::vector<dialect::Statement> statements = dialect::parseStatements(sql);
        dialect::Analyzer analyzer(sql, catalog_, profile(), paramNames);
        for (dialect::Statement& statement : statements) {
            // Each statement overwrites the columns of the one before, so a block reports those of
            // its last statement. The parameter types are read once, after all statements have
            // been analysed.
            result->columns = analyzer.analyze(statement);
            definitions = definitions || isDefinition(statement);
        }
        result->params = analyzer.model().paramTypes;
    } catch (const dialect::OracleError& error) {
        // The message carries the SQL text, so it is scrubbed of secrets first.
        throw EDatabaseError(0, error.what(), oracle::scrubSecrets(sql));
    }
    if (definitions) {
        // The definition runs after this: what was read of the catalog and every analysis may change.
        catalog_.clear();
        // The analyzer, which was given the catalog and the profile, went out of scope with the
        // try block, so both can be dropped here. The result itself is not stored, and the same
        // text is analysed again next time.
        analysed_.clear();
        profile_.reset();
        return result;
    }
    analysed_[key] = result;
    return result;
}

ColumnInfo describedColumn(ColumnInfo engine, const dialect::ResultColumn& oracle)
{
    engine.name = oracle.name;
    engine.declaredType = oracle.declaredType;
    // The class stays the engine's: it reads the values the engine sends. A text takes Oracle's size.
    if (engine.type == DataType::String) {
        // A size of 0 means the analysis could not tell, and then the engine's own size stays.
        if (oracle.type.is(SqlKind::Text) && oracle.type.size > 0)
            engine.size = oracle.type.size;
        else if (oracle.type.is(SqlKind::Clob)) {
            engine.type = DataType::Memo;
            engine.size = 0;
        }
    }
    return engine;
}

} // namespace korvo::db::postgres
