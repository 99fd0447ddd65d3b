/*
 * Looks up an embedded SQL script by exact, case-sensitive name; an unknown name throws instead of
 * returning empty text.
 */
#include "server/SqlScripts.h"

#include "server/ServerError.h"

#include <string>

namespace korvo::server {

std::string_view sqlScript(std::string_view name)
{
    for (const auto& script : sqlScripts())
        if (script.name == name)
            return script.text;
    throw ServerError("Script SQL ausente da compilação: " + std::string(name));
}

} // namespace korvo::server
