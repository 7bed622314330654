#include "engine/NumberText.h"

#include <charconv>
#include <cmath>

#include "base/Trim.h"

namespace etq {

std::optional<double> parseDecimal(std::string_view text) {
  text = trim(text, Blanks::Spaces);
  // from_chars takes a minus but not a plus sign.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string formatGeneral(double value, int digits) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  return std::string(buf, r.ptr);
}

}  // namespace etq
