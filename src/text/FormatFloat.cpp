/*
 * Formats long double values in two steps: round into a Decimal (a digit string and a point
 * position), then lay those digits out. The fixed, number and general formats write a Decimal
 * directly. Display masks pass through splitSections, tokenize, Layout, fixedParts or
 * scientificParts, and MaskWriter, one section at a time. Separators are read from
 * formatSettings() on each call, so a change there shows on the next call. Each public entry point
 * returns nonFinite before any rounding.
 */
#include "text/FormatFloat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "text/FormatSettings.h"

namespace etq {

namespace {

constexpr int kFixedPrecision = 20;
constexpr int kMaskPrecision = 18;
constexpr int kGeneralPrecision = 15;
constexpr int kAllDecimals = 100000;  // "no limit" that cannot overflow an int sum

// A rounded number: value = 0.digits × 10^point. Digits carry no leading or
// trailing zeros; no digits at all is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  bool isZero() const { return digits.empty(); }

  // The whole part's digits ("" below 1).
  std::string wholeDigits() const {
    if (point <= 0) return {};
    // Pads with zeros up to the point: digits "15" with point 3 give "150".
    std::string whole = digits.substr(0, std::min<size_t>(point, digits.size()));
    whole.resize(point, '0');
    return whole;
  }

  // The significant digits after the point.
  std::string fractionDigits() const {
    if (point >= 0) return point < int(digits.size()) ? digits.substr(point) : std::string();
    // A negative point puts zeros in front: digits "5" with point -2 give "005", that is 0.005.
    return std::string(-point, '0') + digits;
  }
};

void trimTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void roundDigits(Decimal& d, long keep) {
  // A negative keep means even the first digit lies below the rounding place, so the value becomes
  // zero with no round-up. Keep 0 still rounds on the first digit: 0.6 to no decimals is digits
  // "6" at point 0, which becomes "1" at point 1.
  if (keep < 0) keep = -1;
  if (keep >= long(d.digits.size())) return;
  const bool up = keep >= 0 && d.digits[keep] >= '5';
  d.digits.resize(std::max(keep, 0L));
  if (up) {
    long i = keep - 1;
    // A carry through nothing but nines adds a leading '1' and moves the point: "995" kept to 2
    // digits becomes "100" one place higher, then is trimmed to "1".
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(0, 1, '1');
      ++d.point;
    }
  }
  trimTrailingZeros(d.digits);
}

// Two roundings, as the display always did them: to `significant` digits
// (nearest, on the exact binary value), then to `decimals` places.
Decimal toDecimal(long double value, int significant, int decimals) {
  Decimal d;
  if (value == 0) return d;
  d.negative = value < 0;
  char buffer[64];
  // Scientific notation with significant-1 decimals gives exactly `significant` digits, rounded
  // from the binary value: 1234.5 at 15 digits is "1.23450000000000e+03".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, significant - 1)
                       .ptr;
  const char* e = std::find(buffer, end, 'e');
  for (const char* c = buffer; c != e; ++c)
    if (*c != '.') d.digits += *c;
  int exponent = 0;
  // from_chars takes no leading '+', so it is skipped. Exponent 3 gives point 4, because the
  // digits are read as 0.12345.
  std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
  d.point = exponent + 1;
  trimTrailingZeros(d.digits);
  // keep counts the digits up to `decimals` places after the point.
  roundDigits(d, long(d.point) + decimals);
  // Clearing the sign here stops a value that rounded to zero from showing "-".
  if (d.isZero()) d.negative = false;
  return d;
}

QString nonFinite(long double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString grouped(const std::string& whole) {
  const QChar separator = formatSettings().thousandSeparator;
  QString out;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits to its right, so
    // "1234567" becomes "1,234,567". A null separator turns grouping off.
    if (i > 0 && (whole.size() - i) % 3 == 0 && !separator.isNull()) out += separator;
    out += QLatin1Char(whole[i]);
  }
  return out;
}

