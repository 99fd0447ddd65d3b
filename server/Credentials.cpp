/*
 * Guards the password hashes with an SQLite authorizer, which SQLite calls while it compiles a
 * statement. The authorizer permits everything while the session's trustedAccess counter is above
 * zero, and TrustedAccess raises that counter for as long as it lives. So a TrustedAccess must
 * exist before a statement on the hash table is prepared, not just before it is stepped. The
 * remaining functions look up a stored hash and replace one that is out of date.
 */
#include "server/Credentials.h"

#include "server/Password.h"
#include "server/ServerError.h"
#include "server/SessionContext.h"
#include "server/Statement.h"

#include <sqlite3.h>
#include <strings.h>

namespace korvo::server {

namespace {

// SQLite passes null for arguments an action does not use; null matches nothing here, not even
// another null.
bool same(const char* a, const char* b) { return a && b && ::strcasecmp(a, b) == 0; }

bool isCredentials(const char* database, const char* table) { return same(database, "sys") && same(table, "credential"); }

int authorize(void* data, int action, const char* a1, const char* a2, const char* database, const char*)
{
    if (static_cast<SessionContext*>(data)->trustedAccess > 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ:
    case SQLITE_UPDATE:
    case SQLITE_INSERT:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
        return isCredentials(database, a1) ? SQLITE_DENY : SQLITE_OK;
    // This action passes the database name first and the table second, unlike the cases above,
    // where the table comes first.
    case SQLITE_ALTER_TABLE:
        return isCredentials(a1, a2) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        return same(a1, "writable_schema") && a2 ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

} // namespace

void protectCredentials(sqlite3* db, SessionContext& session)
{
    // SQLite keeps the address of the session, so the session must outlive every statement
    // compiled on this connection.
    if (sqlite3_set_authorizer(db, authorize, &session) != SQLITE_OK)
        throw ServerError("Não foi possível proteger as senhas da sessão.");
}

// A counter rather than a flag, so scopes may nest: access ends when the outermost one is
// destroyed.
TrustedAccess::TrustedAccess(SessionContext& session) : session_(session) { ++session_.trustedAccess; }

TrustedAccess::~TrustedAccess() { --session_.trustedAccess; }

std::optional<StoredCredential> storedCredential(sqlite3* db, const std::string& name, int type)
{
    Statement credential(db, R"(SELECT u."user#", c.password_hash FROM sys."user$" u
                                JOIN sys.credential c ON c."user#" = u."user#"
                                WHERE u.name = ?1 AND u."type#" = ?2)");
    credential.bind(1, name).bind(2, std::int64_t{type});
    if (!credential.step())
        return std::nullopt;
    return StoredCredential{credential.integer(0), credential.text(1)};
}

void upgradeCredential(sqlite3* db, const StoredCredential& stored, const std::string& password)
{
    if (!needsRehash(stored.hash))
        return;
    try {
        // Matching the old hash as well means that a password changed since the login is not
        // overwritten with the earlier one.
        Statement update(db, R"(UPDATE sys.credential SET password_hash = ?1 WHERE "user#" = ?2 AND password_hash = ?3)");
        update.bind(1, hashPassword(password)).bind(2, stored.id).bind(3, stored.hash);
        update.run();
    } catch (const ServerError&) {
        // Still good as it is; the next login tries again.
    }
}

} // namespace korvo::server
