/*
 * Walks UTF-8 text one character at a time, taking each step's size from charLength(). The case
 * mappers share one template that rewrites ASCII and two-byte Latin-1 letters and copies other
 * characters as they are. Since a step is at least one byte, even malformed input is walked to its
 * end.
 */
#include "platform/db/Utf8Text.h"

namespace korvo::db {

namespace {

// Length in bytes of the character that starts with `lead`; 1 for a malformed lead byte.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

std::size_t charLength(std::string_view text, std::size_t pos)
{
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[pos]));
    // A sequence cut off by the end of the text counts as one byte, so callers never read or step
    // past the end. Continuation bytes are not checked.
    return pos + length <= text.size() ? length : 1;
}

// Latin-1 letters: U+00C0..U+00DE upper, U+00E0..U+00FE lower, except U+00D7 and U+00F7 (x and ÷).
template <bool ToUpper>
std::string mapCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (ToUpper && c >= 'a' && c <= 'z')
                out += static_cast<char>(c - 32);
            else if (!ToUpper && c >= 'A' && c <= 'Z')
                out += static_cast<char>(c + 32);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = charLength(text, i);
        if (length == 2 && c == 0xC3) {
            // Lead byte C3 covers U+00C0 to U+00FF. For "é", C3 A9, the low six bits 0x29 give
            // point 0xE9; upper case is 0xC9, written back as C3 89, "É".
            const unsigned point = 0xC0 + (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            unsigned mapped = point;
            // U+00FF is outside the range because its capital is not a Latin-1 letter.
            if (ToUpper && point >= 0xE0 && point <= 0xFE && point != 0xF7)
                mapped = point - 0x20;
            else if (!ToUpper && point >= 0xC0 && point <= 0xDE && point != 0xD7)
                mapped = point + 0x20;
            out += static_cast<char>(0xC3);
            out += static_cast<char>(0x80 | (mapped & 0x3F));
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

} // namespace

std::string upperUtf8(std::string_view text)
{
    return mapCase<true>(text);
}

std::string lowerUtf8(std::string_view text)
{
    return mapCase<false>(text);
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
        ++count;
    return count;
}

std::string utf8Slice(std::string_view text, std::size_t first, std::size_t count)
{
    std::size_t i = 0;
    // Both loops count characters but add bytes: from "Indústria", first 2 and count 2 give "dú",
    // three bytes. A `first` beyond the end leaves an empty text.
    for (std::size_t skipped = 0; i < text.size() && skipped < first; ++skipped)
        i += charLength(text, i);
    std::size_t end = i;
    for (std::size_t taken = 0; end < text.size() && taken < count; ++taken)
        end += charLength(text, end);
    return std::string(text.substr(i, end - i));
}

} // namespace korvo::db
