// The Oracle dialect's analysis of a statement on PostgreSQL: before anything is sent, the
// statement is parsed and its names and types checked against the server's catalog, so that
// what Oracle refuses fails with Oracle's error and a query's columns carry Oracle's names,
// classes and sizes. Running stays with the token pass (PgDialect.h).
//
// Kept per connection: the catalog until a definition changes, the result columns of every
// statement analysed (a statement prepared again is not analysed again).
#pragma once

#include "platform/db/Field.h"
#include "platform/db/dialect/Analyzer.h"
#include "platform/db/postgres/PgCatalog.h"
#include "platform/db/postgres/PgDialect.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvo::db::postgres {

class PgLink;

using ResultColumns = std::vector<dialect::ResultColumn>;

// What the analysis tells of a statement: its result columns (empty when it gives none) and, by
// the caller's parameter order, what each parameter meets.
struct Analysed {
    ResultColumns columns;
    std::vector<dialect::SqlType> params;
};

class PgAnalysis {
public:
    PgAnalysis(PgLink& link, const DialectData& dialect);

    // Throws EDatabaseError with the Oracle error when the statement is refused.
    std::shared_ptr<const Analysed> analyze(const std::string& sql, const std::vector<std::string>& paramNames);

private:
    const dialect::ServerProfile& profile();

    PgLink& link_;
    const DialectData& dialect_;
    PgCatalog catalog_;
    std::unique_ptr<dialect::ServerProfile> profile_;   // read at the first statement
    std::map<std::string, std::shared_ptr<const Analysed>> analysed_;
};

// The field a result column describes, from what PostgreSQL says of it (`engine`, whose class
// matches the values it sends) and what the analysis says (`oracle`): Oracle's name, and the
// class and size where they agree with the values.
ColumnInfo describedColumn(ColumnInfo engine, const dialect::ResultColumn& oracle);

} // namespace korvo::db::postgres
