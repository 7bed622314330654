// The secret redactor: whatever text surrounds it, no known secret
// survives. Known are a registered secret (also as an SQL literal's body;
// its other spellings are secret_spellings' part), the value of a secret
// key in the usual forms (settings, connection strings, JSON, a key broken
// over two lines, a URI's password, PostgreSQL's PASSWORD literal) where
// such a form is read as one, and the password of a role statement as the
// engine reads it.
#include "base/Redaction.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "base/Errors.h"
#include "engine/RoleStatement.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

size_t occurrences(std::string_view text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// A secret that a mask could stand for, or one that is not there once
// only, says nothing.
bool telling(std::string_view text, std::string_view secret) {
  return !secret.empty() && !blank(secret) && secret.find('*') == std::string_view::npos &&
         occurrences(text, secret) == 1;
}

void checkHidden(const std::string& text, const std::string& secret, const char* how) {
  const std::string shown = redactSecrets(text);
  check(shown.find(secret) == std::string::npos, [&] {
    return std::string("the ") + how + " \"" + escapedBytes(secret) + "\" survives in \"" +
           escapedBytes(text) + "\": \"" + escapedBytes(shown) + "\"";
  });
}

void registered(FuzzedDataProvider& in) {
  const std::string secret = in.ConsumeRandomLengthString(16);
  const std::string prefix = in.ConsumeRandomLengthString(32);
  const bool asLiteral = in.ConsumeBool();
  const std::string suffix = in.ConsumeRemainingBytesAsString();
  std::string planted = secret;
  if (asLiteral) {
    planted = "'";
    for (char c : secret) planted += c == '\'' ? std::string("''") : std::string(1, c);
    planted += "'";
  }
  const std::string text = prefix + planted + suffix;
  if (secret.empty() || secret.find('*') != std::string::npos) return;
  forgetSecrets();
  registerSecret(secret);
  checkHidden(text, secret, "registered secret");
  forgetSecrets();
}

void keyed(FuzzedDataProvider& in) {
  static const char* const kKeys[] = {"password",
                                      "PASSWORD",
                                      "Passwd",
                                      "pwd",
                                      "senha",
                                      "secret",
                                      "client_secret",
                                      "token",
                                      "api_key",
                                      "X-API-Key",
                                      "apikey",
                                      "private_key",
                                      "credentials",
                                      "auth",
                                      "sslpassphrase",
                                      "Authorization",
                                      "Proxy-Authorization",
                                      "database.role_password"};
  static const char* const kForms[] = {"K=V",
                                       "K = V",
                                       "K: V",
                                       "\"K\": \"V\"",
                                       "'K': 'V'",
                                       "pass\nword=V",
                                       "K=\nV",
                                       "K=\r\n  V",
                                       "K='V'",
                                       "\"K\"=V",
                                       "postgresql://ana:V@db/erp",
                                       "ALTER ROLE u PASSWORD 'V'"};
  const std::string key = in.PickValueInArray(kKeys);
  const std::string form = in.PickValueInArray(kForms);
  const std::string value = in.ConsumeRandomLengthString(16);
  const std::string prefix = in.ConsumeRandomLengthString(32);
  const std::string suffix = in.ConsumeRemainingBytesAsString();
  const auto planted = [&](const std::string& v) {
    std::string text = prefix;
    for (char c : form) text += c == 'K' ? key : c == 'V' ? v : std::string(1, c);
    return text + suffix;
  };
  const std::string text = planted(value);
  if (!telling(text, value)) return;
  // Where the form stands it must mask a plain value: text before it may
  // take it for its own (another key's value, a quoted run, SQLite's
  // quoted statement after "unrecognized token:"). The value's leading
  // blanks and line breaks stay: they decide which line it is on.
  const size_t start = std::min(value.find_first_not_of(" \t\r\n\f\v"), value.size());
  if (redactSecrets(planted(value.substr(0, start) + "m4rk")).find("m4rk") != std::string::npos)
    return;
  // A value ends where the next key of its line starts ("pwd=a b=c",
  // "pwd=;uid=u"), so one that holds a key's "=" or ":", or starts with a
  // separator, is not one value; and "password==x" is a comparison. An
  // "@" makes the text before it a URI's user and password, and a URI's
  // password ends at a "/" or a line break; a quote ends a literal.
  if (value.find_first_of("=:@") != std::string::npos ||
      value.find_first_of(";,&") == value.find_first_not_of(" \t"))
    return;
  if (form.find("://") != std::string::npos && value.find_first_of("/\r\n") != std::string::npos)
    return;
  if (form.find("PASSWORD '") != std::string::npos && value.find('\'') != std::string::npos) return;
  // An authorization's first word, followed by a blank, is its scheme,
  // which stays.
  if (key.find("Authorization") != std::string::npos &&
      value.find_first_of(" \t") != std::string::npos)
    return;
  checkHidden(text, value, "value of a secret key");
}

void role(FuzzedDataProvider& in) {
  const std::string sql = in.ConsumeRemainingBytesAsString();
  std::optional<RoleStatement> statement;
  try {
    statement = parseRoleStatement(sql);
  } catch (const DatabaseError&) {
    return;
  }
  if (!statement || !telling(sql, statement->password)) return;
  checkHidden(sql, statement->password, "password of a role statement");
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq::fuzz;
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      registered(in);
      break;
    case 1:
      keyed(in);
      break;
    default:
      role(in);
  }
  return 0;
}
