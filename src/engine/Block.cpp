#include "engine/Block.h"

#include "base/Errors.h"
#include "base/Trim.h"
#include "engine/Dialect.h"
#include "engine/Driver.h"
#include "engine/Param.h"
#include "engine/Query.h"
#include "engine/SqlLexer.h"

namespace etq {
namespace {

using Tokens = std::vector<SqlToken>;

// A procedure call is a dotted name, optionally followed by a parenthesised
// argument list, and nothing else.
bool parseCall(const Tokens& t, BlockStatement& st) {
  size_t i = skipBlankTokens(t, 0);
  if (i >= t.size() || t[i].kind != SqlToken::Kind::Word) return false;
  std::string name(t[i].text);
  ++i;
  while (i + 1 < t.size() && t[i].isSymbol(".") && t[i + 1].kind == SqlToken::Kind::Word) {
    name += '.';
    name += t[i + 1].text;
    i += 2;
  }
  if (name.find('.') == std::string::npos) return false;
  i = skipBlankTokens(t, i);
  std::string args;
  if (i < t.size() && t[i].isSymbol("(")) {
    int depth = 0;
    size_t j = i;
    for (; j < t.size(); ++j) {
      if (t[j].isSymbol("(")) ++depth;
      if (t[j].isSymbol(")") && --depth == 0) break;
      if (j > i) args += t[j].text;
    }
    if (j >= t.size()) return false;
    i = skipBlankTokens(t, j + 1);
  }
  if (i != t.size()) return false;
  st.isCall = true;
  st.routine = name;
  st.args = trim(args, Blanks::Whitespace);
  return true;
}

}  // namespace

std::vector<BlockStatement> parseBlock(std::string_view sql) {
  const Tokens t = lexSql(sql);
  size_t i = skipBlankTokens(t, 0);
  if (i >= t.size() || !t[i].isWord("BEGIN")) throw DatabaseError("A block must start with BEGIN");
  ++i;
  std::vector<BlockStatement> out;
  bool ended = false;
  while (i < t.size()) {
    const size_t start = i;
    while (i < t.size() && !t[i].isSymbol(";")) ++i;
    const Tokens piece(t.begin() + static_cast<std::ptrdiff_t>(start),
                       t.begin() + static_cast<std::ptrdiff_t>(i));
    const size_t first = skipBlankTokens(piece, 0);
    if (i < t.size()) ++i;                // the ";"
    if (first >= piece.size()) continue;  // an empty statement
    if (piece[first].isWord("END") && skipBlankTokens(piece, first + 1) == piece.size()) {
      ended = true;
      break;
    }
    BlockStatement st;
    for (const auto& tok : piece) st.text += tok.text;
    st.text = trim(st.text, Blanks::Whitespace);
    parseCall(piece, st);
    out.push_back(std::move(st));
  }
  if (!ended) throw DatabaseError("A block must end with END;");
  if (skipBlankTokens(t, i) != t.size()) throw DatabaseError("Text after the END; of a block");
  return out;
}

void runBlock(Connection& connection, std::string_view sql, const ParamList& params) {
  const std::vector<BlockStatement> statements = parseBlock(sql);
  const Dialect& dialect = connection.dialect();
  atomically(connection, [&] {
    for (const auto& st : statements) {
      const std::string engineText =
          st.isCall ? dialect.procedureCall(st.routine, st.args) : dialect.translate(st.text);
      std::vector<std::string> names;
      const std::string text = bindPlaceholders(engineText, dialect, names);
      std::vector<Value> values;
      std::vector<FieldType> types;
      for (const auto& n : names) {
        const Param* p = params.find(n);
        if (!p) throw DatabaseError("Parameter '" + n + "' has no value");
        values.push_back(p->boundValue());
        types.push_back(p->type());
      }
      auto stmt = connection.prepare(text);
      stmt->bind(values, types);
      stmt->run(Statement::Mode::Command);
      std::vector<Value> row;
      while (stmt->fetch(row)) {
      }
    }
  });
}

}  // namespace etq
