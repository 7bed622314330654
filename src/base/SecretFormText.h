#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

namespace etq::secret_forms {

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isLineBreak(char c) { return c == '\n' || c == '\r'; }
inline bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}
inline bool isQuote(char c) { return c == '\'' || c == '"'; }

inline size_t skipBlanks(std::string_view s, size_t i) {
  while (i < s.size() && isBlank(s[i])) ++i;
  return i;
}

// A text scanned for the forms of a secret, position by position. The
// searches that a form repeats at each position it may start at (the end
// of a comment) are remembered, so the scan stays linear in the text.
class FormText {
 public:
  explicit FormText(std::string_view text) : m_text(text) {}

  std::string_view text() const { return m_text; }
  // The first "*/" at or after `from`, or npos.
  size_t commentCloseFrom(size_t from) { return m_commentClose.from(m_text, from); }
  // The first line feed at or after `from`, or npos.
  size_t lineFeedFrom(size_t from) { return m_lineFeed.from(m_text, from); }

 private:
  // The last search for `what`: asked again from a later position that it
  // did not pass, it answers without searching.
  class ForwardFind {
   public:
    explicit ForwardFind(std::string_view what) : m_what(what) {}
    size_t from(std::string_view text, size_t from);

   private:
    std::string_view m_what;
    size_t m_searchedFrom = std::string_view::npos;
    size_t m_found = std::string_view::npos;
  };

  std::string_view m_text;
  ForwardFind m_commentClose{"*/"};
  ForwardFind m_lineFeed{"\n"};
};

}  // namespace etq::secret_forms
