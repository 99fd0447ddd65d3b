/*
 * Turns one statement in Oracle's dialect into PostgreSQL parts in three stages: row limits and
 * outer joins are rewritten in the text, the result is split into tokens, and the tokens are
 * copied out one by one with replacements. Role changes and session settings leave early as calls
 * of the server's functions. Other statements go through a writer that first marks the tokens
 * needing an insertion and then walks them once. Marks are token indexes, while the helpers that
 * find them step through positions in the list of significant tokens, so the two must not be
 * mixed.
 */
#include "platform/db/postgres/PgDialect.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"
#include "platform/db/postgres/PgRowsAndJoins.h"

#include <optional>
#include <utility>

namespace korvo::db::postgres {
namespace {

using namespace oracle;

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool hasLowerAscii(std::string_view text)
{
    for (char c : text)
        if (c >= 'a' && c <= 'z')
            return true;
    return false;
}

// A token as PostgreSQL reads it with Oracle's meaning: an empty text literal is NULL.
std::string engineText(const Token& t)
{
    if (t.kind == TokenKind::String && t.text == "''")
        return "NULL";
    // PostgreSQL would fold an unquoted word to lower case, so the quotes added for '#' must
    // enclose the lower-case form: USER# and user# both become "user#".
    if (t.kind == TokenKind::Word && t.text.find('#') != std::string_view::npos)
        return oracle::quotedIdentifier(lowerAscii(t.text));
    if (t.kind == TokenKind::QuotedName) {
        const std::string name = unquoted(t);
        // A quoted name with a lower-case letter, such as "Nome", really is case-sensitive and
        // falls through unchanged; one without, such as "UF", is folded.
        if (!hasLowerAscii(name))
            return oracle::quotedIdentifier(lowerAscii(name));
    }
    return std::string(t.text);
}

bool startsQuery(const Tokens& t, const std::vector<size_t>& sig)
{
    for (size_t i : sig) {
        if (t[i].isSymbol("("))
            continue;
        return t[i].isWord("SELECT") || t[i].isWord("WITH") || t[i].isWord("VALUES");
    }
    return false;
}

// Whether the significant token at sig[k] (if any) names the subquery that ends just before it.
bool namesSubquery(const Tokens& t, const std::vector<size_t>& sig, size_t k)
{
    if (k >= sig.size())
        return false;
    const Token& tk = t[sig[k]];
    if (tk.kind == TokenKind::QuotedName)
        return true;
    // Symbols such as a comma or a closing parenthesis cannot be a name. A word counts as one
    // unless it begins a clause, and AS itself counts, since a name follows it.
    if (tk.kind != TokenKind::Word)
        return false;
    for (const char* clause : {"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "MINUS", "JOIN",
                               "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "ON", "USING", "LIMIT", "OFFSET",
                               "FETCH", "FOR", "CONNECT", "START", "WINDOW"})
        if (tk.isWord(clause))
            return false;
    return true;
}

// The closing parentheses of subqueries in FROM or JOIN that have no name: Oracle reads them as
// they are, PostgreSQL 15 wants a name for each.
std::set<size_t> unnamedSubqueries(const Tokens& t, const std::vector<size_t>& sig)
{
    std::set<size_t> closing;
    // Holds the positions in sig of parentheses still open; a closing one pairs with the last, so
    // nested subqueries are matched from the inside out.
    std::vector<size_t> open;
    for (size_t k = 0; k < sig.size(); ++k) {
        const Token& tk = t[sig[k]];
        if (tk.isSymbol("(")) {
            open.push_back(k);
            continue;
        }
        if (!tk.isSymbol(")") || open.empty())
            continue;
        const size_t o = open.back();
        open.pop_back();
        const bool inFrom = o > 0 && (t[sig[o - 1]].isWord("FROM") || t[sig[o - 1]].isWord("JOIN"));
        const bool query = o + 1 < k && (t[sig[o + 1]].isWord("SELECT") || t[sig[o + 1]].isWord("WITH"));
        if (inFrom && query && !namesSubquery(t, sig, k + 1))
            closing.insert(sig[k]);
    }
    return closing;
}

// The closing parenthesis of the call that opens at significant token sig[k] ("("), or 0.
size_t closingOf(const Tokens& t, const std::vector<size_t>& sig, size_t k)
{
    int depth = 0;
    for (; k < sig.size(); ++k) {
        if (t[sig[k]].isSymbol("("))
            ++depth;
        else if (t[sig[k]].isSymbol(")") && --depth == 0)
            return sig[k];
    }
    // Zero can mean not found because a closing parenthesis has at least its opening one before
    // it.
    return 0;
}

// TRIM is syntax there, not a function the server can replace: a TRIM that leaves nothing is
// NULL, as an empty text is. Gives the closing parentheses of the TRIM calls.
std::set<size_t> trimCalls(const Tokens& t, const std::vector<size_t>& sig, std::set<size_t>& opening)
{
    std::set<size_t> closing;
    for (size_t k = 0; k + 1 < sig.size(); ++k) {
        // A TRIM after a dot belongs to a package or schema and is left as an ordinary name.
        const bool prefixed = k > 0 && t[sig[k - 1]].isSymbol(".");
        if (!t[sig[k]].isWord("TRIM") || prefixed || !t[sig[k + 1]].isSymbol("("))
            continue;
        if (const size_t close = closingOf(t, sig, k + 1)) {
            opening.insert(sig[k]);
            closing.insert(close);
        }
    }
    return closing;
}

// ALTER SESSION SET NAME = 'value' (or = WORD): the setting's name and its value, to be bound.
std::optional<std::pair<std::string, std::string>> sessionSetting(const Tokens& t, const std::vector<size_t>& sig)
{
    // Needs at least one significant token, which translate has checked. A final semicolon is not
    // counted: ALTER SESSION SET X = 'a'; has seven tokens and gives n = 6. A list of several
    // settings has more and is not taken here.
    const size_t n = sig.size() - (t[sig.back()].isSymbol(";") ? 1 : 0);
    if (n != 6 || !t[sig[0]].isWord("ALTER") || !t[sig[1]].isWord("SESSION") || !t[sig[2]].isWord("SET")
        || !t[sig[4]].isSymbol("="))
        return std::nullopt;
    const Token& value = t[sig[5]];
    if (value.kind == TokenKind::String)
        return std::make_pair(namePart(t[sig[3]]), unquoted(value));
    if (value.kind == TokenKind::Word)
        return std::make_pair(namePart(t[sig[3]]), toUpper(value.text));
    return std::nullopt;
}

// Translates tokens [from, to) as one statement.
class StatementWriter {
public:
    StatementWriter(const Tokens& t, const DialectData& dialect, const std::vector<std::string>& paramNames)
        : t_(t), dialect_(dialect), paramNames_(paramNames)
    {
    }

