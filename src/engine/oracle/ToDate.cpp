/*
 * Parses text against an Oracle date format model and returns Oracle's day count, or nothing when
 * the text does not fit. First the model is tokenized, and checkDateModel rejects models Oracle
 * refuses whatever the text. Next a DateReader walks the tokens and the text in step, and fills a
 * DateFields with whatever parts the text supplies. Last, detail::toDate fills in missing parts
 * from "today", checks ranges and any weekday name, and converts the result. The public overload
 * supplies today's year and month from local time.
 */
#include "engine/oracle/ToDate.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <ctime>
#include <vector>

#include "base/AsciiCase.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/oracle/DateModel.h"

namespace etq::oracle {
namespace {

// Elements read as digits; digitLimit uses this to tell whether a YY or RR is directly followed by
// another numeric field.
bool isNumericElement(DateElement e) {
  switch (e) {
    case DateElement::Day:
    case DateElement::Month:
    case DateElement::Year4:
    case DateElement::Year3:
    case DateElement::Year2:
    case DateElement::Year1:
    case DateElement::RoundYear4:
    case DateElement::RoundYear2:
    case DateElement::Hour24:
    case DateElement::Hour12:
    case DateElement::Minute:
    case DateElement::Second:
      return true;
    default:
      return false;
  }
}

// Elements that may be missing when the text ends early: time fields, fill mode and punctuation.
bool isTimeOrFiller(DateElement e) {
  switch (e) {
    case DateElement::Hour24:
    case DateElement::Hour12:
    case DateElement::Minute:
    case DateElement::Second:
    case DateElement::Meridian:
    case DateElement::MeridianDots:
    case DateElement::FillMode:
    case DateElement::Punctuation:
      return true;
    default:
      return false;
  }
}

// Every other numeric element (DD, MM, YY, RR, hours, minutes, seconds) reads at most two digits.
size_t maxDigits(DateElement e) {
  switch (e) {
    case DateElement::Year4:
    case DateElement::RoundYear4:
      return 4;
    case DateElement::Year3:
      return 3;
    case DateElement::Year1:
      return 1;
    default:
      return 2;
  }
}

// Which part of the date an element sets; each may be set once.
enum class DatePart { Year, Month, Day, Hour, Minute, Second, Meridian, Weekday, None };

// Elements that set nothing, such as punctuation and quoted literals, map to None and are skipped
// by checkDateModel.
DatePart partOf(DateElement e) {
  switch (e) {
    case DateElement::Year4:
    case DateElement::Year3:
    case DateElement::Year2:
    case DateElement::Year1:
    case DateElement::RoundYear4:
    case DateElement::RoundYear2:
      return DatePart::Year;
    case DateElement::Month:
    case DateElement::MonthAbbr:
    case DateElement::MonthName:
      return DatePart::Month;
    case DateElement::Day:
      return DatePart::Day;
    case DateElement::Hour24:
    case DateElement::Hour12:
      return DatePart::Hour;
    case DateElement::Minute:
      return DatePart::Minute;
    case DateElement::Second:
      return DatePart::Second;
    case DateElement::Meridian:
    case DateElement::MeridianDots:
      return DatePart::Meridian;
    case DateElement::DayAbbr:
    case DateElement::DayName:
      return DatePart::Weekday;
    default:
      return DatePart::None;
  }
}

// Oracle refuses such models whatever the text (ORA-01810, ORA-01818).
void checkDateModel(const std::vector<DateToken>& tokens, std::string_view format) {
  // Indexed by DatePart's value; None is never indexed because it is skipped. Thus "DD MON MM"
  // throws for the second month, and "HH24:MI AM" throws for the meridian.
  std::array<bool, 9> seen{};
  bool hour24 = false;
  for (const DateToken& t : tokens) {
    const DatePart part = partOf(t.element);
    if (part == DatePart::None) continue;
    bool& already = seen[static_cast<size_t>(part)];
    if (already)
      throw ConversionError("Date format element appears twice in '" + std::string(format) + "'");
    already = true;
    hour24 = hour24 || t.element == DateElement::Hour24;
  }
  if (hour24 && seen[static_cast<size_t>(DatePart::Meridian)]) {
    throw ConversionError("HH24 precludes a meridian indicator in '" + std::string(format) + "'");
  }
}

// Oracle's RR: a two-digit year in the century of the current year or the
// neighbouring one, whichever puts it within 50 years.
int roundYear(int twoDigits, int currentYear) {
  // For currentYear 2024: century 2000 and currentLow true, so 30 gives 2030 and 75 gives 1975.
  // For 2070: 30 gives 2130 and 75 gives 2075.
  const int century = currentYear / 100 * 100;
  const bool currentLow = currentYear % 100 < 50;
  if (twoDigits < 50) return currentLow ? century + twoDigits : century + 100 + twoDigits;
  return currentLow ? century - 100 + twoDigits : century + twoDigits;
}

// An unset field is one the text did not supply; weekday holds the name's index, and pm stays
// empty without a meridian.
struct DateFields {
  std::optional<int> year, month, day, hour, minute, second, weekday;
  std::optional<bool> pm;
  bool hour12 = false;  // the hour came from HH or HH12
};

// Reads left to right with m_index over the tokens and m_pos over the text; an instance is meant
// for a single read() call, since neither position is reset.
class DateReader {
 public:
  DateReader(std::string_view text, const std::vector<DateToken>& tokens, int currentYear)
      : m_text(text), m_tokens(tokens), m_currentYear(currentYear) {}

