// The Oracle-dialect adapter of the SQLite driver: a statement as the module or a caller writes
// it becomes the SQLite statements that give Oracle's results. It is parsed (dialect/Parser.h),
// its names resolved and its types derived against the connection's catalog
// (dialect/Analyzer.h), Oracle's operators and conversions made explicit calls of the engine
// functions (functions/), and written out (dialect/Writer.h):
//
//   SCHEMA.SEQ.NEXTVAL, SEQ.NEXTVAL       the server's sequence function with 'SCHEMA.SEQ'
//   SCHEMA.PKG.ROUTINE(args), ...ROUTINE  the function the server names for the routine
//   SYSDATE, USER                         the server's clock and session-user functions
//   SET ROLE r IDENTIFIED BY pw           SELECT of the server's role function
//   BEGIN s1; s2; END;                    s1 and s2 one after another; a lone call is a SELECT
//   '' , 7/2, date + 1, a || NULL         NULL, 3.5, the next day, a
//   :name, :1                             ?N, N the parameter's position
//
// A statement the server would refuse fails with its ORA error; a construct the embedded server
// does not run fails with ORA-03001 naming it. Definitions (CREATE, DROP, ...) and transaction
// commands go to the engine as written.
#pragma once

#include "platform/db/sqlite/EmbeddedServer.h"
#include "platform/db/dialect/Analyzer.h"
#include "platform/db/dialect/Catalog.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvo::db::sqlite {

struct Translation {
    std::vector<std::string> statements;           // run in order on one connection
    std::vector<dialect::ResultColumn> columns;    // of the last statement; empty: as the engine says
    std::vector<dialect::SqlType> params;          // what each parameter meets, by position
    bool changesDefinitions = false;               // the catalog must be read again afterwards
};

// Throws dialect::OracleError.
Translation translateStatement(std::string_view oracleSql, dialect::Catalog& catalog, const ServerProfile& profile,
                               const std::vector<std::string>& paramNames);

} // namespace korvo::db::sqlite
