#include <gtest/gtest.h>

#include <string>

#include "OracleTestUtil.h"
#include "base/Errors.h"
#include "engine/oracle/DateFormat.h"
#include "engine/oracle/ToDate.h"

namespace etq::oracle {
namespace {

TEST(ToDateTest, ToDateReadsTheFormatElements) {
  const struct {
    const char* text;
    const char* format;
    double expected;
  } cases[] = {
      {"13/02/2024", "DD/MM/YYYY", dayCount(2024, 2, 13)},
      {"13/02/2024 07:05:09", "dd/mm/yyyy hh24:mi:ss", dayCount(2024, 2, 13, 7, 5, 9)},
      {"240213", "YYMMDD", dayCount(2024, 2, 13)},
      {"13022024", "DDMMYYYY", dayCount(2024, 2, 13)},
      {"13022024", "DDMMRRRR", dayCount(2024, 2, 13)},
      {"29/02/2024", "DD/MM/YYYY", dayCount(2024, 2, 29)},
      {"13/02/2024 7:05 PM", "DD/MM/YYYY HH:MI AM", dayCount(2024, 2, 13, 19, 5)},
      {"13/02/2024 12:05 a.m.", "DD/MM/YYYY HH12:MI P.M.", dayCount(2024, 2, 13, 0, 5)},
      {"13-FEB-2024", "DD-MON-YYYY", dayCount(2024, 2, 13)},
      {"13 february 2024", "DD MONTH YYYY", dayCount(2024, 2, 13)},
      {"TUE 13/02/2024", "DY DD/MM/YYYY", dayCount(2024, 2, 13)},
      {"Lote 2024", "\"Lote \"YYYY", dayCount(2024, 2, 1)},
      // Oracle's leniency: any punctuation, punctuation left out, short
      // numbers, month names for MM, time fields missing at the end.
      {"13-02-2024", "DD/MM/YYYY", dayCount(2024, 2, 13)},
      {"13022024", "DD/MM/YYYY", dayCount(2024, 2, 13)},
      {"1/2/2024", "DD/MM/YYYY", dayCount(2024, 2, 1)},
      {"13-FEB-2024", "DD-MM-YYYY", dayCount(2024, 2, 13)},
      {"13-FEBRUARY-2024", "DD-MON-YYYY", dayCount(2024, 2, 13)},
      {"13/02/2024", "DD/MM/YYYY HH24:MI:SS", dayCount(2024, 2, 13)},
      {"13/02/2024 ", "DD/MM/YYYY", dayCount(2024, 2, 13)},
      // Extra blanks between the elements are ignored (no FX).
      {"13 - 02 - 2024", "DD-MM-YYYY", dayCount(2024, 2, 13)},
      {"TUESDAY  /13/02/2024", "DAY/DD/MM/YYYY", dayCount(2024, 2, 13)},
      {"13/02/2024 07:05  PM", "DD/MM/YYYY HH:MI AM", dayCount(2024, 2, 13, 19, 5)},
      // YYYY takes the digits as written.
      {"13/02/24", "DD/MM/YYYY", dayCount(24, 2, 13)},
      // Missing date fields: current year and month, day 1.
      {"10:30", "HH24:MI", dayCount(2024, 2, 1, 10, 30)},
      {"13/02/2024", "DD/MM/YYYY\"\"", dayCount(2024, 2, 13)},
      {"15", "DD", dayCount(2024, 2, 15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " '" + c.format + "'");
    const std::optional<double> d = detail::toDate(c.text, c.format, 2024, 2);
    ASSERT_TRUE(d.has_value());
    EXPECT_DOUBLE_EQ(*d, c.expected);
  }
}

TEST(ToDateTest, ToDateTwoDigitYears) {
  const struct {
    const char* text;
    const char* format;
    int currentYear;
    int expectedYear;
  } cases[] = {
      {"13/02/24", "DD/MM/RR", 2024, 2024},     {"13/02/49", "DD/MM/RR", 2024, 2049},
      {"13/02/50", "DD/MM/RR", 2024, 1950},     {"13/02/99", "DD/MM/RR", 2024, 1999},
      {"13/02/20", "DD/MM/RR", 2075, 2120},     {"13/02/60", "DD/MM/RR", 2075, 2060},
      {"13/02/20", "DD/MM/RR", 1990, 2020},     {"13/02/49", "DD/MM/RR", 2050, 2149},
      {"13/02/60", "DD/MM/RR", 1990, 1960},     {"13/02/99", "DD/MM/RRRR", 2024, 1999},
      {"13/02/1999", "DD/MM/RRRR", 2024, 1999}, {"13/02/2099", "DD/MM/RR", 2024, 2099},
      {"13/02/99", "DD/MM/YY", 2024, 2099},     {"13/02/1999", "DD/MM/YY", 2024, 1999},
      {"13/02/5", "DD/MM/Y", 2024, 2025},       {"13/02/987", "DD/MM/YYY", 2024, 2987},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " '" + c.format + "' in " + std::to_string(c.currentYear));
    const std::optional<double> d = detail::toDate(c.text, c.format, c.currentYear, 6);
    ASSERT_TRUE(d.has_value());
    EXPECT_DOUBLE_EQ(*d, dayCount(c.expectedYear, 2, 13));
  }
}

TEST(ToDateTest, ToDateGivesNothingForInvalidText) {
  const struct {
    const char* text;
    const char* format;
  } cases[] = {
      {"31/02/2024", "DD/MM/YYYY"},
      {"29/02/2023", "DD/MM/YYYY"},
      {"00/01/2024", "DD/MM/YYYY"},
      {"13/13/2024", "DD/MM/YYYY"},
      {"13/02/0000", "DD/MM/YYYY"},
      {"13/02/2024 24:00", "DD/MM/YYYY HH24:MI"},
      {"13/02/2024 07:60", "DD/MM/YYYY HH24:MI"},
      {"13/02/2024 13:00 PM", "DD/MM/YYYY HH:MI AM"},
      {"13/02/2024 00:10", "DD/MM/YYYY HH12:MI"},
      {"13/02/2024x", "DD/MM/YYYY"},
      {"130220245", "DDMMYYYY"},
      {"ab/02/2024", "DD/MM/YYYY"},
      {"13/02", "DD/MM/YYYY"},
      {"13-XYZ-2024", "DD-MON-YYYY"},
      {"MON 13/02/2024", "DY DD/MM/YYYY"},
      {"Lot 2024", "\"Lote \"YYYY"},
      {"", "DD/MM/YYYY"},
      {"13/02/2024", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " '" + c.format + "'");
    EXPECT_EQ(detail::toDate(c.text, c.format, 2024, 2), std::nullopt);
  }
}

TEST(ToDateTest, ToDateRejectsBadFormats) {
  for (const char* format : {"DD/MM/YYYY YYYY", "DD/MM/RR/YY", "MM MON", "HH24 AM", "DDD", "Q"}) {
    SCOPED_TRACE(format);
    EXPECT_THROW(detail::toDate("13/02/2024", format, 2024, 2), ConversionError);
  }
}

TEST(ToDateTest, ToDateReadsBackWhatToCharDateWrites) {
  const double when = dayCount(2031, 12, 31, 23, 59, 58);
  for (const char* format :
       {"DD/MM/YYYY HH24:MI:SS", "YYYYMMDD HH:MI:SS AM", "DD-Mon-RRRR HH12.MI.SS P.M.",
        "FMDD/MM/YYYY FMHH24:MI:SS", "Day DD Month YYYY HH24:MI:SS",
        // The names' padding stands before punctuation here.
        "DAY/DD/MM/YYYY HH24:MI:SS", "DD-MONTH-YYYY HH24:MI:SS",
        "DD \" de \"MONTH\"de\"YYYY HH24:MI:SS", " \"#\"DD/MM/YYYY HH24:MI:SS"}) {
    SCOPED_TRACE(format);
    const std::optional<double> back = toDate(toCharDate(when, format), format);
    ASSERT_TRUE(back.has_value());
    EXPECT_DOUBLE_EQ(*back, when);
  }
}

}  // namespace
}  // namespace etq::oracle
