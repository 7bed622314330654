#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The date format models that TO_CHAR and TO_DATE share: their elements and
// the English names they print and read.
namespace etq::oracle {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<std::string_view, 7> kDayNames = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                       "THURSDAY", "FRIDAY", "SATURDAY"};

enum class DateElement {
  Day,
  Month,
  MonthAbbr,
  MonthName,
  DayAbbr,
  DayName,
  Year4,
  Year3,
  Year2,
  Year1,
  RoundYear4,
  RoundYear2,
  Hour24,
  Hour12,
  Minute,
  Second,
  Meridian,
  MeridianDots,
  FillMode,
  Punctuation,
  Quoted,
};

struct DateToken {
  DateElement element;
  std::string text;  // as written: decides the case of names, or the literal
};

// A model's elements in order; ConversionError for an element Oracle does
// not have or an unterminated "literal".
std::vector<DateToken> parseDateModel(std::string_view format);

}  // namespace etq::oracle