QString fixedText(long double value, int decimals, bool thousands) {
  if (!std::isfinite(value)) return nonFinite(value);
  decimals = std::max(decimals, 0);
  const Decimal d = toDecimal(value, kFixedPrecision, decimals);
  std::string whole = d.wholeDigits();
  if (whole.empty()) whole.push_back('0');
  std::string fraction = d.fractionDigits();
  // Rounding left at most `decimals` fraction digits, so this only pads. With '.' and ','
  // separators, -1234.5 at 2 decimals and grouping gives "-1,234.50".
  fraction.resize(decimals, '0');
  QString out = d.negative ? QStringLiteral("-") : QString();
  out += thousands ? grouped(whole) : QString::fromLatin1(whole);
  if (decimals > 0) out += formatSettings().decimalSeparator + QString::fromLatin1(fraction);
  return out;
}

// ---- display masks ----

struct Token {
  enum Kind { Digit, Point, Comma, Exponent, Literal } kind;
  QChar ch;         // the placeholder ('0' or '#'), or the 'E' / 'e' as written
  QChar sign;       // Exponent: '+' or '-'
  int zeros = 0;    // Exponent: minimum digits
  QString literal;  // Literal
};

std::vector<Token> tokenize(QStringView mask) {
  std::vector<Token> tokens;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == u'0' || c == u'#') {
      tokens.push_back({Token::Digit, c, {}, 0, {}});
    } else if (c == u'.') {
      tokens.push_back({Token::Point, c, {}, 0, {}});
    } else if (c == u',') {
      tokens.push_back({Token::Comma, c, {}, 0, {}});
    } else if ((c == u'E' || c == u'e') && i + 1 < mask.size() &&
               (mask[i + 1] == u'+' || mask[i + 1] == u'-')) {
      Token t{Token::Exponent, c, mask[i + 1], 0, {}};
      for (i += 2; i < mask.size() && mask[i] == u'0'; ++i) ++t.zeros;
      // Steps back one so the loop's increment lands just after the exponent zeros. "E+" with no
      // zeros still asks for one digit.
      --i;
      t.zeros = std::clamp(t.zeros, 1, 4);
      tokens.push_back(t);
    } else if (c == u'"' || c == u'\'') {
      // An unclosed quote takes the rest of the section as literal. Setting i to the closing quote
      // lets the loop step past it.
      const qsizetype close = mask.indexOf(c, i + 1);
      const qsizetype stop = close < 0 ? mask.size() : close;
      tokens.push_back({Token::Literal, c, {}, 0, mask.mid(i + 1, stop - i - 1).toString()});
      i = stop;
    } else {
      tokens.push_back({Token::Literal, c, {}, 0, QString(c)});
    }
  }
  return tokens;
}

// What a mask section asks for, read from its tokens.
struct Layout {
  int digitCount = 0;       // placeholders, exponent digits excluded
  int pointIndex = -1;      // placeholders before the decimal point
  int firstZero = INT_MAX;  // index of the first '0' placeholder
  int lastZero = 0;         // index + 1 of the last '0' placeholder
  bool thousands = false;
  bool scientific = false;

  // For "#,##0.00": six placeholders, pointIndex 4, firstZero 3 and lastZero 6, so one whole digit
  // and two fraction digits are always written.
  explicit Layout(const std::vector<Token>& tokens) {
    for (const Token& t : tokens) {
      if (t.kind == Token::Digit) {
        if (t.ch == u'0') {
          firstZero = std::min(firstZero, digitCount);
          lastZero = digitCount + 1;
        }
        ++digitCount;
      } else if (t.kind == Token::Point && pointIndex < 0) {
        pointIndex = digitCount;
      } else if (t.kind == Token::Comma) {
        thousands = true;
      } else if (t.kind == Token::Exponent) {
        scientific = true;
      }
    }
    if (pointIndex < 0) pointIndex = digitCount;
  }
  int mandatoryWhole() const { return firstZero < pointIndex ? pointIndex - firstZero : 0; }
  int mandatoryFraction() const { return std::max(lastZero - pointIndex, 0); }
};

// The digits a section writes: the whole part (already padded to the
// mandatory width), the fraction part, and the exponent when scientific.
struct Parts {
  bool negative = false;
  std::string whole;
  std::string fraction;
  int exponent = 0;
  bool zero = true;
};

