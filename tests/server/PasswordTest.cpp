// Password hashes: known answers of the older form, today's form, the upgrade at the next good
// login or role, and hashes that a logged-in session cannot reach through SQL.
#include "tests/server/ServerTestSupport.h"

#include "server/Password.h"
#include "server/ServerError.h"

#include <sqlite3.h>

namespace korvo::server::test {
namespace {

// Writes the high half of each byte first, in lower case, to match the expected keys: 0xac gives
// "ac", and 32 bytes give 64 characters.
std::string hex(const std::array<std::uint8_t, 32>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// "segredo com espaço" in the older form, as folders created before stored it.
const std::string kLegacyHash =
    "pbkdf2-sha256$4096$00112233445566778899aabbccddeeff$acf2e868eb9319a4064f037c02ba20344266583460686aa38e658038b41a8e2d";
const std::string kLegacyPassword = "segredo com espaço";

// The last case has the salt, count and key of kLegacyHash. Its salt is passed as the 32
// characters of text, not as the 16 bytes they spell, so decoding it first would make the stored
// older hashes stop matching.
TEST(PasswordHash, Pbkdf2GivesTheKnownAnswers)
{
    const struct {
        const char* password;
        const char* salt;
        int iterations;
        const char* key;
    } cases[] = {
        {"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
        {"Password", "NaCl", 80000, "4ddc1f9a8753e5b38e315758593ec76038f07aaabca1c6f932638d0b67bc52f2"},
        {"segredo com espaço", "00112233445566778899aabbccddeeff", 4096,
         "acf2e868eb9319a4064f037c02ba20344266583460686aa38e658038b41a8e2d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, hex(pbkdf2Sha256(c.password, c.salt, c.iterations))) << c.password;
}

TEST(PasswordHash, TheOlderFormStillVerifiesAndAsksForARehash)
{
    EXPECT_TRUE(verifyPassword(kLegacyPassword, kLegacyHash));
    EXPECT_TRUE(needsRehash(kLegacyHash));
    // Near misses: a plain c for the cedilla, nothing at all, and one trailing blank, which must
    // not be trimmed.
    const char* refused[] = {"segredo com espaco", "", "segredo com espaço "};
    for (const char* wrong : refused)
        EXPECT_FALSE(verifyPassword(wrong, kLegacyHash)) << wrong;
    // Damaged stored values must give false and not an exception. The one ending in "$acf2" has
    // the right salt and count but only the first two bytes of the right key, so a comparison over
    // the shorter length would wrongly accept it.
    const char* malformed[] = {
        "", "pbkdf2-sha256", "pbkdf2-sha256$0$00$acf2", "pbkdf2-sha256$99999999$00$acf2", "pbkdf2-sha256$x$00$acf2",
        "pbkdf2-sha256$4096$00112233445566778899aabbccddeeff$acf2", "$argon2id$v=19$m=65536,t=2,p=1$bad",
        "md5$abc",
    };
    for (const char* stored : malformed)
        EXPECT_FALSE(verifyPassword(kLegacyPassword, stored)) << stored;
}

TEST(PasswordHash, TodaysFormIsArgon2idWithItsOwnSalt)
{
    const std::string first = hashPassword("uma senha; com blanks");
    const std::string second = hashPassword("uma senha; com blanks");
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(0u, first.rfind("$argon2id$", 0)) << first;
    // The same password hashed twice differs because of the salt, so hashes can be checked only
    // through verifyPassword and not by comparing them.
    EXPECT_NE(first, second);
    EXPECT_TRUE(verifyPassword("uma senha; com blanks", first));
    EXPECT_FALSE(verifyPassword("uma senha; com blanks ", first));
    EXPECT_FALSE(needsRehash(first));
    // The stand-by hash for unknown users counts as current, and even an empty password does not
    // match it.
    EXPECT_FALSE(needsRehash(unknownUserHash()));
    EXPECT_FALSE(verifyPassword("", unknownUserHash()));
}

// Reads and plants hashes through a separate SQLite connection to sys.db, because the sessions
// under test are refused that column.
class StoredHashes : public SeededFolderTest<StoredHashes> {
protected:
    // The folder's hash of a user or role, read below the server (as a file reader would).
    std::string storedHash(const std::string& name)
    {
        return value(raw(), R"(SELECT c.password_hash FROM credential c JOIN "user$" u ON u."user#" = c."user#"
                               WHERE u.name = )" + quote(name));
    }
    void storeHash(const std::string& name, const std::string& hash)
    {
        exec(raw(), "UPDATE credential SET password_hash = " + quote(hash)
                        + R"( WHERE "user#" = (SELECT "user#" FROM "user$" WHERE name = )" + quote(name) + ")");
    }
    sqlite3* raw()
    {
        // Opened at first use, so tests that never look at a hash open no extra connection. The
        // timeout lets it wait up to five seconds for a lock held by a server session instead of
        // failing at once.
        if (!sys_) {
            sqlite3_open((folder_->path() / "sys.db").c_str(), &sys_);
            sqlite3_busy_timeout(sys_, 5000);
        }
        return sys_;
    }
    // Closing a null handle does nothing in SQLite, so this also works when raw() was never
    // called.
    void TearDown() override { sqlite3_close(sys_); }

    sqlite3* sys_ = nullptr;
};

// A wrong password must leave the older hash alone, since only a good login supplies the text to
// hash again. The third login checks that a current hash is not rewritten: a new one would have
// another salt and so differ from the first upgrade.
TEST_F(StoredHashes, AnOlderHashIsReplacedAtTheNextGoodLogin)
{
    storeHash("CONSULTA", kLegacyHash);
    EXPECT_THROW(open(folder_->path(), "CONSULTA", "errada"), ServerError);
    EXPECT_EQ(kLegacyHash, storedHash("CONSULTA"));

    open(folder_->path(), "CONSULTA", kLegacyPassword);
    const std::string upgraded = storedHash("CONSULTA");
    EXPECT_EQ(0u, upgraded.rfind("$argon2id$", 0)) << upgraded;
    EXPECT_NO_THROW(open(folder_->path(), "CONSULTA", kLegacyPassword));
    EXPECT_EQ(upgraded, storedHash("CONSULTA"));
}

TEST_F(StoredHashes, AnOlderRoleHashIsReplacedAtTheNextGoodSetRole)
{
    const std::string before = storedHash("KORVO_USER");
    storeHash("KORVO_USER", kLegacyHash);
    EXPECT_EQ("ORA-01979: missing or invalid password for role 'KORVO_USER'",
              error(db_.get(), "SELECT korvo_set_role('KORVO_USER', 'errada')"));
    EXPECT_EQ("NULL", value(db_.get(), "SELECT korvo_set_role('KORVO_USER', " + quote(kLegacyPassword) + ")"));
    EXPECT_EQ(0u, storedHash("KORVO_USER").rfind("$argon2id$", 0));
    // Puts the role's own hash back, so that its usual password works again after this test.
    storeHash("KORVO_USER", before);
}

// SQLite reports a refused column read as "access to ... is prohibited" and other refused actions
// as "not authorized". The view's SELECT * reaches user# before password_hash, hence the column
// named in its message.
TEST_F(StoredHashes, ASessionCannotReachTheHashesThroughSql)
{
    // Attaching this same file under another name would offer the table outside the sys prefix, so
    // that has to be refused too.
    const std::string sysFile = (folder_->path() / "sys.db").string();
    const struct {
        const char* what;
        std::string sql;
        const char* error;
    } cases[] = {
        {"read", "SELECT password_hash FROM sys.credential", "access to SYS.credential.password_hash is prohibited"},
        {"read through a view", "CREATE TEMP VIEW v AS SELECT * FROM sys.credential; SELECT * FROM v",
         "access to SYS.credential.user# is prohibited"},
        {"write", "UPDATE sys.credential SET password_hash = 'x'", "not authorized"},
        {"delete", "DELETE FROM sys.credential", "not authorized"},
        {"insert", R"(INSERT INTO sys.credential ("user#", password_hash) VALUES (999, 'x'))", "not authorized"},
        {"rename", "ALTER TABLE sys.credential RENAME TO credencial", "not authorized"},
        {"drop", "DROP TABLE sys.credential", "not authorized"},
        {"attach again", "ATTACH DATABASE " + quote(sysFile) + " AS outro", "not authorized"},
        {"detach", "DETACH DATABASE sys", "not authorized"},
        {"writable schema", "PRAGMA writable_schema = ON", "not authorized"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error, error(db_.get(), c.sql)) << c.what;
    // The refusal is for the credential table and not for all of sys: user$ can still be read.
    EXPECT_EQ("4", value(db_.get(), R"(SELECT count(*) FROM sys."user$" WHERE "type#" = 1)"));
    EXPECT_EQ(0u, storedHash("ADMIN").rfind("$argon2id$", 0));   // nothing changed below
}

} // namespace
} // namespace korvo::server::test
