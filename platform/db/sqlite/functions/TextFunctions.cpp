// Text functions by characters, not bytes: SUBSTR, UPPER, LOWER, INITCAP, REPLACE, TRIM, LTRIM,
// RTRIM, RPAD, LPAD, INSTR, LENGTH, CHR, ASCII.
#include "platform/db/Utf8Text.h"
#include "platform/db/dialect/FunctionNames.h"
#include "platform/db/sqlite/functions/FunctionSupport.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace korvo::db::sqlite::fn {

using namespace dialect::fn;
namespace {

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    const size_t n = utf8Length(text);
    out.reserve(n);
    // `at` counts bytes while `i` counts characters. Slicing from the current byte offset avoids
    // walking the text from its start for each character.
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string c = utf8Slice(std::string_view(text).substr(at), 0, 1);
        out.push_back(c);
        at += c.size();
    }
    return out;
}

// Puts back a run of characters as text. A range that reaches past the end is cut there, so
// callers need not clamp `count`.
std::string joined(const std::vector<std::string>& chars, size_t from, size_t count)
{
    std::string out;
    for (size_t i = from; i < from + count && i < chars.size(); ++i)
        out += chars[i];
    return out;
}

// Runs the body with every argument present; NULL (or an empty text) in any gives NULL.
template <typename Body>
void withArguments(sqlite3_context* ctx, int argc, sqlite3_value** argv, Body&& body)
{
    // The NULL test comes before the body, because the bodies dereference their optional arguments
    // without a check of their own. Functions in which NULL has another meaning, such as REPLACE,
    // call guarded directly.
    guarded(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (isNull(argv[i])) {
                sqlite3_result_null(ctx);
                return;
            }
        body();
    });
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. To be called inside
// withArguments, since it dereferences the number unchecked.
long long wholeArg(sqlite3_context* ctx, sqlite3_value* value)
{
    return static_cast<long long>(std::trunc(numberArg(ctx, value)->value()));
}

// SUBSTR(text, position[, length]): position 0 counts as 1, a negative one from the end; a
// length below 1 gives NULL.
void substr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        const std::string text = *textArg(ctx, argv[0]);
        const auto length = static_cast<long long>(utf8Length(text));
        // The position stays a double until its range is known, because casting a huge value to an
        // integer would be undefined. A fraction such as 0.7 truncates to 0 and so counts as 1.
        double wanted = std::trunc(numberArg(ctx, argv[1])->value());
        if (wanted == 0)
            wanted = 1;
        // Turns a position from the end into one from the start: in "HELLO", -2 becomes -2 + 5 + 1
        // = 4, the second "L". With -6 the sum is 0, before the first character, and the result is
        // NULL.
        if (wanted < 0)
            wanted += static_cast<double>(length) + 1;
        // Written as a negated range so that NaN, for which each comparison is false, also gives
        // NULL.
        if (!(wanted >= 1 && wanted <= static_cast<double>(length))) {
            sqlite3_result_null(ctx);
            return;
        }
        long long count = length;
        if (argc > 2) {
            const double n = std::trunc(numberArg(ctx, argv[2])->value());
            if (!(n >= 1)) {
                sqlite3_result_null(ctx);
                return;
            }
            // Limited to the text's length before the cast, so an enormous length asks for the
            // rest of the text instead of overflowing.
            count = n > static_cast<double>(length) ? length : static_cast<long long>(n);
        }
        resultText(ctx, utf8Slice(text, static_cast<size_t>(wanted) - 1, static_cast<size_t>(count)));
    });
}

void upper(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] { resultText(ctx, upperUtf8(*textArg(ctx, argv[0]))); });
}

void lower(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] { resultText(ctx, lowerUtf8(*textArg(ctx, argv[0]))); });
}

// Each word upper-case first, the rest lower-case; words are runs of letters and digits.
void initcap(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        std::string out;
        bool inWord = false;
        for (const std::string& c : characters(*textArg(ctx, argv[0]))) {
            // Any character of more than one byte counts as a letter, so an accented letter does
            // not split a word. The cast to unsigned char is required, since isalnum is undefined
            // for negative values.
            const bool letter = c.size() > 1 || std::isalnum(static_cast<unsigned char>(c[0]));
            // A letter is raised only when the character before it was not one: "o'NEIL" becomes
            // "O'Neil", because the apostrophe ends the first word.
            out += letter && !inWord ? upperUtf8(c) : lowerUtf8(c);
            inWord = letter;
        }
        resultText(ctx, out);
    });
}

