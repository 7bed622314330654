#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace etq {

// A calendar date and time of day, broken down. Seconds are whole; the
// module never deals in fractions of a second.
struct CivilTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Date-times travel as fractional day counts: days since 30 Dec 1899, the
// fraction being the time of day. These convert between the two forms, on
// the proleptic Gregorian calendar; toCivil rounds to the nearest second
// first, so 0.9999999 of a day is the next midnight.
double toDayCount(const CivilTime& t);
CivilTime toCivil(double dayCount);

// The whole day count of a date.
int64_t dayCountOf(int year, int month, int day);
// 0 for Sunday to 6 for Saturday.
int weekdayOf(int64_t dayCount);

// "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD"): the storage form of the embedded
// database. Returns nothing for text of any other shape or an invalid date.
std::optional<double> parseIsoDateTime(std::string_view text);
std::string formatIsoDateTime(double dayCount);

bool isValidDate(int year, int month, int day);

// Exactly `n` ASCII digits at `pos` of `s`, as a number.
bool readDigits(std::string_view s, size_t pos, size_t n, int& out);
// "HH:MM:SS" at the start of `s`, each within its range, into `t`'s time.
bool readClockTime(std::string_view s, CivilTime& t);

// The local wall clock as a day count.
double localNow();

// Replaces the wall clock that localNow() reads (nullptr restores it), so
// tests can stop time; the embedded server's clock follows it too.
using ClockSource = double (*)();
void setClockSource(ClockSource source);

}  // namespace etq
