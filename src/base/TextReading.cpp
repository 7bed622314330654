#include "base/TextReading.h"

#include <algorithm>

#include "base/AsciiCase.h"

namespace etq {
namespace {

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

int hexValue(char c) { return isAsciiDigit(c) ? c - '0' : asciiLower(c) - 'a' + 10; }

// "%XX" at `at`: an escaped byte.
bool escapedByteAt(std::string_view text, size_t at) {
  return text[at] == '%' && at + 2 < text.size() && isHexDigit(text[at + 1]) &&
         isHexDigit(text[at + 2]);
}

char escapedByte(std::string_view text, size_t at) {
  return static_cast<char>(hexValue(text[at + 1]) * 16 + hexValue(text[at + 2]));
}

}  // namespace

bool isHexDigit(char c) {
  return isAsciiDigit(c) || (asciiLower(c) >= 'a' && asciiLower(c) <= 'f');
}

TextReading::TextReading(std::string_view text, bool decodesPercent)
    : m_text(text), m_decodesPercent(decodesPercent) {
  m_asWritten.reserve(text.size());
  m_start.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const bool escaped = decodesPercent && escapedByteAt(text, at);
    char byte = escaped ? escapedByte(text, at) : text[at];
    if (decodesPercent && !escaped && byte == '+') byte = ' ';
    if (!isLineBreak(byte)) {
      m_start.push_back(at);
      m_asWritten += byte;
    }
    at += escaped ? 3 : 1;
  }
  m_folded.resize(m_asWritten.size());
  std::transform(m_asWritten.begin(), m_asWritten.end(), m_folded.begin(),
                 [](char c) { return asciiLower(c); });
}

TextReading TextReading::unwrapped(std::string_view text) { return TextReading(text, false); }

TextReading TextReading::percentDecoded(std::string_view text) { return TextReading(text, true); }

size_t TextReading::widthOf(size_t byte) const {
  return m_decodesPercent && escapedByteAt(m_text, m_start[byte]) ? 3 : 1;
}

std::pair<size_t, size_t> TextReading::spanOf(size_t first, size_t last) const {
  return {m_start[first], m_start[last - 1] + widthOf(last - 1)};
}

size_t TextReading::byteAt(size_t at) const {
  return static_cast<size_t>(std::lower_bound(m_start.begin(), m_start.end(), at) -
                             m_start.begin());
}

std::string percentUnescaped(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    if (escapedByteAt(text, at)) {
      out += escapedByte(text, at);
      at += 2;
    } else {
      out += text[at];
    }
  }
  return out;
}

std::string foldedUnwrapped(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!isLineBreak(c)) out += asciiLower(c);
  return out;
}

}  // namespace etq
