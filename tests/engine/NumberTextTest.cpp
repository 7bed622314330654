#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "Engines.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/NumberText.h"
#include "engine/Query.h"
#include "engine/Value.h"

namespace etq {
namespace {

// Qt hands the user's regional settings to the C library; under Brazilian
// ones "53.5" must still read as fifty-three and a half.
class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    m_saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr)
        << "the pt_BR.UTF-8 locale is missing (scripts/setup.sh generates it)";
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, m_saved.c_str()); }

 private:
  std::string m_saved;
};

struct DecimalCase {
  const char* text;
  std::optional<double> value;
};

TEST_F(CommaLocale, DecimalTextReadsWithAPoint) {
  const DecimalCase cases[] = {
      {"53.5", 53.5},        {" -12.25 ", -12.25},    {"+3", 3.0},
      {"1e3", 1000.0},       {"53,5", std::nullopt},  {"", std::nullopt},
      {"  ", std::nullopt},  {"12abc", std::nullopt}, {"1e999", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt},   {"+-1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << c.text;
}

TEST_F(CommaLocale, ValuesConvertWithAPoint) {
  EXPECT_DOUBLE_EQ(Value::text("53.5").asFloat(), 53.5);
  EXPECT_EQ(Value::number(1235.567).asText(), "1235.567");
  EXPECT_EQ(plainNumberText(0.1), "0.1");
  EXPECT_THROW(Value::text("53,5").asFloat(), ConversionError);
}

class CommaLocaleOnEngine : public testing::TestWithParam<test::TestEngine> {};

TEST_P(CommaLocaleOnEngine, FractionsComeBackWhole) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr);
  test::FreshDatabase fresh(GetParam());
  Database db("Data_Base");
  fresh.configure(db);
  Query q(db);
  q.setSql("SELECT 53.5 N, :P P FROM DUAL");
  q.paramByName("P").setFloat(1235.567);
  q.open();
  const double n = q.fieldByName("N").asFloat(), p = q.fieldByName("P").asFloat();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_DOUBLE_EQ(n, 53.5);
  EXPECT_DOUBLE_EQ(p, 1235.567);
}

INSTANTIATE_TEST_SUITE_P(Engines, CommaLocaleOnEngine, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