Parts fixedParts(const Layout& layout, long double value) {
  // Rounds to the number of placeholders after the point. Whole '0' places are filled here by
  // zero-padding on the left; fraction padding is left to MaskWriter.
  const Decimal d = toDecimal(value, kMaskPrecision, layout.digitCount - layout.pointIndex);
  Parts p{d.negative, d.wholeDigits(), d.fractionDigits(), 0, d.isZero()};
  if (int(p.whole.size()) < layout.mandatoryWhole())
    p.whole.insert(0, layout.mandatoryWhole() - p.whole.size(), '0');
  return p;
}

Parts scientificParts(const Layout& layout, long double value) {
  // Keeps one significant digit per placeholder, at most 18. The exponent then shifts so the first
  // pointIndex digits fill the whole part. "0.00E+00" with 1234.5 gives digits "123" at point 4:
  // whole "1", fraction "23", exponent 3.
  const Decimal d =
      toDecimal(value, std::clamp(layout.digitCount, 1, kMaskPrecision), kAllDecimals);
  Parts p{d.negative, {}, {}, 0, d.isZero()};
  // Zero has no digits to shift, so it fills only the mandatory whole places and keeps exponent 0.
  if (d.isZero()) {
    p.whole.assign(layout.mandatoryWhole(), '0');
    return p;
  }
  std::string digits = d.digits;
  // When there are fewer digits than whole placeholders, zeros fill the gap and the exponent
  // accounts for them.
  if (int(digits.size()) < layout.pointIndex) digits.resize(layout.pointIndex, '0');
  p.whole = digits.substr(0, layout.pointIndex);
  p.fraction = digits.substr(layout.pointIndex);
  p.exponent = d.point - layout.pointIndex;
  return p;
}

// Writes tokens with the digits in place: the whole part's digits are
// right-aligned on the placeholders before the point, surplus digits go to
// the first placeholder, and the minus sign comes just before them.
class MaskWriter {
 public:
  // Keeps references to the caller's layout and parts, which must outlive write(); sectionText
  // holds both for the whole call. The fraction is widened with zeros to the mandatory width, so
  // "0.00" writes 1.5 as "1.50".
  MaskWriter(const Layout& layout, const Parts& parts, bool showSign)
      : m_layout(layout), m_parts(parts), m_showSign(showSign) {
    const size_t fractionWidth =
        std::max<size_t>(m_parts.fraction.size(), m_layout.mandatoryFraction());
    m_fraction = m_parts.fraction;
    m_fraction.resize(fractionWidth, '0');
  }

  QString write(const std::vector<Token>& tokens) {
    bool pointSeen = false;
    for (const Token& t : tokens) {
      switch (t.kind) {
        case Token::Digit:
          writePlaceholder();
          break;
        case Token::Point:
          if (!pointSeen) writePoint();
          pointSeen = true;
          break;
        case Token::Comma:
          break;
        case Token::Exponent:
          writeExponent(t);
          break;
        case Token::Literal:
          m_out += t.literal;
          break;
      }
    }
    return m_out;
  }

 private:
  int wholeWidth() const { return int(m_parts.whole.size()); }

  void writeWholeDigit(int position) {  // position counted from 1 at the right
    m_out += QLatin1Char(m_parts.whole[wholeWidth() - position]);
    const QChar separator = formatSettings().thousandSeparator;
    // A separator follows the digits at positions 4, 7 and so on, so "1234567" comes out as
    // "1,234,567".
    if (m_layout.thousands && position > 1 && (position - 1) % 3 == 0 && !separator.isNull())
      m_out += separator;
  }

  void writeLead() {
    if (m_leadWritten) return;
    m_leadWritten = true;
    // Runs at the first placeholder or point, so a literal written earlier comes before the minus.
    // Whole digits beyond the placeholders are written here in one go: under "0.0", 12345 writes
    // "1234" here and "5" at the placeholder.
    if (m_showSign && m_parts.negative && !m_parts.zero) m_out += QLatin1Char('-');
    for (int position = wholeWidth(); position > m_layout.pointIndex; --position)
      writeWholeDigit(position);
  }

