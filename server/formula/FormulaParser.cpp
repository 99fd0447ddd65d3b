/*
 * Checks whether a formula is well formed without computing anything, so "1/0" passes. The Lexer
 * holds one current token, and the Parser's methods, one per grammar rule, test that token and
 * advance past what they accept. The first mismatch throws a Reject, which checkFormula turns into
 * an invalid result, so the parsing methods need no error returns.
 */
#include "server/formula/FormulaParser.h"

#include <cctype>
#include <stdexcept>

namespace korvo::server {

namespace {

// The six comparison operators share Compare, since validity does not depend on which one is used.
enum class Token { End, Number, Name, Plus, Minus, Times, Divide, Open, Close, Comma, Compare, Invalid };

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The cast matters: passing a negative char to std::isalpha is undefined behaviour.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

class Lexer {
public:
    // Reads the first token at once, so token() is meaningful before any call to advance.
    explicit Lexer(std::string_view text) : text_(text) { advance(); }

    Token token() const { return token_; }
    std::string_view lexeme() const { return text_.substr(start_, pos_ - start_); }
    std::size_t offset() const { return start_; }

    void advance()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        // Set after the blanks, so offset() points at the token itself; at the end it equals the
        // text's length and the lexeme is empty.
        start_ = pos_;
        if (pos_ >= text_.size()) {
            token_ = Token::End;
            return;
        }
        const char c = text_[pos_];
        if (isDigit(c))
            return number();
        if (isNameStart(c)) {
            while (pos_ < text_.size() && isNameChar(text_[pos_]))
                ++pos_;
            token_ = Token::Name;
            return;
        }
        // Consumed before the switch, so the cases for '<' and '>' look at the following
        // character, and an invalid character still forms a lexeme of one byte.
        ++pos_;
        switch (c) {
        case '+': token_ = Token::Plus; return;
        case '-': token_ = Token::Minus; return;
        case '*': token_ = Token::Times; return;
        case '/': token_ = Token::Divide; return;
        case '(': token_ = Token::Open; return;
        case ')': token_ = Token::Close; return;
        case ',': token_ = Token::Comma; return;
        case '=': token_ = Token::Compare; return;
        case '<':
            if (pos_ < text_.size() && (text_[pos_] == '=' || text_[pos_] == '>'))
                ++pos_;
            token_ = Token::Compare;
            return;
        case '>':
            if (pos_ < text_.size() && text_[pos_] == '=')
                ++pos_;
            token_ = Token::Compare;
            return;
        default:
            token_ = Token::Invalid;
            return;
        }
    }

private:
    void number()
    {
        while (pos_ < text_.size() && isDigit(text_[pos_]))
            ++pos_;
        // A separator joins the number when a digit follows directly: "0,8235,2" gives the number
        // 0,8235, a Comma, then the number 2. In "1, 5" the blank leaves the comma as an argument
        // separator.
        if (pos_ + 1 < text_.size() && (text_[pos_] == '.' || text_[pos_] == ',') && isDigit(text_[pos_ + 1])) {
            ++pos_;
            while (pos_ < text_.size() && isDigit(text_[pos_]))
                ++pos_;
        } else if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_; // "1." has no fraction digits: not a number
            token_ = Token::Invalid;
            return;
        }
        // "12abc" is neither a number nor a name
        token_ = pos_ < text_.size() && isNameChar(text_[pos_]) ? Token::Invalid : Token::Number;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
    Token token_ = Token::End;
};

// Thrown by Parser::fail and caught in checkFormula; it stays inside this translation unit.
struct Reject {
    std::size_t offset;
    std::string reason;
};

class Parser {
public:
    Parser(std::string_view text, const std::set<std::string>& variables) : lexer_(text), variables_(variables) {}

