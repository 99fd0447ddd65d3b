/*
 * Gives each test the server of its engine parameter, or skips it with the reason korvoServer()
 * reports.
 */
#include "tests/support/EngineTest.h"

namespace korvo::test {

void PrintTo(Engine engine, std::ostream* out) { *out << engineName(engine); }

void EngineTest::SetUp()
{
    std::string why;
    server_ = korvoServer(GetParam(), why);
    if (!server_)
        GTEST_SKIP() << why;
}

std::string engineTestName(const ::testing::TestParamInfo<Engine>& info) { return engineName(info.param); }

} // namespace korvo::test
