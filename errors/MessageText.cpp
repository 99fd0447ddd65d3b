/*
 * Turns raw bytes into UTF-8 and prepares that text for display. readableText asks sequenceLength
 * at each position whether to copy a sequence or convert one byte. shortenedText counts characters
 * by their lead bytes, so it needs text that is already UTF-8.
 */
#include "errors/MessageText.h"

namespace korvo::formulas {

namespace {

// The length of the valid UTF-8 sequence that starts at text[at], or 0 when none does
// (overlong forms, surrogates and values above U+10FFFF are not valid).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;   // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 is overlong; after 0xED one above 0x9F is a
        // surrogate.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    // The size test comes first, so a sequence cut off by the end of the text is rejected before
    // its bytes are read.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

// Meant for bytes from 0x80 up, since sequenceLength accepts ASCII itself. 0xE7 becomes 0xC3 0xA7.
void appendLatin1(std::string& out, unsigned char byte)
{
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

} // namespace

std::string readableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            appendLatin1(out, static_cast<unsigned char>(text[at]));
            // Moves on by one byte, so a valid sequence right after a bad byte is still
            // recognised.
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

std::string shortenedText(std::string_view text, std::size_t limit)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // Compares before counting: "ação" with limit 2 stops at "ã" and gives "aç…". Text of
        // exactly limit characters is returned whole.
        if (starts && characters++ == limit)
            return std::string(text.substr(0, at)) + "…";
    }
    return std::string(text);
}

std::string unixLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r') {
            out += text[at];
            continue;
        }
        out += '\n';
        // Skips the LF of a CR LF pair, so the pair yields one break; CR CR LF yields two.
        if (at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
    }
    return out;
}

} // namespace korvo::formulas
