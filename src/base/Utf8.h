#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace etq {

// UTF-8 as every layer reads it, with one rule for bytes that are not
// UTF-8: a well-formed sequence (no overlong form, no surrogate, nothing
// past U+10FFFF) is one character, and every other byte is one character
// by itself. So a stray byte counts, cuts and converts like any letter:
// a code page that turns it into '?' keeps a fixed-width record's length.
struct Utf8Char {
  char32_t code = 0;   // the code point; the byte itself for a stray byte
  size_t length = 1;   // bytes taken, at least 1
  bool valid = false;  // false for a stray byte
};

// The character at `pos` (pos < s.size()).
Utf8Char readUtf8(std::string_view s, size_t pos);

void appendUtf8(std::string& out, char32_t code);

// Whether every byte is below 0x80: then one byte is one character.
bool isAscii(std::string_view s);

// Characters in `s`.
size_t utf8Length(std::string_view s);

// Byte length of the first `chars` characters (all of `s` when shorter).
size_t utf8LeadingBytes(std::string_view s, size_t chars);

}  // namespace etq
