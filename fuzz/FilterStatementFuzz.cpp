// Fuzzes the filter dialog's statement builder: random criteria rows over a fixed field list,
// on one of a few list statements. Whenever the builder writes the criteria, the text must
// tokenize into exactly what the rows ask for, worked out here on its own: per row the connector,
// the field as a quoted name, the operator's words or symbols, and the values as literals of the
// field's class. A value can therefore never become a keyword, a comment, a parameter or a name.
// The builder may refuse only rows that this check refuses too, and the markers must stand where
// the sections begin.
#include "framework/FilterStatement.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/StringList.h"
#include "session/StatementMarkers.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using korvo::db::FieldClass;
using korvo::db::Token;
using korvo::db::TokenKind;
using korvo::formulas::FilterCriterion;
using korvo::formulas::FilterFault;
using korvo::formulas::FilterField;

// At least one field for each class that literal() tells apart. The last name holds double quotes,
// a space and small letters, so that wrong quoting or changed capitals show up in the comparison.
const std::vector<FilterField> kFields = {
    {"NOME", FieldClass::String},       {"VALOR", FieldClass::Float}, {"QTDE", FieldClass::Integer},
    {"DATA", FieldClass::DateTime},     {"OBS", FieldClass::Memo},    {"FOTO", FieldClass::Blob},
    {"Nome \"curto\"", FieldClass::String},
};

// The first statement has no sections. The second holds the sort marker's text inside a literal,
// where it must not count as a marker. The third has blanks around its filter marker and a WHERE
// inside a subquery, which is not the section's own.
const std::vector<std::vector<std::string>> kStatements = {
    {"SELECT * FROM t"},
    {"SELECT * FROM t", "/* Clausula WHERE */", "WHERE ", "  \"NOME\" = '/* Clausula ORDER BY */'",
     "/* Clausula ORDER BY */", "ORDER BY \"NOME\""},
    {"SELECT * FROM (SELECT * FROM t WHERE valor > :minimo)", "  /* Clausula WHERE */ ", "/* Clausula ORDER BY */",
     "ORDER BY \"VALOR\" DESC"},
};

// "E" and "OU" are accepted, with outer blanks too; the empty text and "X" make a row unwritable
// unless it is the first, whose connector is not read.
const std::vector<std::string> kConnectors = {"E", "OU", " E ", "", "X"};
// The last two are unknown to expectedLine, so a row with either must be refused.
const std::vector<std::string> kOperators = {"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                                             "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO",
                                             "", "LIKE"};

[[noreturn]] void fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "filter statement fuzz: %s\n%s\n", what, text.c_str());
    // Aborting is what makes the fuzzer stop and report the input.
    std::abort();
}

// --- the rows ------------------------------------------------------------------------------

std::string pick(FuzzedDataProvider& in, const std::vector<std::string>& choices)
{
    // About one draw in ten leaves the list for free text, so unknown words are tried while the
    // others can still reach the later checks.
    if (in.ConsumeIntegralInRange(0, 9) == 0)
        return in.ConsumeRandomLengthString(16);
    return choices[in.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1)];
}

std::string fieldName(FuzzedDataProvider& in)
{
    if (in.ConsumeIntegralInRange(0, 9) == 0)
        return in.ConsumeRandomLengthString(16);
    std::string name = kFields[in.ConsumeIntegralInRange<std::size_t>(0, kFields.size() - 1)].name;
    // Outer blanks must make no difference, since fieldOf trims the name before looking it up.
    if (in.ConsumeBool())
        name = " " + name + " ";
    return name;
}

std::string number(FuzzedDataProvider& in)
{
    // Gives texts such as "-42" or "+7.50", which literal() accepts for both number classes.
    std::string text = in.PickValueInArray({"", "-", "+"}) + std::to_string(in.ConsumeIntegral<unsigned>());
    if (in.ConsumeBool())
        text += "." + std::to_string(in.ConsumeIntegralInRange(0, 999));
    return text;
}

std::string date(FuzzedDataProvider& in)
{
    // The ranges reach one past the calendar at both ends: day 0 or 32, month 0 or 13, and years
    // without four digits, such as 999 or 10000. Dates like 31/2/2024 come up too, and all of
    // these must be refused.
    return std::to_string(in.ConsumeIntegralInRange(0, 32)) + "/" + std::to_string(in.ConsumeIntegralInRange(0, 13)) +
           "/" + std::to_string(in.ConsumeIntegralInRange(0, 10000));
}

