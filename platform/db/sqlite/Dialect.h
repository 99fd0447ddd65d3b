// The Oracle-dialect adapter of the SQLite driver: one statement as the module writes it
// becomes the SQLite statements that do the same, token by token. String literals, quoted
// identifiers and comments are copied unchanged; what is not recognised passes through and
// fails in the engine with the engine's own message.
//
//   SCHEMA.SEQ.NEXTVAL, SEQ.NEXTVAL       korvo_nextval('SCHEMA.SEQ')
//   SCHEMA.PKG.ROUTINE(args), ...ROUTINE  ROUTINE name in the connection's RoutineSet:
//                                         SCHEMA__PKG__ROUTINE(args), SCHEMA__PKG__ROUTINE()
//   SYSDATE, USER                         korvo_sysdate(), korvo_user()
//   ROWID, t.ROWID alone in a select list ROWID AS ROWID: the row's address under its Oracle
//                                         name (a table whose key is its row address would
//                                         otherwise name the column after its key)
//   DELETE table WHERE ...                DELETE FROM table WHERE ...
//   SET ROLE r IDENTIFIED BY pw           SELECT korvo_set_role('R', 'pw')
//   BEGIN s1; s2; END;                    s1 and s2 one after another; a statement that is only
//                                         a routine call becomes SELECT <call>
//   :name, :1                             ?N, N the parameter's position
#pragma once

#include "platform/db/sqlite/EmbeddedServer.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::db::sqlite {

struct Translation {
    std::vector<std::string> statements;      // run in order on one connection
    std::set<std::string> quotedNames;        // quoted identifiers: result names that keep their case
    std::set<std::string> dateColumns;        // result columns that hold the server clock (SYSDATE)
    bool selectsRowid = false;                // a select list names ROWID: it must come from a table
};

Translation translateStatement(std::string_view oracleSql, const RoutineSet& routines,
                               const std::vector<std::string>& paramNames);

// A result column's name as the dataset shows it: upper-cased unless a quoted identifier of
// the statement gave it.
std::string resultName(const std::string& engineName, const Translation& translation);

} // namespace korvo::db::sqlite