  void writePlaceholder() {
    writeLead();
    const int index = m_placeholder++;
    if (index < m_layout.pointIndex) {
      const int position = m_layout.pointIndex - index;
      // A '#' with no digit left writes nothing. '0' placeholders always find a digit, because the
      // whole part was padded to their width.
      if (position <= wholeWidth()) writeWholeDigit(position);
    } else if (size_t(index - m_layout.pointIndex) < m_fraction.size()) {
      m_out += QLatin1Char(m_fraction[index - m_layout.pointIndex]);
    }
  }

  void writePoint() {
    writeLead();
    // With no fraction digits the separator is dropped: "0.##" shows 3 as "3".
    if (!m_fraction.empty()) m_out += formatSettings().decimalSeparator;
  }

  void writeExponent(const Token& t) {
    m_out += t.ch;
    // The mask's sign only decides whether a non-negative exponent gets '+'. With "E-00", 3 gives
    // "E03" and -3 gives "E-03".
    if (m_parts.exponent < 0)
      m_out += QLatin1Char('-');
    else if (t.sign == u'+')
      m_out += QLatin1Char('+');
    m_out += QString::number(std::abs(m_parts.exponent)).rightJustified(t.zeros, QLatin1Char('0'));
  }

  const Layout& m_layout;
  const Parts& m_parts;
  const bool m_showSign;
  std::string m_fraction;
  QString m_out;
  int m_placeholder = 0;
  bool m_leadWritten = false;
};

// The general format: up to 15 significant digits, fixed between 0.00001
// and 10^15, otherwise "1,5E-6" style.
QString generalText(long double value) {
  const Decimal d = toDecimal(value, kGeneralPrecision, kAllDecimals);
  if (d.isZero()) return QStringLiteral("0");
  QString out = d.negative ? QStringLiteral("-") : QString();
  const QChar point = formatSettings().decimalSeparator;
  // Switches to scientific at 10^15 and above or below 0.00001. Digits "15" at point -5 give
  // "1,5E-6" with a ',' separator, the exponent being point - 1 with no padding or '+'.
  if (d.point > kGeneralPrecision || d.point < -4) {
    out += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) out += point + QString::fromLatin1(d.digits.substr(1));
    return out + QStringLiteral("E") + QString::number(d.point - 1);
  }
  const std::string whole = d.wholeDigits();
  const std::string fraction = d.fractionDigits();
  out += whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole);
  if (!fraction.empty()) out += point + QString::fromLatin1(fraction);
  return out;
}

std::vector<QString> splitSections(const QString& mask) {
  std::vector<QString> sections(1);
  QChar quote;
  // Semicolons inside quotes do not split. The quotes stay in the section so tokenize reads them
  // as literals. An empty mask yields one empty section.
  for (const QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

struct SectionText {
  QString text;
  bool zero;  // the value rounded to zero in this section
};

SectionText sectionText(const QString& section, long double value, bool showSign) {
  const std::vector<Token> tokens = tokenize(section);
  const Layout layout(tokens);
  const Parts parts =
      layout.scientific ? scientificParts(layout, value) : fixedParts(layout, value);
  return {MaskWriter(layout, parts, showSign).write(tokens), parts.zero};
}

}  // namespace

QString formatFloat(const QString& format, long double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  const std::vector<QString> sections = splitSections(format);
  // An empty first section selects the general format even when later sections are given.
  if (sections[0].isEmpty()) return generalText(value);
  // The negative section writes no minus of its own: with "0.00;(0.00)", -5 gives "(5.00)".
  const bool useNegative = value < 0 && sections.size() > 1 && !sections[1].isEmpty();
  const SectionText written = sectionText(sections[useNegative ? 1 : 0], value, !useNegative);
  // Zero is judged after rounding in the chosen section, so "0.00;(0.00);0" turns -0.001 into "0"
  // from the third section.
  if (written.zero && sections.size() > 2 && !sections[2].isEmpty())
    return sectionText(sections[2], 0, false).text;
  return written.text;
}

QString formatFixed(long double value, int decimals) { return fixedText(value, decimals, false); }

QString formatNumber(long double value, int decimals) { return fixedText(value, decimals, true); }

}  // namespace etq
