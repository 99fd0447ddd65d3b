// The KORVO server on PostgreSQL: the schemas, packages (PL/pgSQL), sequence, roles and
// per-session rows of server/sql/postgres, for a team that shares one real database server.
//
//   auto config = server::createOnPostgres("postgresql://owner@host/korvo");   // once
//   config.writeNewFile("korvo-server.conf", ...);                             // the passwords
//   server::installEmbeddedServer("ORACLE");    // SERVER NAME=postgresql://... connects there
#pragma once

#include "server/Configuration.h"

#include <string>

namespace korvo::server {

// Creates the KORVO schemas, the cluster's KORVO roles and the demo users on the database the
// URI names, connected as a role that may create roles. The database must hold no KORVO schemas.
// Returns the passwords generated (KORVO_USER's and the demo users'), printed nowhere, and the
// URI as SERVER NAME without any password. Throws ServerError with one readable line.
Configuration createOnPostgres(const std::string& uri, const std::string& password = {});

// The connection URI without the password it may carry.
std::string uriWithoutPassword(const std::string& uri);

// Makes Databases of `driverName` whose SERVER NAME is a postgresql:// URI connect to the KORVO
// server there.
void installPostgresProfile(const std::string& driverName);

} // namespace korvo::server
