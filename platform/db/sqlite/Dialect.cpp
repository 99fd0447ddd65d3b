#include "platform/db/sqlite/Dialect.h"

#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"
#include "platform/db/sqlite/dialect/Parser.h"
#include "platform/db/sqlite/dialect/Writer.h"

namespace korvo::db::sqlite {
namespace {

using Tokens = std::vector<Token>;

std::vector<size_t> significant(const Tokens& t, size_t from, size_t to)
{
    std::vector<size_t> out;
    for (size_t i = from; i < to; ++i)
        if (t[i].significant())
            out.push_back(i);
    return out;
}

// A name part as Oracle stores it: an unquoted word upper-cased, a quoted one as written.
std::string namePart(const Token& t)
{
    return t.kind == TokenKind::QuotedName ? unquoted(t) : toUpper(t.text);
}

bool isName(const Token& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName; }

// A password after IDENTIFIED BY: the tokens that touch each other from `from` on (1ABC is a
// number and a word); [from, end).
size_t secretEnd(const Tokens& t, size_t from)
{
    size_t end = from;
    while (end < t.size() && t[end].significant() && !t[end].isSymbol(";"))
        ++end;
    return end;
}

std::string secretText(const Tokens& t, size_t from, size_t end)
{
    if (end == from + 1 && (t[from].kind == TokenKind::QuotedName || t[from].kind == TokenKind::String))
        return unquoted(t[from]);
    std::string out;
    for (size_t i = from; i < end; ++i)
        out += t[i].text;
    return out;
}

// The token positions right after each IDENTIFIED BY.
std::vector<size_t> secretStarts(const Tokens& t)
{
    std::vector<size_t> out;
    const std::vector<size_t> sig = significant(t, 0, t.size());
    for (size_t k = 0; k + 2 < sig.size(); ++k)
        if (t[sig[k]].isWord("IDENTIFIED") && t[sig[k + 1]].isWord("BY"))
            out.push_back(sig[k + 2]);
    return out;
}

// SET ROLE r IDENTIFIED BY pw [;]: true with the password's tokens [from, end).
bool setRolePassword(const Tokens& t, const std::vector<size_t>& sig, size_t& from, size_t& end)
{
    if (sig.size() < 6 || !t[sig[0]].isWord("SET") || !t[sig[1]].isWord("ROLE") || !isName(t[sig[2]])
        || !t[sig[3]].isWord("IDENTIFIED") || !t[sig[4]].isWord("BY"))
        return false;
    from = sig[5];
    end = secretEnd(t, from);
    for (size_t i = end; i < t.size(); ++i)
        if (t[i].significant() && !(t[i].isSymbol(";") && i == sig.back()))
            return false;
    return end > from;
}

} // namespace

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
    const Tokens t = tokenizeSql(oracleSql);
    const std::vector<size_t> sig = significant(t, 0, t.size());
    std::vector<dialect::Statement> statements;
    size_t pwFrom = 0, pwEnd = 0;
    if (!sig.empty() && setRolePassword(t, sig, pwFrom, pwEnd)) {
        dialect::Statement role{dialect::StatementKind::SetRole};
        role.role = namePart(t[sig[2]]);
        role.secret = secretText(t, pwFrom, pwEnd);
        statements.push_back(std::move(role));
    } else {
        statements = dialect::parseStatements(oracleSql);
    }
    dialect::Analyzer analyzer(oracleSql, catalog, profile, paramNames);
    for (dialect::Statement& statement : statements) {
        result.columns = analyzer.analyze(statement);
        result.changesDefinitions = result.changesDefinitions || statement.kind == dialect::StatementKind::PassThrough;
        result.statements.push_back(dialect::writeStatement(statement, analyzer.model(), profile));
    }
    result.params = analyzer.model().paramTypes;
    return result;
}

std::vector<std::string> secretsOf(std::string_view sql)
{
    const Tokens t = tokenizeSql(sql);
    std::vector<std::string> out;
    for (size_t from : secretStarts(t))
        out.push_back(secretText(t, from, secretEnd(t, from)));
    return out;
}

std::string scrubSecrets(std::string_view sql)
{
    const Tokens t = tokenizeSql(sql);
    std::vector<bool> hide(t.size(), false);
    for (size_t from : secretStarts(t))
        for (size_t i = from; i < secretEnd(t, from); ++i)
            hide[i] = true;
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!hide[i])
            out += t[i].text;
        else if (i == 0 || !hide[i - 1])
            out += "***";
    }
    return out;
}

} // namespace korvo::db::sqlite
