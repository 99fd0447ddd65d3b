// The form in which a statement may appear in an error: no password of SET ROLE.
#include "platform/db/OracleSql.h"

#include <gtest/gtest.h>

namespace korvo::db::oracle {
namespace {

TEST(DialectTest, HidesThePasswordOfSetRole)
{
    EXPECT_EQ(scrubSecrets("SET ROLE r IDENTIFIED BY Abc123"), "SET ROLE r IDENTIFIED BY ***");
    EXPECT_EQ(scrubSecrets("alter user x identified by \"p w\" account"), "alter user x identified by *** account");
    EXPECT_EQ(scrubSecrets("SET ROLE r IDENTIFIED BY 9XY8Z;"), "SET ROLE r IDENTIFIED BY ***;");
    EXPECT_EQ(secretsOf("SET ROLE r IDENTIFIED BY Abc123"), std::vector<std::string>{"Abc123"});
    EXPECT_EQ(secretsOf("SET ROLE r IDENTIFIED BY 9XY8Z"), std::vector<std::string>{"9XY8Z"});
}

} // namespace
} // namespace korvo::db::oracle
