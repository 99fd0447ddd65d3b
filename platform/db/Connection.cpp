/*
 * Keeps the driver's transactions in step with the objects that use the connection: readers fetch
 * their remaining rows before a transaction ends, and watchers hear the outcome afterwards. Both
 * are held as plain pointers and not owned, so they must be removed before they are destroyed.
 */
#include "platform/db/Connection.h"

#include "platform/db/Errors.h"

#include <algorithm>

namespace korvo::db {

ConnectionReader::~ConnectionReader() = default;
TransactionWatcher::~TransactionWatcher() = default;

Connection::Connection(std::unique_ptr<DriverConnection> driver) : driver_(std::move(driver)) {}

Connection::~Connection()
{
    finishReaders();
    // An open transaction dies with the connection: what waited on it did not commit.
    notifyWatchers(false);
}

std::unique_ptr<DriverStatement> Connection::prepare(const std::string& sql, const std::vector<std::string>& paramNames)
{
    return driver_->prepare(sql, paramNames);
}

void Connection::startTransaction()
{
    if (inTransaction())
        throw EDatabaseError("A transaction is already active");
    driver_->startTransaction();
}

void Connection::commit()
{
    if (!inTransaction())
        throw EDatabaseError("No transaction is active");
    finishReaders();
    driver_->commit();
    // Reached only if the driver's commit did not throw; after a failure the watchers stay
    // registered for the real end.
    notifyWatchers(true);
}

void Connection::rollback()
{
    // Unlike commit, a rollback without a transaction is silently accepted.
    if (!inTransaction())
        return;
    finishReaders();
    driver_->rollback();
    notifyWatchers(false);
}

void Connection::finishReaders()
{
    // A reader removes itself once it has read everything.
    while (!readers_.empty()) {
        ConnectionReader* r = readers_.back();
        r->finishReading();
        // Does nothing if the reader has already removed itself, and guarantees that the loop ends
        // if it has not.
        removeReader(*r);
    }
}

void Connection::addReader(ConnectionReader& reader)
{
    if (std::find(readers_.begin(), readers_.end(), &reader) == readers_.end())
        readers_.push_back(&reader);
}

void Connection::removeReader(ConnectionReader& reader) { std::erase(readers_, &reader); }

void Connection::addWatcher(TransactionWatcher& watcher)
{
    if (std::find(watchers_.begin(), watchers_.end(), &watcher) == watchers_.end())
        watchers_.push_back(&watcher);
}

void Connection::removeWatcher(TransactionWatcher& watcher) { std::erase(watchers_, &watcher); }

void Connection::notifyWatchers(bool committed)
{
    std::vector<TransactionWatcher*> watchers;
    // Emptying the list first makes a registration last for one transaction; a watcher that
    // registers again during its callback waits for the next end.
    watchers.swap(watchers_);
    for (TransactionWatcher* w : watchers)
        w->transactionEnded(committed);
}

} // namespace korvo::db
