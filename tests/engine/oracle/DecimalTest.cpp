#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "OracleTestUtil.h"
#include "base/Errors.h"
#include "engine/oracle/Decimal.h"

namespace etq::oracle {
namespace {

// "-12.5" style rendering through the public accessors only.
std::string text(const Decimal& d) {
  const std::string fraction = d.fractionDigits();
  return (d.isNegative() ? "-" : "") + d.integerDigits() + (fraction.empty() ? "" : "." + fraction);
}

TEST(DecimalTest, FromDoubleTakesTheShortestRoundTripText) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {53.123, "53.123"},     {0.1, "0.1"},
      {-0.5, "-0.5"},         {1e20, "100000000000000000000"},
      {1.5e-7, "0.00000015"}, {1.0 / 3, "0.3333333333333333"},
      {123456.0, "123456"},   {-0.0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(text(Decimal::fromDouble(c.value)), c.expected);
  }
}

TEST(DecimalTest, ArithmeticOnReadDoublesIsExact) {
  // The reason the class exists: the server computes these exactly.
  EXPECT_EQ(text(Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2)), "0.3");
  EXPECT_EQ(text(Decimal::fromDouble(53.123).shifted(3)), "53123");
  EXPECT_EQ(text(Decimal::fromDouble(1.005).shifted(2).rounded(0)), "101");
}

TEST(DecimalTest, FromDoubleRejectsNonFiniteValues) {
  EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), ConversionError);
  EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()), ConversionError);
}

TEST(DecimalTest, FromIntegerCoversTheWholeRange) {
  EXPECT_EQ(text(Decimal::fromInteger(0)), "0");
  EXPECT_TRUE(Decimal::fromInteger(0).isZero());
  EXPECT_EQ(text(Decimal::fromInteger(-1200)), "-1200");
  EXPECT_EQ(text(Decimal::fromInteger(std::numeric_limits<int64_t>::min())),
            "-9223372036854775808");
}

TEST(DecimalTest, ParseAcceptsPlainDecimalText) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"12.50", "12.5"}, {" -0,5 ", "-0.5"}, {".5", "0.5"},         {"5.", "5"},
      {"+7", "7"},       {"1e3", "1000"},    {"-1.5E-2", "-0.015"}, {"000120.0300", "120.03"},
      {"-0.000", "0"},   {"2.5e+1", "25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::optional<Decimal> d = Decimal::parse(c.input);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(text(*d), c.expected);
  }
}

TEST(DecimalTest, ParseRejectsAnythingElse) {
  for (const char* input : {"", "   ", "abc", "1.2.3", "1,5,0", "1e", "1e+", "1 2", "--1", ".", "-",
                            "12a", "0x10", "1e999999999"}) {
    SCOPED_TRACE(input);
    EXPECT_FALSE(Decimal::parse(input).has_value());
  }
}

TEST(DecimalTest, AdditionHandlesSignsCarriesAndBorrows) {
  const struct {
    const char* a;
    const char* b;
    const char* sum;
  } cases[] = {
      {"999.9", "0.1", "1000"},
      {"0.5", "-0.25", "0.25"},
      {"-0.5", "0.25", "-0.25"},
      {"-2", "-3.001", "-5.001"},
      {"1000", "-0.001", "999.999"},
      {"1e20", "1e-20", "100000000000000000000.00000000000000000001"},
      {"0", "-7", "-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " + " + c.b);
    EXPECT_EQ(text(dec(c.a) + dec(c.b)), c.sum);
    EXPECT_EQ(text(dec(c.b) + dec(c.a)), c.sum);
  }
}

TEST(DecimalTest, OppositesCancelToAnUnsignedZero) {
  const Decimal zero = dec("12.34") + -dec("12.34");
  EXPECT_TRUE(zero.isZero());
  EXPECT_FALSE(zero.isNegative());
  EXPECT_FALSE((-Decimal()).isNegative());
}

TEST(DecimalTest, ShiftedMovesTheDecimalPoint) {
  EXPECT_EQ(text(dec("1.234").shifted(2)), "123.4");
  EXPECT_EQ(text(dec("-53500").shifted(-3)), "-53.5");
  EXPECT_EQ(text(dec("5").shifted(-3)), "0.005");
  EXPECT_TRUE(Decimal().shifted(5).isZero());
}

TEST(DecimalTest, RoundedGoesHalfAwayFromZero) {
  const struct {
    const char* value;
    int decimals;
    const char* expected;
  } cases[] = {
      {"2.0005", 3, "2.001"}, {"-2.0005", 3, "-2.001"}, {"2.0004999", 3, "2"},
      {"0.5", 0, "1"},        {"-0.5", 0, "-1"},        {"999.95", 1, "1000"},
      {"1250", -2, "1300"},   {"1249", -2, "1200"},     {"123.456", 5, "123.456"},
      {"0.0049", 2, "0"},     {"-0.0049", 2, "0"},      {"9.5", -2, "0"},
      {"95", -2, "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " @" + std::to_string(c.decimals));
    const Decimal r = dec(c.value).rounded(c.decimals);
    EXPECT_EQ(text(r), c.expected);
  }
}

TEST(DecimalTest, ToDoubleGivesTheNearestDouble) {
  EXPECT_EQ(dec("53.123").toDouble(), 53.123);
  EXPECT_EQ(dec("-0.3").toDouble(), -0.3);
  EXPECT_EQ((Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2)).toDouble(), 0.3);
  EXPECT_EQ(dec("1e-400").toDouble(), 0.0);
  EXPECT_EQ(dec("1e400").toDouble(), std::numeric_limits<double>::infinity());
}

TEST(DecimalTest, DigitAccessorsSplitAtThePoint) {
  EXPECT_EQ(dec("0.05").integerDigits(), "0");
  EXPECT_EQ(dec("0.05").fractionDigits(), "05");
  EXPECT_EQ(dec("1200").integerDigits(), "1200");
  EXPECT_EQ(dec("1200").fractionDigits(), "");
  EXPECT_EQ(dec("-12.340").integerDigits(), "12");
  EXPECT_EQ(dec("-12.340").fractionDigits(), "34");
}

}  // namespace
}  // namespace etq::oracle
