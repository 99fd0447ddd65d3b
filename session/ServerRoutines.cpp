// DataHoraServidor and UsuarioPossuiRole: the server's clock and the user's direct roles.
#include "session/DataBaseQuery.h"
#include "session/DatabaseRoutines.h"

namespace korvo::formulas {

db::DateTime DataHoraServidor()
{
    DataBaseQuery query{"SELECT SYSDATE \"Data\" FROM DUAL"};
    query.open();
    return query.fieldByName("Data").asDateTime();
}

bool UsuarioPossuiRole(const std::string& role)
{
    // Only a grant whose grantee is the user counts: a role held through another role does not.
    DataBaseQuery query{
        "SELECT U.NAME USERNAME, U.USER# USER_ID",
        "  FROM SYS.USER$ U",
        " WHERE U.NAME = USER",
        "   AND EXISTS (SELECT 1",
        "                 FROM SYS.SYSAUTH$ A",
        "                WHERE A.GRANTEE# = U.USER#",
        "                  AND A.PRIVILEGE# = (SELECT R.USER# FROM SYS.USER$ R WHERE R.NAME = :ROLE))",
    };
    query.paramByName("ROLE").setAsText(role);
    query.open();
    return !query.isEmpty();
}

} // namespace korvo::formulas