std::string value(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return number(in);
    case 1: return date(in);
    case 2: {
        std::string list;
        // The comma goes in once the list has text, so an empty first item leaves no leading
        // comma. The two ends draw their quotes separately, which gives quoted, half-quoted and
        // bare items.
        for (int i = in.ConsumeIntegralInRange(1, 4); i > 0; --i)
            list += (list.empty() ? "" : ",") +
                    std::string(in.PickValueInArray({"", " ", "'"})) + in.ConsumeRandomLengthString(8) +
                    in.PickValueInArray({"", " ", "'"});
        return list;
    }
    // Texts that would end the literal, open a comment, name a parameter or pass for a marker if
    // they were written without quoting.
    case 3: return in.PickValueInArray({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "'; --", ":minimo",
                                        "\\'", "a\nb", "*/ OR 1 = 1 /*"});
    // Draws 4 and 5 both land here, so about a third of the values are free text.
    default: return in.ConsumeRandomLengthString(48);
    }
}

std::vector<FilterCriterion> criteria(FuzzedDataProvider& in)
{
    std::vector<FilterCriterion> rows;
    // Zero rows is drawn too; check() then expects no refusal and looks for no filter marker.
    for (int i = in.ConsumeIntegralInRange(0, 5); i > 0; --i) {
        FilterCriterion row;
        row.conector = pick(in, kConnectors);
        row.campo = fieldName(in);
        row.operador = pick(in, kOperators);
        row.valor1 = value(in);
        row.valor2 = value(in);
        rows.push_back(row);
    }
    return rows;
}

// --- what a row must give -------------------------------------------------------------------

struct Expected {
    // Compared together with the text, so a value AND, which is a String, does not match the
    // keyword AND, which is a Word.
    TokenKind kind;
    std::string text;   // the unquoted text of names and literals
};
using Line = std::vector<Expected>;

