#include "engine/SqlLexer.h"

#include "base/AsciiCase.h"
#include "base/QuotedText.h"

namespace etq {
namespace {

bool isIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool isIdentChar(char c) {
  return isIdentStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

bool isSqlWordChar(char c) { return isIdentChar(c); }

bool SqlToken::isWord(std::string_view upperWord) const {
  return kind == Kind::Word && equalsNoCase(text, upperWord);
}

std::vector<SqlToken> lexSql(std::string_view s) {
  using K = SqlToken::Kind;
  std::vector<SqlToken> out;
  size_t i = 0;
  while (i < s.size()) {
    const size_t start = i;
    const char c = s[i];
    K kind;
    if (isSpace(c)) {
      while (i < s.size() && isSpace(s[i])) ++i;
      kind = K::Space;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      while (i < s.size() && s[i] != '\n') ++i;
      kind = K::Comment;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const size_t close = s.find("*/", i + 2);
      i = close == std::string_view::npos ? s.size() : close + 2;
      kind = K::Comment;
    } else if (c == '\'') {
      i = quotedEnd(s, i);
      kind = K::String;
    } else if (c == '"') {
      i = quotedEnd(s, i);
      kind = K::QuotedName;
    } else if (isIdentStart(c)) {
      while (i < s.size() && isIdentChar(s[i])) ++i;
      kind = K::Word;
    } else if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
      while (i < s.size() && (isDigit(s[i]) || s[i] == '.')) ++i;
      if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
          i = j;
          while (i < s.size() && isDigit(s[i])) ++i;
        }
      }
      kind = K::Number;
    } else if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
      i += 2;
      kind = K::Symbol;
    } else if (c == ':' && i + 1 < s.size() && (isIdentChar(s[i + 1]))) {
      ++i;
      while (i < s.size() && isIdentChar(s[i])) ++i;
      kind = K::Parameter;
    } else {
      static const std::string_view kPairs[] = {"||", "<=", ">=", "<>", "!=", ":="};
      kind = K::Symbol;
      i += 1;
      for (auto p : kPairs)
        if (s.substr(start, 2) == p) i = start + 2;
    }
    out.push_back({kind, s.substr(start, i - start)});
  }
  return out;
}

size_t skipBlankTokens(const std::vector<SqlToken>& tokens, size_t i) {
  while (i < tokens.size() && tokens[i].isBlank()) ++i;
  return i;
}

}  // namespace etq
