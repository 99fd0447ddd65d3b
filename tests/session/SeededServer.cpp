/*
 * Keeps one seeded server folder for the whole test program and builds on it what the session
 * tests need: a settings file, host connections and a data module. The folder appears when
 * shared() is first called, which also installs the embedded server and points KORVO_CONFIG at the
 * settings file. SessionTest writes that file before it creates the module, and adoptHost() can
 * then replace the module's own connection with the handle of a host connection. The fixture owns
 * that host connection and must keep it for as long as Database1 uses the handle.
 */
#include "tests/session/SeededServer.h"

#include "platform/db/Query.h"
#include "server/Server.h"

#include <cstdlib>
#include <fstream>
#include <random>

namespace korvo::formulas::test {

namespace {

// The random suffix keeps test programs that run at the same time out of each other's folders.
std::filesystem::path uniqueTempPath(const std::string& stem)
{
    std::random_device random;
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()));
}

struct SharedFolder {
    SharedFolder() : path(uniqueTempPath("korvo-session-test"))
    {
        server::create(path / "db");
        server::installEmbeddedServer("ORACLE");
        // Only the path is published here; the file itself is written later by
        // writeModuleSettingsText().
        setenv("KORVO_CONFIG", (path / "korvo.conf").c_str(), 1);
    }
    ~SharedFolder()
    {
        // Cleanup runs at program exit in a destructor, so a failed removal must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Has to stay declared before database, whose initializer reads it.
    std::filesystem::path path;
    std::filesystem::path database = path / "db";
};

SharedFolder& shared()
{
    // A function-local static is built on the first call and destroyed at normal program exit.
    static SharedFolder folder;
    return folder;
}

} // namespace

const std::filesystem::path& seededFolder() { return shared().database; }

server::Configuration seededConfiguration() { return server::Configuration::read(seededFolder()); }

void writeModuleSettingsText(const std::string& text)
{
    const std::filesystem::path path = shared().path / "korvo.conf";
    std::ofstream(path) << text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

void writeModuleSettings(const std::string& user, const std::string& rolePassword)
{
    const server::Configuration configuration = seededConfiguration();
    // With an empty rolePassword the folder's real one is written; a test passes another value to
    // make the role step fail.
    writeModuleSettingsText("# stand-alone connection of the module's tests\nSERVER NAME=" + seededFolder().string()
                            + "\nUSER NAME=" + user + "\nPASSWORD=" + configuration.userPassword(user)
                            + "\nROLE KORVO_USER PASSWORD="
                            + (rolePassword.empty() ? configuration.rolePassword() : rolePassword) + "\n");
}

std::unique_ptr<db::Database> hostConnection(const std::string& user, double company)
{
    static int count = 0;
    // The counter gives each connection its own name: HostSession1, HostSession2 and so on.
    auto database = std::make_unique<db::Database>("HostSession" + std::to_string(++count));
    database->setDriverName("ORACLE");
    database->params().assign({"SERVER NAME=" + seededFolder().string(), "USER NAME=" + user,
                               "PASSWORD=" + seededConfiguration().userPassword(user)});
    database->open();
    // The role is enabled before the company is set through the package, so the package call runs
    // with the role's rights.
    exec(*database, "SET ROLE KORVO_USER IDENTIFIED BY " + seededConfiguration().rolePassword());
    db::Query setCompany(*database);
    setCompany.setSql("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;");
    setCompany.paramByName("empresa").setAsFloat(company);
    setCompany.execSql();
    return database;
}

void exec(db::Database& database, const std::string& statement)
{
    db::Query query(database);
    query.setSql(statement);
    query.execSql();
}

std::string value(db::Database& database, const std::string& statement)
{
    db::Query query(database);
    query.setSql(statement);
    query.open();
    // No row and a null value get different texts, so a test can tell them apart.
    if (query.isEmpty())
        return "(no row)";
    return query.field(0).isNull() ? "NULL" : query.field(0).asText();
}

void SessionTest::SetUp()
{
    writeModuleSettings("ADMIN");
    dataModule.reset(CreateDataModule_Library(nullptr));
    DataModule_Library = dataModule.get();
}

void SessionTest::TearDown()
{
    // The global pointer is cleared before its module is freed, and the host goes last because
    // Database1 may still hold its handle.
    DataModule_Library = nullptr;
    dataModule.reset();
    host.reset();
}

void SessionTest::adoptHost(const std::string& user, double company)
{
    // Closing first makes Database1 let go of its current connection before host is replaced,
    // which destroys any earlier host connection.
    dataModule->Database1.close();
    host = hostConnection(user, company);
    dataModule->Database1.setHandle(host->handle());
}

} // namespace korvo::formulas::test
