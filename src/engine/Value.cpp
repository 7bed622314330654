#include "engine/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/NumberText.h"

namespace etq {
namespace {

double parseNumber(const std::string& s) {
  if (const auto v = parseDecimal(s)) return *v;
  throw ConversionError("'" + s + "' is not a valid number");
}

}  // namespace

std::string plainNumberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (v == std::floor(v) && std::fabs(v) < 1e18) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return buf;
  }
  // 15 digits may not round-trip; use more only when needed.
  std::string text = formatGeneral(v, 15);
  if (parseDecimal(text) != v) text = formatGeneral(v, 17);
  return text;
}

double Value::asFloat() const {
  switch (type()) {
    case Type::Null:
      return 0.0;
    case Type::Integer:
      return static_cast<double>(std::get<1>(m_data));
    case Type::Float:
      return std::get<2>(m_data);
    case Type::Text:
      return parseNumber(std::get<3>(m_data));
    case Type::DateTime:
      return std::get<4>(m_data);
  }
  return 0.0;
}

int64_t Value::asInteger() const {
  if (type() == Type::Integer) return std::get<1>(m_data);
  return static_cast<int64_t>(std::llround(asFloat()));
}

std::string Value::asText() const {
  switch (type()) {
    case Type::Null:
      return {};
    case Type::Integer:
      return std::to_string(std::get<1>(m_data));
    case Type::Float:
      return plainNumberText(std::get<2>(m_data));
    case Type::Text:
      return std::get<3>(m_data);
    case Type::DateTime:
      return formatIsoDateTime(std::get<4>(m_data));
  }
  return {};
}

double Value::asDateTime() const {
  if (type() == Type::Text) {
    if (auto d = parseIsoDateTime(std::get<3>(m_data))) return *d;
    throw ConversionError("'" + std::get<3>(m_data) + "' is not a valid date and time");
  }
  return asFloat();
}

std::string_view Value::textView() const {
  if (type() == Type::Text) return std::get<3>(m_data);
  return {};
}

}  // namespace etq
