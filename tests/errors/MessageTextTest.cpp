// Error texts made readable for the window: valid UTF-8 passes unchanged, stray bytes read as
// Latin-1 characters; long texts cut at a character boundary.
#include "errors/MessageText.h"

#include <gtest/gtest.h>

namespace korvo::formulas {
namespace {

TEST(MessageText, InvalidBytesReadAsLatin1AndValidUtf8StaysAsItIs)
{
    const struct {
        const char* raw;
        const char* readable;
    } cases[] = {
        {"Inconsistência ✓ 𝄞", "Inconsistência ✓ 𝄞"},   // two, three and four bytes
        {"opera\xE7\xE3o", "operação"},                   // Latin-1 letters
        {"a\x80z", "a\xC2\x80z"},                          // a lone continuation byte
        {"\xC3", "Ã"},                                     // a sequence cut short at the end
        {"\xC0\xAF", "À¯"},                                // an overlong form
        {"\xED\xA0\x80", "í\xC2\xA0\xC2\x80"},             // a surrogate
        {"\xF4\x90\x80\x80", "ô\xC2\x90\xC2\x80\xC2\x80"}, // beyond U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableText(c.raw), c.readable) << c.raw;
}

TEST(MessageText, ShortenedAtACharacterBoundary)
{
    EXPECT_EQ(shortenedText("ação", 4), "ação");
    EXPECT_EQ(shortenedText("ação", 2), "aç…");
    EXPECT_EQ(shortenedText("", 0), "");
    EXPECT_EQ(unixLineBreaks("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

} // namespace
} // namespace korvo::formulas