    // Starts from an empty part each time, so one writer can serve the statements of a block in
    // turn and each numbers its parameters from $1 again.
    PgPart write(size_t from, size_t to)
    {
        part_ = PgPart{};
        const std::vector<size_t> sig = significant(t_, from, to);
        const size_t deleteTarget = deleteWithoutFrom(t_, sig);
        unnamed_ = unnamedSubqueries(t_, sig);
        trimOpen_.clear();
        trimClose_ = trimCalls(t_, sig, trimOpen_);
        selectList_.reset();
        for (size_t i = from; i < to;) {
            // Index 0 stands for no target, as the DELETE itself comes before its table.
            if (i == deleteTarget && deleteTarget)
                part_.sql += "FROM ";
            i = token(i, to);
        }
        part_.returnsRows = startsQuery(t_, sig);
        return std::move(part_);
    }

    bool onlyRoutineCall(size_t from, size_t to) const
    {
        return oracle::onlyRoutineCall(t_, from, to,
                                       [this](const std::string& name) { return dialect_.routines.count(name) > 0; });
    }

private:
    size_t token(size_t i, size_t to)
    {
        const Token& tk = t_[i];
        selectList_.track(tk);
        if (tk.kind == TokenKind::Param) {
            part_.sql += param(tk);
            return i + 1;
        }
        if (tk.kind != TokenKind::Word) {
            part_.sql += engineText(tk);
            if (unnamed_.count(i))
                part_.sql += " AS korvo_subquery_" + std::to_string(i);
            // With the NULLIF( written before the word, TRIM(:a) comes out as NULLIF(TRIM($1),
            // '').
            if (trimClose_.count(i))
                part_.sql += ", '')";
            return i + 1;
        }
        if (trimOpen_.count(i))
            part_.sql += "NULLIF(";
        size_t end = 0;
        const std::string dotted = dottedName(t_, i, to, end);
        if (!dotted.empty())
            return dottedWord(dotted, i, end, to);
        const bool prefixed = i > 0 && t_[i - 1].isSymbol(".");
        const bool suffixed = i + 1 < to && (t_[i + 1].isSymbol(".") || t_[i + 1].isSymbol("("));
        if (!prefixed && !suffixed && (tk.isWord("SYSDATE") || tk.isWord("USER"))) {
            const bool clock = tk.isWord("SYSDATE");
            part_.sql += clock ? dialect_.clock : dialect_.sessionUser;
            // Standing alone in the select list, the value needs a name, or the column would be
            // called after the server's expression instead of SYSDATE or USER.
            if (selectList_.standsAlone(t_, i, to))
                part_.sql += clock ? " AS sysdate" : " AS \"user\"";
            return i + 1;
        }
        part_.sql += engineText(tk);
        return i + 1;
    }

