/*
 * Decides whether a cell's text is a number, a date or plain text under given regional settings.
 * sniffCell trims the text, tries readNumber, and only then readDate, which splits by the date
 * format's separator and fills day, month and year in the format's order. A text that reads as a
 * number is never a date, so "2024" is the number 2024.
 */
#include "xlsx/CellSniff.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "base/Trim.h"

namespace etq {
namespace {

constexpr int kCenturyWindow = 50;  // two-digit years within 50 of this year

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t digitsFrom(std::string_view s, size_t at) {
  size_t end = at;
  while (end < s.size() && isDigit(s[end])) ++end;
  return end - at;
}

std::optional<double> readNumber(std::string_view s, char decimalSeparator) {
  std::string plain;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    // A '+' is dropped because std::from_chars rejects a leading plus; the local separator becomes
    // '.' below because from_chars reads only that.
    if (s[i] == '-') plain += '-';
    ++i;
  }
  const size_t whole = digitsFrom(s, i);
  plain.append(s.substr(i, whole));
  i += whole;
  size_t fraction = 0;
  if (i < s.size() && s[i] == decimalSeparator) {
    ++i;
    fraction = digitsFrom(s, i);
    plain += '.';
    plain.append(s.substr(i, fraction));
    i += fraction;
  }
  // A sign or separator alone, or an empty text, is no number.
  if (whole + fraction == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    const size_t exponent = digitsFrom(s, i);
    if (exponent == 0) return std::nullopt;
    plain.append(s.substr(i, exponent));
    i += exponent;
  }
  if (i != s.size()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A value beyond a double's range, such as "1e999", reports an error and reads as no number.
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

// The order of day, month and year in the format, and its separator.
struct DateOrder {
  std::string letters;  // "dmy", "mdy", "ymd", ...
  char separator = '/';
};

DateOrder dateOrder(const std::string& format) {
  DateOrder order;
  bool separatorSeen = false;
  for (char c : format) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == 'd' || lower == 'm' || lower == 'y') {
      // Only the first of each letter counts, so "dd/mm/yyyy" gives "dmy" with '/' and
      // "yyyy-MM-dd" gives "ymd" with '-'.
      if (order.letters.find(lower) == std::string::npos) order.letters += lower;
    } else if (!separatorSeen) {
      order.separator = c;
      separatorSeen = true;
    }
  }
  if (order.letters.size() != 3) order.letters = "dmy";
  return order;
}

int fullYear(int year, size_t digits, int currentYear) {
  if (digits > 2) return year;
  const int pivot = currentYear - kCenturyWindow;
  // With currentYear 2024 the pivot is 1974: 80 becomes 1980, and 30 becomes 1930, below the
  // pivot, so 2030.
  year += pivot / 100 * 100;
  if (year < pivot) year += 100;
  return year;
}

std::optional<double> readDate(std::string_view s, const SniffSettings& settings) {
  const DateOrder order = dateOrder(settings.shortDateFormat);
  std::vector<std::pair<int, size_t>> parts;  // value and digit count
  size_t i = 0;
  while (true) {
    const size_t digits = digitsFrom(s, i);
    // Each part has one to four digits; an empty part, a trailing separator or a fourth part makes
    // the text no date.
    if (digits == 0 || digits > 4) return std::nullopt;
    int value = 0;
    std::from_chars(s.data() + i, s.data() + i + digits, value);
    parts.emplace_back(value, digits);
    i += digits;
    if (i == s.size()) break;
    if (s[i] != order.separator || parts.size() == 3) return std::nullopt;
    ++i;
  }
  if (parts.size() < 2) return std::nullopt;
  int day = 0, month = 0, year = settings.currentYear;
  size_t part = 0;
  for (char letter : order.letters) {
    // With two parts the year is skipped and the current year kept: under "dmy", "5/3" is 5 March
    // of currentYear.
    if (letter == 'y' && parts.size() == 2) continue;
    const auto [value, digits] = parts[part++];
    if (letter == 'd') day = value;
    if (letter == 'm') month = value;
    if (letter == 'y') year = fullYear(value, digits, settings.currentYear);
  }
  // Impossible dates such as a 13th month or 31/02 are refused here.
  if (!isValidDate(year, month, day)) return std::nullopt;
  return toDayCount({year, month, day, 0, 0, 0});
}

}  // namespace

SniffedCell sniffCell(std::string_view text, const SniffSettings& settings) {
  const std::string_view s = trim(text, Blanks::ControlsAndSpaces);
  if (auto number = readNumber(s, settings.decimalSeparator))
    return {SniffedCell::Kind::Number, *number};
  if (auto date = readDate(s, settings)) return {SniffedCell::Kind::Date, *date};
  return {};
}

}  // namespace etq
