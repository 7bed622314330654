#include "engine/oracle/NumberFormat.h"

#include <algorithm>
#include <cstdlib>

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/oracle/FormatCache.h"
#include "engine/oracle/OracleText.h"

namespace etq::oracle {
namespace {

// Oracle's implicit conversion never gives more than this many characters.
constexpr int kNumberTextWidth = 40;

bool fitsNumberText(const std::string& text) {
  return text.size() <= static_cast<size_t>(kNumberTextWidth);
}

// e of |v| = 0.d1d2... * 10^e; v must not be zero.
int magnitudeExponent(const Decimal& v) {
  const std::string integer = v.integerDigits();
  if (integer != "0") return static_cast<int>(integer.size());
  return -static_cast<int>(v.fractionDigits().find_first_not_of('0'));
}

// Fixed notation with every digit: no zero before the decimal character and
// no trailing zeros.
std::string plainText(const Decimal& v, char decimalChar) {
  if (v.isZero()) return "0";
  std::string out = v.isNegative() ? "-" : "";
  const std::string integer = v.integerDigits();
  if (integer != "0") out += integer;
  const std::string fraction = v.fractionDigits();
  if (!fraction.empty()) out += decimalChar + fraction;
  return out;
}

std::string exponentText(int exponent) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) digits.insert(0, "0");
  return (exponent < 0 ? "E-" : "E+") + digits;
}

// Mantissa digits that fit next to the sign, the decimal character and the
// exponent in the 40 characters.
int scientificDigits(bool negative, int exponent) {
  return kNumberTextWidth - (negative ? 1 : 0) - 1 -
         static_cast<int>(exponentText(exponent).size());
}

// Oracle fills the mantissa with zeros up to the full 40 characters
// ("1.0000000000000000000000000000000000E+40").
std::string scientificText(const Decimal& v, char decimalChar) {
  int exponent = magnitudeExponent(v) - 1;
  int digits = scientificDigits(v.isNegative(), exponent);
  Decimal r = v.rounded(digits - exponent - 1);
  if (magnitudeExponent(r) - 1 != exponent) {  // 9.99..E+99 rounds up to 1E+100
    exponent = magnitudeExponent(r) - 1;
    digits = scientificDigits(v.isNegative(), exponent);
    r = v.rounded(digits - exponent - 1);
  }
  std::string significant = r.integerDigits() + r.fractionDigits();
  significant.erase(0, significant.find_first_not_of('0'));
  significant.resize(static_cast<size_t>(digits), '0');
  return (v.isNegative() ? "-" : "") + significant.substr(0, 1) + decimalChar +
         significant.substr(1) + exponentText(exponent);
}

enum class SignElement { None, LeadingS, TrailingS, TrailingMi };

struct NumberModel {
  bool fillMode = false;
  SignElement sign = SignElement::None;
  std::string integerPart;   // '9', '0', 'G' (group character) or ','
  std::string fractionPart;  // '9' or '0'
  bool hasDecimal = false;
  char decimalElement = 'D';  // 'D' (NLS character) or '.'
  size_t positions = 0;       // printed width of the elements, FM aside
};

[[noreturn]] void badNumberFormat(std::string_view format) {
  throw ConversionError("Unsupported number format '" + std::string(format) + "'");
}

size_t countDigitElements(std::string_view part) {
  return static_cast<size_t>(
      std::count_if(part.begin(), part.end(), [](char c) { return c == '9' || c == '0'; }));
}

NumberModel parseNumberModel(std::string_view format) {
  NumberModel m;
  size_t i = 0;
  if (startsWithNoCase(format, 0, "FM")) {
    m.fillMode = true;
    i = 2;
  }
  const size_t first = i;
  while (i < format.size()) {
    const char c = asciiUpper(format[i]);
    if (c == '9' || c == '0') {
      (m.hasDecimal ? m.fractionPart : m.integerPart) += c;
    } else if (c == 'D' || c == '.') {
      if (m.hasDecimal) badNumberFormat(format);
      m.hasDecimal = true;
      m.decimalElement = c;
    } else if (c == 'G' || c == ',') {
      // A group separator needs digits on its left and none of the fraction.
      if (m.hasDecimal || countDigitElements(m.integerPart) == 0) badNumberFormat(format);
      m.integerPart += c;
    } else if (c == 'S' && m.sign == SignElement::None && (i == first || i + 1 == format.size())) {
      m.sign = i == first ? SignElement::LeadingS : SignElement::TrailingS;
    } else if (startsWithNoCase(format, i, "MI") && m.sign == SignElement::None &&
               i + 2 == format.size()) {
      m.sign = SignElement::TrailingMi;
      ++i;
    } else {
      badNumberFormat(format);
    }
    ++m.positions;
    ++i;
  }
  if (countDigitElements(m.integerPart) + m.fractionPart.size() == 0) badNumberFormat(format);
  return m;
}

