// Two Oracle shapes PostgreSQL has no spelling for, rewritten in the statement's own text before
// the token pass translates it:
//
//   ... WHERE cond AND ROWNUM <= 5            ... WHERE cond LIMIT 5: Oracle numbers the rows as
//                                             the WHERE clause lets them through, so the limit
//                                             belongs to that query block (a branch of a UNION,
//                                             or a query sorted after, becomes a subquery with
//                                             the limit)
//   FROM a x, b y WHERE x.k = y.k(+) AND c    FROM a x LEFT JOIN b y ON x.k = y.k WHERE c
//
// Anything else that uses them is refused with the error the Oracle server gives for a feature it
// does not have (ORA-03001 naming the construct), never guessed at: ROWNUM anywhere but compared
// with a number in a WHERE clause's AND, ROWNUM beside GROUP BY, DISTINCT or an aggregate, or an
// ORDER BY of the same query by other than its columns' names or positions, (+) between other
// than two tables.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvo::db::postgres {

// A statement refused with the Oracle server's error text.
class OracleRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The statement with every ROWNUM limit and (+) join rewritten; unchanged when it has none.
std::string rewriteRowsAndJoins(std::string_view oracleSql);

} // namespace korvo::db::postgres
