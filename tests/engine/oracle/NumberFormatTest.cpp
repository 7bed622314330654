#include <gtest/gtest.h>

#include <string>

#include "OracleTestUtil.h"
#include "base/Errors.h"
#include "engine/oracle/NumberFormat.h"

namespace etq::oracle {
namespace {

TEST(NumberFormatTest, NumberTextOfOrdinaryNumbers) {
  const struct {
    const char* value;
    char decimalChar;
    const char* expected;
  } cases[] = {
      {"123456", ',', "123456"},
      {"53.5", ',', "53,5"},
      {"53.5", '.', "53.5"},
      {"0.5", ',', ",5"},
      {"-0.5", ',', "-,5"},
      {"0", ',', "0"},
      {"-0", ',', "0"},
      {"1000", ',', "1000"},
      {"1e20", ',', "100000000000000000000"},
      {"-12.0500", '.', "-12.05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numberText(dec(c.value), c.decimalChar), c.expected);
  }
  EXPECT_EQ(numberText(Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2), ','), ",3");
}

// Oracle's conversion is limited to 40 characters: fixed notation while it
// fits, rounded to fit while that keeps more digits than E notation, else E
// notation filled with zeros to the 40 characters.
TEST(NumberFormatTest, NumberTextPastFortyCharacters) {
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"1e39", "1000000000000000000000000000000000000000"},
      {"1e-39", ".000000000000000000000000000000000000001"},
      {"1e40", "1.0000000000000000000000000000000000E+40"},
      {"-1e39", "-1.000000000000000000000000000000000E+39"},
      {"1e-40", "1.0000000000000000000000000000000000E-40"},
      {"1.5e-39", "1.5000000000000000000000000000000000E-39"},
      {"12345678901234567890123456789012345678901", "1.2345678901234567890123456789012346E+40"},
      {"0.0000012345678901234567890123456789012345678", "1.2345678901234567890123456789012346E-06"},
      {"0.0012345678901234567890123456789012345678", ".001234567890123456789012345678901234568"},
      {"-0.012345678901234567890123456789012345678", "-.01234567890123456789012345678901234568"},
      {"123456789012345678901234567890123456789.5", "123456789012345678901234567890123456790"},
      {"0.3333333333333333333333333333333333333333", ".333333333333333333333333333333333333333"},
      {"0.9999999999999999999999999999999999999999", "1"},
      {"1e100", "1.000000000000000000000000000000000E+100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numberText(dec(c.value), '.'), c.expected);
  }
  EXPECT_EQ(numberText(dec("1e40"), ','), "1,0000000000000000000000000000000000E+40");
}

TEST(NumberFormatTest, ToCharNumber) {
  const struct {
    const char* value;
    const char* format;
    const char* expected;
  } cases[] = {
      // A leading position for the sign, digits right-aligned.
      {"5", "09", " 05"},
      {"0", "09", " 00"},
      {"5", "000", " 005"},
      {"53500", "0000000", " 0053500"},
      {"-5", "999", "  -5"},
      {"-123", "999", "-123"},
      {"0", "999", "   0"},
      {"0.4", "99", "  0"},
      {"5", "9099", "  005"},
      // '9' positions without digits are blank; no zero before the point.
      {"53.5", "999999D999", "     53,500"},
      {"0.5", "999999D999", "       ,500"},
      {"0", "999999D999", "       ,000"},
      {"1000", "999999D999", "   1000,000"},
      {"-0.5", "999D99", "   -,50"},
      {"0.5", "D99", " ,50"},
      {"0.5", "990D00", "   0,50"},
      // '.' and ',' are literal; D and G follow the NLS characters.
      {"53.5", "FM000.000", "053.500"},
      {"0", "FM000.000", "000.000"},
      {"-5.5", "FM000.000", "-005.500"},
      {"1234567.891", "9G999G999D99", " 1.234.567,89"},
      {"1234", "9,999.99", " 1,234.00"},
      {"5", "9G999", "     5"},
      {"5", "0G000", " 0.005"},
      // Overflow: '#' over the format's width plus one.
      {"123", "09", "###"},
      {"1234.5", "FM000.000", "########"},
      {"999.95", "999D9", "######"},
      {"-1000", "999", "####"},
      // Rounding half away from zero on the exact value.
      {"2.0005", "FM9D999", "2,001"},
      {"-2.0005", "FM9D999", "-2,001"},
      {"2.0004", "0D000", " 2,000"},
      // FM: no blanks; trailing zeros of '9' places go, the point stays.
      {"53.5", "FM999D999", "53,5"},
      {"53", "FM999D999", "53,"},
      {"0.5", "FM999D999", ",5"},
      {"0", "FM999D99", "0,"},
      {"0", "FM999", "0"},
      {"1.5", "FM990D09", "1,5"},
      {"1.5", "FM990D00", "1,50"},
      {"1234", "FM9,999.99", "1,234."},
      {"5.5", "fm99d99", "5,5"},
      // S and MI.
      {"5", "S999", "  +5"},
      {"-5", "S999", "  -5"},
      {"5", "999S", "  5+"},
      {"-5", "999MI", "  5-"},
      {"5", "999MI", "  5 "},
      {"5", "FM999MI", "5"},
      {"-5", "FM999MI", "5-"},
      {"5", "FMS999", "+5"},
      // A negative value that rounds to zero keeps its sign, as on Oracle.
      {"-0.001", "990D00", "  -0,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " '" + c.format + "'");
    EXPECT_EQ(toCharNumber(dec(c.value), c.format, ',', '.'), c.expected);
  }
}

TEST(NumberFormatTest, ToCharNumberFormatsTheExactDecimal) {
  // 53.123 kg in grams: the double product would be 53122.99999...
  EXPECT_EQ(toCharNumber(Decimal::fromDouble(53.123).shifted(3), "0000000", ',', '.'), " 0053123");
  EXPECT_EQ(toCharNumber(Decimal::fromDouble(1.005), "FM0D00", ',', '.'), "1,01");
}

TEST(NumberFormatTest, ToCharNumberRejectsUnsupportedFormats) {
  for (const char* format : {"", "FM", "9X9", "$999", "99D99D9", "9.9.9", ",999", "G999", "9D9G9",
                             "9S9", "MI99", "S99S", "9999EEEE", "99FM", "B999"}) {
    SCOPED_TRACE(format);
    EXPECT_THROW(toCharNumber(dec("5"), format, ',', '.'), ConversionError);
  }
}

}  // namespace
}  // namespace etq::oracle
