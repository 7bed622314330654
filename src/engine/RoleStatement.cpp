#include "engine/RoleStatement.h"

#include <algorithm>

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/SqlLexer.h"

namespace etq {
namespace {

using Tokens = std::vector<SqlToken>;

bool isStatementEnd(char c) { return c == ';' || c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::string rolePassword(std::string_view sql, const SqlToken& first) {
  std::string_view rest = sql.substr(static_cast<size_t>(first.text.data() - sql.data()));
  while (!rest.empty() && isStatementEnd(rest.back())) rest.remove_suffix(1);
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
    std::string out;
    for (size_t i = 1; i + 1 < rest.size(); ++i) {
      out += rest[i];
      if (rest[i] == '"') ++i;
    }
    return out;
  }
  return std::string(rest);
}

bool mentionsRole(std::string_view sql) {
  constexpr std::string_view kRole = "ROLE";
  return std::search(sql.begin(), sql.end(), kRole.begin(), kRole.end(),
                     [](char a, char b) { return asciiUpper(a) == b; }) != sql.end();
}

}  // namespace

std::optional<RoleStatement> parseRoleStatement(std::string_view sql) {
  // Every statement passes here: only text that names a role is lexed.
  if (!mentionsRole(sql)) return std::nullopt;
  const Tokens t = lexSql(sql);
  const size_t set = skipBlankTokens(t, 0);
  if (set >= t.size() || !t[set].isWord("SET")) return std::nullopt;
  const size_t role = skipBlankTokens(t, set + 1);
  if (role >= t.size() || !t[role].isWord("ROLE")) return std::nullopt;
  const size_t name = skipBlankTokens(t, role + 1);
  const size_t identified = skipBlankTokens(t, name + 1);
  const size_t by = skipBlankTokens(t, identified + 1);
  const size_t password = skipBlankTokens(t, by + 1);
  if (password >= t.size() || !t[identified].isWord("IDENTIFIED") || !t[by].isWord("BY"))
    throw DatabaseError("SET ROLE needs IDENTIFIED BY <password>");
  return RoleStatement{std::string(t[name].text), rolePassword(sql, t[password])};
}

}  // namespace etq
