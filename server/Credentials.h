// The password hashes of users and password roles (sys.credential) as a session sees them: not
// at all. A logged-in session's SQL may not read, write, drop or rename them, attach or detach
// database files (another name for the same file) or make the schema writable. Only the
// server's own statements reach them, while a TrustedAccess lives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace korvo::server {

struct SessionContext;

// Installs the ban on a connection whose login has been checked.
void protectCredentials(sqlite3* db, SessionContext& session);

class TrustedAccess {
public:
    explicit TrustedAccess(SessionContext& session);
    ~TrustedAccess();
    TrustedAccess(const TrustedAccess&) = delete;
    TrustedAccess& operator=(const TrustedAccess&) = delete;

private:
    SessionContext& session_;
};

struct StoredCredential {
    std::int64_t id = 0;     // "user#"
    std::string hash;
};

// The stored hash of a user ("type#" 1) or a role ("type#" 0); nothing when it has none.
std::optional<StoredCredential> storedCredential(sqlite3* db, const std::string& name, int type);

// After a good password: writes a hash of today's form when the stored one is older. A failure
// (a read-only folder, a lock held too long) leaves the old hash for the next time.
void upgradeCredential(sqlite3* db, const StoredCredential& stored, const std::string& password);

} // namespace korvo::server
