#include "base/Errors.h"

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

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// A blank that starts the next "keyword=" of a connection string.
bool startsNextKeyword(const std::string& s, size_t pos) {
  size_t i = pos;
  while (i < s.size() && isBlank(s[i])) ++i;
  const size_t word = i;
  while (i < s.size() && isWordChar(s[i])) ++i;
  if (i == word) return false;
  while (i < s.size() && isBlank(s[i])) ++i;
  return i < s.size() && s[i] == '=';
}

// The secret of a role statement runs to the end of the statement: the
// rest of the text, but for closing semicolons and blanks.
size_t roleSecretEnd(const std::string& s, size_t pos) {
  size_t end = s.size();
  while (end > pos && (isSpace(s[end - 1]) || s[end - 1] == ';')) --end;
  return end;
}

// The value of "password=": quoted, or up to the end of its line or to the
// next keyword of a connection string, blanks and all.
size_t passwordValueEnd(const std::string& s, size_t pos) {
  if (pos < s.size() && (s[pos] == '\'' || s[pos] == '"'))
    return quotedEnd(s, pos, QuoteEscapes::DoubledOrBackslash);
  size_t i = pos;
  while (i < s.size() && s[i] != '\n' && s[i] != '\r') {
    if (isBlank(s[i]) && startsNextKeyword(s, i)) break;
    ++i;
  }
  while (i > pos && isBlank(s[i - 1])) --i;
  return i;
}

// Where the value of a secret keyword starting at `pos` begins, or npos when
// no secret starts there. `end` receives where the value ends.
size_t secretAt(const std::string& s, size_t pos, size_t& end) {
  if (startsWithNoCase(s, pos, "IDENTIFIED") && (pos == 0 || !isWordChar(s[pos - 1]))) {
    size_t i = pos + 10;
    const size_t blanks = i;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i == blanks || !startsWithNoCase(s, i, "BY") || i + 2 >= s.size() || !isSpace(s[i + 2]))
      return std::string::npos;
    i += 2;
    while (i < s.size() && isSpace(s[i])) ++i;
    end = roleSecretEnd(s, i);
    return i;
  }
  if (startsWithNoCase(s, pos, "PASSWORD")) {
    size_t i = pos + 8;
    while (i < s.size() && isBlank(s[i])) ++i;
    if (i >= s.size() || s[i] != '=') return std::string::npos;
    ++i;
    while (i < s.size() && isBlank(s[i])) ++i;
    end = passwordValueEnd(s, i);
    return i;
  }
  if (startsWithNoCase(s, pos, "://")) {
    // scheme://user:password@host: the password of the authority.
    size_t authorityEnd = pos + 3;
    while (authorityEnd < s.size() && !isSpace(s[authorityEnd]) &&
           std::string_view("/?#").find(s[authorityEnd]) == std::string_view::npos)
      ++authorityEnd;
    const std::string_view authority(s.data() + pos + 3, authorityEnd - pos - 3);
    const size_t at = authority.rfind('@');
    const size_t colon = authority.substr(0, at == std::string_view::npos ? 0 : at).find(':');
    if (at == std::string_view::npos || colon == std::string_view::npos) return std::string::npos;
    end = pos + 3 + at;
    return pos + 3 + colon + 1;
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

Error::Error(const std::string& message) : std::runtime_error(redactSecrets(message)) {}

std::string redactSecrets(const std::string& original) {
  const std::string text = maskRegistered(original);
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
    out.append(text, i, value - i);
    if (end > value) out += kMask;
    i = std::max(end, value);
  }
  return out;
}

}  // namespace etq
