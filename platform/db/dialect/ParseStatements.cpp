// Statements: SELECT, INSERT, UPDATE, DELETE, blocks, CALL, ALTER SESSION, and the commands
// that go to the engine as written.
#include "platform/db/TextUtil.h"
#include "platform/db/dialect/OracleError.h"
#include "platform/db/dialect/Parser.h"
#include "platform/db/dialect/ParserImpl.h"

namespace korvo::db::dialect {
namespace {

// Commands that define or manage the database: the engine runs them as written.
constexpr std::string_view kPassThrough[] = {"CREATE",  "DROP",   "PRAGMA",  "COMMIT", "ROLLBACK", "SAVEPOINT",
                                             "RELEASE", "ATTACH", "DETACH",  "VACUUM", "ANALYZE",  "REINDEX"};

} // namespace

// The token texts point into sql rather than holding copies, and offset() depends on that, so the
// text must outlive the parser. Blanks and comments are dropped here, and badly quoted tokens are
// refused before any grammar method sees them.
Parser::Parser(std::string_view sql) : sql_(sql)
{
    for (const Token& t : tokenizeSql(sql)) {
        if (!t.significant())
            continue;
        // A lone quote is both the first and the last character of its token, so the length test
        // has to come before the test of the closing quote.
        if (t.kind == TokenKind::String && (t.text.size() < 2 || t.text.back() != '\''))
            fail("ORA-01756: quoted string not properly terminated");
        if (t.kind == TokenKind::QuotedName && (t.text.size() < 2 || t.text.back() != '"'))
            fail("ORA-01740: missing double quote in identifier");
        if (t.kind == TokenKind::QuotedName && t.text.size() == 2)
            fail("ORA-01741: illegal zero-length identifier");
        tokens_.push_back(t);
    }
}

// Beyond the last token this hands out a shared blank token, so callers can look ahead any
// distance without a bounds check.
const Token& Parser::peek(size_t ahead) const
{
    static const Token end{TokenKind::Space, {}};
    return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : end;
}

bool Parser::isWord(std::string_view upper, size_t ahead) const { return peek(ahead).isWord(upper); }
bool Parser::isSymbol(std::string_view symbol, size_t ahead) const { return peek(ahead).isSymbol(symbol); }

bool Parser::acceptWord(std::string_view upper)
{
    if (!isWord(upper))
        return false;
    ++pos_;
    return true;
}

bool Parser::acceptSymbol(std::string_view symbol)
{
    if (!isSymbol(symbol))
        return false;
    ++pos_;
    return true;
}

// When the text has run out, the error says so (ORA-00921) instead of using the caller's wording,
// which describes a wrong token.
void Parser::expectWord(std::string_view upper, const char* oraText)
{
    if (!acceptWord(upper))
        fail(atEnd() ? "ORA-00921: unexpected end of SQL command" : oraText);
}

void Parser::expectSymbol(std::string_view symbol, const char* oraText)
{
    // A missing closing parenthesis keeps its own error even at the end of the text: INSERT INTO t
    // (a gives ORA-00907, while UPDATE t SET a, which lacks its equal sign, gives ORA-00921.
    if (!acceptSymbol(symbol))
        fail(atEnd() && symbol != ")" ? "ORA-00921: unexpected end of SQL command" : oraText);
}

size_t Parser::offset() const
{
    // At the end peek() returns the shared blank token, whose text lies outside sql_, so the
    // subtraction would be meaningless and the length of the text is used instead.
    return atEnd() ? sql_.size() : static_cast<size_t>(peek().text.data() - sql_.data());
}

size_t Parser::endOffset() const
{
    if (pos_ == 0)
        return 0;
    // Measured from the token before pos_, so blanks and comments that follow it are left out.
    const Token& last = tokens_[pos_ - 1];
    return static_cast<size_t>(last.text.data() - sql_.data()) + last.text.size();
}

// Text with no significant token gives an empty list, not an error. Otherwise the result is one
// statement, or the contents of one block.
std::vector<Statement> Parser::statements()
{
    std::vector<Statement> out;
    if (atEnd())
        return out;
    // BEGIN opens a block unless the next word marks it as a transaction command: BEGIN IMMEDIATE
    // falls through to statement() and goes to the engine as written.
    if (isWord("BEGIN") && !isWord("TRANSACTION", 1) && !isWord("IMMEDIATE", 1) && !isWord("DEFERRED", 1)
        && !isWord("EXCLUSIVE", 1)) {
        block(out);
        return out;
    }
    out.push_back(statement());
    endOfStatement();
    return out;
}

// One closing semicolon is optional and nothing may follow it, so two SELECTs separated by a
// semicolon fail with ORA-00933.
void Parser::endOfStatement()
{
    acceptSymbol(";");
    if (!atEnd())
        fail("ORA-00933: SQL command not properly ended");
}

// Chooses by the leading word without consuming it; the chosen method reads that word again
// itself. The closing semicolon is left to the caller, because a block requires it and a single
// statement does not.
Statement Parser::statement()
{
    if (isWord("SELECT") || isWord("WITH") || isSymbol("("))
        return select();
    if (isWord("INSERT"))
        return insert();
    if (isWord("UPDATE"))
        return update();
    if (isWord("DELETE"))
        return deleteStatement();
    if (isWord("CALL"))
        return call();
    // Must come before the general ALTER test below, or session settings would be sent to the
    // engine as written.
    if (isWord("ALTER") && isWord("SESSION", 1))
        return alterSession();
    for (std::string_view word : kPassThrough)
        if (isWord(word))
            return passThrough();
    if (isWord("ALTER") || isWord("BEGIN") || isWord("END"))
        return passThrough();
    if (isWord("MERGE") || isWord("TRUNCATE") || isWord("LOCK") || isWord("GRANT") || isWord("REVOKE")
        || isWord("DECLARE") || isWord("EXPLAIN"))
        unsupported(toUpper(peek().text));
    // fail has to throw: no value is returned after it.
    fail("ORA-00900: invalid SQL statement");
}

Statement Parser::select()
{
    Statement s{StatementKind::Select};
    s.query = query();
    return s;
}

TableRefPtr Parser::dmlTarget()
{
    auto target = std::make_unique<TableRef>();
    // Taken before the name is read, since offset() gives the place of the next token.
    target->position = offset();
    if (isSymbol("("))
        unsupported("DML on a subquery");
    Ident first = identifier("ORA-00903: invalid table name");
    if (acceptSymbol(".")) {
        target->schema = first;
        target->name = identifier("ORA-00903: invalid table name");
    } else {
        target->name = first;
    }
    if (isSymbol("@"))
        unsupported("database link");
    target->alias = tableAlias();
    return target;
}

Statement Parser::insert()
{
    expectWord("INSERT", "ORA-00900: invalid SQL statement");
    if (isWord("ALL") || isWord("FIRST"))
        unsupported("INSERT ALL");
    expectWord("INTO", "ORA-00925: missing INTO keyword");
    Statement s{StatementKind::Insert};
    s.target = dmlTarget();
    // The parenthesis may open a column list or a query, so the token after it decides: (a, b) is
    // read as columns, (SELECT ...) is left for the query branch below. Without a list, columns
    // stays empty.
    if (isSymbol("(") && !startsQuery(1)) {
        ++pos_;
        do
            s.columns.push_back(identifier("ORA-00904: : invalid identifier"));
        while (acceptSymbol(","));
        expectSymbol(")", "ORA-00907: missing right parenthesis");
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(", "ORA-00906: missing left parenthesis");
        do
            s.values.push_back(expression());
        while (acceptSymbol(","));
        expectSymbol(")", "ORA-00907: missing right parenthesis");
    } else if (isWord("SELECT") || isWord("WITH") || isSymbol("(")) {
        s.query = query();
    } else {
        fail(atEnd() ? "ORA-00921: unexpected end of SQL command" : "ORA-00926: missing VALUES keyword");
    }
    // Refused here by name; otherwise endOfStatement() would report it as a plain ORA-00933.
    if (isWord("RETURNING") || isWord("RETURN"))
        unsupported("RETURNING");
    return s;
}

Statement Parser::update()
{
    expectWord("UPDATE", "ORA-00900: invalid SQL statement");
    Statement s{StatementKind::Update};
    s.target = dmlTarget();
    expectWord("SET", "ORA-00971: missing SET keyword");
    do {
        if (isSymbol("("))
            unsupported("UPDATE SET (columns) = (subquery)");
        Assignment a;
        a.column = identifier("ORA-00904: : invalid identifier");
        // The name just read was a qualifier, so the column after the dot replaces it: in t.price
        // = 1 only price is kept.
        if (acceptSymbol(".")) {   // alias.column
            a.column = identifier("ORA-00904: : invalid identifier");
        }
        expectSymbol("=", "ORA-00927: missing equal sign");
        a.value = expression();
        s.assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        s.where = condition();
    if (isWord("RETURNING") || isWord("RETURN"))
        unsupported("RETURNING");
    return s;
}

Statement Parser::deleteStatement()
{
    expectWord("DELETE", "ORA-00900: invalid SQL statement");
    // FROM is optional, as in Oracle: DELETE t and DELETE FROM t give the same tree.
    acceptWord("FROM");
    Statement s{StatementKind::Delete};
    s.target = dmlTarget();
    if (acceptWord("WHERE"))
        s.where = condition();
    if (isWord("RETURNING") || isWord("RETURN"))
        unsupported("RETURNING");
    return s;
}

Statement Parser::call()
{
    expectWord("CALL", "ORA-00900: invalid SQL statement");
    Statement s{StatementKind::Call};
    // The call is kept as the single entry of values, the same shape blockStatement() gives a call
    // inside a block.
    s.values.push_back(namedPrimary());
    return s;
}

// ALTER SESSION SET NAME = 'value' [NAME = 'value' ...]: only the first setting is kept per
// statement, which is how the module writes it.
Statement Parser::alterSession()
{
    expectWord("ALTER", "ORA-00900: invalid SQL statement");
    expectWord("SESSION", "ORA-00940: invalid ALTER command");
    expectWord("SET", "ORA-00922: missing or invalid option");
    Statement s{StatementKind::SetParameter};
    s.parameter = identifier("ORA-00922: missing or invalid option").name;
    expectSymbol("=", "ORA-00922: missing or invalid option");
    if (peek().kind != TokenKind::String && peek().kind != TokenKind::Word)
        fail("ORA-00922: missing or invalid option");
    // A bare word is upper-cased, so brazil becomes BRAZIL, while a string goes through
    // unquoted().
    s.value = peek().kind == TokenKind::String ? unquoted(peek()) : toUpper(peek().text);
    ++pos_;
    // Whatever follows the value, other than a semicolon, raises an error, so a second setting is
    // not silently dropped.
    if (!atEnd() && !isSymbol(";"))
        unsupported("ALTER SESSION with several settings");
    return s;
}

Statement Parser::passThrough()
{
    Statement s{StatementKind::PassThrough};
    s.text = std::string(sql_);
    // Moving to the end makes endOfStatement() succeed whatever the text holds, such as the
    // semicolons inside a trigger body.
    pos_ = tokens_.size();
    return s;
}

// BEGIN s1; s2; END; : the statements in order; NULL; does nothing.
void Parser::block(std::vector<Statement>& out)
{
    expectWord("BEGIN", "ORA-00900: invalid SQL statement");
    while (!isWord("END")) {
        // The loop condition stays true when the tokens run out, so a block without END has to be
        // caught here.
        if (atEnd())
            fail("PLS-00103: Encountered the symbol \"end-of-file\"");
        // Adds nothing to the list, so BEGIN NULL; END; yields no statements at all.
        if (acceptWord("NULL")) {
            expectSymbol(";", "PLS-00103: Encountered a symbol where \";\" was expected");
            continue;
        }
        out.push_back(blockStatement());
        expectSymbol(";", "PLS-00103: Encountered a symbol where \";\" was expected");
    }
    // Skips END, whose own semicolon is optional, unlike those after the inner statements.
    ++pos_;
    endOfStatement();
}

Statement Parser::blockStatement()
{
    if (isWord("SELECT") || isWord("INSERT") || isWord("UPDATE") || isWord("DELETE")) {
        Statement s = statement();
        if (s.kind == StatementKind::Select)
            unsupported("SELECT without INTO in a block");
        return s;
    }
    // Looking one token ahead catches x := 1 before x is taken for a call. COMMIT and ROLLBACK are
    // refused inside a block, though they pass to the engine when they stand alone.
    if (isWord("IF") || isWord("DECLARE") || isWord("FOR") || isWord("LOOP") || isWord("WHILE") || isWord("BEGIN")
        || isWord("COMMIT") || isWord("ROLLBACK") || isSymbol(":=") || isSymbol(":=", 1) || isWord("EXECUTE"))
        unsupported("PL/SQL " + toUpper(peek().text));
    if (!isIdentifier())
        fail("PLS-00103: Encountered the symbol \"" + std::string(peek().text) + "\"");
    Statement s{StatementKind::Call};
    s.values.push_back(namedPrimary());
    // With a dotted target such as a.b := 1 the assignment sign shows only once the whole name has
    // been read.
    if (isSymbol(":="))
        unsupported("PL/SQL assignment");
    return s;
}

std::vector<Statement> parseStatements(std::string_view sql)
{
    return Parser(sql).statements();
}

} // namespace korvo::db::dialect
