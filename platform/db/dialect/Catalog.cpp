/*
 * Converts engine names to Oracle's form: mixed case is kept and marked quoted, anything else is
 * upper-cased, so orders becomes ORDERS.
 */
#include "platform/db/dialect/Catalog.h"

#include "platform/db/TextUtil.h"

#include <cctype>

namespace korvo::db::dialect {

Ident oracleName(const std::string& engineName)
{
    bool lower = false, upper = false;
    for (unsigned char c : engineName) {
        lower = lower || std::islower(c);
        upper = upper || std::isupper(c);
    }
    if (lower && upper)
        return Ident{engineName, true};
    return Ident{toUpper(engineName), false};
}

} // namespace korvo::db::dialect
