// The meeting point between the SQLite driver and an embedded server that runs on it.
//
// The driver opens every connection through the EmbeddedServer registered for the Database's
// driver name. The server opens the file(s), attaches its schemas, registers its functions on
// the raw handle and describes them in a ServerProfile: the routines the module may call (so
// that a dotted schema.table stays a table and a dotted schema.routine becomes a call of the
// function named there) and the functions behind SYSDATE, USER, sequences and SET ROLE. The
// Oracle-dialect adapter writes only the names a profile gives; a form whose function the
// server does not offer is refused.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/dialect/ServerProfile.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace korvo::db::sqlite {

using dialect::ServerProfile;
using dialect::ServerRoutine;
using dialect::ValueKind;

// A Database's parameter list, names upper-cased ("SERVER NAME", "USER NAME", "PASSWORD", ...).
using ParamMap = std::map<std::string, std::string>;

class KORVO_API EmbeddedServer {
public:
    virtual ~EmbeddedServer();

    // Opens a connection as params["USER NAME"] with params["PASSWORD"] on the database named
    // by params["SERVER NAME"]. Throws db::EDatabaseError with a user-readable message when the
    // folder is missing or the login is refused (the password never appears in it).
    // The returned handle is owned by the driver, which closes it with sqlite3_close_v2.
    virtual sqlite3* open(const ParamMap& params, ServerProfile& profile) = 0;
};

// Registers `server` for the driver name `driverName` (case-insensitive), replacing any earlier one.
KORVO_API void registerEmbeddedServer(const std::string& driverName, std::shared_ptr<EmbeddedServer> server);

// "KORVO.PKG_KORVO.GET_EMPRESA" -> "KORVO__PKG_KORVO__GET_EMPRESA": upper-cased, dots doubled to "__".
KORVO_API std::string routineFunctionName(const std::string& oracleName);

} // namespace korvo::db::sqlite
