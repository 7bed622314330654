#include <gtest/gtest.h>

#include <string>

#include "SeparatorsFixture.h"
#include "base/DateTime.h"
#include "engine/Value.h"
#include "text/DisplayText.h"
#include "text/FormatSettings.h"

namespace etq {
namespace {

Value date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  return Value::dateTime(toDayCount({y, m, d, hh, mm, ss}));
}

struct TextCase {
  const char* name;
  Value value;
  const char* mask;
  const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CellText : public test::WithBrazilianSeparators,
                 public ::testing::WithParamInterface<TextCase> {};

TEST_P(CellText, ShowsTheValue) {
  const TextCase& c = GetParam();
  EXPECT_EQ(displayText(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Grid, CellText,
    ::testing::Values(
        TextCase{"NullIsEmpty", Value(), "###,###,###,##0.000", ""},
        TextCase{"WholeNumberPlain", Value::integer(1234567), "", "1234567"},
        TextCase{"FractionGeneralFormat", Value::number(1234.5), "", "1234,5"},
        TextCase{"WeightMask", Value::number(1234567.8916), "###,###,###,##0.000", "1.234.567,892"},
        TextCase{"WeightMaskOnWholeNumber", Value::integer(10), "###,###,###,##0.000", "10,000"},
        TextCase{"WeightMaskOnZero", Value::integer(0), "###,###,###,##0.000", "0,000"},
        TextCase{"NegativeWeight", Value::number(-1500.25), "###,###,###,##0.000", "-1.500,250"},
        TextCase{"DateOnly", date(2024, 2, 3), "", "03/02/2024"},
        TextCase{"DateWithTime", date(2024, 2, 14, 10, 5, 0), "", "14/02/2024 10:05:00"},
        TextCase{"TextAsItIs", Value::text("Alcatra ção"), "0.00", "Alcatra ção"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Lists that group numbers: thousands separators, the decimals the value
// has (no binary noise), and what is no number as it is.
class GroupedCellText : public test::WithBrazilianSeparators,
                        public ::testing::WithParamInterface<TextCase> {};

TEST_P(GroupedCellText, ShowsTheValueGrouped) {
  const TextCase& c = GetParam();
  EXPECT_EQ(groupedNumberText(c.value), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GroupedCellText,
    ::testing::Values(TextCase{"WholeNumber", Value::integer(1234567), "", "1.234.567"},
                      TextCase{"BelowAThousand", Value::integer(999), "", "999"},
                      TextCase{"WholeFloat", Value::number(200003), "", "200.003"},
                      TextCase{"Fraction", Value::number(1234.5), "", "1.234,5"},
                      TextCase{"NegativeFraction", Value::number(-9876543.125), "",
                               "-9.876.543,125"},
                      TextCase{"NoBinaryNoise", Value::number(0.1 + 0.2), "", "0,3"},
                      TextCase{"Huge", Value::number(1e20), "", "1E20"},
                      TextCase{"Null", Value(), "", ""},
                      TextCase{"Text", Value::text("1234"), "", "1234"},
                      TextCase{"Date", date(2024, 2, 3), "", "03/02/2024"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ShortDate, FollowsTheModuleFormat) {
  const FormatSettings saved = formatSettings();
  formatSettings().shortDateFormat = QStringLiteral("d/m/yy");
  EXPECT_EQ(formatShortDate(toDayCount({2024, 2, 3})), QStringLiteral("3/2/24"));
  formatSettings().shortDateFormat = QStringLiteral("yyyy-mm-dd");
  EXPECT_EQ(formatShortDate(toDayCount({2024, 12, 31})), QStringLiteral("2024-12-31"));
  formatSettings() = saved;
}

}  // namespace
}  // namespace etq
