// A translated statement ready to run: one or more SQLite statements, the last one giving
// the rows.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/SqliteDriver.h"
#include "platform/db/sqlite/functions/OracleSettings.h"

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace korvo::db::sqlite {

class SqliteStatement : public DriverStatement {
public:
    SqliteStatement(sqlite3* db, std::string oracleSql, Translation translation, const EngineQuirks& quirks,
                    const fn::OracleSettings& settings);
    ~SqliteStatement() override;

    int columnCount() const override;
    ColumnInfo column(int index) const override;
    void bind(const std::vector<Variant>& values) override;
    bool step() override;
    void readRow(std::vector<Variant>& row) override;
    void readRowInto(Variant* row) override;
    std::int64_t rowsAffected() const override { return changes_; }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Prepared = std::unique_ptr<sqlite3_stmt, Finalizer>;

    void prepareAll();
    void describeColumns();
    Variant bindable(const Variant& value, const dialect::SqlType& expected) const;
    bool stepOne(sqlite3_stmt* stmt);
    bool stepRows();
    void endBlock(bool keep);
    Variant readValue(int index, DataType type) const;

    sqlite3* db_;
    std::string oracleSql_;
    Translation translation_;
    EngineQuirks quirks_;
    const fn::OracleSettings& settings_;
    std::vector<Prepared> statements_;
    std::vector<ColumnInfo> columns_;
    std::vector<int> firstRowTypes_;     // engine storage classes of the first row
    bool started_ = false;
    bool blockOpen_ = false;             // a block runs inside a savepoint: all or nothing
    bool done_ = false;
    std::int64_t changes_ = 0;
};

} // namespace korvo::db::sqlite
