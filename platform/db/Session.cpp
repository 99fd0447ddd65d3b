/*
 * Keeps two registries: databases by upper-cased name, and open connections by the handle issued
 * for them. Databases are held as plain pointers, so one must be removed before it is destroyed.
 * Connections are shared, and a handle leads to its connection from issue() until release().
 */
#include "platform/db/Session.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/TextUtil.h"

#include <cstdio>

namespace korvo::db {
namespace {

std::string handleText(hDBIDb handle)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", static_cast<void*>(handle));
    return buf;
}

} // namespace

Session& Session::defaultSession()
{
    static Session session;
    return session;
}

Database* Session::findDatabase(const std::string& databaseName) const
{
    auto it = databases_.find(toUpper(databaseName));
    return it == databases_.end() ? nullptr : it->second;
}

Database& Session::databaseByName(const std::string& databaseName) const
{
    if (Database* db = findDatabase(databaseName))
        return *db;
    throw EDatabaseError("Database '" + databaseName + "' not found in session " + name_);
}

std::vector<std::string> Session::databaseNames() const
{
    std::vector<std::string> out;
    for (const auto& [key, db] : databases_)
        out.push_back(db->databaseName());
    return out;
}

bool Session::issued(hDBIDb handle) const { return handle && handles_.count(handle) != 0; }

std::shared_ptr<Connection> Session::connection(hDBIDb handle) const
{
    if (!handle)
        throw EDatabaseError("No database handle");
    auto it = handles_.find(handle);
    if (it == handles_.end())
        throw EDatabaseError("The database handle " + handleText(handle) + " does not belong to session " + name_
                             + " (not issued by it, or already closed)");
    return it->second;
}

hDBIDb Session::issue(std::shared_ptr<Connection> connection)
{
    // Never the same value twice: a handle kept after its connection closed stays refused.
    nextHandle_ += 0x10;
    // The handle is a counter value in pointer form, a key to look up and not an address to
    // follow.
    auto handle = reinterpret_cast<hDBIDb>(nextHandle_);
    handles_[handle] = std::move(connection);
    return handle;
}

void Session::release(hDBIDb handle)
{
    auto it = handles_.find(handle);
    if (it == handles_.end())
        return;
    // The entry goes before this reference is dropped, so if that closes the connection, the
    // handle is already refused.
    std::shared_ptr<Connection> connection = std::move(it->second);
    handles_.erase(it);
    connection.reset();
}

void Session::addDatabase(Database& database)
{
    // A database without a name is not registered, and lookups do not find it.
    if (database.databaseName().empty())
        return;
    const std::string key = toUpper(database.databaseName());
    auto it = databases_.find(key);
    // Adding the same database again is allowed.
    if (it != databases_.end() && it->second != &database)
        throw EDatabaseError("Duplicate database name '" + database.databaseName() + "' in session " + name_);
    databases_[key] = &database;
}

void Session::removeDatabase(Database& database)
{
    auto it = databases_.find(toUpper(database.databaseName()));
    // A database refused as a duplicate must not remove the one that holds the name. The key comes
    // from the current name, so a rename has to remove first.
    if (it != databases_.end() && it->second == &database)
        databases_.erase(it);
}

} // namespace korvo::db
