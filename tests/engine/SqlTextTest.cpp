#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Query.h"
#include "engine/SqlLexer.h"
#include "engine/SqlLines.h"
#include "engine/sqlite/SqliteDialect.h"

namespace etq {
namespace {

TEST(SqlLexer, KeepsEveryCharacter) {
  const std::string sql =
      "SELECT 'it''s :no' \"A:\"\"B\" -- :x\n/* :y */ x::text, :p1 || :P1 FROM t WHERE a := 1";
  std::string joined;
  for (const auto& t : lexSql(sql)) joined += t.text;
  EXPECT_EQ(joined, sql);
}

struct ParamCase {
  const char* sql;
  std::vector<std::string> names;
};

void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.sql; }

class ParameterNames : public testing::TestWithParam<ParamCase> {};

TEST_P(ParameterNames, FoundOncePerNameInOrder) {
  EXPECT_EQ(parameterNames(GetParam().sql), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterNames,
    testing::Values(ParamCase{"select :A, :b, :a from dual", {"A", "b"}},
                    ParamCase{"select :2 || :1 from dual", {"2", "1"}},
                    ParamCase{"select ':x', \":y\" from dual -- :z", {}},
                    ParamCase{"select a::text from t /* :c */ where b = :B", {"B"}},
                    ParamCase{"BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;", {"empresa"}},
                    ParamCase{"select x from t where d = :DATA_INICIAL and e = :data_inicial",
                              {"DATA_INICIAL"}}));

TEST(BindPlaceholders, OneNumberPerNameWhateverItsCase) {
  SqliteDialect dialect;
  std::vector<std::string> names;
  const std::string out =
      bindPlaceholders("a = :CODIGO or b = :codigo or c = :TIPO or ':CODIGO'", dialect, names);
  EXPECT_EQ(out, "a = ?1 or b = ?1 or c = ?2 or ':CODIGO'");
  EXPECT_EQ(names, (std::vector<std::string>{"CODIGO", "TIPO"}));
}

TEST(SqlLines, TextRoundTripsAndEditsBumpTheVersion) {
  SqlLines lines;
  lines.setText("SELECT *\r\nFROM t\n");
  EXPECT_EQ(lines.lines(), (std::vector<std::string>{"SELECT *", "FROM t"}));
  const auto v = lines.version();
  lines.add("/* Clausula WHERE */");
  lines.erase(1, 2);
  EXPECT_GT(lines.version(), v);
  EXPECT_EQ(lines.text(), "SELECT *\n/* Clausula WHERE */");
}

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
