// A database driver that answers every SELECT with one fixed table, so grid tests need no
// engine: the rows are the fixture, whatever the statement says.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Driver.h"

#include <memory>
#include <string>
#include <vector>

namespace korvo::grid::testing {

struct FixtureTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

class FixtureStatement : public db::DriverStatement {
 public:
  explicit FixtureStatement(const FixtureTable& table) : table_(table) {}
  int columnCount() const override { return static_cast<int>(table_.columns.size()); }
  db::ColumnInfo column(int index) const override {
    return {table_.columns[static_cast<std::size_t>(index)], db::DataType::String, "VARCHAR2", 40};
  }
  void bind(const std::vector<db::Variant>&) override {}
  bool step() override { return ++row_ < static_cast<int>(table_.rows.size()); }
  void readRow(std::vector<db::Variant>& row) override {
    row.clear();
    for (const std::string& text : table_.rows[static_cast<std::size_t>(row_)]) row.emplace_back(text);
  }
  std::int64_t rowsAffected() const override { return 0; }

 private:
  const FixtureTable& table_;
  int row_ = -1;
};

class FixtureConnection : public db::DriverConnection {
 public:
  explicit FixtureConnection(const FixtureTable& table) : table_(table) {}
  std::unique_ptr<db::DriverStatement> prepare(const std::string&, const std::vector<std::string>&) override {
    return std::make_unique<FixtureStatement>(table_);
  }
  bool inTransaction() const override { return false; }
  void startTransaction() override {}
  void commit() override {}
  void rollback() override {}
  void beginNested(const std::string&) override {}
  void endNested(const std::string&, bool) override {}
  void* nativeHandle() const override { return nullptr; }

 private:
  const FixtureTable& table_;
};

// Registers itself under its own driver name for as long as the test's database lives.
class FixtureDriver : public db::Driver {
 public:
  explicit FixtureDriver(FixtureTable table) : table_(std::move(table)) {}
  std::unique_ptr<db::DriverConnection> connect(const std::string&, const db::StringList&) override {
    return std::make_unique<FixtureConnection>(table_);
  }

 private:
  FixtureTable table_;
};

// A database whose every query gets the table.
inline std::unique_ptr<db::Database> FixtureDatabase(const std::string& driverName, FixtureTable table) {
  db::registerDriver(driverName, std::make_shared<FixtureDriver>(std::move(table)));
  auto database = std::make_unique<db::Database>("Fixture_" + driverName);
  database->setDriverName(driverName);
  return database;
}

}  // namespace korvo::grid::testing
