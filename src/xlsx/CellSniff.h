#pragma once

#include <string>
#include <string_view>

namespace etq {

// The regional settings a text is read under: the decimal separator and
// the short date format in the host's notation (d day, m month, y year,
// any other character the date separator).
struct SniffSettings {
  char decimalSeparator = ',';
  std::string shortDateFormat = "dd/mm/yyyy";
  int currentYear = 2024;  // completes a date typed without a year or with two digits
};

// What a cell's text reads as, in the manner of the original's
// TryStrToFloat and TryStrToDate: a number (blanks around it, a sign, the
// decimal separator, an exponent; no thousands separators, so "1.234" is
// no number under a comma decimal), else a date by the short date format's
// order of day, month and year with its separator (the year may be left
// out or given with two digits), else text.
struct SniffedCell {
  enum class Kind { Number, Date, Text };
  Kind kind = Kind::Text;
  double value = 0;  // the number, or the date's day count
};

SniffedCell sniffCell(std::string_view text, const SniffSettings& settings);

}  // namespace etq
