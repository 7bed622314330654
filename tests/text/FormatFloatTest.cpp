#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "SeparatorsFixture.h"
#include "text/FormatFloat.h"
#include "text/FormatSettings.h"

namespace etq {
namespace {

struct MaskCase {
  const char* mask;
  long double value;
  const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.mask << " -> " << c.expected; }

class FormatFloatTest : public test::WithBrazilianSeparators,
                        public ::testing::WithParamInterface<MaskCase> {};

TEST_P(FormatFloatTest, WritesTheValueByTheMask) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
      << "mask " << c.mask << " value " << double(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, FormatFloatTest,
    ::testing::Values(
        // weight columns of the grid
        MaskCase{"###,###,###,##0.000", 1234567.5L, "1.234.567,500"},
        MaskCase{"###,###,###,##0.000", 0, "0,000"}, MaskCase{"###,###,###,##0.000", 0.5L, "0,500"},
        MaskCase{"###,###,###,##0.000", -1234.25L, "-1.234,250"},
        MaskCase{"###,###,###,##0.000", 123456789012.0L, "123.456.789.012,000"},
        MaskCase{"###,###,###,##0.000", 1234567890123456.0L, "1.234.567.890.123.456,000"},
        MaskCase{"###,###,###,##0.000", 0.0005L, "0,001"},
        MaskCase{"###,###,###,##0.000", 0.0004L, "0,000"}, MaskCase{"0.00", 1234.5L, "1234,50"},
        // halves go away from zero, also after the carry
        MaskCase{"0.00", 0.125L, "0,13"}, MaskCase{"0.00", -0.125L, "-0,13"},
        MaskCase{"0", 2.5L, "3"}, MaskCase{"#,##0", 999999.5L, "1.000.000"},
        MaskCase{"0.00", 9.995L, "10,00"},
        // a value that rounds to zero shows no minus
        MaskCase{"0.00", -0.001L, "0,00"},
        // optional and mandatory digits
        MaskCase{"0.##", 1, "1"}, MaskCase{"0.##", 1.5L, "1,5"}, MaskCase{"0.0#", 1, "1,0"},
        MaskCase{"#.##", 0.5L, ",5"}, MaskCase{"#.##", 0, ""}, MaskCase{"000", 7, "007"},
        MaskCase{"0,000", 7, "0.007"}, MaskCase{"00", 12345, "12345"},
        // literals, quoted or not, and digits between them
        MaskCase{"\"R$ \"#,##0.00", 1234.5L, "R$ 1.234,50"},
        MaskCase{"0.0 'kg'", 12.25L, "12,3 kg"}, MaskCase{"00-00", 1234, "12-34"},
        MaskCase{"#0.00 %", 12.5L, "12,50 %"},
        // sections: positive;negative;zero
        MaskCase{"0.00;(0.00);zero", 1.5L, "1,50"}, MaskCase{"0.00;(0.00);zero", -1.5L, "(1,50)"},
        MaskCase{"0.00;(0.00);zero", 0, "zero"}, MaskCase{"0.00;(0.00);zero", 0.001L, "zero"},
        MaskCase{"0.00;;", -1.5L, "-1,50"}, MaskCase{"0.00;\"a;b\"0", -2, "a;b2"},
        // scientific
        MaskCase{"0.00E+00", 1234.5L, "1,23E+03"}, MaskCase{"0.0E-0", 0.00012L, "1,2E-4"},
        MaskCase{"0.0E-0", 1200, "1,2E3"}, MaskCase{"00.0e+000", -12345, "-12,3e+003"},
        MaskCase{"0.00E+00", 0, "0,00E+00"},
        // empty mask: general format
        MaskCase{"", 1234.5L, "1234,5"}, MaskCase{"", -0.25L, "-0,25"}, MaskCase{"", 1e20L, "1E20"},
        MaskCase{"", 0.000001L, "1E-6"}, MaskCase{"", 0, "0"},
        MaskCase{"0", 1e20L, "100000000000000000000"},
        // not a number
        MaskCase{"0.00", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        MaskCase{"0.00", -std::numeric_limits<long double>::infinity(), "-INF"}));

struct FixedCase {
  long double value;
  int decimals;
  const char* fixed;
  const char* number;
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.fixed; }

class FixedFormatTest : public test::WithBrazilianSeparators,
                        public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedFormatTest, WritesExactlyTheDecimalsAsked) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromUtf8(c.fixed));
  EXPECT_EQ(formatNumber(c.value, c.decimals), QString::fromUtf8(c.number));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FixedFormatTest,
    ::testing::Values(
        FixedCase{1234567, 0, "1234567", "1.234.567"}, FixedCase{12.5L, 2, "12,50", "12,50"},
        FixedCase{-1234.5L, 2, "-1234,50", "-1.234,50"}, FixedCase{-0.5L, 2, "-0,50", "-0,50"},
        FixedCase{0, 3, "0,000", "0,000"}, FixedCase{-0.0L, 0, "0", "0"},
        FixedCase{-0.004L, 2, "0,00", "0,00"}, FixedCase{999.999L, 2, "1000,00", "1.000,00"},
        FixedCase{100, 0, "100", "100"}, FixedCase{2.5L, 0, "3", "3"},
        // rounded to 20 significant digits first: 1.005 is a hair
        // below itself in binary and still shows as 1,01
        FixedCase{1.005L, 2, "1,01", "1,01"},
        // beyond 20 significant digits only zeros, never an exponent
        FixedCase{1e25L, 0, "10000000000000000000000000", "10.000.000.000.000.000.000.000.000"},
        FixedCase{12345678901234567890123.0L, 1, "12345678901234567890000,0",
                  "12.345.678.901.234.567.890.000,0"},
        FixedCase{0.1L, 20, "0,10000000000000000000", "0,10000000000000000000"}));

TEST(FormatSettings, TakesTheSeparatorsOfTheLocale) {
  const FormatSettings brazil =
      FormatSettings::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  EXPECT_EQ(brazil.decimalSeparator, QLatin1Char(','));
  EXPECT_EQ(brazil.thousandSeparator, QLatin1Char('.'));
  EXPECT_EQ(brazil.shortDateFormat, QStringLiteral("dd/mm/yyyy"));
  const FormatSettings us =
      FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(us.decimalSeparator, QLatin1Char('.'));
  EXPECT_EQ(us.thousandSeparator, QLatin1Char(','));
}

TEST(FormatSettings, ChangingThemChangesEveryFormat) {
  const FormatSettings saved = formatSettings();
  formatSettings().decimalSeparator = QLatin1Char('.');
  formatSettings().thousandSeparator = QLatin1Char(',');
  EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5L), QStringLiteral("1,234.50"));
  EXPECT_EQ(formatNumber(-1234567.25L, 1), QStringLiteral("-1,234,567.3"));
  formatSettings().thousandSeparator = QChar();
  EXPECT_EQ(formatNumber(1234567, 0), QStringLiteral("1234567"));
  formatSettings() = saved;
}

}  // namespace
}  // namespace etq
