#include "platform/db/sqlite/Dialect.h"

#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"

namespace korvo::db::sqlite {
namespace {

using Tokens = std::vector<Token>;

std::string literal(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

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

// A token as SQLite reads it: Oracle allows '#' in an unquoted name (sys.user$.user#), SQLite
// only in a quoted one. SQLite compares names without regard to case, quoted or not.
std::string engineText(const Token& t)
{
    if (t.kind == TokenKind::Word && t.text.find('#') != std::string_view::npos)
        return "\"" + std::string(t.text) + "\"";
    return std::string(t.text);
}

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

// Translates tokens [from, to) as one statement.
class StatementWriter {
public:
    StatementWriter(const Tokens& t, const RoutineSet& routines, const std::vector<std::string>& params,
                    Translation& translation)
        : t_(t), routines_(routines), params_(params), translation_(translation)
    {
    }

    std::string write(size_t from, size_t to)
    {
        out_.clear();
        const std::vector<size_t> sig = significant(t_, from, to);
        size_t deleteTarget = 0;
        if (sig.size() >= 2 && t_[sig[0]].isWord("DELETE") && !t_[sig[1]].isWord("FROM"))
            deleteTarget = sig[1];
        selectDepths_.clear();
        depth_ = 0;
        for (size_t i = from; i < to;) {
            if (i == deleteTarget && deleteTarget)
                out_ += "FROM ";
            i = token(i, to);
        }
        return out_;
    }

    // A statement that is only a routine call: NAME or NAME(args).
    bool onlyRoutineCall(size_t from, size_t to) const
    {
        const std::vector<size_t> sig = significant(t_, from, to);
        if (sig.empty())
            return false;
        size_t end = 0;
        const std::string name = dottedName(sig[0], to, end);
        if (name.empty() || !routines_.count(name))
            return false;
        size_t after = 0;
        while (after < sig.size() && sig[after] < end)
            ++after;
        if (after == sig.size())
            return true;
        if (!t_[sig[after]].isSymbol("("))
            return false;
        int depth = 0;
        for (size_t k = after; k < sig.size(); ++k) {
            if (t_[sig[k]].isSymbol("("))
                ++depth;
            else if (t_[sig[k]].isSymbol(")") && --depth == 0)
                return k + 1 == sig.size();
        }
        return false;
    }

private:
    // Word(.Word){1,2} starting at i with no blanks inside; upper-cased dotted name, end index.
    std::string dottedName(size_t i, size_t to, size_t& end) const
    {
        if (t_[i].kind != TokenKind::Word || (i > 0 && t_[i - 1].isSymbol(".")))
            return {};
        std::string name = toUpper(t_[i].text);
        size_t parts = 1;
        size_t j = i + 1;
        while (j + 1 < to && t_[j].isSymbol(".") && t_[j + 1].kind == TokenKind::Word) {
            name += '.';
            name += toUpper(t_[j + 1].text);
            ++parts;
            j += 2;
        }
        if (parts < 2 || parts > 3 || (j < to && t_[j].isSymbol(".")))
            return {};
        end = j;
        return name;
    }

    size_t nextSignificant(size_t i, size_t to) const
    {
        while (i < to && !t_[i].significant())
            ++i;
        return i;
    }

    size_t previousSignificant(size_t i) const
    {
        while (i > 0) {
            --i;
            if (t_[i].significant())
                return i;
        }
        return static_cast<size_t>(-1);
    }

    // A select-list item made of tokens [first, end) alone: gets its Oracle name as alias.
    bool standsAloneInSelectList(size_t first, size_t end, size_t to) const
    {
        if (selectDepths_.empty() || selectDepths_.back() != depth_)
            return false;
        const size_t prev = previousSignificant(first);
        const size_t next = nextSignificant(end, to);
        const bool prevOk = prev != static_cast<size_t>(-1) && (t_[prev].isWord("SELECT") || t_[prev].isSymbol(","));
        const bool nextOk = next == to || t_[next].isSymbol(",") || t_[next].isWord("FROM");
        return prevOk && nextOk;
    }

    void track(const Token& tk)
    {
        if (tk.isSymbol("(")) {
            ++depth_;
        } else if (tk.isSymbol(")")) {
            --depth_;
            while (!selectDepths_.empty() && selectDepths_.back() > depth_)
                selectDepths_.pop_back();
        } else if (tk.isWord("SELECT")) {
            selectDepths_.push_back(depth_);
        } else if (tk.isWord("FROM") && !selectDepths_.empty() && selectDepths_.back() == depth_) {
            selectDepths_.pop_back();
        }
    }

    size_t token(size_t i, size_t to)
    {
        const Token& tk = t_[i];
        track(tk);
        if (tk.kind == TokenKind::Param) {
            out_ += param(tk);
            return i + 1;
        }
        if (tk.kind != TokenKind::Word) {
            out_ += tk.text;
            return i + 1;
        }
        size_t end = 0;
        const std::string dotted = dottedName(i, to, end);
        if (!dotted.empty()) {
            const size_t lastDot = dotted.rfind('.');
            if (dotted.substr(lastDot + 1) == "NEXTVAL") {
                out_ += "korvo_nextval(" + literal(dotted.substr(0, lastDot)) + ")";
                return end;
            }
            if (routines_.count(dotted)) {
                out_ += routineFunctionName(dotted);
                const size_t next = nextSignificant(end, to);
                if (next == to || !t_[next].isSymbol("("))
                    out_ += "()";
                return end;
            }
            for (size_t k = i; k < end; ++k)
                out_ += engineText(t_[k]);
            if (dotted.substr(lastDot + 1) == "ROWID")
                nameRowid(i, end, to);
            return end;
        }
        const bool prefixed = i > 0 && t_[i - 1].isSymbol(".");
        const bool suffixed = i + 1 < to && (t_[i + 1].isSymbol(".") || t_[i + 1].isSymbol("("));
        if (!prefixed && !suffixed && (tk.isWord("SYSDATE") || tk.isWord("USER"))) {
            const std::string word = toUpper(tk.text);
            out_ += word == "SYSDATE" ? "korvo_sysdate()" : "korvo_user()";
            if (standsAloneInSelectList(i, i + 1, to)) {
                out_ += " AS " + word;
                if (word == "SYSDATE")
                    translation_.dateColumns.insert(word);
            }
            return i + 1;
        }
        out_ += engineText(tk);
        if (!prefixed && !suffixed && tk.isWord("ROWID"))
            nameRowid(i, i + 1, to);
        return i + 1;
    }

    // ROWID or alias.ROWID alone in a select list keeps the name ROWID.
    void nameRowid(size_t first, size_t end, size_t to)
    {
        if (!standsAloneInSelectList(first, end, to))
            return;
        out_ += " AS ROWID";
        translation_.selectsRowid = true;
    }

    std::string param(const Token& tk) const
    {
        const std::string_view name = tk.text.substr(1);
        for (size_t k = 0; k < params_.size(); ++k) {
            if (equalsNoCase(params_[k], name)) {
                std::string marker = std::to_string(k + 1);
                marker.insert(marker.begin(), '?');
                return marker;
            }
        }
        return std::string(tk.text);
    }

    const Tokens& t_;
    const RoutineSet& routines_;
    const std::vector<std::string>& params_;
    Translation& translation_;
    std::string out_;
    std::vector<int> selectDepths_;
    int depth_ = 0;
};

// BEGIN s1; s2; END; -> the ranges of s1 and s2; false when the statement is not such a block.
bool blockStatements(const Tokens& t, const std::vector<size_t>& sig, std::vector<std::pair<size_t, size_t>>& out)
{
    if (sig.size() < 2 || !t[sig[0]].isWord("BEGIN"))
        return false;
    size_t last = sig.size() - 1;
    if (t[sig[last]].isSymbol(";"))
        --last;
    if (last == 0 || !t[sig[last]].isWord("END"))
        return false;
    size_t start = sig[0] + 1;
    int depth = 0;
    for (size_t i = start; i < sig[last]; ++i) {
        if (t[i].isSymbol("("))
            ++depth;
        else if (t[i].isSymbol(")"))
            --depth;
        else if (t[i].isSymbol(";") && depth == 0) {
            out.emplace_back(start, i);
            start = i + 1;
        }
    }
    out.emplace_back(start, sig[last]);
    return true;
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

Translation translateStatement(std::string_view oracleSql, const RoutineSet& routines,
                               const std::vector<std::string>& paramNames)
{
    Translation result;
    const Tokens t = tokenizeSql(oracleSql);
    for (const Token& tk : t)
        if (tk.kind == TokenKind::QuotedName)
            result.quotedNames.insert(unquoted(tk));
    const std::vector<size_t> sig = significant(t, 0, t.size());
    if (sig.empty())
        return result;

    size_t pwFrom = 0, pwEnd = 0;
    if (setRolePassword(t, sig, pwFrom, pwEnd)) {
        const std::string role = namePart(t[sig[2]]);
        result.statements.push_back("SELECT korvo_set_role(" + literal(role) + ", "
                                    + literal(secretText(t, pwFrom, pwEnd)) + ")");
        return result;
    }

    StatementWriter writer(t, routines, paramNames, result);
    std::vector<std::pair<size_t, size_t>> parts;
    if (blockStatements(t, sig, parts)) {
        for (const auto& [from, to] : parts) {
            const std::vector<size_t> inner = significant(t, from, to);
            if (inner.empty() || (inner.size() == 1 && t[inner[0]].isWord("NULL")))
                continue;
            const size_t first = inner.front(), end = inner.back() + 1;
            const std::string text = writer.write(first, end);
            result.statements.push_back(writer.onlyRoutineCall(first, end) ? "SELECT " + text : text);
        }
        return result;
    }
    size_t end = t.size();
    if (t[sig.back()].isSymbol(";"))
        end = sig.back();
    result.statements.push_back(writer.write(0, end));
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

std::string resultName(const std::string& engineName, const Translation& translation)
{
    return translation.quotedNames.count(engineName) ? engineName : toUpper(engineName);
}

} // namespace korvo::db::sqlite
