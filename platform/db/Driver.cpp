/*
 * Keeps the process-wide table of drivers by upper-cased name, which Database consults each time
 * it connects by itself. Registration and lookup take the same mutex.
 */
#include "platform/db/Driver.h"

#include "platform/db/Errors.h"
#include "platform/db/TextUtil.h"

#include <map>
#include <mutex>

namespace korvo::db {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Driver>> drivers;   // upper-cased name
};

Registry& registry()
{
    // Built on first use, so a driver can register itself even during static initialisation.
    static Registry r;
    return r;
}

} // namespace

DriverStatement::~DriverStatement() = default;

void DriverStatement::readRowInto(Variant* row)
{
    // The caller must provide room for every value readRow() yields, since row carries no length.
    std::vector<Variant> values;
    readRow(values);
    for (size_t i = 0; i < values.size(); ++i)
        row[i] = std::move(values[i]);
}
DriverConnection::~DriverConnection() = default;
Driver::~Driver() = default;

void registerDriver(const std::string& driverName, std::shared_ptr<Driver> driver)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Registering a name again replaces its driver; connections already made are not touched here.
    r.drivers[toUpper(driverName)] = std::move(driver);
}

std::shared_ptr<Driver> findDriver(const std::string& driverName)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.drivers.find(toUpper(driverName));
    // A driver registered under the name itself wins over "*".
    if (it == r.drivers.end())
        it = r.drivers.find("*");
    if (it == r.drivers.end())
        throw EDatabaseError("No database driver for '" + driverName + "'");
    return it->second;
}

} // namespace korvo::db
