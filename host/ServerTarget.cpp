/*
 * Works out which server a session uses and where its settings come from, and creates new servers
 * for --init-db. The form of the name decides the path taken: a PostgreSQL URI needs a settings
 * file, while anything else is a folder that holds its own configuration. Opening a session may
 * create a folder, but a PostgreSQL server is created only by initServer.
 */
#include "host/ServerTarget.h"

#include "host/DatabaseFolder.h"
#include "platform/db/postgres/PgDriver.h"
#include "server/postgres/PostgresServer.h"

#include <stdexcept>

namespace korvo::host {

namespace {

constexpr const char* kDefaultSettingsFile = "korvo-server.conf";

// --db wins over the SERVER NAME in the settings file, which wins over the default folder. A
// settings file without that entry falls through to the default.
std::string serverName(const HostOptions& options)
{
    if (!options.database.empty())
        return options.database;
    if (!options.config.empty())
        if (auto named = server::Configuration::readFile(options.config).value("SERVER NAME"))
            return *named;
    return defaultDatabaseFolder().string();
}

} // namespace

ServerTarget resolveServerTarget(const HostOptions& options, std::ostream& out)
{
    ServerTarget target;
    target.server = serverName(options);
    if (db::postgres::isPostgresUri(target.server)) {
        // Needed even when --db already names the server, because the passwords come from this
        // file.
        if (options.config.empty())
            throw std::runtime_error("a KORVO server on PostgreSQL needs --config FILE, the settings written by --init-db");
        target.configuration = server::Configuration::readFile(options.config);
        return target;
    }
    if (prepareDatabaseFolder(target.server))
        out << "korvo-host: created the database folder " << target.server << '\n';
    // Read after the folder is prepared: a fresh one has no configuration until it is seeded.
    target.configuration = server::Configuration::read(target.server);
    return target;
}

void initServer(const HostOptions& options, std::ostream& out)
{
    if (!db::postgres::isPostgresUri(options.initTarget)) {
        initDatabaseFolder(options.initTarget);
        out << "korvo-host: created the database folder " << options.initTarget << '\n';
        return;
    }
    const std::filesystem::path settings = options.config.empty() ? kDefaultSettingsFile : options.config;
    // Checked before anything is created, so a file from an earlier server stops the run while the
    // database is still untouched.
    if (std::filesystem::exists(settings))
        throw std::runtime_error("the settings file " + settings.string() + " already exists");
    const server::Configuration configuration =
        server::createOnPostgres(options.initTarget, options.password.value_or(std::string()));
    configuration.writeNewFile(settings, "# KORVO server on PostgreSQL: SERVER NAME and the passwords it generated.\n");
    // The URI may carry the owner's password, so it is not printed as given.
    out << "korvo-host: created the KORVO server on " << server::uriWithoutPassword(options.initTarget)
        << "; its passwords are in " << settings.string() << '\n';
}

} // namespace korvo::host
