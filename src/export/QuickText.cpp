#include "export/QuickText.h"

#include <charconv>
#include <cmath>

#include "base/Utf8.h"
#include "engine/Value.h"

namespace etq::exportfmt {
namespace {

void appendTwoDigits(int v, std::string& out) {
  out += static_cast<char>('0' + v / 10 % 10);
  out += static_cast<char>('0' + v % 10);
}

void appendFourDigits(int v, std::string& out) {
  appendTwoDigits(v / 100, out);
  appendTwoDigits(v % 100, out);
}

// The first day of the year 1000 and the end of 9999, less the half second
// that would round into the year 10000.
constexpr double kFirstDay = -328716.0;
constexpr double kPastLastDay = 2958466.0 - 0.5 / 86400.0;

constexpr int64_t kWholeNumberLimit = 1'000'000'000'000'000;  // 15 digits
constexpr double kThousandthsLimit = 1e11;

}  // namespace

std::optional<int64_t> wholeNumber(const Value& v) {
  if (v.type() == Value::Type::Integer) {
    const int64_t n = v.asInteger();
    if (n > -kWholeNumberLimit && n < kWholeNumberLimit) return n;
    return std::nullopt;
  }
  if (v.type() != Value::Type::Float) return std::nullopt;
  const double d = v.asFloat();
  if (!(std::fabs(d) < static_cast<double>(kWholeNumberLimit)) || d != std::trunc(d))
    return std::nullopt;
  return static_cast<int64_t>(d);
}

std::optional<int64_t> wholeThousandths(const Value& v) {
  if (v.type() == Value::Type::Integer) {
    const int64_t n = v.asInteger();
    if (std::fabs(static_cast<double>(n)) < kThousandthsLimit) return n * 1000;
    return std::nullopt;
  }
  if (v.type() != Value::Type::Float) return std::nullopt;
  const double d = v.asFloat();
  if (!(std::fabs(d) < kThousandthsLimit)) return std::nullopt;
  // The double nearest to k/1000 has k/1000 as its shortest decimal text,
  // which is how the server's arithmetic reads it.
  const int64_t k = std::llround(d * 1000.0);
  if (static_cast<double>(k) / 1000.0 != d) return std::nullopt;
  return k;
}

std::optional<CivilTime> civilTime(double dayCount) {
  if (!(dayCount >= kFirstDay && dayCount < kPastLastDay)) return std::nullopt;
  return toCivil(dayCount);
}

std::optional<CivilTime> civilTime(const Value& v) {
  if (!v.isDateTime()) return std::nullopt;
  return civilTime(v.asDateTime());
}

void appendLpad(std::string_view s, size_t width, char pad, std::string& out) {
  if (s.empty() || width == 0) return;
  const size_t length = utf8Length(s);
  if (length >= width) {
    out.append(s.substr(0, utf8LeadingBytes(s, width)));
    return;
  }
  out.append(width - length, pad);
  out.append(s);
}

void appendRpad(std::string_view s, size_t width, char pad, std::string& out) {
  if (s.empty() || width == 0) return;
  const size_t length = utf8Length(s);
  if (length >= width) {
    out.append(s.substr(0, utf8LeadingBytes(s, width)));
    return;
  }
  out.append(s);
  out.append(width - length, pad);
}

void appendLpadNumber(int64_t n, size_t width, std::string& out) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  appendLpad(std::string_view(digits, static_cast<size_t>(end - digits)), width, '0', out);
}

void appendDate(const CivilTime& t, DateForm form, std::string& out) {
  switch (form) {
    case DateForm::DDMMYYYY:
      appendTwoDigits(t.day, out);
      appendTwoDigits(t.month, out);
      appendFourDigits(t.year, out);
      return;
    case DateForm::HHMISS:
      appendTwoDigits(t.hour, out);
      appendTwoDigits(t.minute, out);
      appendTwoDigits(t.second, out);
      return;
    case DateForm::YYMMDD:
      appendTwoDigits(t.year % 100, out);
      appendTwoDigits(t.month, out);
      appendTwoDigits(t.day, out);
      return;
    case DateForm::DD_MM_YYYY_HH_MI_SS:
      appendTwoDigits(t.day, out);
      out += '/';
      appendTwoDigits(t.month, out);
      out += '/';
      appendFourDigits(t.year, out);
      out += ' ';
      appendTwoDigits(t.hour, out);
      out += ':';
      appendTwoDigits(t.minute, out);
      out += ':';
      appendTwoDigits(t.second, out);
      return;
  }
}

}  // namespace etq::exportfmt
