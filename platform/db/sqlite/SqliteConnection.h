// One SQLite connection of the driver: statements, transactions, the connection's routines.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/sqlite/SqliteDriver.h"

struct sqlite3;

namespace korvo::db::sqlite {

class SqliteConnection : public DriverConnection {
public:
    SqliteConnection(sqlite3* db, RoutineSet routines, EngineQuirks quirks);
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
    RoutineSet routines_;
    EngineQuirks quirks_;
};

// An EDatabaseError from the connection's last error, for `statement` (its secrets hidden).
[[noreturn]] void throwEngineError(sqlite3* db, int code, std::string_view statement);

} // namespace korvo::db::sqlite
