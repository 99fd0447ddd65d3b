#include "platform/db/sqlite/Dialect.h"

#include "platform/db/OracleSql.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"

namespace korvo::db::sqlite {
namespace {

using namespace oracle;

// A token as SQLite reads it: Oracle allows '#' in an unquoted name (sys.user$.user#), SQLite
// only in a quoted one. SQLite compares names without regard to case, quoted or not.
std::string engineText(const Token& t)
{
    if (t.kind == TokenKind::Word && t.text.find('#') != std::string_view::npos)
        return "\"" + std::string(t.text) + "\"";
    return std::string(t.text);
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
        const size_t deleteTarget = deleteWithoutFrom(t_, sig);
        selectList_.reset();
        for (size_t i = from; i < to;) {
            if (i == deleteTarget && deleteTarget)
                out_ += "FROM ";
            i = token(i, to);
        }
        return out_;
    }

    bool onlyRoutineCall(size_t from, size_t to) const
    {
        return oracle::onlyRoutineCall(t_, from, to, [this](const std::string& name) { return routines_.count(name) > 0; });
    }

private:
    std::string dottedName(size_t i, size_t to, size_t& end) const { return oracle::dottedName(t_, i, to, end); }

    size_t token(size_t i, size_t to)
    {
        const Token& tk = t_[i];
        selectList_.track(tk);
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
                const size_t next = nextSignificant(t_, end, to);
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
            if (selectList_.standsAlone(t_, i, to)) {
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
        if (!selectList_.standsAlone(t_, first, end, to))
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
    SelectListTracker selectList_;
};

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

    if (const auto change = roleChange(t)) {
        result.statements.push_back("SELECT korvo_set_role(" + literal(change->role) + ", "
                                    + literal(change->password) + ")");
        return result;
    }

    StatementWriter writer(t, routines, paramNames, result);
    if (const auto parts = blockStatements(t)) {
        for (const auto& [first, end] : *parts) {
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

std::string resultName(const std::string& engineName, const Translation& translation)
{
    return translation.quotedNames.count(engineName) ? engineName : toUpper(engineName);
}

} // namespace korvo::db::sqlite
