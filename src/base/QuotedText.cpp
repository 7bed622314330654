/*
 * Walks from the opening quote to the first quote that is not doubled, skipping the character
 * after a backslash when escapes allow it.
 */
#include "base/QuotedText.h"

namespace etq {

size_t quotedEnd(std::string_view s, size_t open, QuoteEscapes escapes) {
  const char quote = s[open];
  for (size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] == '\\' && escapes == QuoteEscapes::DoubledOrBackslash) {
      ++i;
    } else if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        ++i;
        continue;
      }
      return i + 1;
    }
  }
  return s.size();
}

}  // namespace etq
