// The parser of the Oracle dialect: a statement as the module or a caller writes it becomes a
// tree (Ast.h). It accepts the SQL the screens and their callers send and refuses anything
// else with the Oracle error text: a syntax error as the server words it, a construct the
// embedded server does not run as ORA-03001 naming it.
//
// Statements: SELECT (joins, subqueries, UNION/INTERSECT/MINUS, GROUP BY, ORDER BY), INSERT,
// UPDATE, DELETE, BEGIN s1; s2; END; (each statement of the block, a lone call included),
// CALL, SET ROLE, ALTER SESSION SET. Definitions (CREATE, DROP, ALTER, PRAGMA) and transaction
// commands go to the engine as written.
#pragma once

#include "platform/db/dialect/Ast.h"

#include <string_view>
#include <vector>

namespace korvo::db::dialect {

// Throws OracleError.
std::vector<Statement> parseStatements(std::string_view sql);

// The name Oracle gives an unaliased expression column: its text with blanks and comments
// left out and everything but quoted names upper-cased ("nvl( a , 0 )" -> "NVL(A,0)").
std::string expressionName(std::string_view text);

} // namespace korvo::db::dialect
