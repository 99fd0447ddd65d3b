// The tables and views a connection can see, with their columns' Oracle names and types, as
// each engine reads them from its own schema.
//
// Names: a name the engine keeps in one case ("codigo", "user#") is an unquoted Oracle name and
// reads upper-cased (CODIGO, USER#); a name that mixes cases ("Nome") was quoted and keeps its case.
#pragma once

#include "platform/db/dialect/Ast.h"

#include <optional>
#include <string>
#include <vector>

namespace korvo::db::dialect {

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
    virtual ~Catalog() = default;
    // The table or view `schema.name` (without schema: as the engine looks); nullptr when there
    // is none. The table stays valid until clear().
    virtual const CatalogTable* find(const std::optional<Ident>& schema, const Ident& name) = 0;
    // Forgets what was read: after a definition changed.
    virtual void clear() = 0;
};

} // namespace korvo::db::dialect
