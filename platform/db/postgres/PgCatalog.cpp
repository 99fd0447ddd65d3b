/*
 * Looks up tables and views in PostgreSQL's catalog and describes them in Oracle's terms. A lookup
 * goes to the cache first; on a miss one query fetches the candidate relations with their columns,
 * and the first whose name matches by Oracle's rules is kept. Engine types are rewritten as Oracle
 * declarations, from which the dialect derives each column's kind and length.
 */
#include "platform/db/postgres/PgCatalog.h"

#include "platform/db/postgres/PgLink.h"

#include <libpq-fe.h>

namespace korvo::db::postgres {
namespace {

using dialect::CatalogColumn;
using dialect::CatalogTable;
using dialect::Ident;
using dialect::oracleName;

// The relations of that name (any case) with their columns, in the order the engine would
// pick them: along the search path when no schema is given.
constexpr const char* kRelationSql = R"(
SELECT n.nspname, c.relname, c.relkind, a.attname, format_type(a.atttypid, a.atttypmod)
  FROM pg_catalog.pg_class c
  JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
  LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
 WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f')
   AND lower(c.relname) = lower($1)
   AND (CASE WHEN $2::text IS NULL THEN n.nspname = ANY (pg_catalog.current_schemas(true))
             ELSE lower(n.nspname) = lower($2) END)
 ORDER BY pg_catalog.array_position(pg_catalog.current_schemas(true), n.nspname), n.nspname, c.relname, a.attnum)";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// "(40)" or "(12,2)" of "character varying(40)", "numeric(12,2)"; empty when none.
std::string modifierOf(const std::string& engineType)
{
    const size_t open = engineType.find('(');
    // Without an opening parenthesis the search starts at npos and finds nothing either, so both
    // tests below give an empty modifier.
    const size_t close = engineType.find(')', open);
    return open == std::string::npos || close == std::string::npos ? std::string()
                                                                  : engineType.substr(open, close - open + 1);
}

} // namespace

std::string oracleDeclaredType(const std::string& engineType)
{
    const std::string modifier = modifierOf(engineType);
    // Has to be tested before plain character, which is a prefix of it; otherwise character
    // varying(40) would become CHAR(40) instead of VARCHAR2(40).
    if (startsWith(engineType, "character varying"))
        return "VARCHAR2" + modifier;   // without a length: one not known
    // In SQL a character type without a length holds one character, so the length is written out.
    if (startsWith(engineType, "character"))
        return "CHAR" + (modifier.empty() ? std::string("(1)") : modifier);
    if (startsWith(engineType, "numeric"))
        return "NUMBER" + modifier;
    if (engineType == "integer" || engineType == "bigint" || engineType == "smallint" || engineType == "oid"
        || engineType == "real" || engineType == "double precision")
        return "NUMBER";
    // A precision is dropped here: timestamp(3) without time zone becomes plain DATE.
    if (startsWith(engineType, "timestamp") || engineType == "date")
        return "DATE";
    if (engineType == "text")
        return "CLOB";
    if (engineType == "bytea")
        return "BLOB";
    if (engineType == "name")
        return "VARCHAR2(128)";
    return engineType;   // read as text: what the engine sends
}

std::shared_ptr<CatalogTable> PgCatalog::read(const std::optional<Ident>& schema, const Ident& name)
{
    Command query;
    query.sql = kRelationSql;
    // A null second parameter makes the query follow the search path; a given schema limits it to
    // that one. The strings belong to the caller and outlast the run.
    query.values = {name.name.c_str(), schema ? schema->name.c_str() : nullptr};
    query.lengths = {0, 0};
    query.binary = {0, 0};
    const Result rows = link_.run(query, query.sql);
    std::shared_ptr<CatalogTable> table;
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
        const std::string engineSchema = PQgetvalue(rows.get(), row, 0);
        const std::string engineName = PQgetvalue(rows.get(), row, 1);
        // Rows arrive grouped by relation, so the first row of another one ends the chosen table.
        // Reading on would add the columns of a table with the same name in a later schema.
        if (table && (table->engineSchema != engineSchema || table->engineName != engineName))
            break;
        if (!table) {
            // The query ignores case, so it can return both orders and "Orders"; only the relation
            // whose Oracle name equals the one asked for is taken, and the rows of others are
            // skipped.
            if (!(oracleName(engineName) == name) || (schema && !(oracleName(engineSchema) == *schema)))
                continue;
            table = std::make_shared<CatalogTable>();
            table->engineSchema = engineSchema;
            table->engineName = engineName;
            table->schema = oracleName(engineSchema);
            table->name = oracleName(engineName);
            table->isView = *PQgetvalue(rows.get(), row, 2) == 'v';
        }
        // The outer join gives a relation without columns one row with a null name, so the table
        // is still found, with an empty column list.
        if (PQgetisnull(rows.get(), row, 3))
            continue;
        CatalogColumn column;
        column.engineName = PQgetvalue(rows.get(), row, 3);
        column.name = oracleName(column.engineName);
        column.declaredType = oracleDeclaredType(PQgetvalue(rows.get(), row, 4));
        column.type = dialect::typeOfDeclared(column.declaredType);
        table->columns.push_back(std::move(column));
    }
    return table;
}

const CatalogTable* PgCatalog::find(const std::optional<Ident>& schema, const Ident& name)
{
    // An empty first part stands for the search path, so T and HR.T are cached as separate entries
    // even when they are the same table.
    const std::string key = (schema ? schema->name : std::string()) + "\x1f" + name.name;
    if (const auto cached = tables_.find(key); cached != tables_.end())
        return cached->second.get();
    std::shared_ptr<CatalogTable> table = read(schema, name);
    if (!table)   // not kept: another session may create it
        return nullptr;
    // The cache keeps ownership, so the returned pointer is good only as long as its entry in
    // tables_ remains.
    return (tables_[key] = std::move(table)).get();
}

} // namespace korvo::db::postgres
