// The clock rule of the register: three hours either way agree, a second more does not.
#include "fiscal/ServerClock.h"

#include <gtest/gtest.h>

namespace korvo::formulas {
namespace {

db::DateTime At(int day, int hour, int minute, int second)
{
    return db::encodeDateTime({2026, 12, day, hour, minute, second, 0});
}

TEST(ServerClock, ThreeHoursEitherWayAgreeAndOneSecondMoreDoesNot)
{
    const db::DateTime local = At(15, 12, 0, 0);
    const struct {
        db::DateTime server;
        bool differ;
    } cases[] = {
        {At(15, 12, 0, 0), false},
        {At(15, 15, 0, 0), false},   // exactly 0.125 day ahead
        {At(15, 9, 0, 0), false},    // exactly 0.125 day behind
        {At(15, 15, 0, 1), true},
        {At(15, 8, 59, 59), true},
        {At(16, 12, 0, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelogiosDivergem(c.server, local), c.differ) << c.server.days;
    // Across midnight the day count's fraction carries no rounding into the comparison.
    EXPECT_FALSE(RelogiosDivergem(At(16, 2, 0, 0), At(15, 23, 0, 0)));
    EXPECT_TRUE(RelogiosDivergem(At(16, 2, 0, 1), At(15, 23, 0, 0)));
}

} // namespace
} // namespace korvo::formulas
