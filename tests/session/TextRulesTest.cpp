/*
 * Checks the two text-to-number parsers with tables of inputs, where an empty optional stands for
 * refused text. Both must take the whole text or nothing, apart from surrounding spaces.
 */
#include "session/TextRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvo::formulas {
namespace {

TEST(WholeNumber, AcceptsOnlyDecimalDigitsWithASign)
{
    // "2x" and "2.0" are refused instead of being cut to 2, and 99999999999 because it does not
    // fit an int.
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"3", 3}, {" 2 ", 2}, {"+1", 1}, {"-4", -4}, {"", std::nullopt}, {"x", std::nullopt},
        {"2x", std::nullopt}, {"2.0", std::nullopt}, {"99999999999", std::nullopt}, {"+", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Decimal, FollowsTheGivenSeparator)
{
    // Only the given separator counts: with ',' the text "12.5" is refused, not read as 12 or 125.
    // Exponents pass, but infinity, not-a-number and the overflowing "1e999" do not.
    const struct {
        const char* text;
        char separator;
        std::optional<double> expected;
    } cases[] = {
        {"12", ',', 12.0},    {"12,5", ',', 12.5},        {"12.5", ',', std::nullopt},
        {"12.5", '.', 12.5},  {"12,5", '.', std::nullopt}, {" 7 ", '.', 7.0},
        {"1e2", '.', 100.0},  {"abc", '.', std::nullopt},  {"", '.', std::nullopt},
        {"inf", '.', std::nullopt}, {"nan", '.', std::nullopt}, {"1e999", '.', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDecimal(c.text, c.separator), c.expected) << '"' << c.text << "\" with '" << c.separator << "'";
}

} // namespace
} // namespace korvo::formulas
