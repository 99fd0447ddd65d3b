// An open connection as the Session issues it (the pointee of an hDBIDb): the driver's
// connection plus what the engine keeps per connection — the cursors still fetching on it
// and the datasets whose written changes wait for the transaction's end.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Driver.h"

#include <memory>
#include <vector>

namespace korvo::db {

// Something that still reads from the connection and can finish reading on request.
class KORVO_API ConnectionReader {
public:
    virtual ~ConnectionReader();
    virtual void finishReading() = 0;
};

// Something told when the connection's transaction ends.
class KORVO_API TransactionWatcher {
public:
    virtual ~TransactionWatcher();
    virtual void transactionEnded(bool committed) = 0;
};

class KORVO_API Connection {
public:
    explicit Connection(std::unique_ptr<DriverConnection> driver);
    ~Connection();             // readers finish first
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    DriverConnection& driver() { return *driver_; }
    void* nativeHandle() const { return driver_->nativeHandle(); }

    std::unique_ptr<DriverStatement> prepare(const std::string& sql, const std::vector<std::string>& paramNames);

    bool inTransaction() const { return driver_->inTransaction(); }
    void startTransaction();
    void commit();
    void rollback();

    // Before a write or a transaction end, every reader fetches what it still has to read.
    void finishReaders();
    void addReader(ConnectionReader& reader);
    void removeReader(ConnectionReader& reader);
    void addWatcher(TransactionWatcher& watcher);
    void removeWatcher(TransactionWatcher& watcher);

private:
    void notifyWatchers(bool committed);

    std::unique_ptr<DriverConnection> driver_;
    std::vector<ConnectionReader*> readers_;
    std::vector<TransactionWatcher*> watchers_;
};

} // namespace korvo::db
