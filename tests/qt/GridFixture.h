// An in-memory database for the Qt tests, through the engine and its SQLite driver: a table of
// formulas with `rows` rows ("Benefício 001" .. ), opened as a query behind a data source.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <memory>
#include <string>

namespace korvo::ui::qt::test {

class GridFixture {
public:
    explicit GridFixture(int rows);
    ~GridFixture();

    db::Database& database() { return *database_; }
    db::Query& query() { return *query_; }
    db::DataSource& source() { return *source_; }

private:
    std::unique_ptr<db::Database> database_;
    std::unique_ptr<db::Query> query_;
    std::unique_ptr<db::DataSource> source_;
};

} // namespace korvo::ui::qt::test
