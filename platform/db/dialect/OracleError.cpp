/*
 * Builds the ORA- message texts for statements the dialect refuses and throws them as OracleError;
 * the more specific helpers go through fail, so none of them returns to its caller.
 */
#include "platform/db/dialect/OracleError.h"

namespace korvo::db::dialect {

void fail(const std::string& oraText) { throw OracleError(oraText); }

void unsupported(std::string_view construct)
{
    fail("ORA-03001: unimplemented feature: " + std::string(construct));
}

void invalidIdentifier(std::string_view name) { fail("ORA-00904: " + std::string(name) + ": invalid identifier"); }

void inconsistentTypes(const char* expected, const char* got)
{
    fail(std::string("ORA-00932: inconsistent datatypes: expected ") + expected + " got " + got);
}

} // namespace korvo::db::dialect