    void formula()
    {
        if (lexer_.token() == Token::End)
            fail("empty formula");
        expression();
        if (lexer_.token() != Token::End)
            fail("unexpected text after the formula");
    }

private:
    // Counts the active factor calls; the destructor gives the level back on normal return and on
    // unwinding.
    struct Nesting {
        explicit Nesting(Parser& p) : parser(p)
        {
            // When this throws, the destructor does not run and depth_ stays raised, which is
            // harmless because checkFormula discards the parser after a failure.
            if (++parser.depth_ > kMaxFormulaDepth)
                parser.fail("nesting too deep");
        }
        ~Nesting() { --parser.depth_; }
        Parser& parser;
    };

    [[noreturn]] void fail(const std::string& reason) { throw Reject{lexer_.offset(), reason}; }

    void expect(Token token, const char* what)
    {
        if (lexer_.token() != token)
            fail(std::string("expected ") + what);
        lexer_.advance();
    }

    void expression()
    {
        term();
        // Chains are read in a loop, so a long "1+1+1+..." adds no stack depth.
        while (lexer_.token() == Token::Plus || lexer_.token() == Token::Minus) {
            lexer_.advance();
            term();
        }
    }

    void term()
    {
        factor();
        while (lexer_.token() == Token::Times || lexer_.token() == Token::Divide) {
            lexer_.advance();
            factor();
        }
    }

    void factor()
    {
        // Parentheses, call arguments and unary minus all recurse through factor, so one guard
        // here bounds them all. With a limit of 64, a number inside 63 parentheses reaches depth
        // 64 and passes; one more pair is rejected.
        Nesting guard(*this);
        if (lexer_.token() == Token::Minus) {
            lexer_.advance();
            factor();
            return;
        }
        primary();
    }

    void primary()
    {
        switch (lexer_.token()) {
        case Token::Number:
            lexer_.advance();
            return;
        case Token::Open:
            lexer_.advance();
            expression();
            expect(Token::Close, "')'");
            return;
        case Token::Name:
            return name();
        case Token::End:
            // fail does not return, so control cannot fall into the default case.
            fail("operand missing at the end");
        default:
            fail("operand expected");
        }
    }

    static std::string upper(std::string_view text)
    {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    }

    void name()
    {
        // Copied out before advance, because lexeme() describes the current token.
        const std::string word = upper(lexer_.lexeme());
        lexer_.advance();
        // A function name counts as a function when "(" follows; otherwise it is looked up as a
        // variable. A variable followed by "(" is accepted here, and the caller then rejects the
        // parenthesis.
        if (lexer_.token() == Token::Open && isFunction(word))
            return call(word);
        if (!variables_.count(word))
            fail("unknown name " + word);
    }

    static bool isFunction(const std::string& word)
    {
        return word == "ARRED" || word == "MIN" || word == "MAX" || word == "ABS" || word == "SE";
    }

    void call(const std::string& function)
    {
        lexer_.advance(); // '('
        if (function == "SE") {
            condition();
            expect(Token::Comma, "','");
            expression();
            expect(Token::Comma, "','");
            expression();
        } else if (function == "ARRED") {
            expression();
            expect(Token::Comma, "','");
            expression();
        } else if (function == "ABS") {
            expression();
        } else { // MIN, MAX
            expression();
            expect(Token::Comma, "','");
            expression();
            // The first comma was mandatory, so two arguments are the minimum; further ones are
            // optional.
            while (lexer_.token() == Token::Comma) {
                lexer_.advance();
                expression();
            }
        }
        expect(Token::Close, "')'");
    }

    void condition()
    {
        expression();
        expect(Token::Compare, "a comparison");
        expression();
    }

    Lexer lexer_;
    // A reference, so the set must outlive the parser; checkFormula keeps its parser within a
    // single statement.
    const std::set<std::string>& variables_;
    int depth_ = 0;
};

} // namespace

FormulaCheck checkFormula(std::string_view formula, const std::set<std::string>& variables)
{
    try {
        // Constructed inside the try block. Exceptions other than Reject, such as a failed
        // allocation, pass on to the caller.
        Parser(formula, variables).formula();
        return {true, 0, {}};
    } catch (const Reject& reject) {
        return {false, reject.offset, reject.reason};
    }
}

} // namespace korvo::server
