#pragma once

#include <string>
#include <string_view>

namespace etq {

// ASCII-only letter case: accented letters and every byte from 0x80 stay as
// they are, whatever the C library's locale, as the server's identifiers
// and the module's keywords expect.
constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr bool isAsciiLetter(char c) { return asciiUpper(c) >= 'A' && asciiUpper(c) <= 'Z'; }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string asciiUpper(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);
// Whether `s` has `prefix` at `at`, ignoring case.
bool startsWithNoCase(std::string_view s, size_t at, std::string_view prefix);

}  // namespace etq
