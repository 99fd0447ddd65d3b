/*
 * Turns one Oracle statement text into the SQLite statements that replace it. A role change is
 * recognised from the tokens and built by hand, while other text goes through the parser. One
 * analyzer then serves the whole list, and each statement is written right after its own analysis.
 */
#include "platform/db/sqlite/Dialect.h"

#include "platform/db/OracleSql.h"
#include "platform/db/TextUtil.h"
#include "platform/db/dialect/Parser.h"
#include "platform/db/sqlite/dialect/Writer.h"

namespace korvo::db::sqlite {

std::string routineFunctionName(const std::string& oracleName)
{
    std::string out;
    for (char c : toUpper(oracleName)) {
        if (c == '.')
            out += "__";
        else
            out += c;
    }
    return out;
}

Translation translateStatement(std::string_view oracleSql, dialect::Catalog& catalog, const ServerProfile& profile,
                               const std::vector<std::string>& paramNames)
{
    Translation result;
    std::vector<dialect::Statement> statements;
    if (const auto change = oracle::roleChange(tokenizeSql(oracleSql))) {
        dialect::Statement role{dialect::StatementKind::SetRole};
        role.role = change->role;
        role.secret = change->password;
        role.secretParam = change->passwordParam;
        statements.push_back(std::move(role));
    } else {
        statements = dialect::parseStatements(oracleSql);
    }
    dialect::Analyzer analyzer(oracleSql, catalog, profile, paramNames);
    for (dialect::Statement& statement : statements) {
        // Overwritten on each turn, so the columns left at the end are those of the last
        // statement.
        result.columns = analyzer.analyze(statement);
        result.changesDefinitions = result.changesDefinitions || statement.kind == dialect::StatementKind::PassThrough;
        result.statements.push_back(dialect::writeStatement(statement, analyzer.model(), profile));
    }
    // The statements share one model, so the parameter types are taken once, after the last
    // analysis.
    result.params = analyzer.model().paramTypes;
    return result;
}

} // namespace korvo::db::sqlite
