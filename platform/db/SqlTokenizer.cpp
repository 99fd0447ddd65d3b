/*
 * Cuts a statement into consecutive tokens that are views into the caller's text. tokenizeSql()
 * calls next() at the current offset and moves on by the length of the token it got, so a token
 * must cover at least one byte and the pieces join without gaps. next() picks the kind from the
 * first one or two characters and leaves finding the end to quotedEnd() or numberEnd() where a
 * simple scan is not enough. sqlParamNames() and unquoted() work on the finished tokens.
 */
#include "platform/db/SqlTokenizer.h"

#include "platform/db/TextUtil.h"

namespace korvo::db {
namespace {

// Bytes from 0x80 up count as letters, so a multi-byte UTF-8 character stays inside one Word. The
// parameter is unsigned because a plain char may hold these bytes as negative numbers.
bool isWordStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isWordChar(unsigned char c) { return isWordStart(c) || isDigit(c) || c == '$' || c == '#'; }
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// End of a quoted token starting at `pos` with `quote`; a doubled quote stays inside.
size_t quotedEnd(std::string_view s, size_t pos, char quote)
{
    size_t i = pos + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            // In 'it''s' the quote after "it" is followed by another, so both are stepped over and
            // the scan ends at the last quote.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();   // unterminated: the engine reports it
}

size_t numberEnd(std::string_view s, size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    // A point belongs to the number only when a digit follows: "12.5" is one token, "12." is the
    // number 12 and then the symbol ".".
    if (i < s.size() && s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is looked at through j and accepted only once a digit is found. In "2e+x"
        // the number ends after 2, and "e" starts a Word.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            i = j;
            while (i < s.size() && isDigit(s[i]))
                ++i;
        }
    }
    return i;
}

Token next(std::string_view s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    auto make = [&](TokenKind kind, size_t end) { return Token{kind, s.substr(i, end - i)}; };
    if (isSpace(c)) {
        size_t j = i;
        while (j < s.size() && isSpace(s[j]))
            ++j;
        return make(TokenKind::Space, j);
    }
    if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
        // The line break is left out of the comment and starts the next Space token; an unclosed
        // comment runs to the end of the text.
        const size_t nl = s.find('\n', i);
        return make(TokenKind::Comment, nl == std::string_view::npos ? s.size() : nl);
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
        const size_t close = s.find("*/", i + 2);
        return make(TokenKind::Comment, close == std::string_view::npos ? s.size() : close + 2);
    }
    if (c == '\'')
        return make(TokenKind::String, quotedEnd(s, i, '\''));
    if (c == '"')
        return make(TokenKind::QuotedName, quotedEnd(s, i, '"'));
    if (isWordStart(c)) {
        size_t j = i;
        while (j < s.size() && isWordChar(s[j]))
            ++j;
        return make(TokenKind::Word, j);
    }
    if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1])))
        return make(TokenKind::Number, numberEnd(s, c == '.' ? i + 1 : i));
    // ":=" does not match here because "=" is no word character; it is found among the pairs
    // below.
    if (c == ':' && i + 1 < s.size() && isWordChar(s[i + 1])) {
        size_t j = i + 1;
        while (j < s.size() && isWordChar(s[j]))
            ++j;
        return make(TokenKind::Param, j);
    }
    static const std::string_view pairs[] = {"||", "<>", "!=", ">=", "<=", ":=", "=>"};
    for (std::string_view p : pairs)
        if (s.substr(i, 2) == p)
            return make(TokenKind::Symbol, i + 2);
    return make(TokenKind::Symbol, i + 1);
}

} // namespace

bool Token::isWord(std::string_view upperWord) const
{
    return kind == TokenKind::Word && equalsNoCase(text, upperWord);
}

std::vector<Token> tokenizeSql(std::string_view sql)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < sql.size()) {
        Token t = next(sql, i);
        i += t.text.size();
        tokens.push_back(t);
    }
    return tokens;
}

std::vector<std::string> sqlParamNames(std::string_view sql)
{
    std::vector<std::string> names;
    for (const Token& t : tokenizeSql(sql)) {
        if (t.kind != TokenKind::Param)
            continue;
        const std::string_view name = t.text.substr(1);
        bool seen = false;
        // The first spelling is the one kept: ":Id" followed by ":ID" gives just "Id".
        for (const std::string& n : names)
            seen = seen || equalsNoCase(n, name);
        if (!seen)
            names.emplace_back(name);
    }
    return names;
}

std::string unquoted(const Token& token)
{
    std::string_view s = token.text;
    if (s.size() < 2)
        return std::string(s);
    const char q = s.front();
    // The last character is dropped only if it matches the opening quote, so an unterminated token
    // keeps all its text.
    s = s.substr(1, s.back() == q ? s.size() - 2 : s.size() - 1);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // The first quote of a doubled pair has just been copied; this skips the second.
        if (s[i] == q && i + 1 < s.size() && s[i + 1] == q)
            ++i;
    }
    return out;
}

} // namespace korvo::db
