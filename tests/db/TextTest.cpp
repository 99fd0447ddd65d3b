// The text helpers every layer shares, and the one rule for NAME=VALUE lines.
#include "platform/db/NameValue.h"
#include "platform/db/TextUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvo::db {
namespace {

TEST(TextTest, TrimsBlanksAndControlsAndFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(trim(" \t\r\nSQ_X \x01"), "SQ_X");
    EXPECT_EQ(trim("   "), "");
    // The ú keeps its case because its UTF-8 bytes lie outside ASCII. For the same reason São and
    // SÃO do not match below.
    EXPECT_EQ(toUpper("Indústria Ltda"), "INDúSTRIA LTDA");
    EXPECT_EQ(toLower("Ctrl+F"), "ctrl+f");
    EXPECT_TRUE(equalsNoCase("korvo_user", "KORVO_USER"));
    EXPECT_FALSE(equalsNoCase("São", "SÃO"));
}

TEST(TextTest, NameValueLinesFollowOneRule)
{
    // Names are trimmed and upper-cased, and only the first equals sign splits, so sslmode=require
    // stays in the value. An empty value is still an entry, unlike a comment or a line without an
    // equals sign.
    const struct {
        const char* line;
        const char* name;    // nullptr: the line gives nothing
        const char* value;
    } cases[] = {
        {"USER NAME=ADMIN", "USER NAME", "ADMIN"},
        {"  Role Korvo_User Password =  senha com blanks; e ponto \r", "ROLE KORVO_USER PASSWORD", "senha com blanks; e ponto"},
        {"SERVER NAME=postgresql://a@b/c?sslmode=require", "SERVER NAME", "postgresql://a@b/c?sslmode=require"},
        {"PASSWORD=", "PASSWORD", ""},
        {"# PASSWORD=x", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"no equals sign", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = parseNameValue(c.line);
        ASSERT_EQ(entry.has_value(), c.name != nullptr);
        if (entry) {
            EXPECT_EQ(entry->name, c.name);
            EXPECT_EQ(entry->value, c.value);
        }
    }
    // A later line replaces an earlier one of the same folded name: a=1 and then A = 3 leave 3.
    std::istringstream file("a=1\n# a=2\nA = 3\nb=x=y\n");
    EXPECT_EQ(readNameValues(file), (NameValues{{"A", "3"}, {"B", "x=y"}}));
}

} // namespace
} // namespace korvo::db
