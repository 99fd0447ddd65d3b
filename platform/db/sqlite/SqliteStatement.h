// A translated statement ready to run: one or more SQLite statements, the last one giving
// the rows.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/SqliteDriver.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korvo::db::sqlite {

class SqliteStatement : public DriverStatement {
public:
    SqliteStatement(sqlite3* db, std::string oracleSql, Translation translation, const EngineQuirks& quirks);
    ~SqliteStatement() override;

    int columnCount() const override;
    ColumnInfo column(int index) const override;
    void bind(const std::vector<Variant>& values) override;
    bool step() override;
    void readRow(std::vector<Variant>& row) override;
    void readRowInto(Variant* row) override;
    std::int64_t rowsAffected() const override { return changes_; }

private:
    void prepareAll();
    bool stepOne(sqlite3_stmt* stmt);
    bool stepRows();
    void endBlock(bool keep);
    DataType declaredClass(int index) const;
    DataType rowidClass(sqlite3_stmt* stmt, int index) const;
    Variant readValue(int index, DataType type) const;

    sqlite3* db_;
    std::string oracleSql_;
    Translation translation_;
    EngineQuirks quirks_;
    std::vector<sqlite3_stmt*> statements_;
    std::vector<DataType> types_;
    std::vector<int> firstRowTypes_;     // engine storage classes of the first row
    bool started_ = false;
    bool blockOpen_ = false;             // a block runs inside a savepoint: all or nothing
    bool done_ = false;
    std::int64_t changes_ = 0;
};

} // namespace korvo::db::sqlite