  std::optional<DateFields> read() {
    for (m_index = 0; m_index < m_tokens.size(); ++m_index) {
      // The text ran out before the model did: this succeeds only when every remaining token may
      // be omitted, e.g. "01-02-2024" against "DD-MM-YYYY HH24:MI".
      if (m_pos == m_text.size()) return restIsOmissible() ? std::optional(m_fields) : std::nullopt;
      if (!readToken(m_tokens[m_index])) return std::nullopt;
    }
    while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
    // Trailing blanks are accepted, but any other leftover text means no match.
    if (m_pos != m_text.size()) return std::nullopt;
    return m_fields;
  }

 private:
  // Time fields at the end of the model may be missing from the text, and
  // so may what stands for nothing ("").
  bool restIsOmissible() const {
    // An empty quoted literal ("") matches nothing, so it may stand after the end of the text.
    return std::all_of(m_tokens.begin() + static_cast<std::ptrdiff_t>(m_index), m_tokens.end(),
                       [](const DateToken& t) {
                         const bool empty = t.element == DateElement::Quoted && t.text.empty();
                         return empty || isTimeOrFiller(t.element);
                       });
  }

  bool readToken(const DateToken& token) {
    // Without FX, Oracle ignores extra blanks between the elements (the
    // padding of a name before punctuation).
    skipBlanks();
    switch (token.element) {
      case DateElement::FillMode:
        return true;
      case DateElement::Punctuation:
        return readPunctuation(token.text);
      case DateElement::Quoted:
        return readLiteral(token.text);
      case DateElement::MonthAbbr:
      case DateElement::MonthName:
        return readName(kMonthNames, m_fields.month, 1);
      case DateElement::DayAbbr:
      case DateElement::DayName:
        return readName(kDayNames, m_fields.weekday, 0);
      case DateElement::Meridian:
      case DateElement::MeridianDots:
        return readMeridian();
      case DateElement::Month:
        // MM also takes a month name, as Oracle does.
        if (m_pos < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[m_pos]))) {
          return readName(kMonthNames, m_fields.month, 1);
        }
        return readNumber(token.element);
      default:
        return readNumber(token.element);
    }
  }

  void skipBlanks() {
    while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
  }

  // Any non-alphanumeric character stands for the model's punctuation, and
  // the text may leave it out; a blank of the model is the blanks skipped.
  bool readPunctuation(std::string_view punctuation) {
    // With format "DD-MM-YYYY", "01/02/2024" consumes "/" for "-", and "01022024" consumes nothing
    // there because "0" is alphanumeric; both succeed.
    if (punctuation != " " && m_pos < m_text.size() &&
        !std::isalnum(static_cast<unsigned char>(m_text[m_pos])))
      ++m_pos;
    return true;
  }

  // A literal's own leading blanks count as blanks between the elements.
  bool readLiteral(std::string_view literal) {
    skipBlanks();
    // The leading blanks were just skipped in the text, so they are dropped from the literal too;
    // the rest must match byte for byte.
    literal.remove_prefix(std::min(literal.find_first_not_of(' '), literal.size()));
    if (m_text.substr(m_pos, literal.size()) != literal) return false;
    m_pos += literal.size();
    return true;
  }

  // Full names first, then the three-letter abbreviations.
  template <size_t N>
  bool readName(const std::array<std::string_view, N>& names, std::optional<int>& field, int base) {
    // Length 0 means the full name. Trying every full name first keeps "MARCH" from matching "MAR"
    // and leaving "CH" behind.
    for (size_t length : {size_t{0}, size_t{3}}) {
      for (size_t i = 0; i < N; ++i) {
        const std::string_view name = length ? names[i].substr(0, length) : names[i];
        if (startsWithNoCase(m_text, m_pos, name)) {
          // The name's index plus base: months count from 1, weekdays from 0.
          field = static_cast<int>(i) + base;
          m_pos += name.size();
          return true;
        }
      }
    }
    return false;
  }

  bool readMeridian() {
    for (std::string_view name : {"A.M.", "P.M.", "AM", "PM"}) {
      if (startsWithNoCase(m_text, m_pos, name)) {
        // Only the first letter decides, so "P.M." and "PM" both set pm.
        m_fields.pm = name[0] == 'P';
        m_pos += name.size();
        return true;
      }
    }
    return false;
  }

