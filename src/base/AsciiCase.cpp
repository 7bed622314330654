/*
 * Case-insensitive ASCII helpers that upper-case a whole string, or compare and prefix-match byte
 * by byte after upper-casing each byte of the pair.
 */
#include "base/AsciiCase.h"

namespace etq {

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = asciiUpper(c);
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && startsWithNoCase(a, 0, b);
}

bool startsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
  // Testing at > s.size() first keeps s.size() - at from wrapping around; an empty prefix still
  // matches at s.size().
  if (at > s.size() || s.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (asciiUpper(s[at + i]) != asciiUpper(prefix[i])) return false;
  return true;
}

}  // namespace etq
