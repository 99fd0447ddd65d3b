// The national-language settings of one session, as ALTER SESSION or the server's NLS package
// leave them: the date format of implicit conversions, the decimal and group characters, the
// language of month and day names.
#pragma once

#include <string>

namespace korvo::db::sqlite::fn {

struct OracleSettings {
    std::string dateFormat = "YYYY-MM-DD HH24:MI:SS";
    char decimal = '.';
    char group = ',';
    bool portuguese = false;   // month and day names in Portuguese, else in English

    // NLS_DATE_FORMAT, NLS_NUMERIC_CHARACTERS, NLS_DATE_LANGUAGE or NLS_LANGUAGE; throws
    // FunctionError for a value the server would refuse.
    void set(const std::string& name, const std::string& value);
};

} // namespace korvo::db::sqlite::fn
