#include "base/SqlSecretForms.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/QuotedText.h"

namespace etq::secret_forms {
namespace {

// The word `word` at `pos`, any case, standing alone.
bool wordAt(std::string_view s, size_t pos, std::string_view word) {
  return startsWithNoCase(s, pos, word) && (pos == 0 || !isWordChar(s[pos - 1])) &&
         (pos + word.size() == s.size() || !isWordChar(s[pos + word.size()]));
}

// Blanks and comments, which SQL reads as blanks: the index past them.
size_t skipSqlBlanks(FormText& text, size_t i) {
  const std::string_view s = text.text();
  while (i < s.size()) {
    if (isSpace(s[i])) {
      ++i;
    } else if (s.compare(i, 2, "--") == 0) {
      i = std::min(text.lineFeedFrom(i), s.size());
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t close = text.commentCloseFrom(i + 2);
      i = close == std::string_view::npos ? s.size() : close + 2;
    } else {
      break;
    }
  }
  return i;
}

size_t statementEnd(std::string_view s, size_t pos) {
  size_t end = s.size();
  while (end > pos && (isSpace(s[end - 1]) || s[end - 1] == ';')) --end;
  return end;
}

bool isTagChar(char c) { return isWordChar(c) || static_cast<unsigned char>(c) >= 0x80; }

// $tag$...$tag$ (the tag may be empty): the index past its close, the end
// of the text when it never closes; std::string_view::npos when no such quote opens at `i`.
size_t dollarQuotedEnd(std::string_view s, size_t i) {
  if (i + 1 < s.size() && isAsciiDigit(s[i + 1])) return std::string_view::npos;  // $1: a parameter
  size_t j = i + 1;
  while (j < s.size() && isTagChar(s[j])) ++j;
  if (j >= s.size() || s[j] != '$') return std::string_view::npos;
  const std::string_view tag = s.substr(i, j - i + 1);
  const size_t close = s.find(tag, j + 1);
  return close == std::string_view::npos ? s.size() : close + tag.size();
}

// The index past the string literal that starts at `i`, or std::string_view::npos.
size_t literalEnd(std::string_view s, size_t i) {
  if (i >= s.size()) return std::string_view::npos;
  if (s[i] == '\'') return quotedEnd(s, i, QuoteEscapes::Doubled);
  if (asciiUpper(s[i]) == 'E' && i + 1 < s.size() && s[i + 1] == '\'')
    return quotedEnd(s, i + 1, QuoteEscapes::DoubledOrBackslash);
  if (s[i] == '$') return dollarQuotedEnd(s, i);
  return std::string_view::npos;
}

}  // namespace

size_t roleSecretAt(FormText& text, size_t pos, size_t& end) {
  const std::string_view s = text.text();
  if (asciiUpper(s[pos]) != 'I' || !startsWithNoCase(s, pos, "IDENTIFIED") ||
      (pos > 0 && isWordChar(s[pos - 1])))
    return std::string_view::npos;
  const size_t blanks = pos + 10;
  size_t i = skipSqlBlanks(text, blanks);
  if (i == blanks || !startsWithNoCase(s, i, "BY") || (i + 2 < s.size() && isWordChar(s[i + 2])))
    return std::string_view::npos;
  i = skipSqlBlanks(text, i + 2);
  if (i >= s.size()) return std::string_view::npos;
  end = statementEnd(s, i);
  return i;
}

size_t passwordLiteralAt(FormText& text, size_t pos, size_t& end) {
  const std::string_view s = text.text();
  if (asciiUpper(s[pos]) != 'P' || !wordAt(s, pos, "PASSWORD")) return std::string_view::npos;
  // A quoted name ('password': ...), not the keyword.
  if (pos > 0 && isQuote(s[pos - 1])) return std::string_view::npos;
  const size_t literal = skipSqlBlanks(text, pos + 8);
  const size_t literalClose = literalEnd(s, literal);
  if (literalClose == std::string_view::npos) return std::string_view::npos;
  end = literalClose;
  return literal;
}

}  // namespace etq::secret_forms
