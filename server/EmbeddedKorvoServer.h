// The embedded KORVO server as the SQLite driver sees it: every connection of a Database whose
// driver name it is registered for opens through here (see installEmbeddedServer).
#pragma once

#include "platform/db/sqlite/EmbeddedServer.h"

namespace korvo::server {

class EmbeddedKorvoServer : public db::sqlite::EmbeddedServer {
public:
    // Throws db::EDatabaseError with the server's user-readable message.
    sqlite3* open(const db::sqlite::ParamMap& params, db::sqlite::ServerProfile& profile) override;
};

} // namespace korvo::server
