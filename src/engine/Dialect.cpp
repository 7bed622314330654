#include "engine/Dialect.h"

#include <algorithm>

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/RoleStatement.h"
#include "engine/SqlLexer.h"

namespace etq {
namespace {

using Tokens = std::vector<SqlToken>;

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

// Appends the text that replaces token `i` so that it stays a token of
// its own: "x''" gives "x NULL", not the word "xNULL", and ":''" no
// parameter ":NULL".
void appendApart(std::string& out, std::string_view text, const Tokens& t, size_t i) {
  if (text.empty()) return;
  if (isSqlWordChar(text.front()) && !out.empty() &&
      (isSqlWordChar(out.back()) || out.back() == ':'))
    out += ' ';
  out += text;
  if (isSqlWordChar(text.back()) && i + 1 < t.size() && isSqlWordChar(t[i + 1].text.front()))
    out += ' ';
}

std::string joinUpper(const std::vector<std::string_view>& parts) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) s += '.';
    s += asciiUpper(parts[i]);
  }
  return s;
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
  return rewriteTokens(lexSql(sql));
}

std::string Dialect::rewriteTokens(const std::vector<SqlToken>& t) const {
  std::string out;
  std::vector<std::string_view> parts;
  for (size_t i = 0; i < t.size();) {
    const SqlToken& tok = t[i];
    if (tok.kind == SqlToken::Kind::String && tok.text == "''") {
      appendApart(out, "NULL", t, i);  // the server reads an empty string literal as NULL
    } else if (tok.kind == SqlToken::Kind::QuotedName) {
      appendApart(out, quotedNameText(tok.text), t, i);
    } else if (tok.kind != SqlToken::Kind::Word) {
      out += tok.text;
    } else if (tok.isWord("DELETE")) {
      // DELETE <table> WHERE ... -> DELETE FROM <table> WHERE ...
      out += tok.text;
      const size_t next = skipBlankTokens(t, i + 1);
      if (next < t.size() && !t[next].isWord("FROM") &&
          (t[next].kind == SqlToken::Kind::Word || t[next].kind == SqlToken::Kind::QuotedName))
        out += " FROM";
    } else if (tok.isWord("SYSDATE")) {
      out += serverClock();
    } else {
      i = appendNameChain(t, i, parts, out);
      continue;
    }
    ++i;
  }
  return out;
}

size_t Dialect::appendNameChain(const std::vector<SqlToken>& t, size_t i,
                                std::vector<std::string_view>& parts, std::string& out) const {
  const size_t end = readChain(t, i, parts);
  const std::string upper = joinUpper(parts);
  const size_t next = skipBlankTokens(t, end);
  const bool called = next < t.size() && t[next].isSymbol("(");
  if (isListedRoutine(upper) || (parts.size() == 3 && called)) {
    out += routineName(upper);
    if (!called) out += "()";
  } else {
    for (size_t k = i; k < end; ++k) out += t[k].text;
  }
  return end;
}

}  // namespace etq
