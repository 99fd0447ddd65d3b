// The criteria of a filter as an in-memory table: one row per criterion with the text columns
// CONECTOR (2), CAMPO (30), OPERADOR (15), VALOR1 (40) and VALOR2 (40). Rows are added, edited
// and deleted locally and never reach the server. Opening gives an empty table; closing forgets
// its rows.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace korvo::formulas {

namespace detail {
// The table's private in-memory database, a base so that it outlives the query.
struct CriteriaStore {
    CriteriaStore();
    db::Database criteriaDatabase;
};
} // namespace detail

class CriteriaTable : private detail::CriteriaStore, public db::Query {
public:
    CriteriaTable();
};

} // namespace korvo::formulas
