// The schema and seed scripts of server/sql, compiled into the library (see cmake/EmbedSql.cmake).
#pragma once

#include <string_view>
#include <vector>

namespace korvo::server {

struct SqlScript {
    std::string_view name; // path below server/sql, e.g. "schema/korvo_fis.sql"
    std::string_view text;
};

const std::vector<SqlScript>& sqlScripts();

// The script of that name; throws ServerError when the build carries no such script.
std::string_view sqlScript(std::string_view name);

} // namespace korvo::server