    size_t dottedWord(const std::string& dotted, size_t i, size_t end, size_t to)
    {
        const size_t lastDot = dotted.rfind('.');
        // KORVO.SEQ_A.NEXTVAL gives nextval('korvo.seq_a'): the text is lower-cased since
        // PostgreSQL stores names created without quotes that way.
        if (dotted.substr(lastDot + 1) == "NEXTVAL") {
            part_.sql += "nextval(" + literal(lowerAscii(dotted.substr(0, lastDot))) + ")";
            return end;
        }
        if (const auto routine = dialect_.routines.find(dotted); routine != dialect_.routines.end()) {
            part_.sql += routine->second;
            // Oracle lets a routine be called without parentheses, PostgreSQL does not; blanks and
            // comments before an existing parenthesis are skipped in the search.
            const size_t next = nextSignificant(t_, end, to);
            if (next == to || !t_[next].isSymbol("("))
                part_.sql += "()";
            return end;
        }
        for (size_t k = i; k < end; ++k)
            part_.sql += engineText(t_[k]);
        return end;
    }

    // :name -> $n, n counted in this statement, so that every value bound is used.
    std::string param(const Token& tk)
    {
        const std::string_view name = tk.text.substr(1);
        for (size_t k = 0; k < paramNames_.size(); ++k) {
            if (!equalsNoCase(paramNames_[k], name))
                continue;
            // A name used twice shares one number. With paramNames A, B the text :b, :a, :b gives
            // $1, $2, $1 and params with the indexes 1 and 0.
            size_t n = 0;
            while (n < part_.params.size() && part_.params[n].index != static_cast<int>(k))
                ++n;
            if (n == part_.params.size())
                part_.params.push_back({static_cast<int>(k), {}});
            return "$" + std::to_string(n + 1);
        }
        return std::string(tk.text);
    }

    const Tokens& t_;
    const DialectData& dialect_;
    const std::vector<std::string>& paramNames_;
    PgPart part_;
    SelectListTracker selectList_;
    std::set<size_t> unnamed_;
    std::set<size_t> trimOpen_;
    std::set<size_t> trimClose_;
};

} // namespace

PgTranslation translate(std::string_view oracleSql, const DialectData& dialect, const std::vector<std::string>& paramNames)
{
    PgTranslation result;
    std::string text;
    try {
        // Done on the text before tokenizing, so the indexes below belong to the rewritten
        // statement. A refusal becomes the driver's ordinary error, with the statement passed
        // through scrubSecrets.
        text = rewriteRowsAndJoins(oracleSql);
    } catch (const OracleRefusal& refusal) {
        throw EDatabaseError(0, refusal.what(), scrubSecrets(oracleSql));
    }
    const Tokens t = tokenizeSql(text);
    result.paramNames = paramNames;
    // Collected before the names are folded, because resultName compares them with what the engine
    // returns.
    for (const Token& tk : t)
        if (tk.kind == TokenKind::QuotedName)
            result.quotedNames.insert(unquoted(tk));
    const std::vector<size_t> sig = significant(t, 0, t.size());
    if (sig.empty())
        return result;

    if (const auto change = roleChange(t); change && !dialect.setRole.empty()) {
        // Index -1 means the fixed text is bound. If the password is itself a parameter, the
        // caller's value is bound in its place, and either way it stays out of the SQL text.
        ParamSource password{-1, change->password};
        for (size_t k = 0; k < paramNames.size(); ++k)
            if (!change->passwordParam.empty() && equalsNoCase(paramNames[k], change->passwordParam))
                password = {static_cast<int>(k), {}};
        result.parts.push_back({"SELECT " + dialect.setRole + "($1, $2)", {{-1, change->role}, password}, true});
        return result;
    }

    if (const auto setting = sessionSetting(t, sig); setting && !dialect.setParameter.empty()) {
        result.parts.push_back({"SELECT " + dialect.setParameter + "($1, $2)",
                                {{-1, setting->first}, {-1, setting->second}}, true});
        return result;
    }

    StatementWriter writer(t, dialect, paramNames);
    if (const auto parts = blockStatements(t)) {
        for (const auto& [first, end] : *parts) {
            PgPart part = writer.write(first, end);
            // PostgreSQL has no bare routine call, so the call is put into a SELECT, which then
            // gives a result to read.
            if (writer.onlyRoutineCall(first, end)) {
                part.sql = "SELECT " + part.sql;
                part.returnsRows = true;
            }
            result.parts.push_back(std::move(part));
        }
        return result;
    }
    size_t end = t.size();
    if (t[sig.back()].isSymbol(";"))
        end = sig.back();
    result.parts.push_back(writer.write(0, end));
    return result;
}

std::string resultName(const std::string& engineName, const PgTranslation& translation)
{
    // A column written "UF" comes back as uf, is not in the set and is shown as UF; one written
    // "Nome" comes back unchanged, is found and keeps its case.
    return translation.quotedNames.count(engineName) ? engineName : toUpper(engineName);
}

} // namespace korvo::db::postgres
