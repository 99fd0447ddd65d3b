// A translated statement ready to run. A query reads its rows through a cursor, in batches
// that grow as the reader goes on, so that opening costs the same whatever the rows to come;
// anything else runs at its first step, as one statement (a block all or nothing).
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/postgres/PgAnalysis.h"
#include "platform/db/postgres/PgDialect.h"
#include "platform/db/postgres/PgLink.h"
#include "platform/db/postgres/PgTypes.h"

#include <memory>

namespace korvo::db::postgres {

class PgStatement : public DriverStatement {
public:
    // `analysed`: the columns as the analysis gives them (none: as the engine describes them) and
    // the types the parameters take (a number or a date where they meet one).
    PgStatement(std::shared_ptr<PgLink> link, std::string oracleSql, PgTranslation translation, ValueQuirks quirks,
                std::shared_ptr<const Analysed> analysed);
    ~PgStatement() override;

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    ColumnInfo column(int index) const override { return columns_[static_cast<size_t>(index)]; }
    void bind(const std::vector<Variant>& values) override;
    bool step() override;
    void readRow(std::vector<Variant>& row) override;
    void readRowInto(Variant* row) override;
    std::int64_t rowsAffected() const override { return changes_; }

private:
    bool cursorMode() const { return translation_.parts.size() == 1 && translation_.parts[0].returnsRows; }
    Command command(size_t part) const;
    void start();
    [[noreturn]] void rethrowInOracleWords(const EDatabaseError& error);
    bool nextBatch();
    void closeCursor();

    std::shared_ptr<PgLink> link_;
    std::string oracleSql_;
    PgTranslation translation_;
    ValueQuirks quirks_;
    std::vector<const PreparedInfo*> prepared_;
    std::vector<ColumnInfo> columns_;
    std::vector<BoundValues> values_;   // per part
    std::vector<Variant> bound_;        // as the caller gave them, to name a column in an error
    Result rows_;
    int row_ = -1;
    int batch_ = 0;
    std::string cursor_;
    std::uint64_t cursorGeneration_ = 0;
    bool started_ = false;
    bool done_ = false;
    std::int64_t changes_ = 0;
};

} // namespace korvo::db::postgres
