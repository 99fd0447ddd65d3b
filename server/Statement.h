// A prepared statement that finalizes itself: every query the server runs goes through it, so no
// statement outlives the routine that ran it, also when an exception passes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace korvo::server {

class Statement {
public:
    // Prepares one statement; throws ServerError with the engine's text when it does not compile.
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::int64_t value);
    Statement& bindNull(int index);
    Statement& bindBlob(int index, const void* data, int size);

    // One step: true when a row is there, false when done; throws ServerError on failure.
    bool step();
    // Steps until done (for statements that return no rows or whose rows do not matter).
    void run();

    bool isNull(int column) const;
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;

    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a script of statements separated by semicolons; throws ServerError on the first failure.
void execScript(sqlite3* db, std::string_view sql);

// Throws ServerError with the connection's current error text when `rc` is not a success code.
void check(sqlite3* db, int rc);

} // namespace korvo::server
