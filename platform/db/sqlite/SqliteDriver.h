// The embedded driver over libsqlite3. Connections open through the EmbeddedServer registered
// for the Database's driver name; the driver name "SQLITE" without a server opens the file
// named by the parameter "DATABASE NAME" directly (":memory:" for a private in-memory
// database), with no server functions.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/sqlite/EmbeddedServer.h"

namespace korvo::db::sqlite {

// How this engine differs from the Oracle server; set on every connection.
struct EngineQuirks {
    bool doubleQuotedStringsOff = true;    // "x" is always an identifier, never a string
    bool caseSensitiveLike = true;         // LIKE compares case as Oracle does
    int busyTimeoutMs = 5000;              // another process holding the file; parameter BUSY TIMEOUT
    // An explicit transaction takes the write lock when it starts: a deferred one that reads
    // first cannot wait for a writer when it comes to write (the engine refuses at once,
    // "database is locked"), while a start waits up to the busy timeout.
    const char* beginTransaction = "BEGIN IMMEDIATE";
    bool numbersAsFloat = true;            // parameter ENABLE INTEGERS=TRUE turns it off
    bool emptyTextIsNull = true;           // an empty text parameter binds as null, as Oracle stores it
};

class KORVO_API SqliteDriver : public Driver {
public:
    std::unique_ptr<DriverConnection> connect(const std::string& driverName, const StringList& params) override;
};

} // namespace korvo::db::sqlite
