/*
 * Looks up tables and views by their Oracle names and keeps what it finds. find tries its cache
 * first, then walks the schema names in order and has read query the engine for each. The first
 * schema that holds the name wins, so a temp table hides one of the same name in main. Definitions
 * stay in tables_ and are handed out as plain pointers, valid until clear empties the map.
 */
#include "platform/db/sqlite/dialect/SqliteCatalog.h"

#include "platform/db/OracleSql.h"

#include <sqlite3.h>

namespace korvo::db::sqlite {
namespace {

// A prepared statement released on every path.
class Rows {
public:
    Rows(sqlite3* db, const std::string& sql)
    {
        // A failed prepare leaves stmt_ null and next then reports no row, so a failed query reads
        // like an empty result.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Rows() { sqlite3_finalize(stmt_); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    bool next() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string text(int column) const
    {
        // sqlite3_column_bytes has to follow sqlite3_column_text: it then counts the UTF-8 bytes
        // of the text just fetched. A NULL column becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int integer(int column) const { return sqlite3_column_int(stmt_, column); }
    void bind(int index, const std::string& text)
    {
        if (stmt_)
            sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

using dialect::CatalogColumn;
using dialect::CatalogTable;
using dialect::Ident;
using dialect::oracleName;
using dialect::typeOfDeclared;

const std::vector<std::string>& SqliteCatalog::schemas()
{
    // Once read, the list holds at least temp and main, so an empty list can only mean that it was
    // not read yet.
    if (!schemas_.empty())
        return schemas_;
    Rows list(db_, "PRAGMA database_list");
    std::vector<std::string> attached;
    while (list.next()) {
        const std::string name = list.text(1);
        if (name == "main" || name == "temp")
            continue;
        attached.push_back(name);
    }
    schemas_ = {"temp", "main"};
    schemas_.insert(schemas_.end(), attached.begin(), attached.end());
    return schemas_;
}

std::shared_ptr<CatalogTable> SqliteCatalog::read(const std::string& engineSchema, const Ident& name)
{
    // NOCASE only narrows the candidates; the comparison of Oracle names in the loop decides which
    // one is meant.
    Rows found(db_, "SELECT name, type FROM " + oracle::quotedIdentifier(engineSchema)
                        + ".sqlite_schema WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE");
    found.bind(1, name.name);
    std::string engineName;
    bool isView = false;
    while (found.next()) {
        const std::string candidate = found.text(0);
        if (oracleName(candidate) == name) {
            engineName = candidate;
            isView = found.text(1) == "view";
        }
    }
    if (engineName.empty())
        return nullptr;
    auto table = std::make_shared<CatalogTable>();
    table->engineSchema = engineSchema;
    table->engineName = engineName;
    table->schema = oracleName(engineSchema);
    table->name = oracleName(engineName);
    table->isView = isView;
    Rows columns(db_, "PRAGMA " + oracle::quotedIdentifier(engineSchema) + ".table_xinfo(" + oracle::quotedIdentifier(engineName) + ")");
    while (columns.next()) {
        if (columns.integer(6) != 0)   // hidden columns of virtual tables
            continue;
        CatalogColumn column;
        column.engineName = columns.text(1);
        column.name = oracleName(column.engineName);
        column.declaredType = columns.text(2);
        column.type = typeOfDeclared(column.declaredType);
        table->columns.push_back(std::move(column));
    }
    return table;
}

const CatalogTable* SqliteCatalog::find(const std::optional<Ident>& schema, const Ident& name)
{
    // The separator keeps the two parts apart: EMP without a schema has the key "\x1fEMP", with
    // schema HR it is "HR\x1fEMP". One table can therefore be cached under both keys.
    const std::string key = (schema ? schema->name : std::string()) + "\x1f" + name.name;
    if (auto cached = tables_.find(key); cached != tables_.end())
        return cached->second.get();
    std::shared_ptr<CatalogTable> table;
    for (const std::string& engineSchema : schemas()) {
        if (schema && !(oracleName(engineSchema) == *schema))
            continue;
        table = read(engineSchema, name);
        if (table)
            break;
    }
    // A miss is not cached, so the next lookup of the name asks the engine again.
    if (!table)
        return nullptr;
    return (tables_[key] = std::move(table)).get();
}

} // namespace korvo::db::sqlite
