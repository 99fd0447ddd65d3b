// The host's own connection to the database folder, opened through the engine as the host's
// user, with the session prepared as the host ERP prepares it (role, national-language
// settings, current company). Its handle is what the host hands to the module.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace korvo::host {

struct Login {
    std::string server;         // SERVER NAME: a database folder, or a postgresql:// URI
    std::string user;
    std::string password;
    std::string rolePassword;   // of KORVO_USER
    double company = 1;
};

// One hand-over row: the parameter's name (without "*BDE*") and its value.
using HandOverRow = std::pair<std::string, std::string>;

class HostConnection {
public:
    // Connects; throws db::EDatabaseError with the server's message (never the password).
    explicit HostConnection(const Login& login);
    ~HostConnection();

    db::Database& database() { return database_; }
    db::hDBIDb handle() const { return database_.handle(); }

    // Stores the rows in korvo.korvo_session, "*BDE*" + name, in the given order.
    void storeHandOver(const std::vector<HandOverRow>& rows);

    // Runs a statement; the rows it changed.
    long long execute(const std::string& statement);
    // The first column of the first row as text: "NULL" for null, "(no row)" without a row.
    std::string firstValue(const std::string& query);

private:
    void prepareSession(const Login& login);

    db::Database database_;
};

inline constexpr const char* kHostDatabaseName = "KORVO_HOST";

} // namespace korvo::host
