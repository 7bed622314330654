#include "engine/Dialect.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/AsciiCase.h"
#include "engine/SqlLexer.h"

namespace etq {
namespace {

using Tokens = std::vector<SqlToken>;

size_t skipBlank(const Tokens& t, size_t i) {
  while (i < t.size() && t[i].isBlank()) ++i;
  return i;
}

bool isListedRoutine(std::string_view upper) {
  const auto& names = serverRoutineNames();
  return std::find(names.begin(), names.end(), upper) != names.end();
}

// A dotted chain of words starting at token i: fills `parts` and returns the
// index just past it. No blanks are allowed inside the chain.
size_t readChain(const Tokens& t, size_t i, std::vector<std::string_view>& parts) {
  parts.clear();
  parts.push_back(t[i].text);
  size_t j = i + 1;
  while (j + 1 < t.size() && t[j].isSymbol(".") && t[j + 1].kind == SqlToken::Kind::Word) {
    parts.push_back(t[j + 1].text);
    j += 2;
  }
  return j;
}

std::string joinUpper(const std::vector<std::string_view>& parts) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) s += '.';
    s += asciiUpper(parts[i]);
  }
  return s;
}

// The password of SET ROLE: everything after BY up to the end of the
// statement, so a password from a setting need not be a valid identifier;
// a "quoted" password loses its quotes.
std::string rolePassword(std::string_view sql, const SqlToken& first) {
  std::string_view rest = sql.substr(static_cast<size_t>(first.text.data() - sql.data()));
  while (!rest.empty() && (rest.back() == ';' || rest.back() == ' ' || rest.back() == '\n' ||
                           rest.back() == '\r' || rest.back() == '\t'))
    rest.remove_suffix(1);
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
  return std::search(sql.begin(), sql.end(), kRole.begin(), kRole.end(), [](char a, char b) {
           return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
         }) != sql.end();
}

}  // namespace

const std::vector<std::string_view>& serverRoutineNames() {
  static const std::vector<std::string_view> names = {
      "VELOR.SET_NLS_PARAMETERS",
      "VELOR.PKG_VELOR.SET_EMPRESA",
      "VELOR.PKG_VELOR.GET_EMPRESA",
      "VELOR.PERMISSAO_EMPRESA",
      "VELOR.SO_NUMERO",
      "VELOR.PKG_ERRO.MENSAGEM_ERRO",
      "VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
      "VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
  };
  return names;
}

std::optional<RoleStatement> parseRoleStatement(std::string_view sql) {
  // Every statement passes here: only text that names a role is lexed.
  if (!mentionsRole(sql)) return std::nullopt;
  const Tokens t = lexSql(sql);
  const size_t set = skipBlank(t, 0);
  if (set >= t.size() || !t[set].isWord("SET")) return std::nullopt;
  const size_t role = skipBlank(t, set + 1);
  if (role >= t.size() || !t[role].isWord("ROLE")) return std::nullopt;
  const size_t name = skipBlank(t, role + 1);
  const size_t identified = skipBlank(t, name + 1);
  const size_t by = skipBlank(t, identified + 1);
  const size_t password = skipBlank(t, by + 1);
  if (password >= t.size() || !t[identified].isWord("IDENTIFIED") || !t[by].isWord("BY"))
    throw DatabaseError("SET ROLE needs IDENTIFIED BY <password>");
  return RoleStatement{std::string(t[name].text), rolePassword(sql, t[password])};
}

std::string Dialect::stringLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string Dialect::quotedName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string Dialect::procedureCall(std::string_view qualifiedName, std::string_view args) const {
  return callStatement(routineName(asciiUpper(qualifiedName)), args);
}

std::string Dialect::translate(std::string_view sql) const {
  if (parseRoleStatement(sql))
    throw DatabaseError("A role is enabled by a statement of its own, never inside other SQL");
  const Tokens t = lexSql(sql);
  std::string out;
  out.reserve(sql.size() + 16);
  std::vector<std::string_view> parts;
  for (size_t i = 0; i < t.size();) {
    const SqlToken& tok = t[i];
    // The server reads an empty string literal as NULL.
    if (tok.kind == SqlToken::Kind::String && tok.text == "''") {
      out += "NULL";
      ++i;
      continue;
    }
    if (tok.kind == SqlToken::Kind::QuotedName) {
      out += quotedNameText(tok.text);
      ++i;
      continue;
    }
    if (tok.kind != SqlToken::Kind::Word) {
      out += tok.text;
      ++i;
      continue;
    }
    // DELETE <table> WHERE ... -> DELETE FROM <table> WHERE ...
    if (tok.isWord("DELETE")) {
      out += tok.text;
      const size_t next = skipBlank(t, i + 1);
      if (next < t.size() && !t[next].isWord("FROM") &&
          (t[next].kind == SqlToken::Kind::Word || t[next].kind == SqlToken::Kind::QuotedName))
        out += " FROM";
      ++i;
      continue;
    }
    if (tok.isWord("SYSDATE")) {
      out += serverClock();
      ++i;
      continue;
    }
    const size_t end = readChain(t, i, parts);
    const std::string upper = joinUpper(parts);
    const size_t next = skipBlank(t, end);
    const bool called = next < t.size() && t[next].isSymbol("(");
    if (isListedRoutine(upper) || (parts.size() == 3 && called)) {
      out += routineName(upper);
      if (!called) out += "()";
    } else {
      for (size_t k = i; k < end; ++k) out += t[k].text;
    }
    i = end;
  }
  return out;
}

}  // namespace etq
