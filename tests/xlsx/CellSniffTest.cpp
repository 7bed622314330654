// What a cell's text reads as under the regional settings.
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "xlsx/CellSniff.h"

namespace etq {
namespace {

using Kind = SniffedCell::Kind;

// One table row: the text, the decimal separator and short date format in force, the expected
// kind, and a value that is checked only when the kind is not Text.
struct SniffCase {
  const char* text;
  char decimal;
  const char* dateFormat;
  Kind kind;
  double value;  // the number, or the day count of a date
};

// Gives the day count of a date at midnight, the same figure sniffCell reports for dates, so the
// table needs no raw serial numbers.
double day(int y, int m, int d) { return toDayCount({y, m, d, 0, 0, 0}); }

class CellSniff : public testing::TestWithParam<SniffCase> {};

TEST_P(CellSniff, ReadsAsTheOriginalConversionsDid) {
  const SniffCase& c = GetParam();
  // The year is fixed so that "12/03" reads as 2024 on any day. Two-digit years then land near it:
  // "24" is 2024 but "80" is 1980.
  SniffSettings settings;
  settings.decimalSeparator = c.decimal;
  settings.shortDateFormat = c.dateFormat;
  settings.currentYear = 2024;
  const SniffedCell cell = sniffCell(c.text, settings);
  EXPECT_EQ(cell.kind, c.kind) << c.text;
  // Text results carry no meaningful value, so only numbers and dates compare it.
  if (c.kind != Kind::Text) {
    EXPECT_DOUBLE_EQ(cell.value, c.value) << c.text;
  }
}

// Numbers may carry a sign, an exponent and a bare leading separator but no thousands grouping, so
// "1.234,5" is text. Dates must use the format's separator, have no time part and name a real day,
// so "31/02/2024" stays text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellSniff,
    testing::Values(
        // Leading zeros go: a code becomes a number.
        SniffCase{"000123", ',', "dd/mm/yyyy", Kind::Number, 123},
        // No thousands separators: under a comma decimal "1.234" is text.
        SniffCase{"1.234", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"1.234", '.', "dd/mm/yyyy", Kind::Number, 1.234},
        SniffCase{"1.234,5", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"1234,5", ',', "dd/mm/yyyy", Kind::Number, 1234.5},
        SniffCase{" -2,5E3 ", ',', "dd/mm/yyyy", Kind::Number, -2500},
        SniffCase{",5", ',', "dd/mm/yyyy", Kind::Number, 0.5},
        SniffCase{"+7", ',', "dd/mm/yyyy", Kind::Number, 7},
        SniffCase{"1E", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"-", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"12 kg", ',', "dd/mm/yyyy", Kind::Text, 0},
        // Dates by the short date format's order and separator.
        SniffCase{"12/03/2024", ',', "dd/mm/yyyy", Kind::Date, day(2024, 3, 12)},
        SniffCase{"1/2/2024", ',', "dd/mm/yyyy", Kind::Date, day(2024, 2, 1)},
        SniffCase{"12/03", ',', "dd/mm/yyyy", Kind::Date, day(2024, 3, 12)},
        SniffCase{"12/03/24", ',', "dd/mm/yyyy", Kind::Date, day(2024, 3, 12)},
        SniffCase{"12/03/80", ',', "dd/mm/yyyy", Kind::Date, day(1980, 3, 12)},
        SniffCase{"03/12/2024", '.', "mm/dd/yyyy", Kind::Date, day(2024, 3, 12)},
        SniffCase{"2024-03-12", ',', "yyyy-mm-dd", Kind::Date, day(2024, 3, 12)},
        SniffCase{"31/02/2024", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"12-03-2024", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"12/03/2024 10:30", ',', "dd/mm/yyyy", Kind::Text, 0},
        SniffCase{"12/03/2024/1", ',', "dd/mm/yyyy", Kind::Text, 0}));

}  // namespace
}  // namespace etq
