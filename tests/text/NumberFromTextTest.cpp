#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>

#include "SeparatorsFixture.h"
#include "base/Errors.h"
#include "text/FormatSettings.h"
#include "text/NumberInput.h"

namespace etq {
namespace {

struct ParseCase {
  const char* text;
  long double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class NumberFromText : public test::WithBrazilianSeparators,
                       public ::testing::WithParamInterface<ParseCase> {};

TEST_P(NumberFromText, KeepsOnlyDigitsAndTheFirstSeparator) {
  EXPECT_EQ(numberFromText(QString::fromUtf8(GetParam().text)), GetParam().value)
      << "text '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFromText,
    ::testing::Values(ParseCase{"", 0}, ParseCase{"0", 0}, ParseCase{"12", 12},
                      ParseCase{"-0,5", -0.5L}, ParseCase{"1.234,56", 1234.56L},
                      ParseCase{"12,3,4", 12.34L}, ParseCase{",5", 0.5L}, ParseCase{"12,", 12},
                      ParseCase{"abc", 0}, ParseCase{"-", 0}, ParseCase{"- 5", -5},
                      ParseCase{"5-", 5}, ParseCase{" -5", 5}, ParseCase{"1e3", 13},
                      ParseCase{"R$ 1.000", 1000}, ParseCase{"١٢", 0}));

TEST(NumberFromTextSeparators, FollowTheModuleSettings) {
  const FormatSettings saved = formatSettings();
  formatSettings().decimalSeparator = QLatin1Char('.');
  formatSettings().thousandSeparator = QLatin1Char(',');
  EXPECT_EQ(numberFromText(QStringLiteral("1,234.56")), 1234.56L);
  formatSettings() = saved;
}

TEST(NumberFromTextErrors, DigitsBeyondAnyNumberAreAConversionError) {
  const QString huge(6000, QLatin1Char('9'));
  EXPECT_THROW(numberFromText(huge), ConversionError);
  try {
    numberFromText(huge);
  } catch (const ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find("not a valid floating point value"), std::string::npos);
    EXPECT_LT(std::string(e.what()).size(), 200u) << "the message quotes a short prefix";
  }
}

}  // namespace
}  // namespace etq
