/*
 * Recognises and rewrites pieces of Oracle SQL on a token list rather than on raw text. Positions
 * passed around are indexes into the full token list and ranges are half-open; significant() picks
 * out the tokens that matter, so the pattern checks can look at neighbours directly. The password
 * helpers share secretStarts() and secretEnd(), so roles, listings and masked texts agree on where
 * a password ends.
 */
#include "platform/db/OracleSql.h"

#include "platform/db/TextUtil.h"

namespace korvo::db::oracle {
namespace {

bool isName(const Token& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName; }

// A password after IDENTIFIED BY: the tokens that touch each other from `from` on (1ABC is a
// number and a word); [from, end).
size_t secretEnd(const Tokens& t, size_t from)
{
    // Ends at the first token that is not significant, at a semicolon or at the end of the list.
    // The result equals from when a semicolon follows BY directly.
    size_t end = from;
    while (end < t.size() && t[end].significant() && !t[end].isSymbol(";"))
        ++end;
    return end;
}

std::string secretText(const Tokens& t, size_t from, size_t end)
{
    // A single quoted token gives its content without the quotes. Anything else is joined as
    // written, so the tokens 1 and ABC give 1ABC.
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
    // The bound k + 2 guarantees that a token follows BY.
    for (size_t k = 0; k + 2 < sig.size(); ++k)
        if (t[sig[k]].isWord("IDENTIFIED") && t[sig[k + 1]].isWord("BY"))
            out.push_back(sig[k + 2]);
    return out;
}

} // namespace

std::vector<size_t> significant(const Tokens& t, size_t from, size_t to)
{
    std::vector<size_t> out;
    for (size_t i = from; i < to; ++i)
        if (t[i].significant())
            out.push_back(i);
    return out;
}

std::string literal(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        // A quote inside is doubled, so O'Neil becomes 'O''Neil' and cannot end the literal early.
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

std::string quotedIdentifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

// Oracle folds unquoted names to upper case and keeps quoted ones as written; this does the same,
// so names can be compared directly.
std::string namePart(const Token& t) { return t.kind == TokenKind::QuotedName ? unquoted(t) : toUpper(t.text); }

std::string dottedName(const Tokens& t, size_t i, size_t to, size_t& end)
{
    // A start in the middle of a dotted name is refused, so b in a.b is not taken for a name of
    // its own.
    if (t[i].kind != TokenKind::Word || (i > 0 && t[i - 1].isSymbol(".")))
        return {};
    std::string name = toUpper(t[i].text);
    size_t parts = 1;
    size_t j = i + 1;
    while (j + 1 < to && t[j].isSymbol(".") && t[j + 1].kind == TokenKind::Word) {
        name += '.';
        name += toUpper(t[j + 1].text);
        ++parts;
        j += 2;
    }
    // Two or three parts count as a name: pkg.proc gives PKG.PROC, while a.b.c.d gives an empty
    // string, as does a dot left over at the end. end is written only on success, so callers must
    // test the name first.
    if (parts < 2 || parts > 3 || (j < to && t[j].isSymbol(".")))
        return {};
    end = j;
    return name;
}

std::optional<std::vector<Range>> blockStatements(const Tokens& t)
{
    const std::vector<size_t> sig = significant(t, 0, t.size());
    if (sig.size() < 2 || !t[sig[0]].isWord("BEGIN"))
        return std::nullopt;
    size_t last = sig.size() - 1;
    if (t[sig[last]].isSymbol(";"))
        --last;
    // last reaches 0 for "BEGIN ;", where only the opening word is left.
    if (last == 0 || !t[sig[last]].isWord("END"))
        return std::nullopt;
    std::vector<Range> parts;
    // Trims a part to its first and last significant token and drops it when it is empty or a bare
    // NULL. "BEGIN a; NULL; b; END;" gives the two ranges of a and b.
    auto keep = [&](size_t from, size_t to) {
        const std::vector<size_t> inner = significant(t, from, to);
        if (inner.empty() || (inner.size() == 1 && t[inner[0]].isWord("NULL")))
            return;
        parts.emplace_back(inner.front(), inner.back() + 1);
    };
    size_t start = sig[0] + 1;
    int depth = 0;
    for (size_t i = start; i < sig[last]; ++i) {
        if (t[i].isSymbol("("))
            ++depth;
        else if (t[i].isSymbol(")"))
            --depth;
        else if (t[i].isSymbol(";") && depth == 0) {
            keep(start, i);
            start = i + 1;
        }
    }
    // Takes up a last statement that has no semicolon before END.
    keep(start, sig[last]);
    return parts;
}

std::optional<RoleChange> roleChange(const Tokens& t)
{
    const std::vector<size_t> sig = significant(t, 0, t.size());
    if (sig.size() < 6 || !t[sig[0]].isWord("SET") || !t[sig[1]].isWord("ROLE") || !isName(t[sig[2]])
        || !t[sig[3]].isWord("IDENTIFIED") || !t[sig[4]].isWord("BY"))
        return std::nullopt;
    const size_t from = sig[5];
    const size_t end = secretEnd(t, from);
    // After the password only one closing semicolon may follow; any further token means this is
    // not a plain role change.
    for (size_t i = end; i < t.size(); ++i)
        if (t[i].significant() && !(t[i].isSymbol(";") && i == sig.back()))
            return std::nullopt;
    if (end <= from)
        return std::nullopt;
    // A password given as a parameter is returned by name, without the marker character in front,
    // and the password text stays empty.
    if (end == from + 1 && t[from].kind == TokenKind::Param)
        return RoleChange{namePart(t[sig[2]]), {}, std::string(t[from].text.substr(1))};
    return RoleChange{namePart(t[sig[2]]), secretText(t, from, end), {}};
}

size_t nextSignificant(const Tokens& t, size_t i, size_t to)
{
    // Returns to when nothing significant is left, so callers must compare before they index.
    while (i < to && !t[i].significant())
        ++i;
    return i;
}

void SelectListTracker::reset()
{
    selectDepths_.clear();
    depth_ = 0;
}

void SelectListTracker::track(const Token& tk)
{
    // selectDepths_ is a stack with the parenthesis depth of each select list still open. Tokens
    // must come in order, with reset() before a new statement.
    if (tk.isSymbol("(")) {
        ++depth_;
    } else if (tk.isSymbol(")")) {
        --depth_;
        // A subquery closed without a FROM leaves its list open, so lists deeper than the new
        // depth are dropped here.
        while (!selectDepths_.empty() && selectDepths_.back() > depth_)
            selectDepths_.pop_back();
    } else if (tk.isWord("SELECT")) {
        selectDepths_.push_back(depth_);
    } else if (tk.isWord("FROM") && !selectDepths_.empty() && selectDepths_.back() == depth_) {
        selectDepths_.pop_back();
    }
}

bool SelectListTracker::standsAlone(const Tokens& t, size_t first, size_t end, size_t to) const
{
    // Asks about the tracker's present place, so track() must have been fed the tokens before
    // first and not those beyond.
    if (selectDepths_.empty() || selectDepths_.back() != depth_)
        return false;
    size_t prev = first;
    while (prev > 0 && !t[prev - 1].significant())
        --prev;
    const size_t next = nextSignificant(t, end, to);
    // The item must fill its whole place in the list: in SELECT a.b, c the item a.b stands alone,
    // but in SELECT a.b + 1 or with an alias after it, it does not.
    const bool prevOk = prev > 0 && (t[prev - 1].isWord("SELECT") || t[prev - 1].isSymbol(","));
    const bool nextOk = next == to || t[next].isSymbol(",") || t[next].isWord("FROM");
    return prevOk && nextOk;
}

bool onlyRoutineCall(const Tokens& t, size_t from, size_t to, const std::function<bool(const std::string&)>& isRoutine)
{
    const std::vector<size_t> sig = significant(t, from, to);
    if (sig.empty())
        return false;
    size_t end = 0;
    const std::string name = dottedName(t, sig[0], to, end);
    if (name.empty() || !isRoutine(name))
        return false;
    size_t after = 0;
    // Moves from token positions to an index in sig, past the tokens that make up the name.
    while (after < sig.size() && sig[after] < end)
        ++after;
    if (after == sig.size())
        return true;
    if (!t[sig[after]].isSymbol("("))
        return false;
    int depth = 0;
    for (size_t k = after; k < sig.size(); ++k) {
        // The parenthesis that closes the argument list must be the last significant token:
        // PKG.P(f(1)) passes, PKG.P(1) + 1 does not.
        if (t[sig[k]].isSymbol("("))
            ++depth;
        else if (t[sig[k]].isSymbol(")") && --depth == 0)
            return k + 1 == sig.size();
    }
    return false;
}

size_t deleteWithoutFrom(const Tokens& t, const std::vector<size_t>& sig)
{
    // Returns the position of the token after DELETE, where a FROM would go. 0 can mean "no match"
    // because that token is never the first.
    if (sig.size() >= 2 && t[sig[0]].isWord("DELETE") && !t[sig[1]].isWord("FROM"))
        return sig[1];
    return 0;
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
        // A run of hidden tokens gives one mask, so IDENTIFIED BY 1ABC ends in a single ***, and
        // nothing shows how many tokens there were.
        if (!hide[i])
            out += t[i].text;
        else if (i == 0 || !hide[i - 1])
            out += "***";
    }
    return out;
}

std::string hideSecrets(std::string message, std::string_view sql)
{
    for (const std::string& secret : secretsOf(sql)) {
        // An empty secret would match at every position, so it is skipped.
        if (secret.empty())
            continue;
        // The search goes on behind the three stars just written. Otherwise a password of * would
        // match its own mask and the loop would not end.
        for (size_t at = message.find(secret); at != std::string::npos; at = message.find(secret, at + 3))
            message.replace(at, secret.size(), "***");
    }
    return message;
}

} // namespace korvo::db::oracle
