// A temporary query on the alias Data_Base holding one statement: the shape every session
// routine uses, released with the scope that holds it.
#pragma once

#include "platform/db/Query.h"
#include "session/DatabaseRoutines.h"

#include <initializer_list>
#include <string>

namespace korvo::formulas {

class DataBaseQuery : public db::Query {
public:
    explicit DataBaseQuery(std::initializer_list<std::string> lines)
    {
        setDatabaseName(kDataBase);
        for (const std::string& line : lines)
            sql().add(line);
    }
};

} // namespace korvo::formulas
