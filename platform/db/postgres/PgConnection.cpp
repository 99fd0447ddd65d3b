/*
 * Binds a link, the Oracle-dialect translation and the query analysis into one connection:
 * preparing analyses and translates the text, then hands both to a statement that shares the link.
 */
#include "platform/db/postgres/PgConnection.h"

#include "platform/db/postgres/PgStatement.h"

namespace korvo::db::postgres {

PgConnection::PgConnection(std::shared_ptr<PgLink> link, DialectData dialect, ValueQuirks quirks)
    : link_(std::move(link)), dialect_(std::move(dialect)), quirks_(quirks), analysis_(*link_, dialect_)
{
}

PgConnection::~PgConnection() { link_->close(); }

std::unique_ptr<DriverStatement> PgConnection::prepare(const std::string& sql, const std::vector<std::string>& paramNames)
{
    auto columns = analysis_.analyze(sql, paramNames);
    return std::make_unique<PgStatement>(link_, sql, translate(sql, dialect_, paramNames), quirks_, std::move(columns));
}

void PgConnection::beginNested(const std::string& name) { link_->run("SAVEPOINT " + name, "SAVEPOINT " + name); }

void PgConnection::endNested(const std::string& name, bool keep)
{
    // ROLLBACK TO undoes the work but leaves the savepoint in place, so the release below runs on
    // both paths.
    if (!keep)
        link_->run("ROLLBACK TO SAVEPOINT " + name, "ROLLBACK TO SAVEPOINT " + name);
    link_->run("RELEASE SAVEPOINT " + name, "RELEASE SAVEPOINT " + name);
}

void* PgConnection::nativeHandle() const { return link_->conn(); }

} // namespace korvo::db::postgres
