/*
 * Checks the calendar helpers: day counts with day 0 at 1899-12-30 and the fraction as time of
 * day, ISO text read and written back, weekdays for counts before and after day 0, and strict
 * clock-time reading.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"

namespace etq {
namespace {

TEST(DateTime, DayCountsMatchTheOriginalEpoch) {
  EXPECT_DOUBLE_EQ(toDayCount({1899, 12, 30, 0, 0, 0}), 0.0);
  EXPECT_DOUBLE_EQ(toDayCount({1900, 1, 1, 0, 0, 0}), 2.0);
  EXPECT_DOUBLE_EQ(toDayCount({2024, 2, 13, 12, 0, 0}), 45335.5);
  // 3661 seconds is one hour, one minute and one second, so noon of 2024-02-13 plus that must read
  // back as 13:01:01.
  const CivilTime t = toCivil(45335.5 + 1.0 / 86400 * 3661);
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.day, 13);
  EXPECT_EQ(t.hour, 13);
  EXPECT_EQ(t.minute, 1);
  EXPECT_EQ(t.second, 1);
}

TEST(DateTime, IsoTextRoundTripsAndRejectsOtherShapes) {
  EXPECT_EQ(formatIsoDateTime(*parseIsoDateTime("2024-02-29 23:59:59")), "2024-02-29 23:59:59");
  EXPECT_EQ(formatIsoDateTime(*parseIsoDateTime("2024-02-13")), "2024-02-13 00:00:00");
  // Each fails for its own reason: 2023 has no February 29, month 13, day-first order, a T
  // separator, hour 24, and empty text.
  for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01", "13/02/2024", "2024-02-13T10:00:00",
                          "2024-02-13 24:00:00", ""})
    EXPECT_FALSE(parseIsoDateTime(bad)) << bad;
}

TEST(DateTime, WeekdaysAndWholeDaysOnBothSidesOfTheEpoch) {
  const struct {
    int year, month, day;
    int64_t dayCount;
    int weekday;  // 0 = Sunday
  } cases[] = {
      {1899, 12, 30, 0, 6},    {1899, 12, 29, -1, 5},   {1900, 3, 1, 61, 4},
      {2000, 2, 29, 36585, 2}, {2024, 2, 13, 45335, 2}, {1, 1, 1, -693593, 1},
  };
  for (const auto& c : cases) {
    // Counts before day 0 are negative: 1899-12-29 is -1, a Friday (5), and 0001-01-01 reaches
    // -693593.
    EXPECT_EQ(dayCountOf(c.year, c.month, c.day), c.dayCount) << c.year << "-" << c.month;
    EXPECT_EQ(weekdayOf(c.dayCount), c.weekday) << c.year << "-" << c.month;
  }
}

TEST(DateTime, ClockTimeIsTwoDigitsEachWithinRange) {
  CivilTime t;
  ASSERT_TRUE(readClockTime("23:59:59.5+02", t));
  EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 235959);
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12-00-00", "12:00"})
    EXPECT_FALSE(readClockTime(bad, t)) << bad;
}

}  // namespace
}  // namespace etq
