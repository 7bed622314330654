#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace etq {

// Splits SQL text into tokens without losing a character: joining the texts
// of all tokens gives the input back. Understands the forms the module's SQL
// uses: '' string literals, "" quoted identifiers, -- and /* */ comments,
// :NAME and :1 parameters, and PostgreSQL's :: cast.
struct SqlToken {
  enum class Kind { Space, Comment, Word, QuotedName, String, Number, Parameter, Symbol };
  Kind kind;
  std::string_view text;  // a view into the lexed SQL

  bool isWord(std::string_view upperWord) const;  // a Word equal ignoring case
  bool isSymbol(std::string_view s) const { return kind == Kind::Symbol && text == s; }
  bool isBlank() const { return kind == Kind::Space || kind == Kind::Comment; }
  // The parameter's name without the colon (Parameter tokens only).
  std::string_view parameterName() const { return text.substr(1); }
};

std::vector<SqlToken> lexSql(std::string_view sql);

// Whether `c` continues a word or a parameter's name: letters, digits, "_",
// "$", "#" and every byte from 0x80. Text put next to such a character
// joins it unless a blank stands between.
bool isSqlWordChar(char c);

// The first index at or after `i` that is no space or comment (the size
// when none is left).
size_t skipBlankTokens(const std::vector<SqlToken>& tokens, size_t i);

}  // namespace etq