// REPLACE(text, search[, replacement]): no replacement removes `search`; a NULL `search`
// leaves the text as it is.
void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Not run through withArguments, because only a NULL text makes the result NULL; a NULL search
    // or replacement has its own meaning.
    guarded(ctx, [&] {
        const auto text = textArg(ctx, argv[0]);
        if (!text) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto search = textArg(ctx, argv[1]);
        if (!search) {
            resultText(ctx, *text);
            return;
        }
        const std::string replacement = argc > 2 ? textArg(ctx, argv[2]).value_or("") : "";
        std::string out;
        size_t start = 0;
        // The search goes on after the match in the original text, so replaced text is never
        // searched again: "aaa" with "aa" replaced by "b" gives "ba". `search` is not empty here,
        // so `start` moves forward each time. Comparing bytes is enough, as one UTF-8 character
        // cannot match in the middle of another.
        for (size_t at; (at = text->find(*search, start)) != std::string::npos; start = at + search->size())
            out.append(*text, start, at - start).append(replacement);
        out.append(*text, start);
        // When the removal leaves nothing, resultText turns the empty text into NULL.
        resultText(ctx, out);
    });
}

// `set` is a collection of characters, not a prefix or suffix: trimming "xyxab" on the left with
// "xy" leaves "ab". Whole characters are compared, so part of a multi-byte character is never cut
// off.
std::string trimmed(const std::string& text, const std::string& set, bool leading, bool trailing)
{
    const std::vector<std::string> chars = characters(text);
    const std::vector<std::string> remove = characters(set);
    auto removable = [&](const std::string& c) {
        for (const std::string& r : remove)
            if (r == c)
                return true;
        return false;
    };
    // [from, to) is the part that stays. Both loops stop when it is empty, so a text made only of
    // removable characters gives an empty text, which the callers return as NULL.
    size_t from = 0, to = chars.size();
    while (leading && from < to && removable(chars[from]))
        ++from;
    while (trailing && to > from && removable(chars[to - 1]))
        --to;
    return joined(chars, from, to - from);
}

void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        const std::string set = argc > 1 ? *textArg(ctx, argv[1]) : " ";
        // Counted in characters, so one accented letter of two bytes is accepted. LTRIM and RTRIM
        // have no such limit and take a whole set.
        if (utf8Length(set) != 1)
            throw FunctionError("ORA-30001: trim set should have only one character");
        resultText(ctx, trimmed(*textArg(ctx, argv[0]), set, true, true));
    });
}

void ltrim(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        resultText(ctx, trimmed(*textArg(ctx, argv[0]), argc > 1 ? *textArg(ctx, argv[1]) : " ", true, false));
    });
}

void rtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        resultText(ctx, trimmed(*textArg(ctx, argv[0]), argc > 1 ? *textArg(ctx, argv[1]) : " ", false, true));
    });
}

// RPAD/LPAD(text, length[, fill]): the text cut or filled to `length` characters.
template <bool Right>
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        const long long length = wholeArg(ctx, argv[1]);
        // A length of zero or less gives NULL, and this test also has to come before the cast to
        // size_t, where a negative number would become huge.
        if (length < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::vector<std::string> chars = characters(*textArg(ctx, argv[0]));
        const auto wanted = static_cast<size_t>(length);
        // Both directions cut at the right: LPAD and RPAD of "abcdef" to 3 give "abc".
        if (chars.size() >= wanted) {
            resultText(ctx, joined(chars, 0, wanted));
            return;
        }
        const std::vector<std::string> fill = characters(argc > 2 ? *textArg(ctx, argv[2]) : " ");
        std::string padding;
        // The fill repeats and may stop partway. For "ab" to 5 with "xy" the padding is "xyx", so
        // RPAD gives "abxyx" and LPAD "xyxab". The remainder needs a fill that is not empty, and
        // an empty argument has already given NULL.
        for (size_t i = 0; i < wanted - chars.size(); ++i)
            padding += fill[i % fill.size()];
        const std::string text = joined(chars, 0, chars.size());
        resultText(ctx, Right ? text + padding : padding + text);
    });
}

