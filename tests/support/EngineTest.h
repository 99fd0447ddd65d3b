// A suite written once and run on each engine (tests/support/KorvoServers.h):
//
//   class MySuite : public korvo::test::EngineTest {};
//   TEST_P(MySuite, Something) { auto db = server().connect("ADMIN"); ... }
//   KORVO_INSTANTIATE_ON_ENGINES(MySuite);
//
// Its binary is declared with korvo_add_engine_test (cmake/KorvoTesting.cmake), so that CTest
// starts the PostgreSQL cluster first. Without a cluster (a binary run by hand) the PostgreSQL
// cases are skipped, saying why.
#pragma once

#include "tests/support/KorvoServers.h"

#include <gtest/gtest.h>

namespace korvo::test {

void PrintTo(Engine engine, std::ostream* out);

// A suite run once on each engine; server() is the engine's server.
class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    KorvoServer& server() const { return *server_; }

private:
    KorvoServer* server_ = nullptr;
};

std::string engineTestName(const ::testing::TestParamInfo<Engine>& info);

} // namespace korvo::test

#define KORVO_INSTANTIATE_ON_ENGINES(Suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                         \
                             ::testing::Values(::korvo::test::Engine::SQLite, ::korvo::test::Engine::PostgreSQL),   \
                             ::korvo::test::engineTestName)
