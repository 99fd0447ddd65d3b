#include "framework/CriteriaTable.h"

namespace korvo::formulas {

namespace detail {

CriteriaStore::CriteriaStore()
{
    criteriaDatabase.setDriverName("SQLITE");
    criteriaDatabase.params().assign({"DATABASE NAME=:memory:"});
    criteriaDatabase.afterConnect = [](db::Database& database) {
        db::Query create(database);
        create.setSql("CREATE TABLE criterio (CONECTOR VARCHAR2(2), CAMPO VARCHAR2(30), OPERADOR VARCHAR2(15), "
                      "VALOR1 VARCHAR2(40), VALOR2 VARCHAR2(40))");
        create.execSql();
    };
}

} // namespace detail

CriteriaTable::CriteriaTable()
{
    setDatabase(&criteriaDatabase);
    setSql("SELECT CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2 FROM criterio");
    // The rows stay in the cache: nothing is ever written, so reopening starts empty.
    setCachedUpdates(true);
}

} // namespace korvo::formulas
