// The Oracle-dialect adapter of the PostgreSQL driver: one statement as the module writes it
// becomes the PostgreSQL statements that do the same, token by token. String literals, quoted
// identifiers and comments are copied unchanged except where the two engines spell a name
// differently; what is not recognised passes through and fails with the engine's own message.
//
//   SCHEMA.SEQ.NEXTVAL, SEQ.NEXTVAL       nextval('SCHEMA.SEQ')
//   SCHEMA.PKG.ROUTINE(args), ...ROUTINE  the function the server names for that routine,
//                                         with "()" added when the call has no parentheses
//   SYSDATE, USER                         the server's clock and session-user expressions
//   DELETE table WHERE ...                DELETE FROM table WHERE ...
//   SET ROLE r IDENTIFIED BY pw           SELECT <role function>($1, $2), both bound
//   BEGIN s1; s2; END;                    s1 and s2 one after another; a statement that is only
//                                         a routine call becomes SELECT <call>
//   :name, :1                             $n, numbered per statement in order of appearance
//   user#                                 "user#" (PostgreSQL takes '#' only in a quoted name)
//   "UF"                                  "uf": an upper-case quoted name is how Oracle spells
//                                         an unquoted one, and PostgreSQL folds those to lower case
//   FROM (SELECT ...) WHERE ...           FROM (SELECT ...) AS korvo_subquery_N WHERE ...: a
//                                         subquery in FROM or JOIN without a name gets one
//   WHERE ROWNUM <= n, a.x = b.y(+)       LIMIT n, LEFT JOIN: rewritten in the statement's text
//                                         first (PgRowsAndJoins.h)
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::db::postgres {

// What the server on the other side tells the adapter: data, not code.
struct DialectData {
    // Oracle routine name, upper-cased ("KORVO.PKG_KORVO.GET_EMPRESA") -> the function to call.
    std::map<std::string, std::string> routines;
    std::string clock = "localtimestamp(0)";     // SYSDATE
    std::string sessionUser = "session_user";    // USER
    std::string setRole;                         // function(role, password); empty: SET ROLE passes through
    std::string setParameter;                    // function(name, value) for ALTER SESSION SET; empty: passes through
};

// Where a statement's $n takes its value: the caller's value at `index`, or `fixed` text.
struct ParamSource {
    int index = -1;
    std::string fixed;
};

struct PgPart {
    std::string sql;
    std::vector<ParamSource> params;   // $1, $2, ... in order
    bool returnsRows = false;          // a query: SELECT, WITH or VALUES
};

struct PgTranslation {
    std::vector<PgPart> parts;                // run in order on one connection
    std::set<std::string> quotedNames;        // quoted identifiers: result names that keep their case
    std::vector<std::string> paramNames;      // the caller's values, in order
};

PgTranslation translate(std::string_view oracleSql, const DialectData& dialect,
                        const std::vector<std::string>& paramNames);

// A result column's name as the dataset shows it: upper-cased unless a quoted identifier of
// the statement gave it.
std::string resultName(const std::string& engineName, const PgTranslation& translation);

} // namespace korvo::db::postgres
