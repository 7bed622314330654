#include "base/KeySecretForm.h"

#include <array>
#include <string>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/QuotedText.h"

namespace etq::secret_forms {
namespace {

// In lower case; a key that begins another comes after it.
constexpr std::string_view kSecretKeys[] = {
    "authorization", "credentials", "credential", "private_key", "private-key", "passphrase",
    "password",      "api_key",     "api-key",    "passwd",      "apikey",      "secret",
    "token",         "senha",       "auth",       "pwd"};

bool isSeparator(char c) { return c == '=' || c == ':'; }

// Past one line break ("\r\n", "\n" or "\r") at `i`, else `i`.
size_t pastLineBreak(std::string_view s, size_t i) {
  if (s.compare(i, 2, "\r\n") == 0) return i + 2;
  return i < s.size() && isLineBreak(s[i]) ? i + 1 : i;
}

// The index past `key` (lower case) at `pos`, in any case and perhaps
// broken by a line break between two letters; npos when it is not there.
size_t keyEndAt(std::string_view s, size_t pos, std::string_view key) {
  size_t i = pos;
  for (size_t k = 0; k < key.size(); ++k, ++i) {
    if (k > 0) i = pastLineBreak(s, i);
    if (i >= s.size() || asciiLower(s[i]) != key[k]) return std::string_view::npos;
  }
  return i;
}

// The secret key at `pos` and the index past it. A key may end a longer
// name (role_password) but not go on into one (password_hash, passwords).
std::string_view secretKeyAt(std::string_view s, size_t pos, size_t& keyEnd) {
  // Most bytes start no key: they are turned away at once.
  static const std::array<bool, 256> kFirstLetters = [] {
    std::array<bool, 256> first{};
    for (std::string_view key : kSecretKeys) {
      first[static_cast<unsigned char>(key[0])] = true;
      first[static_cast<unsigned char>(asciiUpper(key[0]))] = true;
    }
    return first;
  }();
  if (!kFirstLetters[static_cast<unsigned char>(s[pos])]) return {};
  for (std::string_view key : kSecretKeys) {
    if (asciiLower(s[pos]) != key[0]) continue;
    keyEnd = keyEndAt(s, pos, key);
    if (keyEnd == std::string_view::npos || (keyEnd < s.size() && isWordChar(s[keyEnd]))) continue;
    return key;
  }
  return {};
}

// SQLite's own words: what follows is the statement's text, not a value.
bool isParserToken(std::string_view s, size_t key) {
  constexpr std::string_view kWord = "unrecognized ";
  return key >= kWord.size() && startsWithNoCase(s, key - kWord.size(), kWord);
}

// Whether a "key=" or "key:" (the key quoted or not) starts at `i`.
bool keyStartsAt(std::string_view s, size_t i) {
  i = skipBlanks(s, i);
  if (i < s.size() && isQuote(s[i])) ++i;
  const size_t word = i;
  while (i < s.size() && (isWordChar(s[i]) || s[i] == '.' || s[i] == '-')) ++i;
  if (i == word) return false;
  if (i < s.size() && isQuote(s[i])) ++i;
  i = skipBlanks(s, i);
  return i < s.size() && isSeparator(s[i]);
}

// An unquoted value ends with its line, or where the next key of the same
// line starts: after a blank, or after ";", "," or "&" (ODBC, JSON and
// query strings). Its own trailing blanks stay outside.
size_t plainValueEnd(std::string_view s, size_t pos) {
  size_t i = pos;
  while (i < s.size() && !isLineBreak(s[i])) {
    if (isBlank(s[i]) && keyStartsAt(s, i)) break;
    if ((s[i] == ';' || s[i] == ',' || s[i] == '&') && keyStartsAt(s, i + 1)) break;
    ++i;
  }
  while (i > pos && isBlank(s[i - 1])) --i;
  return i;
}

size_t valueEnd(std::string_view s, size_t pos) {
  if (pos < s.size() && isQuote(s[pos])) return quotedEnd(s, pos, QuoteEscapes::DoubledOrBackslash);
  return plainValueEnd(s, pos);
}

// Past an authorization's scheme ("Bearer ", "Basic "): where its
// credentials start; `pos` itself when no word and blank come first.
size_t pastScheme(std::string_view s, size_t pos) {
  size_t i = pos;
  while (i < s.size() && (isWordChar(s[i]) || s[i] == '-')) ++i;
  if (i == pos || i >= s.size() || !isBlank(s[i])) return pos;
  const size_t credentials = skipBlanks(s, i);
  return credentials < s.size() && !isLineBreak(s[credentials]) ? credentials : pos;
}

}  // namespace

size_t keyValueAt(FormText& text, size_t pos, size_t& end) {
  const std::string_view s = text.text();
  size_t i = 0;
  const std::string_view key = secretKeyAt(s, pos, i);
  if (key.empty() || isParserToken(s, pos)) return std::string_view::npos;
  if (i < s.size() && isQuote(s[i])) ++i;
  i = skipBlanks(s, i);
  if (i >= s.size() || !isSeparator(s[i])) return std::string_view::npos;
  ++i;
  if (i < s.size() && s[i] == s[i - 1]) return std::string_view::npos;  // "::", "==": not a key
  i = skipBlanks(s, i);
  if (i < s.size() && isLineBreak(s[i])) {
    while (i < s.size() && isSpace(s[i])) ++i;
  }
  if (key == "authorization") i = pastScheme(s, i);
  end = valueEnd(s, i);
  return i;
}

}  // namespace etq::secret_forms
