// The engine's rewriting of SQL text: the lexer gives every character
// back; translation into each engine's spelling keeps parameters, string
// literals and comments, and never joins a rewritten token to its
// neighbours into another word; placeholders replace every parameter;
// a role statement is taken apart and never translated; statement lines
// split and join back.
#include <fuzzer/FuzzedDataProvider.h>

#include <set>
#include <vector>

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/Query.h"
#include "engine/RoleStatement.h"
#include "engine/SqlLexer.h"
#include "engine/SqlLines.h"
#include "engine/postgres/PgDialect.h"
#include "engine/sqlite/SqliteDialect.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

using Kind = SqlToken::Kind;

std::string context(std::string_view sql) { return " in \"" + escapedBytes(sql) + "\""; }

void checkLexer(std::string_view sql, const std::vector<SqlToken>& tokens) {
  std::string joined;
  for (const SqlToken& t : tokens) {
    check(!t.text.empty(), [&] { return "an empty token" + context(sql); });
    joined += t.text;
  }
  check(joined == sql, [&] { return "the tokens are not the text" + context(sql); });
}

// The tokens that translation leaves as they are, in order.
std::vector<std::string> kept(const std::vector<SqlToken>& tokens) {
  std::vector<std::string> out;
  for (const SqlToken& t : tokens) {
    const bool literal = t.kind == Kind::String && t.text != "''";
    if (literal || t.kind == Kind::Parameter || t.kind == Kind::Comment) out.emplace_back(t.text);
  }
  return out;
}

bool isEngineName(std::string_view word) {
  for (char c : word)
    if (asciiLower(c) != c) return false;
  return true;
}

void checkTranslation(std::string_view sql, const std::vector<SqlToken>& tokens,
                      const Dialect& dialect, const char* engine) {
  std::string out;
  try {
    out = dialect.translate(sql);
  } catch (const DatabaseError&) {
    bool role = false;
    try {
      role = parseRoleStatement(sql).has_value();
    } catch (const DatabaseError&) {
      role = true;
    }
    check(role, [&] {
      return std::string("translation refuses text that is no role statement for ") + engine +
             context(sql);
    });
    return;
  }
  const auto translated = lexSql(out);
  checkLexer(out, translated);
  check(kept(translated) == kept(tokens), [&] {
    return std::string("parameters, literals or comments change for ") + engine + context(sql) +
           ": \"" + escapedBytes(out) + "\"";
  });
  // Every word of the result was a word of the text, a quoted name's
  // inside, or one that translation writes.
  std::set<std::string_view> words = {"NULL", "FROM"};
  for (const SqlToken& t : tokens) {
    if (t.kind == Kind::Word) words.insert(t.text);
    if (t.kind == Kind::QuotedName && t.text.size() >= 2)
      words.insert(t.text.substr(1, t.text.size() - 2));
  }
  for (const SqlToken& t : translated) {
    if (t.kind != Kind::Word || words.count(t.text) || isEngineName(t.text)) continue;
    fail(std::string("translation for ") + engine + " makes the word \"" + escapedBytes(t.text) +
         "\"" + context(sql) + ": \"" + escapedBytes(out) + "\"");
  }
}

void checkPlaceholders(std::string_view sql, const Dialect& dialect) {
  std::vector<std::string> names;
  const std::string out = bindPlaceholders(sql, dialect, names);
  check(names == parameterNames(sql),
        [&] { return "placeholders and parameter names differ" + context(sql); });
  for (const SqlToken& t : lexSql(out))
    check(t.kind != Kind::Parameter,
          [&] { return "a parameter is left after binding" + context(sql); });
}

void checkRole(std::string_view sql) {
  std::optional<RoleStatement> role;
  try {
    role = parseRoleStatement(sql);
  } catch (const DatabaseError&) {
    return;
  }
  if (role)
    check(!role->role.empty(), [&] { return "a role statement without a role" + context(sql); });
}

// A statement built to hold a known password, plain or quoted.
void checkRolePassword(FuzzedDataProvider& in) {
  std::string password = in.ConsumeRandomLengthString(24);
  const bool quoted = in.ConsumeBool();
  std::string written;
  if (quoted) {
    written = "\"";
    for (char c : password) written += c == '"' ? std::string("\"\"") : std::string(1, c);
    written += "\"";
  } else {
    // A plain password is one word of the statement, as a setting gives it.
    std::string plain;
    for (char c : password)
      if (c > ' ' && c != ';' && c != '"' && c != '\'' && c != '-' && c != '/') plain += c;
    password = plain;
    written = plain;
  }
  if (password.empty()) return;
  const std::string sql =
      "SET ROLE VELOR_ROLE IDENTIFIED BY " + written + (in.ConsumeBool() ? ";" : "");
  const auto role = parseRoleStatement(sql);
  check(role && role->role == "VELOR_ROLE" && role->password == password,
        [&] { return "the password does not come back" + context(sql); });
}

void checkLines(std::string_view sql) {
  SqlLines lines;
  lines.setText(sql);
  for (const std::string& line : lines.lines())
    check(line.find('\n') == std::string::npos,
          [&] { return "a line holds a line break" + context(sql); });
  if (sql.find('\r') != std::string_view::npos) return;
  std::string expected(sql);
  if (!expected.empty() && expected.back() == '\n') expected.pop_back();
  check(lines.text() == expected, [&] { return "the lines do not join back" + context(sql); });
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  static const SqliteDialect sqlite;
  static const PgDialect postgres;
  FuzzedDataProvider in(data, size);
  if (in.ConsumeIntegralInRange(0, 7) == 0) {
    checkRolePassword(in);
    return 0;
  }
  const std::string sql = in.ConsumeRemainingBytesAsString();
  const auto tokens = lexSql(sql);
  checkLexer(sql, tokens);
  checkTranslation(sql, tokens, sqlite, "SQLite");
  checkTranslation(sql, tokens, postgres, "PostgreSQL");
  checkPlaceholders(sql, sqlite);
  checkPlaceholders(sql, postgres);
  checkRole(sql);
  checkLines(sql);
  isBlock(sql);
  return 0;
}
