// The recursive-descent parser behind parseStatements, shared by its three source files
// (statements, queries, expressions). It reads the significant tokens only.
#pragma once

#include "platform/db/SqlTokenizer.h"
#include "platform/db/dialect/Ast.h"

#include <string_view>
#include <vector>

namespace korvo::db::dialect {

class Parser {
public:
    explicit Parser(std::string_view sql);

    std::vector<Statement> statements();

private:
    // Token access.
    const Token& peek(size_t ahead = 0) const;
    bool atEnd() const { return pos_ >= tokens_.size(); }
    bool isWord(std::string_view upper, size_t ahead = 0) const;
    bool isSymbol(std::string_view symbol, size_t ahead = 0) const;
    bool acceptWord(std::string_view upper);
    bool acceptSymbol(std::string_view symbol);
    void expectWord(std::string_view upper, const char* oraText);
    void expectSymbol(std::string_view symbol, const char* oraText);
    size_t offset() const;   // of the next token in the statement text
    size_t endOffset() const;   // just past the last token read

    // Statements (ParseStatements.cpp).
    Statement statement();
    Statement select();
    Statement insert();
    Statement update();
    Statement deleteStatement();
    Statement call();
    Statement alterSession();
    Statement passThrough();
    void block(std::vector<Statement>& out);
    Statement blockStatement();
    TableRefPtr dmlTarget();
    void endOfStatement();

    // Queries (ParseQueries.cpp).
    QueryPtr query();
    void commonTables(Query& q);
    void queryTerm(Query& q);
    SelectCore selectCore();
    SelectItem selectItem();
    std::optional<Ident> columnAlias();
    std::optional<Ident> tableAlias();
    TableRefPtr tableReference();
    TableRefPtr tablePrimary();
    void orderBy(Query& q);
    void refuseQueryClauses();

    // Expressions (ParseExpressions.cpp).
    ExprPtr condition();
    ExprPtr andCondition();
    ExprPtr notCondition();
    ExprPtr predicate();
    ExprPtr parenthesizedCondition();
    ExprPtr expression();
    ExprPtr term();
    ExprPtr factor();
    ExprPtr primary();
    // Each of the above sets the end of the node its body returns.
    ExprPtr conditionBody();
    ExprPtr predicateBody();
    ExprPtr expressionBody();
    ExprPtr termBody();
    ExprPtr factorBody();
    ExprPtr primaryBody();
    ExprPtr finished(ExprPtr e);
    ExprPtr namedPrimary();
    ExprPtr callArguments(ExprPtr call);
    ExprPtr caseExpression();
    ExprPtr castExpression();
    ExprPtr trimExpression();
    ExprPtr dateLiteral();
    bool startsQuery(size_t ahead = 0) const;
    Ident identifier(const char* oraText);
    bool isIdentifier(size_t ahead = 0) const;
    SqlType typeName();

    std::string_view sql_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

} // namespace korvo::db::dialect
