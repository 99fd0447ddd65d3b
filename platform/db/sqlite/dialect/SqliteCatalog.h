// The SQLite catalog: tables and views read from the engine's own schema (temp, main, then the
// attached schemas, as the engine looks) and kept until the connection changes a definition.
#pragma once

#include "platform/db/dialect/Catalog.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace korvo::db::sqlite {

class SqliteCatalog : public dialect::Catalog {
public:
    explicit SqliteCatalog(sqlite3* db) : db_(db) {}

    // The table or view `schema.name` (without schema: temp, main, then the attached schemas,
    // as the engine looks); nullptr when there is none.
    const dialect::CatalogTable* find(const std::optional<dialect::Ident>& schema, const dialect::Ident& name) override;
    // Forgets what was read: after a definition changed.
    void clear() override { tables_.clear(); schemas_.clear(); }

private:
    const std::vector<std::string>& schemas();
    std::shared_ptr<dialect::CatalogTable> read(const std::string& engineSchema, const dialect::Ident& name);

    sqlite3* db_;
    std::vector<std::string> schemas_;   // engine schema names in lookup order
    std::map<std::string, std::shared_ptr<dialect::CatalogTable>> tables_;
};

} // namespace korvo::db::sqlite
