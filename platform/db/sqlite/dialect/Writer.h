// The writer: an analysed statement as SQLite text. Every name is quoted as the engine knows
// it, every FROM source gets its own alias (s1, s2, ...) and every result column the alias
// c1, c2, ... (the dataset takes the Oracle names from the analyser), parameters become ?N.
#pragma once

#include "platform/db/sqlite/EmbeddedServer.h"
#include "platform/db/dialect/Analyzer.h"

#include <string>

namespace korvo::db::dialect {

std::string writeStatement(const Statement& statement, const Model& model, const ServerProfile& profile);

} // namespace korvo::db::dialect
