// Splits a statement in the Oracle dialect into tokens, keeping every character, so that a
// translator can rewrite some tokens and copy the rest unchanged. String literals, quoted
// identifiers and comments are single tokens and are never looked into.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvo::db {

enum class TokenKind {
    Space,       // blanks and line breaks
    Comment,     // -- to the end of the line, or /* ... */
    Word,        // identifier or keyword: letters, digits, _ $ # (and any non-ASCII byte)
    QuotedName,  // "identifier", "" inside stands for one quote
    String,      // 'literal', '' inside stands for one quote
    Number,      // 12, 12.5, .5, 1e3
    Param,       // :name or :1 (text includes the colon)
    Symbol       // punctuation and operators (|| <> != >= <= := => as one token)
};

struct Token {
    TokenKind kind;
    std::string_view text;

    bool significant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
    bool isWord(std::string_view upperWord) const;   // a Word equal to upperWord, case-insensitive
    bool isSymbol(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
};

// Tokens of `sql`; they point into it, so it must outlive them. The texts joined give `sql`.
std::vector<Token> tokenizeSql(std::string_view sql);

// The distinct parameter names of a statement, without the colon, in order of first
// appearance (names compare case-insensitively).
std::vector<std::string> sqlParamNames(std::string_view sql);

// The unquoted text of a QuotedName or String token ("a""b" -> a"b).
std::string unquoted(const Token& token);

} // namespace korvo::db
