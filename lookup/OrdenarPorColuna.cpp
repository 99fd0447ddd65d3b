/*
 * Turns a column click into a new ORDER BY and reopens the query with it. OrdenarPorColuna joins
 * the SQL lines into one text, ReorderedStatement cuts and rebuilds it, and parameter values are
 * carried across by name. The current direction is kept nowhere but in the statement, read back
 * from the clause an earlier click wrote.
 */
#include "lookup/OrdenarPorColuna.h"

#include "lookup/WordSearch.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/Screen.h"

#include <cctype>
#include <utility>
#include <vector>

namespace korvo::formulas {

namespace {

constexpr const char* kAscending = " ASC /* ORDER ASC */";
constexpr const char* kDescending = " DESC /* ORDER DESC */";

// Characters first..last of s, 1-based and inclusive; empty when the range is.
std::string characters(const std::string& s, std::size_t first, std::size_t last)
{
    if (first < 1 || last < first || first > s.size())
        return {};
    return s.substr(first - 1, std::min(last, s.size()) - first + 1);
}

// 1-based position of the first occurrence of `word` in `text`, 0 when absent.
std::size_t position(const std::string& text, const char* word)
{
    const std::size_t at = text.find(word);
    return at == std::string::npos ? 0 : at + 1;
}

std::string lowerAscii(std::string text)
{
    // Changes bytes one for one, so positions found in the lowered copy hold in the original text.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Parameters {
    std::vector<std::pair<std::string, db::Variant>> values;

    explicit Parameters(const db::Params& params)
    {
        for (int i = 0; i < params.count(); ++i)
            values.emplace_back(params[i].name(), params[i].value());
    }
    // Matches by name, so a saved value whose parameter the current text lacks is skipped.
    void giveBack(db::Params& params) const
    {
        for (const auto& [name, value] : values)
            if (db::Param* param = params.find(name))
                param->setValue(value);
    }
};

} // namespace

std::string ReorderedStatement(const std::string& s, const std::string& fieldName)
{
    const std::size_t n = s.size();
    const std::string lowered = lowerAscii(s);
    const std::size_t w = position(lowered, "where");
    const std::size_t o = position(lowered, "order by");

    std::string head = s;
    std::string body;
    std::string ord;
    // w + 6 skips "where" and one character after it, o + 9 does the same for "order by", and n -
    // 2 leaves out the final CR LF. For "select * from T order by X" plus CR LF, n is 28 and o is
    // 17, so ord is character 26, X.
    if (w > 0 && o == 0) {
        body = characters(s, w + 6, n - 2);
        head = characters(s, 1, w - 1);
    } else if (w == 0 && o > 0) {
        ord = characters(s, o + 9, n - 2);
        head = characters(s, 1, o - 1);
    } else if (w > 0 && o > 0) {
        body = characters(s, w + 6, o - 1);
        ord = characters(s, o + 9, n - 2);
        head = characters(s, 1, w - 1);
    }

    std::string rebuilt = head;
    if (!body.empty())
        rebuilt += " where " + TrimmedText(body);
    const std::string q = QuotedName(fieldName);
    // Looks for the exact clause written below. From a statement without ordering, clicks on NOME
    // give ASC, then DESC, then ASC again.
    const bool ascendingNow = s.find(" order by " + q + kAscending) != std::string::npos;
    if (ord != q)
        rebuilt += " order by " + q + (ascendingNow ? kDescending : kAscending);
    return rebuilt;
}

void OrdenarPorColuna(ui::DBGrid& grid, const ui::GridColumn& column, const std::function<void()>& showFilterError)
{
    ui::CursorGuard wait(ui::Cursor::HourGlass);
    db::DataSource* source = grid.DataSource();
    db::Query* query = source ? source->dataSet() : nullptr;
    if (!query)
        return;

    std::string s;
    for (const std::string& line : query->sql().lines())
        s += line + "\r\n";
    const Parameters kept(query->params());

    query->sql().assign({ReorderedStatement(s, column.fieldName)});
    kept.giveBack(query->params());
    try {
        query->close();
        query->open();
    } catch (const std::exception&) {
        // If reopening the previous statement throws as well, that exception leaves here and
        // abortSilently is not reached.
        showFilterError();
        query->sql().setText(s);
        kept.giveBack(query->params());
        query->close();
        query->open();
        db::abortSilently();
    }
}

} // namespace korvo::formulas
