// The process-wide engine session "Default": the named databases and the connection handles
// it issued. Host and module share it because they link the same platform library; a handle
// it did not issue (or has since closed) is refused with a clear error.
#pragma once

#include "platform/common/Export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvo::db {

class Connection;
class Database;

struct DbiHandle;                 // never defined: a handle is opaque
using hDBIDb = DbiHandle*;

class KORVO_API Session {
public:
    static Session& defaultSession();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& name() const { return name_; }

    // Databases by name (case-insensitive).
    Database* findDatabase(const std::string& databaseName) const;
    Database& databaseByName(const std::string& databaseName) const;   // throws when absent
    std::vector<std::string> databaseNames() const;

    bool issued(hDBIDb handle) const;
    // The connection behind a handle this session issued; throws EDatabaseError otherwise.
    std::shared_ptr<Connection> connection(hDBIDb handle) const;

    // Engine side: a new connection gets its handle; release closes it.
    hDBIDb issue(std::shared_ptr<Connection> connection);
    void release(hDBIDb handle);

private:
    friend class Database;
    Session() = default;
    void addDatabase(Database& database);
    void removeDatabase(Database& database);

    std::string name_ = "Default";
    std::map<std::string, Database*> databases_;        // upper-cased name
    std::map<hDBIDb, std::shared_ptr<Connection>> handles_;
    std::uintptr_t nextHandle_ = 0x4b0000;
};

} // namespace korvo::db
