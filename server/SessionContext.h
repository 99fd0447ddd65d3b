// The state of one server session (one connection): who is logged in, the current company, the
// national-language settings and the enabled roles, as a server keeps them per session. The
// connection owns it: it is the user data of the session's functions and is destroyed by SQLite
// when the connection closes.
#pragma once

#include "server/SequenceStore.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace korvo::server {

struct SessionContext {
    SessionContext(std::filesystem::path folder, std::string user, int busyTimeoutMs);

    std::filesystem::path folder;
    std::string user;      // the session user, upper-cased
    std::string sessionId; // unique across processes; scopes the per-session tables
    int busyTimeoutMs;
    double company = 0;    // PKG_KORVO.SET_EMPRESA; 0 until set: no current company
    std::map<std::string, std::string> nls;
    std::set<std::string> enabledRoles;
    int trustedAccess = 0; // the server's own statements run (see TrustedAccess)
    SequenceStore sequences;
};

} // namespace korvo::server
