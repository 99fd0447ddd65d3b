/*
 * Turns a raw database error into a sentence for the user. wordError drives it: it blanks control
 * characters, then tries an application message with an ORA-20 code, then a known error class from
 * kPatterns, and last the raw text stripped of technical parts. A known class gives a key and, for
 * many patterns, an object name; the key selects a template from the caller's WordingSource or the
 * built-in defaults, and fill puts the object's description into it. Many helpers pass views into
 * the caller's text, which must outlive them.
 */
#include "server/text/ErrorWording.h"


#include <algorithm>
#include <cctype>
#include <vector>

namespace korvo::server {

namespace {

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because bytes of accented UTF-8 letters are negative
    // where char is signed, and toupper is undefined for such values.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Gives the position of the first match or npos. readable compares the result with 0 to test for a
// prefix.
std::size_t findNoCase(std::string_view text, std::string_view needle)
{
    const auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

// Returns a narrower view of the same characters, so the result is valid only as long as the text
// behind it.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string_view restOfLine(std::string_view text, std::size_t from)
{
    // substr throws when from lies beyond the end. The callers pass the position just after
    // something they found, which is at most the size and then gives an empty rest.
    text = text.substr(from);
    return trim(text.substr(0, text.find_first_of("\r\n")));
}

std::string removeChars(std::string_view text, std::string_view chars)
{
    std::string out;
    for (char c : text)
        if (chars.find(c) == std::string_view::npos)
            out += c;
    return out;
}

// What follows `marker` up to the end of its line ("UNIQUE constraint failed: t.a, t.b").
std::string afterMarker(std::string_view raw, std::size_t at, std::string_view marker)
{
    return upperAscii(restOfLine(raw, at + marker.size()));
}

// A dotted name without quotes and schema ("KORVO_FIS.UK_X" -> UK_X); with keepTable,
// "S"."T"."C" gives T.C.
std::string objectName(std::string_view dotted, bool keepTable)
{
    std::string name = upperAscii(removeChars(dotted, "\""));
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = name.find('.', start);
        // Without a further dot, dot is npos and the length is still larger than what remains, so
        // substr takes the rest. The push comes before the break, so parts holds at least one
        // entry and back() is valid even for an empty name.
        parts.push_back(name.substr(start, dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    // A name with no table part falls through and is returned alone.
    if (keepTable && parts.size() >= 2)
        return parts[parts.size() - 2] + "." + parts.back();
    return parts.back();
}

// The name between the first parentheses ("(KORVO_FIS.UK_X)" -> UK_X, see objectName).
std::string parenthesised(std::string_view raw, std::size_t from, bool keepTable)
{
    const std::size_t open = raw.find('(', from);
    // A missing opening parenthesis passes npos on to close, so one test covers both missing ends
    // and gives an empty name.
    const std::size_t close = open == std::string_view::npos ? open : raw.find(')', open);
    if (close == std::string_view::npos)
        return {};
    return objectName(raw.substr(open + 1, close - open - 1), keepTable);
}

// The quoted column name that starts at the first double quote ("S"."T"."C" (...) -> T.C).
std::string quotedColumn(std::string_view raw, std::size_t from)
{
    const std::size_t open = raw.find('"', from);
    if (open == std::string_view::npos)
        return {};
    // The name ends at the first space, or at the end of the text: "S"."T"."C" (actual: 12,
    // maximum: 10) is cut before the parenthesis.
    const std::size_t end = raw.find(' ', open);
    return objectName(raw.substr(open, end == std::string_view::npos ? end : end - open), true);
}

// The name between the first pair of `quote` characters after `from`.
std::string quoted(std::string_view raw, std::size_t from, char quote)
{
    // With a double quote, "CAMPO": invalid identifier gives CAMPO; with a single quote, the
    // ORA-01924 text of setRole gives the role. An unclosed quote gives an empty name.
    const std::size_t open = raw.find(quote, from);
    const std::size_t close = open == std::string_view::npos ? open : raw.find(quote, open + 1);
    if (close == std::string_view::npos)
        return {};
    return upperAscii(raw.substr(open + 1, close - open - 1));
}

// Tells where in the message the object's name stands. The two Column forms keep the table in
// front of the column, as T.C, while Parenthesised keeps the last part alone.
enum class ObjectFrom { None, RestOfLine, Parenthesised, ParenthesisedColumn, QuotedColumn, DoubleQuoted, SingleQuoted };

struct Pattern {
    // For RestOfLine the object starts right after the marker, so those markers include the colon
    // that ends the fixed wording.
    std::string_view marker; // found anywhere, case-insensitive
    std::string_view key;
    ObjectFrom object;
};

// Checked in order: the first marker found decides. Specific Oracle codes come before the
// families they belong to (ORA-00942 before ORA-009).
constexpr Pattern kPatterns[] = {
    {"UNIQUE constraint failed: ", "DUPLICADO", ObjectFrom::RestOfLine},
    {"ORA-00001", "DUPLICADO", ObjectFrom::Parenthesised},
    {"NOT NULL constraint failed: ", "OBRIGATORIO", ObjectFrom::RestOfLine},
    {"ORA-01400", "OBRIGATORIO", ObjectFrom::ParenthesisedColumn},
    {"ORA-01407", "OBRIGATORIO", ObjectFrom::ParenthesisedColumn},
    {"CHECK constraint failed: ", "VALOR_INVALIDO", ObjectFrom::RestOfLine},
    {"ORA-02290", "VALOR_INVALIDO", ObjectFrom::Parenthesised},
    {"ORA-12899", "VALOR_INVALIDO", ObjectFrom::QuotedColumn},
    {"FOREIGN KEY constraint failed", "RELACIONAMENTO", ObjectFrom::None},
    {"ORA-02291", "RELACIONAMENTO", ObjectFrom::Parenthesised},
    {"ORA-02292", "RELACIONAMENTO", ObjectFrom::Parenthesised},
    {"database is locked", "BLOQUEIO", ObjectFrom::None},
    {"database table is locked", "BLOQUEIO", ObjectFrom::None},
    {"SQLITE_BUSY", "BLOQUEIO", ObjectFrom::None},
    {"SQLITE_LOCKED", "BLOQUEIO", ObjectFrom::None},
    {"ORA-00054", "BLOQUEIO", ObjectFrom::None},
    {"ORA-00060", "BLOQUEIO", ObjectFrom::None},
    {"ORA-30006", "BLOQUEIO", ObjectFrom::None},
    {"no such table: ", "TABELA_INEXISTENTE", ObjectFrom::RestOfLine},
    {"ORA-00942", "TABELA_INEXISTENTE", ObjectFrom::QuotedColumn},
    {"no such column: ", "COLUNA_INEXISTENTE", ObjectFrom::RestOfLine},
    {"ORA-00904", "COLUNA_INEXISTENTE", ObjectFrom::DoubleQuoted},
    {"ORA-01741", "COLUNA_INEXISTENTE", ObjectFrom::None},   // a field named ""
    {"no such function: ", "ROTINA_INEXISTENTE", ObjectFrom::RestOfLine},
    {"PLS-00201", "ROTINA_INEXISTENTE", ObjectFrom::SingleQuoted},
    {"ORA-02289", "SEQUENCIA_INEXISTENTE", ObjectFrom::None},
    {"ORA-01017", "LOGIN", ObjectFrom::None},
    {"ORA-01979", "SENHA_PAPEL", ObjectFrom::SingleQuoted},
    {"ORA-01924", "PAPEL", ObjectFrom::SingleQuoted},
    {"ORA-01031", "PRIVILEGIO", ObjectFrom::None},
    {"ORA-01722", "NUMERO_INVALIDO", ObjectFrom::None},
    {"ORA-06502", "NUMERO_INVALIDO", ObjectFrom::None},
    {"ORA-018", "DATA_INVALIDA", ObjectFrom::None},
    {"ORA-00932", "TIPO_DADO", ObjectFrom::None},
    {"datatype mismatch", "TIPO_DADO", ObjectFrom::None},
    {"attempt to write a readonly database", "SOMENTE_LEITURA", ObjectFrom::None},
    {"ORA-16000", "SOMENTE_LEITURA", ObjectFrom::None},
    {"disk I/O error", "ACESSO_ARQUIVO", ObjectFrom::None},
    {"unable to open database file", "ACESSO_ARQUIVO", ObjectFrom::None},
    {"database disk image is malformed", "ACESSO_ARQUIVO", ObjectFrom::None},
    {"file is not a database", "ACESSO_ARQUIVO", ObjectFrom::None},
    {"database or disk is full", "ACESSO_ARQUIVO", ObjectFrom::None},
    {"syntax error", "SINTAXE", ObjectFrom::None},
    {"unrecognized token", "SINTAXE", ObjectFrom::None},
    {"incomplete input", "SINTAXE", ObjectFrom::None},
    {"wrong number of arguments", "SINTAXE", ObjectFrom::None},
    {"ORA-009", "SINTAXE", ObjectFrom::None},
    {"ORA-06550", "SINTAXE", ObjectFrom::None},
};

// The search starts at the marker, so quotes and parentheses earlier in the message are not taken
// for the object. An empty result means that no object was found.
std::string extractObject(std::string_view raw, std::size_t at, const Pattern& pattern)
{
    switch (pattern.object) {
    case ObjectFrom::RestOfLine: return afterMarker(raw, at, pattern.marker);
    case ObjectFrom::Parenthesised: return parenthesised(raw, at, false);
    case ObjectFrom::ParenthesisedColumn: return parenthesised(raw, at, true);
    case ObjectFrom::QuotedColumn: return quotedColumn(raw, at);
    case ObjectFrom::DoubleQuoted: return quoted(raw, at, '"');
    case ObjectFrom::SingleQuoted: return quoted(raw, at, '\'');
    case ObjectFrom::None: break;
    }
    return {};
}

// "ORA-20001: text" (an error the server's own code raised for the user): the text, up to the
// end of its line or the next Oracle code.
std::optional<std::string> applicationMessage(std::string_view raw)
{
    for (std::size_t at = raw.find("ORA-20"); at != std::string_view::npos; at = raw.find("ORA-20", at + 1)) {
        // Nine characters are the prefix ORA- and five digits, so codes 20000 to 20999 pass.
        // "ORA-2001:" has a colon in ninth place and is skipped, and the search goes on.
        const std::string_view code = raw.substr(at, 9);
        if (code.size() < 9 || !std::all_of(code.begin() + 4, code.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        std::string_view text = restOfLine(raw, at + 9);
        if (!text.empty() && text.front() == ':')
            text = trim(text.substr(1));
        // Cuts off a further Oracle error on the same line: "ORA-20001: Texto ORA-06512: at"
        // leaves "Texto". When nothing is left, the loop tries the next code.
        const std::size_t next = text.find("ORA-");
        if (next != std::string_view::npos)
            text = trim(text.substr(0, next));
        if (!text.empty())
            return std::string(text);
    }
    return std::nullopt;
}

// The size test comes first because the code reads line[9]; it also lets readable drop the first
// ten characters without running past the end.
bool startsWithCode(std::string_view line)
{
    // "ORA-12345: " or "PLS-00123: "
    if (line.size() < 10 || !(line.substr(0, 4) == "ORA-" || line.substr(0, 4) == "PLS-"))
        return false;
    return std::all_of(line.begin() + 4, line.begin() + 9, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })
        && line[9] == ':';
}

// The unknown text, readable: no codes, engine names or statements.
std::string readable(std::string_view raw)
{
    // Lines that begin like this are dropped whole. ORA-065 covers the ORA-06512 lines of a call
    // stack.
    static constexpr std::string_view kDropLinesStarting[] = {"ORA-065", "SQL:", "SQL statement", "Statement:"};
    static constexpr std::string_view kDropPrefixes[] = {"SQLite error:", "SQL error:", "sqlite3:", "SQLite:",
                                                         "Error:", "SQL logic error:"};
    std::string joined;
    std::size_t start = 0;
    while (start <= raw.size()) {
        // On the last line find_first_of gives npos and min turns it into the size; start then
        // becomes size + 1 and ends the loop. The pair \r\n leaves an empty line in between, which
        // is skipped.
        const std::size_t end = std::min(raw.find_first_of("\r\n", start), raw.size());
        std::string_view line = trim(raw.substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        if (std::any_of(std::begin(kDropLinesStarting), std::end(kDropLinesStarting),
                        [&](std::string_view p) { return findNoCase(line, p) == 0; }))
            continue;
        // Removing one prefix can uncover another, so the line is stripped until a pass changes
        // nothing: "SQLite error: ORA-12345: SQL error: x" loses the first prefix, then the code
        // and the last prefix, and leaves "x". Each change shortens the line, so the loop ends.
        for (bool changed = true; changed;) {
            changed = false;
            if (startsWithCode(line)) {
                line = trim(line.substr(10));
                changed = true;
            }
            for (std::string_view prefix : kDropPrefixes)
                if (findNoCase(line, prefix) == 0) {
                    line = trim(line.substr(prefix.size()));
                    changed = true;
                }
        }
        if (!line.empty()) {
            if (!joined.empty())
                joined += ' ';
            joined += line;
        }
    }
    // Engine result-code names ("SQLITE_CONSTRAINT", "[SQLITE_ERROR]") mean nothing to a user.
    for (std::size_t at; (at = joined.find("SQLITE_")) != std::string::npos;) {
        std::size_t from = at;
        // Starts after the seven characters of SQLITE_, so each round erases at least those and
        // the loop ends. The brackets on either side are tested separately and go with the name.
        std::size_t to = at + 7;
        while (to < joined.size() && (std::isupper(static_cast<unsigned char>(joined[to])) || joined[to] == '_'))
            ++to;
        if (from > 0 && (joined[from - 1] == '[' || joined[from - 1] == '('))
            --from;
        if (to < joined.size() && (joined[to] == ']' || joined[to] == ')'))
            ++to;
        joined.erase(from, to - from);
    }
    // Erasing a name can leave two spaces together or one in front; this keeps single spaces
    // between words.
    std::string collapsed;
    for (char c : joined)
        if (!(c == ' ' && (collapsed.empty() || collapsed.back() == ' ')))
            collapsed += c;
    std::string out(trim(collapsed));
    if (out.empty())
        return out;
    if (std::islower(static_cast<unsigned char>(out[0])))
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    // Closes the sentence: "timeout  expired" comes out as "Timeout expired."
    if (std::string_view(".!?").find(out.back()) == std::string_view::npos)
        out += '.';
    return out;
}

std::string describe(const std::string& object, const WordingSource& source)
{
    // An empty object skips the lookups and stays empty, which tells fill to leave out the
    // parentheses.
    if (object.empty())
        return object;
    // The lookups run from the full name to its parts, and the first description found wins. T.C
    // is asked for as T.C, then C, then T; without a description the technical name itself is
    // shown.
    if (auto name = source.objectName(object))
        return *name;
    // "T.C" -> column C; "T.A, T.B" -> table T; "S.T" -> T
    const std::size_t dot = object.rfind('.');
    if (dot != std::string::npos) {
        if (auto name = source.objectName(object.substr(dot + 1)))
            return *name;
        if (auto name = source.objectName(object.substr(0, object.find('.'))))
            return *name;
    }
    return object;
}

// One pass over the template: "%1" becomes the object, "%%" a percent sign, anything else
// stays as written. What was put in is never read again, so an object named "%1" is safe.
std::string fill(std::string_view text, const std::string& object)
{
    static constexpr std::string_view kNoObject = " (%1)";
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // Tested at the space, before the plain %1 is reached: with no object, "Campo obrigatório
        // não informado (%1)." becomes "Campo obrigatório não informado."
        if (object.empty() && text.substr(at, kNoObject.size()) == kNoObject) {
            at += kNoObject.size();
        } else if (text.substr(at, 2) == "%1") {
            out += object;
            at += 2;
        } else if (text.substr(at, 2) == "%%") {
            out += '%';
            at += 2;
        } else {
            // Copies one byte at a time, which leaves accented UTF-8 letters intact. substr stops
            // at the end of the text, so a single percent sign in last place also lands here.
            out += text[at++];
        }
    }
    return out;
}

} // namespace

// The order of the table decides, not the position in the text: when a message holds two markers,
// the earlier entry wins. An empty key means that no pattern matched and sends wordError on to
// readable.
ErrorClass classifyError(std::string_view raw)
{
    for (const auto& pattern : kPatterns) {
        const std::size_t at = findNoCase(raw, pattern.marker);
        if (at != std::string_view::npos)
            return {std::string(pattern.key), extractObject(raw, at, pattern)};
    }
    return {};
}

// Used when the source has no text for the key. Keys without a wording of their own, GENERICO
// among them, get the general sentence.
std::string defaultWording(const std::string& key)
{
    if (key == "DUPLICADO")
        return "Registro duplicado: já existe um registro com estes dados (%1).";
    if (key == "OBRIGATORIO")
        return "Campo obrigatório não informado (%1).";
    if (key == "BLOQUEIO")
        return "O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.";
    return "Ocorreu um erro no banco de dados.";
}

std::string wordError(std::string_view rawText, const WordingSource& source)
{
    // Control characters (a stray NUL, a tab) only get in the way of reading.
    std::string cleaned(rawText);
    // Line ends are kept because restOfLine and readable split the text at them.
    for (char& c : cleaned)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r')
            c = ' ';
    // From here on the work is done on a view of cleaned, which therefore must not be changed or
    // moved while raw is in use.
    const std::string_view raw = cleaned;
    const auto wording = [&](const std::string& key) {
        auto text = source.wording(key);
        return text ? *text : defaultWording(key);
    };
    if (trim(raw).empty())
        return wording("GENERICO");
    // Comes before classification, because a message raised for the user could contain one of the
    // markers. ORA-20900 from verificaInconsistencia is returned here as its text from CTB_ONLINE
    // on, without going through a template.
    if (auto message = applicationMessage(raw))
        return *message;
    const ErrorClass found = classifyError(raw);
    if (!found.key.empty())
        return fill(wording(found.key), describe(found.object, source));
    std::string text = readable(raw);
    // Text that consisted only of codes, prefixes and dropped lines is empty by now, and the user
    // gets the generic wording instead.
    return text.empty() ? wording("GENERICO") : text;
}

} // namespace korvo::server
