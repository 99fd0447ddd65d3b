// Date-times as day counts and the conversions of Variant.
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Variant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvo::db {
namespace {

struct DateCase {
    const char* iso;
    double days;
};

TEST(DateTimeTest, DayCountsFromTheEpochRoundTripThroughIsoText)
{
    // Day 0 is 1899-12-30 and the fraction is the time of day: 03:00 is 3/24, or 0.125, and 18:00
    // is 0.75. Such eighths are exact in binary, so the way back to text loses nothing.
    const DateCase cases[] = {
        {"1899-12-30 00:00:00", 0.0},
        {"1900-01-01 00:00:00", 2.0},
        {"2000-01-01 00:00:00", 36526.0},
        {"2000-01-01 03:00:00", 36526.125},
        {"2026-12-15 18:00:00", 46371.75},
        {"2024-02-29 12:00:00", 45351.5},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.iso);
        const auto parsed = parseIsoText(c.iso);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_DOUBLE_EQ(parsed->days, c.days);
        EXPECT_EQ(toIsoText(DateTime{c.days}), c.iso);
    }
}

TEST(DateTimeTest, RejectsTextThatIsNotARealDate)
{
    // 2023 is no leap year, April has 30 days and hour 24 does not exist. Each text goes to both
    // parsers, so neither may let it through.
    for (const char* bad : {"2023-02-29", "2024-13-01", "31/04/2024", "2024-01-01 24:00", "hoje", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseIsoText(bad).has_value());
        EXPECT_FALSE(parseDisplayText(bad).has_value());
    }
    EXPECT_DOUBLE_EQ(parseDisplayText("01/01/2000")->days, 36526.0);
    EXPECT_EQ(toDisplayText(DateTime{36526.125}), "01/01/2000 03:00:00");
    // At midnight the display text leaves out the time.
    EXPECT_EQ(toDisplayText(DateTime{36526.0}), "01/01/2000");
}

TEST(DateTimeTest, RefusesDayCountsThatAreNoDate)
{
    // The finite limits lie just past the calendar's ends: 2958465.5 is noon on the last day of
    // year 9999, so 2958466 would start year 10000, and -693594.5 falls before 0001-01-01.
    for (double days : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, 2958466.0, -693594.5}) {
        SCOPED_TRACE(days);
        EXPECT_THROW(decodeDateTime(DateTime{days}), EConvertError);
        EXPECT_THROW(Variant(DateTime{days}).asText(), EConvertError);
    }
    EXPECT_EQ(toIsoText(DateTime{2958465.5}), "9999-12-31 12:00:00");
    EXPECT_EQ(toIsoText(DateTime{-693593.0}), "0001-01-01 00:00:00");
}

TEST(DateTimeTest, ShortDateTextFollowsTheShortDateFormat)
{
    // The format is a setting shared beyond this test, so it is put back at the end.
    const std::string saved = shortDateFormat();
    const DateTime evening = *parseIsoText("2023-12-04 21:30:00");
    setShortDateFormat("dd/mm/yyyy");
    EXPECT_EQ(dateToShortText(evening), "04/12/2023");
    setShortDateFormat("yyyy-mm-dd");
    EXPECT_EQ(dateToShortText(evening), "2023-12-04");
    setShortDateFormat(saved);
}

TEST(VariantTest, ConvertsBetweenKinds)
{
    EXPECT_EQ(Variant(1.0).asText(), "1");
    EXPECT_EQ(Variant(12.5).asText(), "12.5");
    // The sum is slightly above 0.3 in binary; the text rounds that away.
    EXPECT_EQ(Variant(0.1 + 0.2).asText(), "0.3");
    EXPECT_EQ(Variant(-1500.25).asText(), "-1500.25");
    EXPECT_EQ(Variant(std::int64_t{42}).asText(), "42");
    EXPECT_DOUBLE_EQ(Variant(" 12.5 ").asFloat(), 12.5);
    EXPECT_EQ(Variant("7").asInteger(), 7);
    // Rounds to the nearest whole number; cutting off the fraction would give 2.
    EXPECT_EQ(Variant(2.6).asInteger(), 3);
    EXPECT_DOUBLE_EQ(Variant("2000-01-01").asDateTime().days, 36526.0);
    EXPECT_DOUBLE_EQ(Variant("01/01/2000 03:00").asDateTime().days, 36526.125);
    EXPECT_EQ(Variant().asText(), "");
    EXPECT_EQ(Variant().asInteger(), 0);
    EXPECT_TRUE(Variant(std::int64_t{3}) == Variant(3.0));
    // Null and empty text both read as "", yet they must not compare equal.
    EXPECT_FALSE(Variant() == Variant(""));
}

TEST(VariantTest, TextThatIsNotANumberOrDateIsAConversionError)
{
    EXPECT_THROW(Variant("abc").asFloat(), EConvertError);
    EXPECT_THROW(Variant("1.5x").asInteger(), EConvertError);
    EXPECT_THROW(Variant("32/01/2000").asDateTime(), EConvertError);
    // The block checks only the message and would pass if nothing were thrown; the first
    // EXPECT_THROW, on the same call, covers that case.
    try {
        Variant("abc").asFloat();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

} // namespace
} // namespace korvo::db
