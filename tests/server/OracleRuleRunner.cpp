/*
 * Runs one row of the rule table against a database and returns a text that is empty when the rule
 * holds. The statement and its bound texts go into a query, which is opened or executed depending
 * on its first word. The outcome becomes one string, either the first row, the count of changed
 * rows or the error's message, and is compared with the expected text. A column description is
 * built only after a successful open and is compared when the case asks for it.
 */
#include "tests/server/OracleRules.h"

#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

#include <string_view>

namespace korvo::server::test {
namespace {

const char* className(db::FieldClass c)
{
    switch (c) {
    case db::FieldClass::String: return "String";
    case db::FieldClass::Integer: return "Integer";
    case db::FieldClass::Float: return "Float";
    case db::FieldClass::DateTime: return "DateTime";
    case db::FieldClass::Memo: return "Memo";
    case db::FieldClass::Blob: return "Blob";
    }
    return "?";
}

std::string describeColumns(db::Query& q)
{
    std::string out;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        out += (i ? " | " : "") + f.name() + " " + className(f.fieldClass());
        if (f.fieldClass() == db::FieldClass::String)
            out += "(" + std::to_string(f.size()) + ")";
    }
    return out;
}

std::string firstRow(db::Query& q)
{
    if (q.isEmpty())
        return "<no rows>";
    std::string out;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        out += (i ? " | " : "") + (f.isNull() ? std::string("NULL") : f.asText());
    }
    return out;
}

// Splits at each semicolon, then at the first equals sign, so a value may hold "=" but not ";":
// "A=x=y;B=" binds A to "x=y" and B to an empty text.
void bindTexts(db::Query& q, std::string_view params)
{
    while (!params.empty()) {
        const size_t end = params.find(';');
        const std::string_view pair = params.substr(0, end);
        const size_t eq = pair.find('=');
        q.paramByName(std::string(pair.substr(0, eq))).setAsText(std::string(pair.substr(eq + 1)));
        params = end == std::string_view::npos ? std::string_view() : params.substr(end + 1);
    }
}

// Recognises SELECT in all upper or all lower case and WITH in upper case, after blanks and
// opening parentheses; anything else goes to execSql.
bool returnsRows(std::string_view statement)
{
    while (!statement.empty() && (statement.front() == ' ' || statement.front() == '('))
        statement.remove_prefix(1);
    const std::string_view word = statement.substr(0, 6);
    return word == "SELECT" || word == "select" || word.substr(0, 4) == "WITH";
}

} // namespace

std::string runOracleCase(db::Database& database, const OracleCase& c)
{
    db::Query q(database);
    q.setSql(c.statement);
    bindTexts(q, c.params);
    std::string actual, columns;
    bool failed = false;
    try {
        if (returnsRows(c.statement)) {
            q.open();
            actual = firstRow(q);
            columns = describeColumns(q);
        } else {
            actual = std::to_string(q.execSql());
        }
    } catch (const db::EDatabaseError& e) {
        actual = e.message();
        failed = true;
    }
    const std::string_view expected = c.expected;
    // "ERROR" and "*" look only at whether the statement failed; any other expectation is an exact
    // match, which is how a full error text is checked.
    const bool holds = expected == "ERROR" ? failed : expected == "*" ? !failed : actual == expected;
    std::string problems;
    if (!holds)
        problems += "gives \"" + actual + "\"";
    if (*c.columns && columns != c.columns)
        problems += (problems.empty() ? "" : "; ") + std::string("columns \"") + columns + "\"";
    return problems;
}

} // namespace korvo::server::test