// The integer positions, right-aligned; '\0' for a position left blank.
// A '0' element prints zeros from there to the right.
std::string integerCells(const NumberModel& m, const std::string& digits, char groupChar) {
  const size_t zeroFillFrom = m.integerPart.find('0');
  std::string cells(m.integerPart.size(), '\0');
  size_t place = 0;  // digit positions seen, from the right
  for (size_t i = m.integerPart.size(); i-- > 0;) {
    const char element = m.integerPart[i];
    if (element != '9' && element != '0') continue;
    if (place < digits.size()) {
      cells[i] = digits[digits.size() - 1 - place];
    } else if (zeroFillFrom != std::string::npos && i >= zeroFillFrom) {
      cells[i] = '0';
    }
    ++place;
  }
  // A group separator shows when the digit on its left does.
  char left = '\0';
  for (size_t i = 0; i < cells.size(); ++i) {
    const char element = m.integerPart[i];
    if (element == '9' || element == '0') {
      left = cells[i];
    } else if (left != '\0') {
      cells[i] = element == 'G' ? groupChar : ',';
    }
  }
  return cells;
}

// FM drops the trailing zeros that stand on '9' elements.
std::string fillModeFraction(const NumberModel& m, std::string fraction) {
  while (!fraction.empty() && fraction.back() == '0' &&
         m.fractionPart[fraction.size() - 1] == '9') {
    fraction.pop_back();
  }
  return fraction;
}

// Oracle never prints a number without a digit: a zero that only met '9'
// elements shows as "0" in the units position.
void ensureDigit(const NumberModel& m, std::string& cells, std::string& decimalPart,
                 const std::string& fraction) {
  if (std::any_of(cells.begin(), cells.end(), isAsciiDigit) || !fraction.empty()) return;
  const size_t units = m.integerPart.find_last_of("90");
  if (units == std::string::npos) {
    decimalPart.insert(0, "0");
  } else {
    cells[units] = '0';
  }
}

std::string withSign(const NumberModel& m, const std::string& body, bool negative) {
  switch (m.sign) {
    case SignElement::TrailingS:
      return body + (negative ? '-' : '+');
    case SignElement::TrailingMi:
      return body + (negative ? '-' : ' ');
    case SignElement::LeadingS:
    case SignElement::None: {
      // The sign floats to just before the first printed character.
      const char sign = negative ? '-' : (m.sign == SignElement::LeadingS ? '+' : ' ');
      const size_t blanks = std::min(body.find_first_not_of(' '), body.size());
      return body.substr(0, blanks) + sign + body.substr(blanks);
    }
  }
  return body;
}

}  // namespace

std::string numberText(const Decimal& v, char decimalChar) {
  std::string plain = plainText(v, decimalChar);
  if (fitsNumberText(plain)) return plain;
  // Too long: fixed notation rounded to 40 characters when that keeps more
  // significant digits than scientific notation would (0.0012345... stays
  // fixed, 0.0000012345... goes scientific); the tie is an assumption.
  const int sign = v.isNegative() ? 1 : 0;
  const std::string integer = v.integerDigits();
  const int integerLength = integer == "0" ? 0 : static_cast<int>(integer.size());
  const int exponent = magnitudeExponent(v);
  const int scientific = scientificDigits(v.isNegative(), exponent - 1);
  for (int decimals = std::max(kNumberTextWidth - sign - integerLength - 1, 0); decimals >= 0;
       --decimals) {
    const Decimal r = v.rounded(decimals);
    plain = plainText(r, decimalChar);
    if (!fitsNumberText(plain)) continue;
    if (exponent + decimals > scientific) return plain;
    break;
  }
  return scientificText(v, decimalChar);
}

std::string toCharNumber(const Decimal& v, std::string_view format, char decimalChar,
                         char groupChar) {
  const auto model = cachedModel<NumberModel>(format, parseNumberModel);
  const NumberModel& m = *model;
  const Decimal magnitude =
      (v.isNegative() ? -v : v).rounded(static_cast<int>(m.fractionPart.size()));
  std::string digits = magnitude.integerDigits();
  if (digits == "0") digits.clear();
  if (digits.size() > countDigitElements(m.integerPart)) return std::string(m.positions + 1, '#');

  std::string cells = integerCells(m, digits, groupChar);
  std::string fraction = magnitude.fractionDigits();
  fraction.resize(m.fractionPart.size(), '0');
  if (m.fillMode) fraction = fillModeFraction(m, fraction);
  std::string decimalPart;
  if (m.hasDecimal) decimalPart = m.decimalElement == 'D' ? decimalChar : '.';
  ensureDigit(m, cells, decimalPart, fraction);
  std::replace(cells.begin(), cells.end(), '\0', ' ');

  // A value that rounds to zero keeps its sign, as on Oracle ("-.00").
  const std::string text = withSign(m, cells + decimalPart + fraction, v.isNegative());
  return m.fillMode ? trim(text).value_or("") : text;
}

}  // namespace etq::oracle
