#include <gtest/gtest.h>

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

}  // namespace
}  // namespace etq
