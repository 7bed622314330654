#include "engine/oracle/DateFormat.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/oracle/DateModel.h"
#include "engine/oracle/FormatCache.h"

namespace etq::oracle {
namespace {

// MONTH and DAY are blank-padded to the longest English name outside FM.
constexpr size_t kLongestName = 9;

struct DateParts : CivilTime {
  int weekday = 6;  // 0 = Sunday
};

// Oracle's dates run from the year 1 to 9999; a day count outside them is
// no date (and one far outside would overflow the calendar's arithmetic).
DateParts partsOf(double dayCount) {
  static const double first = static_cast<double>(dayCountOf(1, 1, 1));
  static const double end = static_cast<double>(dayCountOf(10000, 1, 1)) - 0.5 / 86400;
  if (!(dayCount >= first && dayCount < end)) throw ConversionError("Not a date");
  DateParts parts;
  static_cast<CivilTime&>(parts) = toCivil(dayCount);
  parts.weekday = weekdayOf(dayCountOf(parts.year, parts.month, parts.day));
  return parts;
}

// As Oracle: a lower-case first letter gives lower case, two upper-case
// letters give upper case, otherwise only the first letter is upper case.
std::string casedLike(std::string_view upperName, std::string_view element) {
  std::string letters;
  for (char c : element) {
    if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
  }
  std::string out(upperName);
  const bool lower = std::islower(static_cast<unsigned char>(letters[0]));
  const bool upper =
      !lower && letters.size() > 1 && std::isupper(static_cast<unsigned char>(letters[1]));
  bool first = true;
  for (char& c : out) {
    if (!std::isalpha(static_cast<unsigned char>(c))) continue;
    if (lower || (!upper && !first))
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    first = false;
  }
  return out;
}

std::string zeroPadded(int value, size_t width, bool fillMode) {
  std::string digits = std::to_string(value);
  if (!fillMode && digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string nameText(std::string_view upperName, const DateToken& token, bool padded,
                     bool fillMode) {
  std::string out = casedLike(upperName, token.text);
  if (padded && !fillMode && out.size() < kLongestName) out.append(kLongestName - out.size(), ' ');
  return out;
}

std::string meridianText(const DateParts& c, const DateToken& token) {
  const bool pm = c.hour >= 12;
  if (token.element == DateElement::MeridianDots)
    return casedLike(pm ? "P.M." : "A.M.", token.text);
  return casedLike(pm ? "PM" : "AM", token.text);
}

std::string dateElementText(const DateParts& c, const DateToken& token, bool fillMode) {
  switch (token.element) {
    case DateElement::Day:
      return zeroPadded(c.day, 2, fillMode);
    case DateElement::Month:
      return zeroPadded(c.month, 2, fillMode);
    case DateElement::MonthAbbr:
      return nameText(kMonthNames[c.month - 1].substr(0, 3), token, false, fillMode);
    case DateElement::MonthName:
      return nameText(kMonthNames[c.month - 1], token, true, fillMode);
    case DateElement::DayAbbr:
      return nameText(kDayNames[c.weekday].substr(0, 3), token, false, fillMode);
    case DateElement::DayName:
      return nameText(kDayNames[c.weekday], token, true, fillMode);
    case DateElement::Year4:
    case DateElement::RoundYear4:
      return zeroPadded(c.year, 4, fillMode);
    case DateElement::Year3:
      return zeroPadded(c.year % 1000, 3, fillMode);
    case DateElement::Year2:
    case DateElement::RoundYear2:
      return zeroPadded(c.year % 100, 2, fillMode);
    case DateElement::Year1:
      return std::to_string(c.year % 10);
    case DateElement::Hour24:
      return zeroPadded(c.hour, 2, fillMode);
    case DateElement::Hour12:
      return zeroPadded(c.hour % 12 == 0 ? 12 : c.hour % 12, 2, fillMode);
    case DateElement::Minute:
      return zeroPadded(c.minute, 2, fillMode);
    case DateElement::Second:
      return zeroPadded(c.second, 2, fillMode);
    case DateElement::Meridian:
    case DateElement::MeridianDots:
      return meridianText(c, token);
    case DateElement::Punctuation:
    case DateElement::Quoted:
      return token.text;
    case DateElement::FillMode:
      return "";
  }
  return "";
}

}  // namespace

std::string toCharDate(double dayCount, std::string_view format) {
  const auto model = cachedModel<std::vector<DateToken>>(format, parseDateModel);
  const std::vector<DateToken>& tokens = *model;
  const DateParts c = partsOf(dayCount);
  std::string out;
  bool fillMode = false;
  for (const DateToken& token : tokens) {
    if (token.element == DateElement::FillMode) fillMode = !fillMode;  // FM toggles
    out += dateElementText(c, token, fillMode);
  }
  return out;
}

}  // namespace etq::oracle
