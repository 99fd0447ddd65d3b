// Test support: a seeded database folder per test suite, connections as the demo users, and
// one-line helpers that run SQL on a raw connection and print the engine's error on failure.
#pragma once

#include "server/Configuration.h"
#include "server/Server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace korvo::server::test {

// A fresh, seeded folder under the system's temporary folder, removed when destroyed.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    Configuration configuration() const { return Configuration::read(path_); }
    Connection connect(const std::string& user) const;

private:
    std::filesystem::path path_;
};

// The first column of the first row as text: "NULL" for a null, "<no row>" without rows;
// fails the test with the engine's message when the statement fails.
std::string value(sqlite3* db, const std::string& sql);

// Runs statements; fails the test with the engine's message when one fails.
void exec(sqlite3* db, const std::string& sql);

// The error text of a statement expected to fail ("<no error>" when it succeeds).
std::string error(sqlite3* db, const std::string& sql);

// A text bound as a literal: single quotes doubled.
std::string quote(const std::string& text);

// A suite's tests share one seeded folder (seeding takes a while); each test gets its own
// connection as ADMIN. Suite is the deriving fixture, so every suite has a folder of its own.
template <class Suite>
class SeededFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder_ = std::make_unique<TempFolder>(); }
    static void TearDownTestSuite() { folder_.reset(); }
    void SetUp() override { db_ = folder_->connect("ADMIN"); }

    static inline std::unique_ptr<TempFolder> folder_;
    Connection db_;
};

} // namespace korvo::server::test
