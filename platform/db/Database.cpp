/*
 * Keeps one database's connection handle in step with the Session's registry and with the queries
 * open on it. A connection comes from connectBySelf(), which owns the handle, or from setHandle(),
 * which borrows it, and owner_ decides whether close() releases it. Name, driver and parameters
 * can change only while handle_ is null. Queries sit in two lists: dataSets_ holds those open now,
 * which close() empties first, and users_ holds those the destructor must unhook.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace korvo::db {

Database::Database(std::string databaseName) : databaseName_(std::move(databaseName))
{
    Session::defaultSession().addDatabase(*this);
    params_.changing = [this] {
        if (connected())
            throw EDatabaseError("Cannot change the parameters of database '" + databaseName_ + "' while it is connected");
    };
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
        // A destructor does not throw; closing an adopted handle cannot fail.
    }
    // The loop walks a copy, so users_ may change while setDatabase(nullptr) runs.
    for (Query* q : std::vector<Query*>(users_))
        q->setDatabase(nullptr);
    Session::defaultSession().removeDatabase(*this);
}

void Database::setDatabaseName(std::string name)
{
    if (name == databaseName_)
        return;
    if (connected())
        throw EDatabaseError("Cannot rename database '" + databaseName_ + "' while it is connected");
    Session& session = Session::defaultSession();
    // The old entry goes first, so a rename that changes only the case does not collide with
    // itself. If the new name is refused, the old one is put back and registered again before the
    // exception goes on.
    session.removeDatabase(*this);
    std::string old = std::move(databaseName_);
    databaseName_ = std::move(name);
    try {
        session.addDatabase(*this);
    } catch (...) {
        databaseName_ = std::move(old);
        session.addDatabase(*this);
        throw;
    }
}

void Database::setDriverName(std::string name)
{
    if (connected())
        throw EDatabaseError("Cannot change the driver of database '" + databaseName_ + "' while it is connected");
    driverName_ = std::move(name);
}

void Database::setConnected(bool on)
{
    if (on)
        open();
    else
        close();
}

void Database::open()
{
    if (!connected())
        connectBySelf();
}

void Database::connectBySelf()
{
    // Runs while handle_ is still null, so the handler may still set the driver name or the
    // parameters used below.
    if (beforeConnect)
        beforeConnect(*this);
    std::shared_ptr<Driver> driver = findDriver(driverName_);
    auto connection = std::make_shared<Connection>(driver->connect(driverName_, params_));
    handle_ = Session::defaultSession().issue(std::move(connection));
    owner_ = true;
    // The handle is already in place, so afterConnect can use the connection. If it throws,
    // close() releases the handle and also runs afterDisconnect.
    try {
        if (afterConnect)
            afterConnect(*this);
    } catch (...) {
        // A session that could not be prepared is not used: the next query connects again.
        close();
        throw;
    }
}

void Database::close()
{
    // Queries close while the handle is still valid, and this happens even when there is no
    // handle.
    closeDataSets();
    if (!handle_)
        return;
    // The members are cleared before the release, so the database already counts as disconnected
    // if release() throws and when afterDisconnect runs.
    hDBIDb handle = handle_;
    const bool owner = owner_;
    handle_ = nullptr;
    owner_ = false;
    if (owner)
        Session::defaultSession().release(handle);
    if (afterDisconnect)
        afterDisconnect(*this);
}

void Database::setHandle(hDBIDb handle)
{
    // Setting the present handle again changes nothing, so a connection the database opened itself
    // stays owned.
    if (handle == handle_)
        return;
    if (!handle) {
        close();
        return;
    }
    if (connected())
        throw EDatabaseError("Cannot adopt a handle: database '" + databaseName_ + "' is connected");
    Session::defaultSession().connection(handle);   // refuses a foreign handle
    handle_ = handle;
    owner_ = false;
}

std::shared_ptr<Connection> Database::connection()
{
    open();
    return Session::defaultSession().connection(handle_);
}

bool Database::inTransaction() const
{
    return connected() && Session::defaultSession().connection(handle_)->inTransaction();
}

void Database::startTransaction() { connection()->startTransaction(); }

void Database::commit()
{
    if (!connected())
        throw EDatabaseError("No transaction is active");
    Session::defaultSession().connection(handle_)->commit();
}

void Database::rollback()
{
    if (connected())
        Session::defaultSession().connection(handle_)->rollback();
}

Query& Database::dataSet(int index) const
{
    if (index < 0 || index >= dataSetCount())
        throw EDatabaseError("Dataset index " + std::to_string(index) + " out of range");
    return *dataSets_[static_cast<size_t>(index)];
}

void Database::closeDataSets()
{
    // The list is read afresh on each turn because closing a query may change it. The detach()
    // makes each turn shorten the list, so the loop ends.
    while (!dataSets_.empty()) {
        Query* q = dataSets_.back();
        q->close();
        detach(*q);   // also when an after-close handler kept it from detaching
    }
}

void Database::attach(Query& query)
{
    // A query is listed once however often it attaches, which keeps dataSetCount() right.
    if (std::find(dataSets_.begin(), dataSets_.end(), &query) == dataSets_.end())
        dataSets_.push_back(&query);
}

void Database::detach(Query& query) { std::erase(dataSets_, &query); }

void Database::addUser(Query& query)
{
    if (std::find(users_.begin(), users_.end(), &query) == users_.end())
        users_.push_back(&query);
}

void Database::removeUser(Query& query) { std::erase(users_, &query); }

} // namespace korvo::db
