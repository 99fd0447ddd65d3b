// The server's sequences (SCHEMA.SEQ.NEXTVAL). They live in the folder's sequence file and are
// drawn on a connection of their own, one autocommitted UPDATE per value: a value drawn is
// committed before it is handed out, so no rollback of the drawing session can hand it out again,
// and the file's write lock keeps two processes from drawing the same value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace korvo::server {

class SequenceStore {
public:
    SequenceStore(std::filesystem::path file, int busyTimeoutMs);
    ~SequenceStore();
    SequenceStore(const SequenceStore&) = delete;
    SequenceStore& operator=(const SequenceStore&) = delete;

    // The next value of "SCHEMA.NAME" or of "NAME" when exactly one schema has a sequence of that
    // name (case-insensitive). Throws ServerError "ORA-02289: sequence does not exist", or the
    // engine's error when the file stays locked beyond the busy timeout.
    std::int64_t next(std::string_view name);

private:
    sqlite3* connection();
    std::string resolve(const std::string& name);

    std::filesystem::path file_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
};

} // namespace korvo::server
