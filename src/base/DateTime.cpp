/*
 * Converts between broken-down civil date-times, fractional day counts since 30 Dec 1899 and the
 * "YYYY-MM-DD HH:MM:SS" text form. Dates go through Unix-epoch day numbers (daysFromCivil,
 * civilFromDays) shifted by kEpochOffset. Times become fractions of 86400 seconds. localNow reads
 * the wall clock unless setClockSource has installed a replacement, which it then returns as is.
 */
#include "base/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace etq {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls last. Worked example: 1970-01-01 becomes
  // y=1969, era 4, yoe 369, doy 306, doe 135080, and 4*146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Subtracting 146096 before dividing makes the division floor for negative counts, so days
  // before 0000-03-01 land in the right 400-year era.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 25569 days separate 30 Dec 1899 from 1 Jan 1970, so dayCountOf(1970,1,1) = 0 + 25569.
constexpr int64_t kEpochOffset = 25569;  // 1970-01-01 as a day count

}  // namespace

bool readDigits(std::string_view s, size_t pos, size_t n, int& out) {
  // Checking pos first keeps s.size() - pos from wrapping around. On failure `out` is left
  // untouched.
  if (pos > s.size() || s.size() - pos < n) return false;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

bool readClockTime(std::string_view s, CivilTime& t) {
  if (s.size() < 8 || !readDigits(s, 0, 2, t.hour) || s[2] != ':' ||
      !readDigits(s, 3, 2, t.minute) || s[5] != ':' || !readDigits(s, 6, 2, t.second))
    return false;
  // Only the ranges are checked; extra text after the eighth byte is not looked at here.
  return t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

int64_t dayCountOf(int year, int month, int day) {
  return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
         kEpochOffset;
}

// Example: 25569 (1 Jan 1970) gives (25569+6)%7 = 4, Thursday. The second "+ 7" keeps negative
// counts in 0..6.
int weekdayOf(int64_t dayCount) {
  // Day 0, 30 Dec 1899, was a Saturday.
  return static_cast<int>(((dayCount + 6) % 7 + 7) % 7);
}

bool isValidDate(int year, int month, int day) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  // 1900 is not a leap year, 2000 is, so "1900-02-29" is rejected and "2000-02-29" accepted.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

double toDayCount(const CivilTime& t) {
  const int64_t days = dayCountOf(t.year, t.month, t.day);
  const int seconds = t.hour * 3600 + t.minute * 60 + t.second;
  return static_cast<double>(days) + seconds / 86400.0;
}

CivilTime toCivil(double dayCount) {
  // Round to the nearest second first, so 0.999999 of a day is the next
  // midnight rather than 23:59:59 plus a rounding error.
  const double totalSeconds = std::round(dayCount * 86400.0);
  // floor rather than truncation keeps secs within 0..86399 for negative counts. For example,
  // -0.25 gives days -1 and secs 64800, which is 18:00 on 29 Dec 1899.
  int64_t days = static_cast<int64_t>(std::floor(totalSeconds / 86400.0));
  int64_t secs = static_cast<int64_t>(totalSeconds) - days * 86400;
  CivilTime t;
  civilFromDays(days - kEpochOffset, t.year, t.month, t.day);
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  return t;
}

std::optional<double> parseIsoDateTime(std::string_view s) {
  CivilTime t;
  // Only two lengths are accepted, so the clock part, when present, is exactly the 8 bytes
  // readClockTime wants.
  if (s.size() != 10 && s.size() != 19) return std::nullopt;
  if (!readDigits(s, 0, 4, t.year) || s[4] != '-' || !readDigits(s, 5, 2, t.month) || s[7] != '-' ||
      !readDigits(s, 8, 2, t.day))
    return std::nullopt;
  if (s.size() == 19 && (s[10] != ' ' || !readClockTime(s.substr(11), t))) return std::nullopt;
  // The date's validity is checked only after every field has parsed, so "2023-02-29 10:00:00"
  // reads fully and then returns nothing.
  if (!isValidDate(t.year, t.month, t.day)) return std::nullopt;
  return toDayCount(t);
}

std::string formatIsoDateTime(double dayCount) {
  const CivilTime t = toCivil(dayCount);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

namespace {
ClockSource g_clock = nullptr;
}  // namespace

void setClockSource(ClockSource source) { g_clock = source; }

double localNow() {
  // An installed clock source wins outright; nothing from the system clock is consulted.
  if (g_clock) return g_clock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // struct tm counts years from 1900 and months from 0, so both are shifted back to calendar
  // values.
  return toDayCount({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec});
}

}  // namespace etq
