#include "base/Redaction.h"

#include <string_view>
#include <vector>

#include "base/MaskedSpans.h"
#include "base/QuotedText.h"
#include "base/RegisteredSecrets.h"
#include "base/SecretForms.h"
#include "base/TextReading.h"

namespace etq {
namespace {

constexpr const char* kMask = "***";

// A quoted value's body, its doubled or escaped quotes single again.
std::string unquoted(std::string_view value) {
  const char quote = value.front();
  std::string body;
  for (size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] == '\\' || (value[i] == quote && value[i + 1] == quote)) ++i;
    body += value[i];
  }
  return body;
}

bool isQuoted(std::string_view value) {
  return value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
         quotedEnd(value, 0, QuoteEscapes::DoubledOrBackslash) == value.size();
}

}  // namespace

void registerSecret(const std::string& value) { addRegisteredSecret(value); }

void registerSecretsIn(const std::string& text) {
  for (const std::string& value : secretFormValues(text)) {
    const std::string secret = isQuoted(value) ? unquoted(value) : value;
    addRegisteredSecret(secret);
    addRegisteredSecret(percentUnescaped(secret));
  }
}

void forgetSecrets() { clearRegisteredSecrets(); }

std::string redactSecrets(const std::string& original) {
  // Both read the text as it is: a registered secret that happens to be
  // part of a key ("pw" in "pwd=...") leaves the key's value found.
  std::vector<TextSpan> spans = registeredSecretSpans(original);
  const std::vector<TextSpan> forms = secretFormSpans(original);
  if (spans.empty() && forms.empty()) return original;
  spans.insert(spans.end(), forms.begin(), forms.end());
  return masked(original, std::move(spans), kMask);
}

}  // namespace etq
