// One PostgreSQL connection of the driver.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/postgres/PgAnalysis.h"
#include "platform/db/postgres/PgDialect.h"
#include "platform/db/postgres/PgLink.h"
#include "platform/db/postgres/PgTypes.h"

#include <memory>

namespace korvo::db::postgres {

// Statements share the link with their connection, and the transaction calls go straight to it, so
// the link alone tracks whether a transaction is open.
class PgConnection : public DriverConnection {
public:
    PgConnection(std::shared_ptr<PgLink> link, DialectData dialect, ValueQuirks quirks);
    ~PgConnection() override;

    std::unique_ptr<DriverStatement> prepare(const std::string& sql, const std::vector<std::string>& paramNames) override;
    bool inTransaction() const override { return link_->inExplicit(); }
    void startTransaction() override { link_->startExplicit(); }
    void commit() override { link_->commitExplicit(); }
    void rollback() override { link_->rollbackExplicit(); }
    void beginNested(const std::string& name) override;
    void endNested(const std::string& name, bool keep) override;
    void* nativeHandle() const override;

private:
    std::shared_ptr<PgLink> link_;
    DialectData dialect_;
    ValueQuirks quirks_;
    // Declared after link_ and dialect_, because members are built in this order and the
    // constructor hands both of them to the analysis; moved up, it would be given members not yet
    // constructed.
    PgAnalysis analysis_;
};

} // namespace korvo::db::postgres
