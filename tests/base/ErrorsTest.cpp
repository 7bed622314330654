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
        // As SQL reads it: comments for blanks, a quoted password right after BY.
        RedactCase{"IDENTIFIED BY\"s3cr3t\"", "IDENTIFIED BY***"},
        RedactCase{"IDENTIFIED/* x */BY pw", "IDENTIFIED/* x */BY ***"},
        RedactCase{"IDENTIFIED BY -- x\n pw;", "IDENTIFIED BY -- x\n ***;"},
        RedactCase{"IDENTIFIED BYPASS", "IDENTIFIED BYPASS"},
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
        // A secret key in what a URI takes for its user is masked as well.
        RedactCase{"x://u\"pwd\"=hunter2:y@h", "x://u\"pwd\"=******@h"},
        RedactCase{"x://token=abc:def@h/", "x://token=******@h/"},
        // The usual key forms: other keys, ":" as well as "=", JSON, any
        // case and blanks, and ";", "," or "&" before the next key.
        RedactCase{"pwd=hunter2;uid=u", "pwd=***;uid=u"},
        RedactCase{"Driver={PG};Server=h;UID=u;PWD=hunter 2;Port=1",
                   "Driver={PG};Server=h;UID=u;PWD=***;Port=1"},
        RedactCase{"password: x", "password: ***"},
        RedactCase{"Password :  hunter2  ", "Password :  ***  "},
        RedactCase{"{\"password\":\"x\"}", "{\"password\":***}"},
        RedactCase{"{\"user\": \"u\", \"passwd\": \"a\\\"b\", \"n\": 1}",
                   "{\"user\": \"u\", \"passwd\": ***, \"n\": 1}"},
        RedactCase{"{'Senha': 'x y'}", "{'Senha': ***}"}, RedactCase{"senha=x", "senha=***"},
        RedactCase{"SENHA = abc def", "SENHA = ***"},
        RedactCase{"client_secret=s3&grant=all", "client_secret=***&grant=all"},
        RedactCase{"api_token: abc123, user: u", "api_token: ***, user: u"},
        RedactCase{"Authorization token=abc.def", "Authorization token=***"},
        // A value on the line after its key is the key's value.
        RedactCase{"Parâmetros: password=\nhunter2\nStatement: SELECT 1",
                   "Parâmetros: password=\n***\nStatement: SELECT 1"},
        RedactCase{"password=\r\n  hunter2 port=5", "password=\r\n  *** port=5"},
        // Nothing secret, nothing changed.
        RedactCase{"no secrets here; password policy applies",
                   "no secrets here; password policy applies"},
        RedactCase{"postgresql://ana@db/erp", "postgresql://ana@db/erp"},
        RedactCase{"ROLE_PASSWORD_HASH", "ROLE_PASSWORD_HASH"},
        RedactCase{"IDENTIFIED BY", "IDENTIFIED BY"},
        RedactCase{"passwords=3 password_hash=x tokens: 2",
                   "passwords=3 password_hash=x tokens: 2"},
        RedactCase{"std::secret::value", "std::secret::value"},
        // SQLite quotes the statement's text after this, not a value.
        RedactCase{"unrecognized token: \"'\"", "unrecognized token: \"'\""}));

// What the module knows to be secret is masked wherever it stands, glued
// to other text or in a form no key names.
TEST(RedactSecrets, KnownSecretsAreMaskedWhateverSurroundsThem) {
  registerSecret("hunter2");
  registerSecret("it's");
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"falha: xhunter2y", "falha: x***y"},
      {"valor hunter2 recusado", "valor *** recusado"},
      {"'it''s' is wrong", "'***' is wrong"},
      {"hunter2hunter2", "******"},
  };
  for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.text), c.shown) << c.text;
  forgetSecrets();
  EXPECT_EQ(redactSecrets("valor hunter2"), "valor hunter2");
}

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