  // YY and RR take four digits when nothing numeric follows (Oracle's
  // YY -> YYYY and RR -> RRRR fallbacks).
  size_t digitLimit(DateElement e) const {
    if (e != DateElement::Year2 && e != DateElement::RoundYear2) return maxDigits(e);
    for (size_t i = m_index + 1; i < m_tokens.size(); ++i) {
      if (m_tokens[i].element == DateElement::FillMode) continue;
      // "RR-MM-DD" gives 4 because the next token is punctuation, and readNumber still stops at
      // the "-" after "24". "YYMMDD" gives 2 so the month's digits are not eaten.
      return isNumericElement(m_tokens[i].element) ? 2 : 4;
    }
    return 4;
  }

  bool readNumber(DateElement e) {
    const size_t limit = digitLimit(e);
    size_t count = 0;
    int value = 0;
    // Fewer digits than the limit are accepted, so "1-2-2024" reads for "DD-MM-YYYY".
    while (count < limit && m_pos < m_text.size() && isAsciiDigit(m_text[m_pos])) {
      value = value * 10 + (m_text[m_pos++] - '0');
      ++count;
    }
    // No digits at all is a mismatch; range checks come later in toDate and hourOfDay.
    if (count == 0) return false;
    store(e, value, count);
    return true;
  }

  void store(DateElement e, int value, size_t digits) {
    const int year = m_currentYear;
    switch (e) {
      case DateElement::Day:
        m_fields.day = value;
        break;
      case DateElement::Month:
        m_fields.month = value;
        break;
      case DateElement::Year4:
        m_fields.year = value;
        break;
      case DateElement::Year3:
        // With currentYear 2024, Y value 7 gives 2027, YYY value 5 gives 2005, and YY value 99
        // gives 2099 without RR's century rule.
        m_fields.year = year - year % 1000 + value;
        break;
      case DateElement::Year2:
        // When three or four digits were read (see digitLimit), the value is taken as the whole
        // year.
        m_fields.year = digits > 2 ? value : year - year % 100 + value;
        break;
      case DateElement::Year1:
        m_fields.year = year - year % 10 + value;
        break;
      case DateElement::RoundYear4:
      case DateElement::RoundYear2:
        m_fields.year = digits > 2 ? value : roundYear(value, year);
        break;
      case DateElement::Hour24:
        m_fields.hour = value;
        break;
      case DateElement::Hour12:
        m_fields.hour = value;
        m_fields.hour12 = true;
        break;
      case DateElement::Minute:
        m_fields.minute = value;
        break;
      case DateElement::Second:
        m_fields.second = value;
        break;
      default:
        break;
    }
  }

  std::string_view m_text;
  const std::vector<DateToken>& m_tokens;
  int m_currentYear;
  size_t m_index = 0;
  size_t m_pos = 0;
  DateFields m_fields;
};

// The hour of the day, or nothing when out of range for its element.
std::optional<int> hourOfDay(const DateFields& f) {
  // A missing hour is 0, which a 12-hour element then refuses as out of range.
  const int hour = f.hour.value_or(0);
  if (!f.hour12) return hour <= 23 ? std::optional(hour) : std::nullopt;
  if (hour < 1 || hour > 12) return std::nullopt;
  if (!f.pm) return hour;  // HH without AM/PM reads the hour as written
  // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
  return hour % 12 + (*f.pm ? 12 : 0);
}

// Oracle's dates run from the year 1 to 9999.
bool isOracleDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && isValidDate(year, month, day);
}

}  // namespace

namespace detail {

std::optional<double> toDate(std::string_view text, std::string_view format, int currentYear,
                             int currentMonth) {
  // Empty text or format is Oracle's NULL and gives nothing without touching the model.
  if (text.empty() || format.empty()) return std::nullopt;  // NULL in, NULL out
  const std::vector<DateToken> tokens = parseDateModel(format);
  // Runs before the text is read, so a refused model throws even for text that would not match.
  checkDateModel(tokens, format);
  const std::optional<DateFields> f = DateReader(text, tokens, currentYear).read();
  if (!f) return std::nullopt;

  // Missing parts default to the current year, the current month and day 1; a missing time is
  // midnight.
  const int year = f->year.value_or(currentYear);
  const int month = f->month.value_or(currentMonth);
  const int day = f->day.value_or(1);
  const std::optional<int> hour = hourOfDay(*f);
  const int minute = f->minute.value_or(0);
  const int second = f->second.value_or(0);
  // Minutes and seconds are only checked against 59, since readNumber never produces a negative
  // value.
  if (!isOracleDate(year, month, day) || !hour || minute > 59 || second > 59) return std::nullopt;

  // A weekday name, when given, must agree with the date it names, or there is no result.
  if (f->weekday && *f->weekday != weekdayOf(dayCountOf(year, month, day))) return std::nullopt;
  return toDayCount({year, month, day, *hour, minute, second});
}

}  // namespace detail

std::optional<double> toDate(std::string_view text, std::string_view format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the adjustments below.
  localtime_r(&now, &local);
  return detail::toDate(text, format, local.tm_year + 1900, local.tm_mon + 1);
}

}  // namespace etq::oracle