// INSTR(text, search[, position[, occurrence]]): the character position of the occurrence, 0
// when there is none; a negative position searches backwards from that many characters
// before the end.
void instr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        // Split into characters so that indexes are character positions and the result needs no
        // conversion from bytes.
        const std::vector<std::string> text = characters(*textArg(ctx, argv[0]));
        const std::vector<std::string> search = characters(*textArg(ctx, argv[1]));
        const long long position = argc > 2 ? wholeArg(ctx, argv[2]) : 1;
        const long long occurrence = argc > 3 ? wholeArg(ctx, argv[3]) : 1;
        if (occurrence < 1)
            throw FunctionError("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
        const auto n = static_cast<long long>(text.size()), m = static_cast<long long>(search.size());
        // Compares without bounds checks; both loops keep `at` between 0 and n - m.
        auto matchesAt = [&](long long at) {
            for (long long k = 0; k < m; ++k)
                if (text[static_cast<size_t>(at + k)] != search[static_cast<size_t>(k)])
                    return false;
            return true;
        };
        long long found = 0;
        if (position > 0) {
            // Moves on by one character after a match, so occurrences may overlap: "aa" is found
            // in "aaa" at 1 and again at 2. A search longer than the text never enters the loop.
            for (long long at = position - 1; at + m <= n; ++at)
                if (matchesAt(at) && ++found == occurrence) {
                    sqlite3_result_int64(ctx, at + 1);
                    return;
                }
        } else if (position < 0) {
            // Starts at the position counted from the end, or further left where the search still
            // fits. For "bc" in "abcabc" from -1 that is min(6 - 1, 6 - 2) = 4, a match, so the
            // result is 5, still counted from the start.
            for (long long at = std::min(n + position, n - m); at >= 0; --at)
                if (matchesAt(at) && ++found == occurrence) {
                    sqlite3_result_int64(ctx, at + 1);
                    return;
                }
        }
        // Reached when the occurrences run out, and also for position 0, which enters neither
        // loop.
        sqlite3_result_int64(ctx, 0);
    });
}

// An empty text gives NULL, not 0, because withArguments answers before the count is made.
void length(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv,
                  [&] { sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(utf8Length(*textArg(ctx, argv[0])))); });
}

void chr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        const long long code = wholeArg(ctx, argv[0]);
        // 0x10FFFF is the last Unicode code point. Beyond it the four-byte form below would not be
        // valid UTF-8.
        if (code < 0 || code > 0x10FFFF)
            throw FunctionError("ORA-01428: argument '" + std::to_string(code) + "' is out of range");
        const auto c = static_cast<unsigned long>(code);
        std::string out;
        // Encodes the code point as UTF-8: the first byte tells the number of bytes and each later
        // one carries six bits. 233 is below 0x800, so it becomes 0xC0 | 3 and 0x80 | 0x29, the
        // bytes C3 A9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        resultText(ctx, out);
    });
}

// ASCII(text): the first character's bytes in the database character set (UTF-8) as a number.
void ascii(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    withArguments(ctx, argc, argv, [&] {
        const std::string first = utf8Slice(*textArg(ctx, argv[0]), 0, 1);
        long long code = 0;
        // The bytes are read as one big-endian number: "A" gives 65, and the two bytes C3 A9 give
        // 195 * 256 + 169 = 50089. The loop variable is unsigned so that bytes above 127 do not
        // count as negative.
        for (unsigned char byte : first)
            code = code * 256 + byte;
        sqlite3_result_int64(ctx, code);
    });
}

// One row for each accepted argument count; a call with another count is refused by SQLite before
// the function runs. The bodies therefore read an optional argument only after testing `argc`.
constexpr FunctionSpec kFunctions[] = {
    {kSubstr, 2, substr, false},   {kSubstr, 3, substr, false},   {kUpper, 1, upper, false},
    {kLower, 1, lower, false},     {kInitcap, 1, initcap, false}, {kReplace, 2, replace, false},
    {kReplace, 3, replace, false}, {kTrim, 1, trim, false},       {kTrim, 2, trim, false},
    {kLtrim, 1, ltrim, false},     {kLtrim, 2, ltrim, false},     {kRtrim, 1, rtrim, false},
    {kRtrim, 2, rtrim, false},     {kRpad, 2, pad<true>, false},  {kRpad, 3, pad<true>, false},
    {kLpad, 2, pad<false>, false}, {kLpad, 3, pad<false>, false}, {kInstr, 2, instr, false},
    {kInstr, 3, instr, false},     {kInstr, 4, instr, false},     {kLength, 1, length, false},
    {kChr, 1, chr, true},          {kAscii, 1, ascii, false},
};

} // namespace

// `settings` must outlive these registrations, as each function reads it through its context when
// called.
void registerTextFunctions(sqlite3* db, OracleSettings* settings)
{
    registerFunctions(db, settings, kFunctions, std::size(kFunctions));
}

} // namespace korvo::db::sqlite::fn
