// What a database driver implements: a few hooks (prepare, bind, step, column metadata,
// transaction calls). Errors leave a hook as EDatabaseError carrying the engine's code and
// text and the failing statement. Engine quirks are data of the driver, not further hooks.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Field.h"
#include "platform/db/StringList.h"
#include "platform/db/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvo::db {

class Connection;

// A prepared statement (or block of statements, run one after another by step()).
class KORVO_API DriverStatement {
public:
    virtual ~DriverStatement();

    virtual int columnCount() const = 0;
    virtual ColumnInfo column(int index) const = 0;
    // Values by the position of the statement's parameters (as Params lists them).
    virtual void bind(const std::vector<Variant>& values) = 0;
    // Runs to the next row; false when there are no more.
    virtual bool step() = 0;
    // The current row, each value already in its column's kind (a DATE column gives DateTime).
    virtual void readRow(std::vector<Variant>& row) = 0;
    // The same into row[0 .. columnCount()); a driver overrides it to skip the copy.
    virtual void readRowInto(Variant* row);
    virtual std::int64_t rowsAffected() const = 0;
};

class KORVO_API DriverConnection {
public:
    virtual ~DriverConnection();

    // `sql` is the statement as the module writes it; the driver translates its dialect.
    // `paramNames` are the statement's parameters in position order.
    virtual std::unique_ptr<DriverStatement> prepare(const std::string& sql,
                                                     const std::vector<std::string>& paramNames) = 0;
    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // A nested unit inside whatever transaction is open (all-or-nothing writes).
    virtual void beginNested(const std::string& name) = 0;
    virtual void endNested(const std::string& name, bool keep) = 0;
    // The engine's own handle, for code that works below the engine (an embedded server).
    virtual void* nativeHandle() const = 0;
};

class KORVO_API Driver {
public:
    virtual ~Driver();
    // Connects with a database's driver name and parameter list.
    virtual std::unique_ptr<DriverConnection> connect(const std::string& driverName,
                                                      const StringList& params) = 0;
};

// Registers a driver for a driver name (case-insensitive); the name "*" is the driver used
// for any name without a driver of its own.
KORVO_API void registerDriver(const std::string& driverName, std::shared_ptr<Driver> driver);
// Throws EDatabaseError when no driver serves the name.
KORVO_API std::shared_ptr<Driver> findDriver(const std::string& driverName);

} // namespace korvo::db
