// server::create: a new database folder, built in a temporary sibling folder and renamed into
// place once complete, so a failure leaves nothing behind.
#include "platform/db/TextUtil.h"
#include "server/DatabaseFolder.h"
#include "server/DemoLogo.h"
#include "server/Password.h"
#include "server/Server.h"
#include "server/ServerError.h"
#include "server/SqlScripts.h"
#include "server/Statement.h"

#include <sqlite3.h>

#include <cctype>
#include <system_error>

namespace korvo::server {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRoleAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Leaves out I, O, l, o, 0 and 1, which are easily misread when a password is copied by hand.
constexpr std::string_view kUserAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
// Each name must be in "user$" once the SYS seed has run, or storeCredential throws.
constexpr const char* kDemoUsers[] = {"ADMIN", "CONSULTA", "GESTOR", "RESTRITO"};

struct OpenFile {
    explicit OpenFile(const fs::path& path)
    {
        const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // Copied into a string before the close, because the text of sqlite3_errmsg belongs to
            // the connection. The handle is null when SQLite could not allocate one.
            const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            throw ServerError("Não foi possível criar " + path.string() + ": " + message, rc);
        }
        // The per-session views and triggers call korvo_session_id; seeding runs outside any session.
        check(db, sqlite3_create_function_v2(
                      db, "korvo_session_id", 0, SQLITE_UTF8, nullptr,
                      [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_text(ctx, "", 0, SQLITE_STATIC); },
                      nullptr, nullptr, nullptr));
    }
    ~OpenFile() { sqlite3_close_v2(db); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    sqlite3* db = nullptr;
};

// Runs schema/<name>.sql and seed/<name>.sql in one transaction.
void buildFile(sqlite3* db, const std::string& name)
{
    // If a script throws, COMMIT is not reached and closing the connection rolls the transaction
    // back.
    execScript(db, "BEGIN");
    execScript(db, sqlScript("schema/" + name + ".sql"));
    execScript(db, sqlScript("seed/" + name + ".sql"));
    execScript(db, "COMMIT");
}

void storeCredential(sqlite3* db, const std::string& name, const std::string& password)
{
    // The id is looked up by name within the insert. An unknown name selects no row, which SQL
    // does not treat as an error, so the change count below has to catch it.
    Statement insert(db, R"(INSERT INTO credential ("user#", password_hash)
                            SELECT "user#", ?2 FROM "user$" WHERE name = ?1)");
    insert.bind(1, name).bind(2, hashPassword(password));
    insert.run();
    if (sqlite3_changes(db) != 1)
        throw ServerError("Usuário ou papel inexistente na carga inicial: " + name);
}

Configuration buildFolder(const fs::path& folder)
{
    Configuration config;
    config.set("BUSY TIMEOUT", std::to_string(kDefaultBusyTimeoutMs));
    {
        // The block closes each file before the next is opened, and all of them before create
        // renames the folder.
        OpenFile main(folder / kMainFile);
        buildFile(main.db, "server");
    }
    {
        OpenFile sequences(folder / kSequenceFile);
        // Write-ahead log: each value drawn costs one synced append.
        execScript(sequences.db, "PRAGMA journal_mode = WAL");
        buildFile(sequences.db, "sequences");
    }
    for (const auto& schema : kSchemaFiles) {
        OpenFile file(folder / schema.file);
        // The schema name in lower case picks the scripts: SYS runs schema/sys.sql, then
        // seed/sys.sql.
        buildFile(file.db, db::toLower(schema.schema));
        if (schema.schema == "SYS") {
            // A leading letter keeps the password one word in "SET ROLE ... IDENTIFIED BY".
            const std::string rolePassword = randomText(1, kRoleAlphabet.substr(0, 26)) + randomText(28, kRoleAlphabet);
            // The file gets only the hash and the configuration gets the password itself, so both
            // must come from the same draw.
            storeCredential(file.db, "KORVO_USER", rolePassword);
            config.set("ROLE KORVO_USER PASSWORD", rolePassword);
            for (const char* user : kDemoUsers) {
                const std::string password = randomText(16, kUserAlphabet);
                storeCredential(file.db, user, password);
                config.set(std::string("USER ") + user + " PASSWORD", password);
            }
        } else if (schema.schema == "KORVO_FIS") {
            const auto logo = demoLogoBitmap();
            // Runs after buildFile because it updates the company row with code 1 that the seed
            // loads.
            Statement(file.db, "UPDATE empresa SET logotipo = ?1 WHERE codigo_empresa = 1")
                .bindBlob(1, logo.data(), static_cast<int>(logo.size()))
                .run();
        }
    }
    return config;
}

bool usableTarget(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return true;
    return fs::is_directory(folder, ec) && fs::is_empty(folder, ec);
}

} // namespace

bool databaseExists(const fs::path& folder)
{
    // With an error code the test does not throw; a folder that cannot be examined counts as
    // holding no database.
    std::error_code ec;
    return fs::is_regular_file(folder / kMainFile, ec);
}

void create(const fs::path& folder)
{
    if (folder.empty())
        throw ServerError("Pasta do banco de dados não informada.");
    std::error_code ec;
    // Tested before usableTarget, which would also refuse a plain file but lead to the message
    // about a folder that is not empty.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        throw ServerError(folder.string() + " não é uma pasta.");
    if (!usableTarget(folder))
        throw ServerError("A pasta " + folder.string() + " já existe e não está vazia.");
    // Made absolute because a bare name has no parent: "dados" run from /srv becomes /srv/dados,
    // with parent /srv.
    const fs::path target = fs::absolute(folder).lexically_normal();
    const fs::path parent = target.parent_path();
    // An error is not reported here: without the parent, create_directory below fails and gives
    // the message.
    fs::create_directories(parent, ec);
    // A sibling of the target is normally on the same file system, which rename needs to move the
    // folder in one step.
    const fs::path building = parent / (target.filename().string() + ".creating-" + randomHex(4));
    if (!fs::create_directory(building, ec))
        throw ServerError("Não foi possível criar a pasta " + building.string() + ": " + ec.message());
    try {
        // Closed to other users before the databases and the password file are written into it.
        fs::permissions(building, fs::perms::owner_all, fs::perm_options::replace);
        const Configuration config = buildFolder(building);
        config.writeNew(building);
        // remove deletes a directory only when it is empty, so files that arrived since the check
        // make it throw and are kept.
        if (fs::exists(target))
            fs::remove(target); // the empty folder that was there
        fs::rename(building, target);
    } catch (...) {
        // Takes an error code so that a failed cleanup does not replace the exception being
        // rethrown.
        fs::remove_all(building, ec);
        throw;
    }
}

} // namespace korvo::server
