/*
 * Checks and stores the session's national-language settings, with each value tested before the
 * field changes, so a refused one leaves the old setting in force.
 */
#include "platform/db/sqlite/functions/OracleSettings.h"

#include "platform/db/TextUtil.h"
#include "platform/db/sqlite/functions/DateText.h"
#include "platform/db/sqlite/functions/FunctionError.h"

namespace korvo::db::sqlite::fn {

void OracleSettings::set(const std::string& name, const std::string& value)
{
    // Only the value is folded to upper case; the name must arrive in capitals to match.
    const std::string upper = toUpper(value);
    if (name == "NLS_DATE_FORMAT") {
        checkDateFormat(value);
        dateFormat = value;
    } else if (name == "NLS_NUMERIC_CHARACTERS") {
        // The decimal character comes first, so ",." reads 1.234,5. Digits and signs would be
        // ambiguous inside a number.
        if (value.size() != 2 || value[0] == value[1] || (value[0] >= '0' && value[0] <= '9')
            || (value[1] >= '0' && value[1] <= '9') || value[0] == '+' || value[0] == '-' || value[0] == '<'
            || value[0] == '>')
            throw FunctionError("ORA-12705: Cannot access NLS data files or invalid environment specified");
        decimal = value[0];
        group = value[1];
    } else if (name == "NLS_DATE_LANGUAGE" || name == "NLS_LANGUAGE") {
        // A substring test, so "BRAZILIAN PORTUGUESE" matches too.
        if (upper.find("PORTUGUESE") != std::string::npos)
            portuguese = true;
        else if (upper == "AMERICAN" || upper == "ENGLISH")
            portuguese = false;
        else
            throw FunctionError("ORA-12705: Cannot access NLS data files or invalid environment specified");
    } else {
        throw FunctionError("ORA-02248: invalid option for ALTER SESSION");
    }
}

} // namespace korvo::db::sqlite::fn
