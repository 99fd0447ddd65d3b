// The tables and views a connection can see, with their columns' Oracle names and types, read
// from the engine's own schema and kept until the connection changes a definition.
//
// Names: the engine keeps them as the schema script wrote them. A name in one case ("codigo",
// "user#") is an unquoted Oracle name and reads upper-cased (CODIGO, USER#); a name that mixes
// cases ("Nome") was quoted and keeps its case.
#pragma once

#include "platform/db/sqlite/dialect/Ast.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace korvo::db::sqlite::dialect {

struct CatalogColumn {
    Ident name;                // Oracle name
    std::string engineName;    // as the engine knows it
    std::string declaredType;  // "VARCHAR2(40)"
    SqlType type;
};

struct CatalogTable {
    std::string engineSchema;  // "main", "KORVO_FIS", ...
    std::string engineName;
    Ident schema, name;
    bool isView = false;
    std::vector<CatalogColumn> columns;
};

// The Oracle name of an engine name.
Ident oracleName(const std::string& engineName);

class Catalog {
public:
    explicit Catalog(sqlite3* db) : db_(db) {}

    // The table or view `schema.name` (without schema: temp, main, then the attached schemas,
    // as the engine looks); nullptr when there is none.
    const CatalogTable* find(const std::optional<Ident>& schema, const Ident& name);
    // Forgets what was read: after a definition changed.
    void clear() { tables_.clear(); schemas_.clear(); }

private:
    const std::vector<std::string>& schemas();
    std::shared_ptr<CatalogTable> read(const std::string& engineSchema, const Ident& name);

    sqlite3* db_;
    std::vector<std::string> schemas_;   // engine schema names in lookup order
    std::map<std::string, std::shared_ptr<CatalogTable>> tables_;
};

} // namespace korvo::db::sqlite::dialect
