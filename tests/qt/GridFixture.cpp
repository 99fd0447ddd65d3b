/*
 * Builds a small formula table in an in-memory SQLite database and opens a query on it for the
 * grid tests. The constructor passes the row count as the parameter ROWS, and the embedded server
 * reads it when the connection opens and fills the table.
 */
#include "tests/qt/GridFixture.h"

#include "platform/db/sqlite/EmbeddedServer.h"

#include <sqlite3.h>

#include <atomic>

namespace korvo::ui::qt::test {

namespace {

// Each connection gets its own in-memory database; the rows come from the parameter ROWS.
class MemoryServer : public db::sqlite::EmbeddedServer {
public:
    sqlite3* open(const db::sqlite::ParamMap& params, db::sqlite::ServerProfile&) override
    {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const auto rows = params.find("ROWS");
        const std::string count = rows == params.end() ? "0" : rows->second;
        // The recursive part yields its first row even for a count of 0, so the last WHERE is
        // needed to keep the table empty. The state is a pair of letters picked by i % 6: row 1
        // starts at 3 and gets RJ, row 6 starts at 1 and gets SP.
        const std::string schema =
            "CREATE TABLE formula (id NUMBER PRIMARY KEY, descricao VARCHAR2(60), uf VARCHAR2(2));"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + count + ")"
            " INSERT INTO formula SELECT i, printf('Benefício %03d', i),"
            " substr('SPRJMGBAPRSC', 1 + 2 * (i % 6), 2) FROM n WHERE " + count + " > 0;";
        sqlite3_exec(handle, schema.c_str(), nullptr, nullptr, nullptr);
        return handle;
    }
};

void registerServer()
{
    // A static local is initialised once, so any number of fixtures register the server a single
    // time.
    static const bool once = [] {
        db::sqlite::registerEmbeddedServer("QTTESTSRV", std::make_shared<MemoryServer>());
        return true;
    }();
    (void)once;
}

std::string uniqueName()
{
    // Each fixture's database gets its own name, so several can exist together.
    static std::atomic<int> counter{0};
    return "QtGrid" + std::to_string(++counter);
}

} // namespace

GridFixture::GridFixture(int rows)
{
    registerServer();
    database_ = std::make_unique<db::Database>(uniqueName());
    database_->setDriverName("QTTESTSRV");
    database_->params().setText("USER NAME=tester\nROWS=" + std::to_string(rows));
    query_ = std::make_unique<db::Query>(*database_);
    query_->setName("MainTable");
    query_->setSql("select id, descricao, uf from formula order by id");
    query_->setCachedUpdates(true);
    query_->open();
    source_ = std::make_unique<db::DataSource>(query_.get());
}

GridFixture::~GridFixture()
{
    // Dependents go first: the source refers to the query, and the query to the database.
    source_.reset();
    query_.reset();
    database_.reset();
}

} // namespace korvo::ui::qt::test
