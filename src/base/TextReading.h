#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace etq {

// A text as a registered secret is looked for in it: line breaks left out
// (a message may wrap anywhere, a secret too), each byte also in ASCII
// lower case, and in the percent-decoded reading "%XX" read as the byte it
// stands for and "+" as a blank, as URLs and query strings write them.
// Each byte of the reading remembers the bytes of the text it stands for,
// so a match maps back to the text to mask. Built per message; linear in
// its length.
class TextReading {
 public:
  static TextReading unwrapped(std::string_view text);
  static TextReading percentDecoded(std::string_view text);

  const std::string& asWritten() const { return m_asWritten; }
  const std::string& folded() const { return m_folded; }
  // The text's bytes [begin, end) that bytes [first, last) of the reading
  // stand for (line breaks inside the stretch included).
  std::pair<size_t, size_t> spanOf(size_t first, size_t last) const;
  // The first byte of the reading that stands for text at or after `at`.
  size_t byteAt(size_t at) const;

 private:
  TextReading(std::string_view text, bool decodesPercent);
  size_t widthOf(size_t byte) const;

  std::string_view m_text;
  bool m_decodesPercent;
  std::string m_asWritten;
  std::string m_folded;
  std::vector<size_t> m_start;  // where each byte starts in the text
};

// Lower case, line breaks left out: a secret as the folded readings hold it.
std::string foldedUnwrapped(std::string_view text);

// `text` with each "%XX" read as the byte it stands for ("+" stays), as
// libpq reads a URI's values.
std::string percentUnescaped(std::string_view text);

bool isHexDigit(char c);

}  // namespace etq
