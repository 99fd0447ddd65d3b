// The PostgreSQL catalog: tables and views read from pg_catalog, their columns' types in Oracle
// terms (character varying(n) VARCHAR2(n), numeric(p,s) NUMBER(p,s), integers NUMBER, timestamps
// and dates DATE, text CLOB, bytea BLOB), kept until the connection changes a definition.
// A name without schema is looked up along the session's search path, as the engine does.
#pragma once

#include "platform/db/dialect/Catalog.h"

#include <map>
#include <memory>
#include <string>

namespace korvo::db::postgres {

class PgLink;

// The Oracle declared type of a column PostgreSQL describes as `engineType` (format_type's text).
std::string oracleDeclaredType(const std::string& engineType);

class PgCatalog : public dialect::Catalog {
public:
    explicit PgCatalog(PgLink& link) : link_(link) {}

    const dialect::CatalogTable* find(const std::optional<dialect::Ident>& schema, const dialect::Ident& name) override;
    void clear() override { tables_.clear(); }

private:
    std::shared_ptr<dialect::CatalogTable> read(const std::optional<dialect::Ident>& schema, const dialect::Ident& name);

    PgLink& link_;
    std::map<std::string, std::shared_ptr<dialect::CatalogTable>> tables_;
};

} // namespace korvo::db::postgres
