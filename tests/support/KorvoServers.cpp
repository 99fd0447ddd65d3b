/*
 * Provides one server per engine for the test program, behind the common KorvoServer interface.
 * korvoServer() builds each on first request as a function-local static, so its destructor removes
 * the folder or drops the database at exit. The embedded server seeds a temporary folder, while
 * the PostgreSQL one reads the state files of a running cluster and copies a template database.
 * connect() works the same for both, because it uses only the server name and the configuration
 * that each supplies.
 */
#include "tests/support/KorvoServers.h"

#include "server/Password.h"
#include "server/Server.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace korvo::test {
namespace {

namespace fs = std::filesystem;

class EmbeddedServer : public KorvoServer {
public:
    EmbeddedServer()
    {
        folder_ = fs::temp_directory_path() / ("korvo-test-" + server::randomHex(6));
        // The folder must be created before its configuration can be read back.
        server::create(folder_);
        name_ = folder_.string();
        configuration_ = server::Configuration::read(folder_);
    }
    ~EmbeddedServer() override
    {
        // A destructor must not throw, so a folder that cannot be removed is left behind.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    Engine engine() const override { return Engine::SQLite; }
    const std::string& serverName() const override { return name_; }
    const server::Configuration& configuration() const override { return configuration_; }

private:
    fs::path folder_;
    std::string name_;
    server::Configuration configuration_;
};

// Splits each line at its first '=', so "A=b=c" gives A the value "b=c". Lines without '=' are
// skipped, and a repeated name keeps its last value.
std::map<std::string, std::string> readNameValues(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("the test cluster did not start: no " + file.string());
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

// Closes the connection on each way out of superuserExec(), including its exceptions.
struct PgConnFree {
    void operator()(PGconn* c) const { PQfinish(c); }
};

// A database of its own, copied from the cluster's KORVO template, dropped at the end.
class PostgresServer : public KorvoServer {
public:
    explicit PostgresServer(const fs::path& state)
    {
        cluster_ = readNameValues(state / "cluster.conf");
        configuration_ = server::Configuration::readFile(state / "korvo-server.conf");
        // The random suffix lets several test programs copy the same template side by side.
        database_ = "korvo_test_" + server::randomHex(6);
        // Run from the "postgres" database, since the new one does not exist yet. A name missing
        // from cluster.conf makes at() throw.
        superuserExec("postgres", "CREATE DATABASE " + database_ + " TEMPLATE " + cluster_.at("TEMPLATE"));
        name_ = "postgresql:///" + database_ + "?host=" + cluster_.at("HOST") + "&port=" + cluster_.at("PORT");
    }
    ~PostgresServer() override
    {
        try {
            // A database cannot be dropped from a connection to itself, hence "postgres" again;
            // FORCE ends sessions that tests left open. Errors are swallowed because this is a
            // destructor.
            superuserExec("postgres", "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        } catch (const std::exception&) {
        }
    }
    Engine engine() const override { return Engine::PostgreSQL; }
    const std::string& serverName() const override { return name_; }
    const server::Configuration& configuration() const override { return configuration_; }
    std::string superuserValue(const std::string& sql) const override { return superuserExec(database_, sql); }

private:
    // Opens a new connection for each call and returns the first column of the first row: "NULL"
    // for a null, and an empty string for no rows or a statement without a result set.
    std::string superuserExec(const std::string& database, const std::string& sql) const
    {
        const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
        // These pointers refer to strings held by cluster_ and the database argument, which
        // outlive the connect call. The null entries end both lists.
        const char* values[] = {cluster_.at("HOST").c_str(), cluster_.at("PORT").c_str(), cluster_.at("SUPERUSER").c_str(),
                                cluster_.at("PASSWORD").c_str(), database.c_str(), nullptr};
        std::unique_ptr<PGconn, PgConnFree> conn(PQconnectdbParams(keys, values, 0));
        if (PQstatus(conn.get()) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(conn.get()));
        PGresult* r = PQexec(conn.get(), sql.c_str());
        const ExecStatusType status = PQresultStatus(r);
        std::string out;
        if (status == PGRES_TUPLES_OK && PQntuples(r) > 0)
            out = PQgetisnull(r, 0, 0) ? "NULL" : PQgetvalue(r, 0, 0);
        // The message is copied before PQclear() frees the result, so that it can still be thrown
        // afterwards.
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw std::runtime_error(error);
        return out;
    }

    std::map<std::string, std::string> cluster_;
    server::Configuration configuration_;
    std::string database_;
    std::string name_;
};

} // namespace

std::string engineName(Engine engine) { return engine == Engine::SQLite ? "SQLite" : "PostgreSQL"; }

KorvoServer::~KorvoServer() = default;

// The default for servers without a superuser; only PostgresServer overrides it.
std::string KorvoServer::superuserValue(const std::string&) const
{
    throw std::logic_error("superuser statements are for the server on PostgreSQL");
}

std::unique_ptr<db::Database> KorvoServer::connect(const std::string& user, const std::string* password) const
{
    // Numbers the names across users and engines, so open databases never share one.
    static int counter = 0;
    auto database = std::make_unique<db::Database>("Korvo_Test_" + std::to_string(++counter));
    database->setDriverName("ORACLE");
    database->params().add("SERVER NAME=" + serverName());
    database->params().add("USER NAME=" + user);
    // A null password means the user's configured one; an empty string passed by pointer is used
    // as given.
    database->params().add("PASSWORD=" + (password ? *password : configuration().userPassword(user)));
    database->open();
    return database;
}

KorvoServer* korvoServer(Engine engine, std::string& why)
{
    // Done for both engines, because connect() uses the driver name "ORACLE" for either.
    server::installEmbeddedServer("ORACLE");
    if (engine == Engine::SQLite) {
        static EmbeddedServer embedded;
        return &embedded;
    }
    const char* named = std::getenv("KORVO_PG_STATE");
    // An empty KORVO_PG_STATE counts as unset and falls back to the build's default folder.
    const fs::path state = named && *named ? fs::path(named) : fs::path(KORVO_PG_STATE_DEFAULT);
    // Checked before the static below is reached, so a missing cluster skips tests instead of
    // throwing, and a later call looks again.
    if (!fs::exists(state / "cluster.conf")) {
        why = "no PostgreSQL test cluster at " + state.string() + " (ctest starts one)";
        return nullptr;
    }
    static PostgresServer postgres{state};
    return &postgres;
}

} // namespace korvo::test
