// A named database of the Session ("Data_Base"): its driver, its parameter list of NAME=VALUE
// lines, its connection and the transaction calls on it.
//
// A Database either connects by itself with its parameters (then afterConnect runs, and the
// connection closes with it) or adopts a handle the Session issued (no afterConnect; letting
// it go leaves it open for its owner). A query that runs while the database has no connection
// makes it connect by itself.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Session.h"
#include "platform/db/StringList.h"

#include <memory>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvo::db {

class Connection;
class Query;

class KORVO_API Database {
public:
    explicit Database(std::string databaseName = {});
    ~Database();               // closes its datasets; an adopted handle stays open
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Unique in the Session, case-insensitive; renaming to a taken name throws.
    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string name);

    // Chooses the driver and, for the embedded driver, the server registered under that name.
    const std::string& driverName() const { return driverName_; }
    void setDriverName(std::string name);

    // NAME=VALUE lines. Changing them while connected throws (nothing changes then).
    StringList& params() { return params_; }
    const StringList& params() const { return params_; }
    std::string paramValue(const std::string& name) const { return params_.value(name); }

    bool connected() const { return handle_ != nullptr; }
    void setConnected(bool on);
    void open();               // connects by itself when not connected
    // Closes every dataset open on this database, then closes the connection it opened or lets
    // an adopted one go.
    void close();

    // The connection handle; nullptr when not connected.
    hDBIDb handle() const { return handle_; }
    // Adopts a handle of the Session (not a connect: afterConnect does not run). nullptr lets
    // the current one go. Adopting while connected throws.
    void setHandle(hDBIDb handle);
    bool adopted() const { return connected() && !owner_; }

    // Transactions belong to the connection: an adopted handle shares its owner's.
    bool inTransaction() const;
    void startTransaction();   // throws when one is open
    void commit();             // throws when none is open
    void rollback();           // no transaction open: nothing happens

    // Datasets open on this database.
    int dataSetCount() const { return static_cast<int>(dataSets_.size()); }
    Query& dataSet(int index) const;
    void closeDataSets();

    std::function<void(Database&)> beforeConnect, afterConnect, afterDisconnect;

    // Engine side: the connection, connecting by itself first when there is none.
    std::shared_ptr<Connection> connection();

private:
    friend class Query;
    void connectBySelf();
    void attach(Query& query);
    void detach(Query& query);
    void addUser(Query& query);
    void removeUser(Query& query);

    std::string databaseName_;
    std::string driverName_;
    StringList params_;
    hDBIDb handle_ = nullptr;
    bool owner_ = false;
    std::vector<Query*> dataSets_;   // open on it
    std::vector<Query*> users_;      // refer to it directly (setDatabase)
};

} // namespace korvo::db
