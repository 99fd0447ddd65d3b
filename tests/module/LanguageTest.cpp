/*
 * Checks how the LANGUAGE parameter's text becomes a language number: blanks around a digit are
 * ignored, and anything unusable falls back to 1.
 */
#include "module/Lifecycle.h"

#include <gtest/gtest.h>

namespace korvo::formulas {
namespace {

TEST(HandOverLanguage, AnythingButOneTwoOrThreeIsPortuguese)
{
    const struct {
        const char* value;
        int language;
    } cases[] = {
        {"", 1}, {"x", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {" 3 ", 3}, {"0", 1}, {"4", 1}, {"-2", 1}, {"2.0", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromParameter(c.value), c.language) << '"' << c.value << '"';
}

} // namespace
} // namespace korvo::formulas
