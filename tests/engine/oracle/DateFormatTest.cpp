#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "OracleTestUtil.h"
#include "base/Errors.h"
#include "engine/oracle/DateFormat.h"

namespace etq::oracle {
namespace {

TEST(DateFormatTest, ToCharDate) {
  const double tuesday = dayCount(2024, 2, 13, 7, 5, 9);
  const struct {
    double date;
    const char* format;
    const char* expected;
  } cases[] = {
      {tuesday, "DD/MM/YYYY", "13/02/2024"},
      {tuesday, "HH24:MI:SS", "07:05:09"},
      {tuesday, "YYMMDD", "240213"},
      {tuesday, "DDMMYYYY", "13022024"},
      {tuesday, "DDMMRRRR", "13022024"},
      {tuesday, "RR YYY Y", "24 024 4"},
      {tuesday, "dd/mm/yyyy hh24:mi:ss", "13/02/2024 07:05:09"},
      {tuesday, "HH:MI AM", "07:05 AM"},
      {tuesday, "HH12.MI;SS", "07.05;09"},
      {dayCount(2024, 2, 13, 19, 5), "HH:MI PM", "07:05 PM"},
      {dayCount(2024, 2, 13, 0, 30), "hh12 a.m.", "12 a.m."},
      {dayCount(2024, 2, 13, 12, 0), "HH A.M.", "12 P.M."},
      // Names: English, cased like the element, MONTH and DAY padded to 9.
      {tuesday, "MON", "FEB"},
      {tuesday, "Mon", "Feb"},
      {tuesday, "mon", "feb"},
      {tuesday, "MONTH", "FEBRUARY "},
      {tuesday, "Month YYYY", "February  2024"},
      {tuesday, "DY", "TUE"},
      {tuesday, "Day", "Tuesday  "},
      {tuesday, "DD-MON-YY", "13-FEB-24"},
      // FM drops padding and leading zeros, and toggles.
      {tuesday, "FMDAY", "TUESDAY"},
      {tuesday, "FMMonth", "February"},
      {dayCount(2024, 2, 5, 7), "FMDD/MM/YYYY HH24", "5/2/2024 7"},
      {dayCount(2024, 2, 5), "FMDD/FMMM", "5/02"},
      {tuesday, "\"Lote \"YYYY\"-A\"", "Lote 2024-A"},
      // Day counts: the epoch, before it, and rounding to the nearest second.
      {0.0, "DD/MM/YYYY DAY", "30/12/1899 SATURDAY "},
      {-0.5, "DD/MM/YYYY HH24:MI", "29/12/1899 12:00"},
      {25569.0, "DD/MM/YYYY", "01/01/1970"},
      {dayCount(2024, 2, 13) + 86399.6 / 86400, "DD/MM/YYYY HH24:MI:SS", "14/02/2024 00:00:00"},
      {dayCount(2024, 2, 13) + 3599.4 / 86400, "HH24:MI:SS", "00:59:59"},
      {dayCount(24, 2, 13), "DD/MM/YYYY", "13/02/0024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(toCharDate(c.date, c.format), c.expected);
  }
}

TEST(DateFormatTest, ToCharDateRejectsUnsupportedFormats) {
  for (const char* format : {"DDD", "Q", "DD/MM/YYYY X", "SSSSS", "\"open", "WW"}) {
    SCOPED_TRACE(format);
    EXPECT_THROW(toCharDate(45335.0, format), ConversionError);
  }
}

// The years 1 to 9999 are Oracle's dates; any other day count, however
// far out, is refused rather than run through the calendar.
TEST(DateFormatTest, ToCharDateRefusesDayCountsThatAreNoOracleDate) {
  EXPECT_EQ(toCharDate(dayCount(1, 1, 1), "DD/MM/YYYY"), "01/01/0001");
  EXPECT_EQ(toCharDate(dayCount(9999, 12, 31, 23, 59, 59), "DD/MM/YYYY HH24:MI:SS"),
            "31/12/9999 23:59:59");
  const double huge = std::numeric_limits<double>::max();
  for (double day : {std::nan(""), std::numeric_limits<double>::infinity(), -huge, huge, 1e15,
                     dayCount(0, 12, 31, 23, 59, 59), dayCount(10000, 1, 1)}) {
    SCOPED_TRACE(day);
    EXPECT_THROW(toCharDate(day, "DD/MM/YYYY"), ConversionError);
  }
}

}  // namespace
}  // namespace etq::oracle
