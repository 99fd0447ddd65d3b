// One SQLite connection of the driver: statements, transactions, what the server offers on it,
// the catalog its statements are read against and the session's language settings.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/sqlite/SqliteDriver.h"
#include "platform/db/sqlite/dialect/SqliteCatalog.h"
#include "platform/db/sqlite/functions/OracleSettings.h"

struct sqlite3;

namespace korvo::db::sqlite {

class SqliteConnection : public DriverConnection {
public:
    // Takes `db` over: closes it when destroyed (also when this constructor fails).
    SqliteConnection(sqlite3* db, ServerProfile profile, EngineQuirks quirks);
    ~SqliteConnection() override;

    std::unique_ptr<DriverStatement> prepare(const std::string& sql, const std::vector<std::string>& paramNames) override;
    bool inTransaction() const override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    void beginNested(const std::string& name) override;
    void endNested(const std::string& name, bool keep) override;
    void* nativeHandle() const override { return db_; }

private:
    void run(const std::string& sql);

    sqlite3* db_;
    ServerProfile profile_;
    EngineQuirks quirks_;
    fn::OracleSettings* settings_ = nullptr;   // owned by the engine connection
    SqliteCatalog catalog_;
};

// An EDatabaseError from the connection's last error, for `statement` (its secrets hidden).
[[noreturn]] void throwEngineError(sqlite3* db, int code, std::string_view statement);

} // namespace korvo::db::sqlite
