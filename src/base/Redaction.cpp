#include "base/Redaction.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>
#include <vector>

#include "base/AsciiCase.h"
#include "base/QuotedText.h"

namespace etq {
namespace {

constexpr const char* kMask = "***";

// Longer keys first: "password" before "passwd".
constexpr std::string_view kSecretKeys[] = {"password", "passwd", "pwd",
                                            "senha",    "secret", "token"};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char c) { return c == '\n' || c == '\r'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool isQuote(char c) { return c == '\'' || c == '"'; }
bool isSeparator(char c) { return c == '=' || c == ':'; }

size_t skipBlanks(std::string_view s, size_t i) {
  while (i < s.size() && isBlank(s[i])) ++i;
  return i;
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

// The secret key at `pos`, its length, or 0. A key may end a longer name
// (role_password) but not go on into one (password_hash, passwords).
size_t secretKeyAt(std::string_view s, size_t pos) {
  for (std::string_view key : kSecretKeys) {
    if (!startsWithNoCase(s, pos, key)) continue;
    const size_t after = pos + key.size();
    if (after < s.size() && isWordChar(s[after])) continue;
    return key.size();
  }
  return 0;
}

// SQLite's own words: what follows is the statement's text, not a value.
bool isParserToken(std::string_view s, size_t key) {
  constexpr std::string_view kWord = "unrecognized ";
  return key >= kWord.size() && startsWithNoCase(s, key - kWord.size(), kWord);
}

// "key = value", "key: value", "\"key\": \"value\"": where the value
// starts, or npos. A value that is not on the key's line is taken from
// the next line.
size_t keyValueAt(std::string_view s, size_t pos, size_t& end) {
  const size_t keyLength = secretKeyAt(s, pos);
  if (keyLength == 0 || isParserToken(s, pos)) return std::string::npos;
  size_t i = pos + keyLength;
  if (i < s.size() && isQuote(s[i])) ++i;
  i = skipBlanks(s, i);
  if (i >= s.size() || !isSeparator(s[i])) return std::string::npos;
  ++i;
  if (i < s.size() && s[i] == s[i - 1]) return std::string::npos;  // "::", "==": not a key
  i = skipBlanks(s, i);
  if (i < s.size() && isLineBreak(s[i])) {
    while (i < s.size() && isSpace(s[i])) ++i;
  }
  end = valueEnd(s, i);
  return i;
}

// The secret of a role statement runs to the end of the statement: the
// rest of the text, but for closing semicolons and blanks.
size_t roleSecretEnd(std::string_view s, size_t pos) {
  size_t end = s.size();
  while (end > pos && (isSpace(s[end - 1]) || s[end - 1] == ';')) --end;
  return end;
}

// Blanks and comments, which SQL reads as blanks: the index past them.
size_t skipSqlBlanks(std::string_view s, size_t i) {
  while (i < s.size()) {
    if (isSpace(s[i])) {
      ++i;
    } else if (s.compare(i, 2, "--") == 0) {
      i = std::min(s.find('\n', i), s.size());
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t close = s.find("*/", i + 2);
      i = close == std::string_view::npos ? s.size() : close + 2;
    } else {
      break;
    }
  }
  return i;
}

// "IDENTIFIED BY <password>" as SQL reads it: blanks or comments between
// the words and before the password, none needed before a quoted one.
size_t roleSecretAt(std::string_view s, size_t pos, size_t& end) {
  if (!startsWithNoCase(s, pos, "IDENTIFIED") || (pos > 0 && isWordChar(s[pos - 1])))
    return std::string::npos;
  const size_t blanks = pos + 10;
  size_t i = skipSqlBlanks(s, blanks);
  if (i == blanks || !startsWithNoCase(s, i, "BY") || (i + 2 < s.size() && isWordChar(s[i + 2])))
    return std::string::npos;
  i = skipSqlBlanks(s, i + 2);
  if (i >= s.size()) return std::string::npos;
  end = roleSecretEnd(s, i);
  return i;
}

// scheme://user:password@host: the password of the authority.
size_t uriSecretAt(std::string_view s, size_t pos, size_t& end) {
  if (!startsWithNoCase(s, pos, "://")) return std::string::npos;
  size_t authorityEnd = pos + 3;
  while (authorityEnd < s.size() && !isSpace(s[authorityEnd]) &&
         std::string_view("/?#").find(s[authorityEnd]) == std::string_view::npos)
    ++authorityEnd;
  const std::string_view authority = s.substr(pos + 3, authorityEnd - pos - 3);
  const size_t at = authority.rfind('@');
  const size_t colon = authority.substr(0, at == std::string_view::npos ? 0 : at).find(':');
  if (at == std::string_view::npos || colon == std::string_view::npos) return std::string::npos;
  end = pos + 3 + at;
  return pos + 3 + colon + 1;
}

// Where a secret value starting at `pos` begins, or npos; `end` receives
// where it ends.
size_t secretAt(std::string_view s, size_t pos, size_t& end) {
  for (auto find : {roleSecretAt, keyValueAt, uriSecretAt}) {
    const size_t value = find(s, pos, end);
    if (value != std::string::npos) return value;
  }
  return std::string::npos;
}

struct RegisteredSecrets {
  std::mutex mutex;
  std::vector<std::string> values;  // longest first, so a secret inside another goes with it
};

RegisteredSecrets& registeredSecrets() {
  static RegisteredSecrets secrets;
  return secrets;
}

void addSecret(std::vector<std::string>& values, const std::string& value) {
  if (value.empty() || std::find(values.begin(), values.end(), value) != values.end()) return;
  values.insert(std::find_if(values.begin(), values.end(),
                             [&](const std::string& v) { return v.size() < value.size(); }),
                value);
}

std::string withQuotesDoubled(const std::string& value) {
  std::string out;
  for (char c : value) {
    out += c;
    if (c == '\'') out += c;
  }
  return out;
}

// Every occurrence of each registered secret, in one pass per secret, so a
// mask is never searched again.
std::string maskRegistered(const std::string& text) {
  RegisteredSecrets& secrets = registeredSecrets();
  const std::lock_guard<std::mutex> lock(secrets.mutex);
  std::string out = text;
  for (const std::string& secret : secrets.values) {
    std::string masked;
    size_t from = 0;
    for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, from)) {
      masked.append(out, from, at - from);
      masked += kMask;
      from = at + secret.size();
    }
    if (from == 0) continue;
    masked.append(out, from, std::string::npos);
    out = std::move(masked);
  }
  return out;
}

// The secret forms masked. What a form passes over on its way to its value
// (a URI's user, which may hold anything but blanks and "/?#") is masked
// in its turn, as text of its own: always shorter, but for a lone key
// whose value is empty ("password="), which holds nothing more.
std::string maskForms(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t end = 0;
    const size_t value = secretAt(text, i, end);
    if (value == std::string::npos) {
      out += text[i++];
      continue;
    }
    const std::string_view passed = text.substr(i, value - i);
    if (passed.size() < text.size())
      out += maskForms(passed);
    else
      out += passed;
    if (end > value) out += kMask;
    i = std::max(end, value);
  }
  return out;
}

}  // namespace

void registerSecret(const std::string& value) {
  RegisteredSecrets& secrets = registeredSecrets();
  const std::lock_guard<std::mutex> lock(secrets.mutex);
  addSecret(secrets.values, value);
  addSecret(secrets.values, withQuotesDoubled(value));
}

void forgetSecrets() {
  RegisteredSecrets& secrets = registeredSecrets();
  const std::lock_guard<std::mutex> lock(secrets.mutex);
  secrets.values.clear();
}

std::string redactSecrets(const std::string& original) {
  return maskForms(maskRegistered(original));
}

}  // namespace etq
