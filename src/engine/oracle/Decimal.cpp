#include "engine/oracle/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/Errors.h"
#include "base/Trim.h"

namespace etq::oracle {
namespace {

// Far beyond NUMBER's range (1E-130 .. 1E126); only guards the int exponent.
constexpr long kExponentLimit = 100000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of 0.digits * 10^exponent laid out over the places
// 10^(top-1) down to 10^low, zero-filled.
std::string aligned(const std::string& digits, int exponent, int top, int low) {
  std::string out(static_cast<size_t>(top - exponent), '0');
  out += digits;
  out.append(static_cast<size_t>(exponent - static_cast<int>(digits.size()) - low), '0');
  return out;
}

// Sum of two equally long digit strings; one digit longer on a carry.
std::string addDigits(const std::string& a, const std::string& b) {
  std::string out(a.size(), '0');
  int carry = 0;
  for (size_t i = a.size(); i-- > 0;) {
    const int d = (a[i] - '0') + (b[i] - '0') + carry;
    out[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  return carry ? "1" + out : out;
}

// a - b for equally long digit strings with a >= b.
std::string subtractDigits(const std::string& a, const std::string& b) {
  std::string out(a.size(), '0');
  int borrow = 0;
  for (size_t i = a.size(); i-- > 0;) {
    int d = (a[i] - '0') - (b[i] - '0') - borrow;
    borrow = d < 0;
    out[i] = static_cast<char>('0' + d + (borrow ? 10 : 0));
  }
  return out;
}

}  // namespace

Decimal::Decimal(bool negative, std::string digits, int exponent) {
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return;  // zero has no sign
  const size_t last = digits.find_last_not_of('0');
  m_negative = negative;
  m_digits = digits.substr(first, last - first + 1);
  m_exponent = exponent - static_cast<int>(first);
}

Decimal Decimal::fromDouble(double v) {
  if (!std::isfinite(v)) throw ConversionError("Not a finite number");
  // Whole numbers (keys, pieces, most weights) need no decimal text.
  if (v == std::trunc(v) && std::fabs(v) < 9e15) return fromInteger(static_cast<int64_t>(v));
  // The shortest text that reads back as the same double: what a person
  // typed, not the binary approximation.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return *parse(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

Decimal Decimal::fromInteger(int64_t v) {
  // Through unsigned so that INT64_MIN has a magnitude.
  const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string digits = std::to_string(magnitude);
  const int exponent = static_cast<int>(digits.size());
  return Decimal(v < 0, std::move(digits), exponent);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  text = etq::trim(text, Blanks::Spaces);
  if (text.empty()) return std::nullopt;
  size_t i = 0;
  const size_t end = text.size();
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::string digits;
  long pointPlace = -1;  // digits before the decimal separator
  for (; i < end; ++i) {
    if (isDigit(text[i])) {
      digits += text[i];
    } else if ((text[i] == '.' || text[i] == ',') && pointPlace < 0) {
      pointPlace = static_cast<long>(digits.size());
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;
  if (pointPlace < 0) pointPlace = static_cast<long>(digits.size());
  long exponent = 0;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i >= end || !isDigit(text[i])) return std::nullopt;
    for (; i < end && isDigit(text[i]); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > kExponentLimit) return std::nullopt;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != end) return std::nullopt;
  return Decimal(negative, std::move(digits), static_cast<int>(pointPlace + exponent));
}

bool Decimal::isZero() const { return m_digits.empty(); }

bool Decimal::isNegative() const { return m_negative; }

Decimal Decimal::operator+(const Decimal& other) const {
  if (isZero()) return other;
  if (other.isZero()) return *this;
  const int top = std::max(m_exponent, other.m_exponent);
  const int low = std::min(m_exponent - static_cast<int>(m_digits.size()),
                           other.m_exponent - static_cast<int>(other.m_digits.size()));
  const std::string a = aligned(m_digits, m_exponent, top, low);
  const std::string b = aligned(other.m_digits, other.m_exponent, top, low);
  if (m_negative == other.m_negative) {
    std::string sum = addDigits(a, b);
    const int exponent = top + static_cast<int>(sum.size() - a.size());
    return Decimal(m_negative, std::move(sum), exponent);
  }
  const int order = a.compare(b);
  if (order == 0) return Decimal();
  if (order > 0) return Decimal(m_negative, subtractDigits(a, b), top);
  return Decimal(other.m_negative, subtractDigits(b, a), top);
}

Decimal Decimal::operator-() const {
  Decimal result = *this;
  if (!isZero()) result.m_negative = !m_negative;
  return result;
}

Decimal Decimal::shifted(int power) const {
  Decimal result = *this;
  if (!isZero()) result.m_exponent += power;
  return result;
}

Decimal Decimal::rounded(int decimals) const {
  // Significant digits that stay: those with a place of 10^-decimals or more.
  const long keep = static_cast<long>(m_exponent) + decimals;
  if (keep >= static_cast<long>(m_digits.size())) return *this;
  if (keep < 0) return Decimal();
  std::string digits = m_digits.substr(0, static_cast<size_t>(keep));
  if (m_digits[static_cast<size_t>(keep)] < '5') return Decimal(m_negative, digits, m_exponent);
  // Half away from zero: the magnitude goes up, carrying through nines.
  std::string up = addDigits("0" + digits, std::string(digits.size(), '0') + "1");
  return Decimal(m_negative, std::move(up), m_exponent + 1);
}

double Decimal::toDouble() const {
  if (isZero()) return 0.0;
  const std::string text = (m_negative ? "-" : "") + m_digits + "e" +
                           std::to_string(m_exponent - static_cast<int>(m_digits.size()));
  double v = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero, overflow as infinity, as strtod would.
    return m_exponent < 0 ? (m_negative ? -0.0 : 0.0)
                          : (m_negative ? -1 : 1) * std::numeric_limits<double>::infinity();
  }
  return v;
}

std::string Decimal::integerDigits() const {
  if (m_exponent <= 0) return "0";
  const size_t places = static_cast<size_t>(m_exponent);
  std::string out = m_digits.substr(0, std::min(places, m_digits.size()));
  if (places > out.size()) out.append(places - out.size(), '0');
  return out;
}

std::string Decimal::fractionDigits() const {
  if (m_exponent >= static_cast<int>(m_digits.size())) return "";
  if (m_exponent >= 0) return m_digits.substr(static_cast<size_t>(m_exponent));
  return std::string(static_cast<size_t>(-m_exponent), '0') + m_digits;
}

}  // namespace etq::oracle
