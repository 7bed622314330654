#include "base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace etq {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The range the second byte must fall in after a lead byte: narrower than
// 80..BF where the full range would allow an overlong form, a surrogate or
// a code point past U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return isContinuation(second);
  }
}

size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

Utf8Char readUtf8(std::string_view s, size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) return {lead, 1, true};
  const size_t length = sequenceLength(lead);
  const Utf8Char stray{lead, 1, false};
  if (length == 0 || s.size() - pos < length) return stray;
  if (!secondByteFits(lead, static_cast<unsigned char>(s[pos + 1]))) return stray;
  char32_t code = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if (!isContinuation(b)) return stray;
    code = (code << 6) | (b & 0x3F);
  }
  return {code, length, true};
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Eight bytes at a time: export records are mostly ASCII and checked often.
bool isAscii(std::string_view s) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (word & kHighBits) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

size_t utf8Length(std::string_view s) {
  if (isAscii(s)) return s.size();
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += readUtf8(s, i).length) ++count;
  return count;
}

size_t utf8LeadingBytes(std::string_view s, size_t chars) {
  if (isAscii(s)) return chars < s.size() ? chars : s.size();
  size_t i = 0;
  for (size_t seen = 0; seen < chars && i < s.size(); ++seen) i += readUtf8(s, i).length;
  return i;
}

}  // namespace etq
