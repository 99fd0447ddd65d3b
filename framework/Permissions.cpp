/*
 * Fetches the three prohibition flags with one single-row query and turns each into a bool.
 */
#include "framework/Permissions.h"

#include "session/DataBaseQuery.h"

namespace korvo::formulas {

namespace {

// NVL turns a null function result into 0, which reads as not forbidden.
constexpr const char* kPermissionStatement =
    "SELECT NVL(korvo.pkg_korvo.get_NO_INSERT,0) NO_INSERT, NVL(korvo.pkg_korvo.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(korvo.pkg_korvo.get_NO_DELETE,0) NO_DELETE from DUAL";

bool forbids(db::Query& query, const char* column)
{
    const db::Field& field = query.fieldByName(column);
    return !field.isNull() && field.asInteger() == 1;
}

} // namespace

Permissions LerPermissoes()
{
    DataBaseQuery query{kPermissionStatement};
    query.open();
    // Starts with everything forbidden; each flag is then overwritten from the row, and an
    // exception returns no permissions.
    Permissions permissions;
    permissions.NO_Insert = forbids(query, "NO_INSERT");
    permissions.NO_Update = forbids(query, "NO_UPDATE");
    permissions.NO_Delete = forbids(query, "NO_DELETE");
    return permissions;
}

} // namespace korvo::formulas
