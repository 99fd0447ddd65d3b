// Opening a connection: the main file, the schema files attached under their names, the login
// checked against the server's users, then the session and its routines registered.
#include "server/DatabaseFolder.h"
#include "server/Password.h"
#include "server/Server.h"
#include "server/ServerError.h"
#include "server/SessionContext.h"
#include "server/Statement.h"
#include "server/routines/Routines.h"
#include "platform/db/Utf8Text.h"

#include <sqlite3.h>

#include <charconv>
#include <system_error>

namespace korvo::server {

namespace fs = std::filesystem;

namespace {

// A missing parameter reads as an empty string, so callers treat missing and empty alike.
std::string param(const db::sqlite::ParamMap& params, const std::string& name)
{
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Falls back to the default for blank, non-numeric, negative or overflowing text. Parsing stops at
// the first character that is not a digit, so "250ms" gives 250; "0" is accepted and means no
// waiting.
int busyTimeout(const db::sqlite::ParamMap& params)
{
    const std::string text = trimmed(param(params, "BUSY TIMEOUT"));
    int ms = 0;
    if (text.empty() || std::from_chars(text.data(), text.data() + text.size(), ms).ec != std::errc() || ms < 0)
        return kDefaultBusyTimeoutMs;
    return ms;
}

void requireFile(const fs::path& folder, std::string_view file)
{
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be read ends in the same
    // readable message as a missing file.
    if (!fs::is_regular_file(folder / file, ec))
        throw ServerError("Banco de dados KORVO não encontrado em " + folder.string() + " (falta o arquivo "
                          + std::string(file) + ").");
}

void attachSchemas(sqlite3* db, const fs::path& folder)
{
    for (const auto& schema : kSchemaFiles) {
        requireFile(folder, schema.file);
        // The path is bound as a value, so quotes in a folder name need no escaping; the schema
        // name is spliced in, but comes from the constant table.
        Statement attach(db, "ATTACH DATABASE ?1 AS " + std::string(schema.schema));
        attach.bind(1, (folder / schema.file).string());
        attach.run();
    }
}

void checkSchemaVersion(sqlite3* db)
{
    Statement version(db, "SELECT value FROM main.server_setting WHERE name = 'SCHEMA VERSION'");
    // A missing settings row counts as a wrong version, too.
    if (!version.step() || version.text(0) != kSchemaVersion)
        throw ServerError("O banco de dados KORVO desta pasta é de outra versão do servidor.");
}

// The same message for an unknown user and a wrong password: a login attempt learns nothing.
void checkLogin(sqlite3* db, const std::string& user, const std::string& password)
{
    Statement credential(db, R"(SELECT c.password_hash FROM sys."user$" u JOIN sys.credential c ON c."user#" = u."user#"
                                 WHERE u.name = ?1 AND u."type#" = 1)");
    // The query accepts only "type#" 1, so the name of a role cannot log in.
    credential.bind(1, user);
    const bool known = credential.step();
    // An unknown user costs the same hashing as a known one.
    static const std::string unknownUserHash = hashPassword(randomHex(16));
    // Runs before `known` is tested, so the hashing is not skipped for an unknown user; the result
    // alone never grants access.
    const bool matches = verifyPassword(password, known ? credential.text(0) : unknownUserHash);
    if (!known || !matches)
        throw ServerError("Usuário ou senha inválidos; acesso negado.");
}

// These settings belong to the connection and not to the file, so each newly opened connection
// needs them again. The busy timeout comes first so that later statements already wait for locks.
void configure(sqlite3* db, int busyTimeoutMs)
{
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // Views and triggers may call only functions without side effects.
    execScript(db, "PRAGMA trusted_schema = OFF; PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;");
}

} // namespace

// The order matters: the files are checked before SQLite opens anything, the schemas are attached
// before the login because the users live in sys, and the session is created only once the login
// has succeeded.
sqlite3* openConnection(const db::sqlite::ParamMap& params, db::sqlite::ServerProfile& profile)
{
    const std::string folderName = trimmed(param(params, "SERVER NAME"));
    if (folderName.empty())
        throw ServerError("Banco de dados não informado (SERVER NAME).");
    const fs::path folder(folderName);
    requireFile(folder, kMainFile);
    requireFile(folder, kSequenceFile);
    // The name is trimmed and upper-cased because the login query compares it exactly; the
    // password is passed on as given, spaces included.
    const std::string user = db::upperUtf8(trimmed(param(params, "USER NAME")));
    const int timeoutMs = busyTimeout(params);

    sqlite3* db = nullptr;
    // Without the create flag SQLite does not make a new file. Even a failed open may return a
    // handle, which is why the result is checked inside the try block, where the handler closes
    // it.
    const int rc = sqlite3_open_v2((folder / kMainFile).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw ServerError("Não foi possível abrir o banco de dados KORVO em " + folder.string() + ": "
                                  + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                              rc);
        configure(db, timeoutMs);
        attachSchemas(db, folder);
        checkSchemaVersion(db);
        checkLogin(db, user, param(params, "PASSWORD"));
        registerRoutines(db, std::make_unique<SessionContext>(folder, user, timeoutMs), profile);
    } catch (...) {
        // Closing a null handle does nothing, so this covers every failure above.
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void ConnectionCloser::operator()(sqlite3* db) const
{
    // This form of close also accepts a connection with unfinished statements: SQLite frees it
    // when the last one is finalized.
    sqlite3_close_v2(db);
}

// Passes no busy timeout, so the default applies, and drops the profile, which only the driver
// layer needs.
Connection open(const fs::path& folder, const std::string& user, const std::string& password)
{
    db::sqlite::ServerProfile profile;
    return Connection(openConnection({{"SERVER NAME", folder.string()}, {"USER NAME", user}, {"PASSWORD", password}},
                                     profile));
}

} // namespace korvo::server
