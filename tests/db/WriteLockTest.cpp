// Two connections on one database file: a transaction takes the write lock when it starts, so
// a save that reads and then writes waits for another writer (up to the busy timeout) instead
// of failing at once with "database is locked".
#include "TestServer.h"

#include "platform/db/Errors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace korvo::db::test {
namespace {

using std::chrono::milliseconds;

void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        FAIL() << sql << ": " << text;
    }
}

// A database file shared by our Database and `other`, a plain connection standing for another
// process that writes to the same file.
class WriteLockTest : public ::testing::Test {
protected:
    WriteLockTest()
    {
        std::filesystem::remove(path);
        sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(other, 5000);   // its commit may have to wait for our reader
        run(other, "CREATE TABLE formula (id INTEGER)");
    }
    ~WriteLockTest() override
    {
        ours.reset();
        sqlite3_close_v2(other);
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-journal");
    }

    void connect(int busyTimeoutMs)
    {
        ours = std::make_unique<Database>("WriteLockDb");
        ours->setDriverName("SQLITE");
        ours->params().setText("DATABASE NAME=" + path + "\nBUSY TIMEOUT=" + std::to_string(busyTimeoutMs));
        ours->open();
    }

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("korvo-writelock-" + std::to_string(getpid()) + ".db")).string();
    sqlite3* other = nullptr;
    std::unique_ptr<Database> ours;
};

// The other writer holds the lock when our start begins and lets go only afterwards: a start
// that goes through saw the commit, which only a wait allows.
TEST_F(WriteLockTest, ASaveWaitsForAnotherWriterToCommitThenReadsAndWrites)
{
    connect(60000);
    run(other, "BEGIN IMMEDIATE; INSERT INTO formula VALUES (1)");
    std::atomic<bool> starting = false, committed = false;
    std::jthread committer([&] {
        starting.wait(false);
        std::this_thread::sleep_for(milliseconds(200));   // most likely our start waits by now
        committed = true;
        run(other, "COMMIT");
    });
    starting = true;
    starting.notify_one();
    try {
        ours->startTransaction();
        EXPECT_TRUE(committed) << "the start went on only once the other writer committed";
        EXPECT_EQ(scalar(*ours, "select count(*) from formula"), "1");
        exec(*ours, "insert into formula values (2)");
        ours->commit();
    } catch (const EDatabaseError& e) {
        ADD_FAILURE() << "the save failed: " << e.message();
        ours->rollback();   // lets the other writer commit
    }
    committer.join();
    EXPECT_FALSE(ours->inTransaction());
    EXPECT_EQ(scalar(*ours, "select count(*) from formula"), "2");
}

TEST_F(WriteLockTest, ALockThatOutlastsTheBusyTimeoutFailsTheStartAndChangesNothing)
{
    connect(100);
    run(other, "BEGIN IMMEDIATE; INSERT INTO formula VALUES (1)");
    try {
        ours->startTransaction();
        FAIL() << "the start went through another writer's lock";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.message(), "database is locked");
        EXPECT_EQ(e.engineCode() & 0xff, SQLITE_BUSY);
        EXPECT_EQ(e.statement(), "BEGIN IMMEDIATE");
    }
    EXPECT_FALSE(ours->inTransaction());

    run(other, "COMMIT");
    ours->startTransaction();
    ours->rollback();
    EXPECT_EQ(scalar(*ours, "select count(*) from formula"), "1");
}

TEST_F(WriteLockTest, ABusyTimeoutThatIsNoNumberIsRefusedByName)
{
    Database db("WriteLockBad");
    db.setDriverName("SQLITE");
    db.params().setText("DATABASE NAME=" + path + "\nBUSY TIMEOUT=soon");
    try {
        db.open();
        FAIL() << "connected with a busy timeout of 'soon'";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.message(), "The parameter BUSY TIMEOUT must be a whole number of milliseconds, not 'soon'");
    }
    EXPECT_FALSE(db.connected());
}

} // namespace
} // namespace korvo::db::test