// Control characters count as blanks, the zero character included. The cast keeps bytes from 128
// up from turning negative and being trimmed as well.
bool blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string trim(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Declared ahead because upperEquals uses it before its body appears.
std::string upper(std::string text);

bool upperEquals(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

const FilterField* fieldOf(const std::string& campo)
{
    const std::string name = trim(campo);
    // The exact spelling goes first, so it would win over a name that differs only in case. The
    // second pass lets "nome" find NOME, and the caller then uses the list's spelling.
    for (const FilterField& field : kFields)
        if (field.name == name)
            return &field;
    for (const FilterField& field : kFields)
        if (upperEquals(field.name, name))
            return &field;
    return nullptr;
}

bool digits(const std::string& text, std::size_t from, std::size_t to)
{
    // An empty range is no number, which is how "", "-" and "5." come to be refused.
    if (from >= to)
        return false;
    for (std::size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// "d/m/yyyy" with day and month of one or two digits, as "dd/mm/yyyy"; nullopt for no date.
std::optional<std::string> dateText(const std::string& text)
{
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string::npos ? first : text.find('/', first + 1);
    // Lengths are tested before the digits and before std::stoi, which therefore gets four digits
    // at most. For "5/12/2024" the slashes are at 1 and 4, leaving 1, 2 and 4 characters. A third
    // slash falls into the year part and fails the digit test.
    if (second == std::string::npos || first < 1 || first > 2 || second - first - 1 < 1 || second - first - 1 > 2 ||
        text.size() - second - 1 != 4 || !digits(text, 0, first) || !digits(text, first + 1, second) ||
        !digits(text, second + 1, text.size()))
        return std::nullopt;
    const int day = std::stoi(text.substr(0, first));
    const int month = std::stoi(text.substr(first + 1, second - first - 1));
    const int year = std::stoi(text.substr(second + 1));
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes the table. February gets one day more in a leap year,
    // so 29/2/2024 passes and 29/2/2023 does not.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > lengths[month - 1] + (month == 2 && leap))
        return std::nullopt;
    char formatted[16];
    std::snprintf(formatted, sizeof formatted, "%02d/%02d/%04d", day, month, year);
    return std::string(formatted);
}

// The tokens of one literal, or nullopt when the value has none in the field's class.
std::optional<Line> literal(const std::string& value, FieldClass fieldClass)
{
    switch (fieldClass) {
    case FieldClass::String:
    case FieldClass::Memo:
        // A zero character inside the text has no literal, so the row must be refused.
        if (value.find('\0') != std::string::npos)
            return std::nullopt;
        return Line{{TokenKind::String, value}};
    case FieldClass::DateTime: {
        // A date is expected as a TO_DATE call of six tokens with its parts padded: "5/1/2024"
        // gives '05/01/2024'.
        const std::optional<std::string> date = dateText(value);
        if (!date)
            return std::nullopt;
        return Line{{TokenKind::Word, "TO_DATE"}, {TokenKind::Symbol, "("}, {TokenKind::String, *date},
                    {TokenKind::Symbol, ","},     {TokenKind::String, "DD-MM-YYYY"}, {TokenKind::Symbol, ")"}};
    }
    case FieldClass::Integer:
    case FieldClass::Float: {
        // The sign is a token of its own: "-1.5" gives the symbol "-" and the number "1.5". Only
        // the first point splits the value, so in "1.2.3" the rest, "2.3", fails the digit test.
        const std::size_t sign = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
        const std::size_t point = value.find('.');
        const std::size_t end = point == std::string::npos ? value.size() : point;
        if (!digits(value, sign, end) || (point != std::string::npos && !digits(value, point + 1, value.size())))
            return std::nullopt;
        Line line;
        if (sign)
            line.push_back({TokenKind::Symbol, value.substr(0, 1)});
        line.push_back({TokenKind::Number, value.substr(sign)});
        return line;
    }
    // A Blob has no literal, and NULO is refused for it in expectedLine, so no row on such a field
    // can be written.
    case FieldClass::Blob: break;
    }
    return std::nullopt;
}

bool append(Line& line, const std::optional<Line>& part)
{
    // A missing part leaves the line as it was, and the caller must carry the false on.
    if (!part)
        return false;
    line.insert(line.end(), part->begin(), part->end());
    return true;
}

std::optional<Line> expectedLine(const FilterCriterion& row, bool firstRow)
{
    Line line;
    // The first row follows WHERE directly, so its connector is ignored, even an invalid one.
    if (!firstRow) {
        const std::string connector = trim(row.conector);
        if (connector != "E" && connector != "OU")
            return std::nullopt;
        line.push_back({TokenKind::Word, connector == "E" ? "AND" : "OR"});
    }
    const FilterField* field = fieldOf(row.campo);
    if (!field)
        return std::nullopt;
    line.push_back({TokenKind::QuotedName, field->name});
    const std::string op = trim(row.operador);
    // Outer blanks of a value do not belong to the expected literal; inner ones do.
    const std::string v1 = trim(row.valor1);
    const FieldClass kind = field->fieldClass;
    auto symbol = [&line](const char* text) { line.push_back({TokenKind::Symbol, text}); };
    auto word = [&line](const char* text) { line.push_back({TokenKind::Word, text}); };
    bool written = true;
    if (op == "IGUAL" || op == "DIFERENTE" || op == "MAIOR" || op == "MAIOR IGUAL" || op == "MENOR" ||
        op == "MENOR IGUAL") {
        symbol(op == "IGUAL" ? "=" : op == "DIFERENTE" ? "<>" : op == "MAIOR" ? ">" : op == "MAIOR IGUAL" ? ">=" : op == "MENOR" ? "<" : "<=");
        written = append(line, literal(v1, kind));
    } else if (op == "INICIADO" || op == "FINALIZADO" || op == "CONTENDO") {
        word("LIKE");
        // The percent signs join the value before literal() judges it, so number and date fields
        // refuse these operators: "12%" is not all digits. An empty value is accepted on text
        // fields.
        const std::string pattern = op == "INICIADO" ? v1 + "%" : op == "FINALIZADO" ? "%" + v1 : "%" + v1 + "%";
        written = append(line, literal(pattern, kind));
    } else if (op == "ENTRE") {
        word("BETWEEN");
        written = append(line, literal(v1, kind));
        word("AND");
        // Keeps the first value's failure; without the last operand, a good second value would
        // hide it.
        written = append(line, literal(trim(row.valor2), kind)) && written;
    } else if (op == "DENTRO") {
        word("IN");
        symbol("(");
        // An empty list is refused even for text fields, although IGUAL accepts an empty text.
        if (v1.empty())
            return std::nullopt;
        std::size_t begin = 0;
        while (written) {
            // Commas split the list even between quotes: 'a,b' becomes the items 'a and b', each
            // with its single quote as part of the text.
            const std::size_t comma = v1.find(',', begin);
            std::string item = trim(v1.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
            // Refuses "a,,b" and a trailing comma.
            if (item.empty())
                return std::nullopt;
            // One pair of quotes is taken off text items, so a and 'a' ask for the same literal.
            // The length test keeps a lone quote from serving as both ends, and '' becomes the
            // empty text. On number fields the quotes stay and the item is refused.
            if ((kind == FieldClass::String || kind == FieldClass::Memo) && item.size() >= 2 && item.front() == '\'' &&
                item.back() == '\'')
                item = item.substr(1, item.size() - 2);
            written = append(line, literal(item, kind));
            if (comma == std::string::npos)
                break;
            symbol(",");
            begin = comma + 1;
        }
        symbol(")");
    } else if (op == "NULO") {
        // The row's values are not looked at for NULO, so whatever they hold cannot cause a
        // refusal.
        if (kind == FieldClass::Blob)
            return std::nullopt;
        word("IS");
        word("NULL");
    } else {
        return std::nullopt;
    }
    if (!written)
        return std::nullopt;
    return line;
}

// --- the check ------------------------------------------------------------------------------

std::string describe(const Line& line)
{
    std::string text;
    for (const Expected& token : line)
        text += "[" + token.text + "]";
    return text;
}

std::string upper(std::string text)
{
    // std::toupper is defined for unsigned char values and EOF, hence the cast for bytes from 128
    // up.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The significant tokens of a built line, names and literals unquoted, words in capitals.
Line actualLine(const std::string& text)
{
    Line line;
    for (const Token& token : korvo::db::tokenizeSql(text)) {
        // Nothing but space is dropped, so one token too many makes the lines differ.
        if (token.kind == TokenKind::Space)
            continue;
        if (token.kind == TokenKind::String || token.kind == TokenKind::QuotedName)
            line.push_back({token.kind, korvo::db::unquoted(token)});
        else if (token.kind == TokenKind::Word)
            line.push_back({token.kind, upper(std::string(token.text))});
        else
            line.push_back({token.kind, std::string(token.text)});
    }
    return line;
}

bool same(const Line& a, const Line& b)
{
    // Equal sizes let the loop below index both lines.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].text != b[i].text)
            return false;
    return true;
}

int markerLine(const std::vector<std::string>& lines, std::string_view marker)
{
    korvo::db::StringList list;
    // LastMarkerLine reads a StringList, so the lines are copied into one; check() takes a
    // negative result as no marker.
    list.assign(lines);
    return korvo::formulas::LastMarkerLine(list, marker);
}

void check(const std::vector<std::string>& statement, const std::vector<FilterCriterion>& rows)
{
    const korvo::formulas::FilterStatement built = korvo::formulas::BuildFilterStatement(statement, rows, kFields);
    std::vector<std::optional<Line>> expected;
    bool allWritten = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Worked out for each row even after one has failed, so that the indexes of expected and
        // rows stay the same.
        expected.push_back(expectedLine(rows[i], i == 0));
        allWritten = allWritten && expected.back().has_value();
    }
    if (built.fault != FilterFault::None) {
        // A refusal is right if at least one row has no text. With no rows allWritten stays true,
        // so the builder must not refuse then.
        if (allWritten)
            fail("refused rows that have a text", rows.empty() ? "" : rows[0].valor1);
        return;
    }
    if (!allWritten)
        fail("wrote rows that have no text", built.lines.back());

    // The base lines up to the filter section, then the section, then the sort section.
    const std::vector<std::string> applied = built.AppliedLines();
    // Counts back from the end over the rows, the WHERE line and the marker. With one base line
    // and two rows there are 5 lines, and 5 - 2 - 2 gives 1: marker at 1, WHERE at 2, rows at 3
    // and 4.
    const std::size_t section = built.lines.size() - rows.size() - (rows.empty() ? 0 : 2);
    if (!rows.empty()) {
        if (markerLine(applied, "/* Clausula WHERE */") != static_cast<int>(section))
            fail("the filter marker is not where the section begins", applied[section]);
        if (built.lines[section + 1] != "WHERE ")
            fail("no WHERE line", built.lines[section + 1]);
    }
    const int sort = markerLine(applied, "/* Clausula ORDER BY */");
    // The sort section is expected right after built.lines, so its marker's index is their count.
    if (!built.sortSection.empty() && sort != static_cast<int>(built.lines.size()))
        fail("the sort marker is not where the sort section begins", applied.back());
    if (built.sortSection.empty() && sort >= 0)
        fail("a sort marker appeared", applied[static_cast<std::size_t>(sort)]);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The marker and the WHERE line come first, hence the 2; each criterion has a line of its
        // own.
        const std::string& text = built.lines[section + 2 + i];
        const Line actual = actualLine(text);
        // The expected line has a value here: a row without one has already ended the check above.
        if (!same(actual, *expected[i]))
            fail(("criterion line differs: expected " + describe(*expected[i]) + " actual " + describe(actual)).c_str(),
                 text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Choices come from the input bytes alone, so an input replays the same case. Once the bytes
    // run out, the ranges give their lowest value: an empty input means the first statement and no
    // rows.
    FuzzedDataProvider in(data, size);
    const std::vector<std::string>& statement = kStatements[in.ConsumeIntegralInRange<std::size_t>(0, kStatements.size() - 1)];
    check(statement, criteria(in));
    return 0;
}
