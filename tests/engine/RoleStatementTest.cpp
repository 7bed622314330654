#include <gtest/gtest.h>

#include "base/Errors.h"
#include "engine/RoleStatement.h"

namespace etq {
namespace {

struct RoleCase {
  const char* sql;
  const char* role;
  const char* password;
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.sql; }

class RoleStatement : public testing::TestWithParam<RoleCase> {};

TEST_P(RoleStatement, PasswordRunsToTheEndOfTheStatement) {
  const auto parsed = parseRoleStatement(GetParam().sql);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->role, GetParam().role);
  EXPECT_EQ(parsed->password, GetParam().password);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoleStatement,
    testing::Values(RoleCase{"SET ROLE VELOR_USER IDENTIFIED BY ABC123", "VELOR_USER", "ABC123"},
                    RoleCase{"set role velor_user identified by \"it's\";", "velor_user", "it's"},
                    RoleCase{"SET ROLE VELOR_USER IDENTIFIED BY my secret words ;", "VELOR_USER",
                             "my secret words"},
                    RoleCase{"SET ROLE VELOR_USER IDENTIFIED BY a'b;c", "VELOR_USER", "a'b;c"}));

TEST(RoleStatement, OtherTextIsNoneAndAnIncompleteOneIsRefused) {
  EXPECT_FALSE(parseRoleStatement("SELECT 'SET ROLE x IDENTIFIED BY y' FROM DUAL"));
  EXPECT_FALSE(parseRoleStatement("SET DATESTYLE TO ISO"));
  EXPECT_THROW(parseRoleStatement("SET ROLE VELOR_USER"), DatabaseError);
}

}  // namespace
}  // namespace etq
