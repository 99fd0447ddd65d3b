/*
 * Connects the database driver layer to the embedded server. An open request goes straight to
 * openConnection, and a ServerError coming back is turned into the driver layer's EDatabaseError,
 * while other exception types pass through unchanged. Installing registers one server object under
 * the driver name and sets up the PostgreSQL profile for the same name.
 */
#include "server/EmbeddedKorvoServer.h"

#include "platform/db/Errors.h"
#include "server/Server.h"
#include "server/ServerError.h"
#include "server/postgres/PostgresServer.h"

namespace korvo::server {

sqlite3* EmbeddedKorvoServer::open(const db::sqlite::ParamMap& params, db::sqlite::ServerProfile& profile)
{
    try {
        return openConnection(params, profile);
    } catch (const ServerError& error) {
        if (error.engineCode() != 0) // the engine's own failure, e.g. a file that stays locked
            throw db::EDatabaseError(error.engineCode(), error.what(), std::string());
        // Code 0 marks a refusal by the server itself, such as a failed login, so only the text is
        // passed on.
        throw db::EDatabaseError(error.what());
    }
}

void installEmbeddedServer(const std::string& driverName)
{
    db::sqlite::registerEmbeddedServer(driverName, std::make_shared<EmbeddedKorvoServer>());
    installPostgresProfile(driverName);
}

} // namespace korvo::server
