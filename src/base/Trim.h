#pragma once

#include <string_view>

namespace etq {

// Which bytes count as blank at the ends of a text. Each reader keeps the
// set its format has always had, so a trimmed value stays byte for byte
// what it was.
enum class Blanks {
  Spaces,             // ' ' alone, as the server's TRIM
  SpacesTabsReturns,  // ' ', '\t' and '\r': a line's blanks, a CRLF's '\r' included
  Whitespace,         // ' ', '\t', '\r' and '\n'
  ControlsAndSpaces,  // every byte up to ' ', control characters included
};

constexpr bool isBlank(char c, Blanks blanks) {
  switch (blanks) {
    case Blanks::Spaces:
      return c == ' ';
    case Blanks::SpacesTabsReturns:
      return c == ' ' || c == '\t' || c == '\r';
    case Blanks::Whitespace:
      return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    case Blanks::ControlsAndSpaces:
      return static_cast<unsigned char>(c) <= ' ';
  }
  return false;
}

// `s` without the blanks at either end; a view into `s`.
constexpr std::string_view trim(std::string_view s, Blanks blanks) {
  while (!s.empty() && isBlank(s.front(), blanks)) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back(), blanks)) s.remove_suffix(1);
  return s;
}

}  // namespace etq
