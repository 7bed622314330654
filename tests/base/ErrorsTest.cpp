#include <gtest/gtest.h>

#include "base/Errors.h"

namespace etq {
namespace {

struct RedactCase {
  const char* text;
  const char* shown;
};

void PrintTo(const RedactCase& c, std::ostream* os) { *os << c.text; }

class RedactSecrets : public testing::TestWithParam<RedactCase> {};

TEST_P(RedactSecrets, HidesTheWholeValueAndKeepsTheRest) {
  EXPECT_EQ(redactSecrets(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedactSecrets,
    testing::Values(
        RedactCase{"SET ROLE VELOR_USER IDENTIFIED BY S3cret;",
                   "SET ROLE VELOR_USER IDENTIFIED BY ***;"},
        // A role password runs to the end of the statement, whatever it holds.
        RedactCase{"Statement: SET ROLE VELOR_USER IDENTIFIED BY my secret words",
                   "Statement: SET ROLE VELOR_USER IDENTIFIED BY ***"},
        RedactCase{"identified by 'my secret words'", "identified by ***"},
        RedactCase{"IDENTIFIED BY \"quoted\" ;", "IDENTIFIED BY *** ;"},
        RedactCase{"IDENTIFIED BY a;b\tc'd\"e", "IDENTIFIED BY ***"},
        RedactCase{"IDENTIFIED\tBY\n  pw", "IDENTIFIED\tBY\n  ***"},
        // Connection strings: quoted values, blanks, and the next keyword.
        RedactCase{"host=db password='a b''c' user=x", "host=db password=*** user=x"},
        RedactCase{"host=db password='it\\'s' user=x", "host=db password=*** user=x"},
        RedactCase{"host=db password = my secret words user=x", "host=db password = *** user=x"},
        RedactCase{"password=\"quoted\" dbname=d", "password=*** dbname=d"},
        RedactCase{"password=a;b\tc port=1", "password=*** port=1"},
        // Parameter lines and settings: to the end of the line.
        RedactCase{"PASSWORD=my secret words\nUSER NAME=x", "PASSWORD=***\nUSER NAME=x"},
        RedactCase{"database.role_password = VELOR USER;1", "database.role_password = ***"},
        RedactCase{"postgresql://ana:s3cr%20t@db:5432/erp?sslmode=require",
                   "postgresql://ana:***@db:5432/erp?sslmode=require"},
        // Nothing secret, nothing changed.
        RedactCase{"no secrets here; password policy applies",
                   "no secrets here; password policy applies"},
        RedactCase{"postgresql://ana@db/erp", "postgresql://ana@db/erp"},
        RedactCase{"ROLE_PASSWORD_HASH", "ROLE_PASSWORD_HASH"},
        RedactCase{"IDENTIFIED BY", "IDENTIFIED BY"}));

// Every error of the module is masked as it is made.
TEST(RedactSecrets, EveryErrorMessageIsMasked) {
  const DatabaseError e(
      "Cannot connect: host=x password=my secret words\nStatement: SET ROLE R "
      "IDENTIFIED BY 'other secret'");
  EXPECT_STREQ(e.what(),
               "Cannot connect: host=x password=***\nStatement: SET ROLE R IDENTIFIED BY ***");
}

}  // namespace
}  // namespace etq
