/*
 * Builds and edits the search dialogs' SQL. buildSearchLines wraps the caller's query as an inline
 * view followed by the WHERE and ORDER BY marker lines. searchCondition and Predicado compose a
 * filter line from the typed value, and setSearchCondition swaps that line into the WHERE section.
 * reorderedSql instead cuts a flat SQL string at its first "where" and "order by".
 */
#include "text/SearchSql.h"

#include "base/AsciiCase.h"
#include "base/Trim.h"
#include "engine/Dialect.h"
#include "engine/SqlLines.h"
#include "text/TitleSort.h"

namespace etq {
namespace {

// Index of the last line that contains `marker`, or 0 when none does.
size_t lastLineWith(const SqlLines& lines, std::string_view marker) {
  size_t found = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(marker) != std::string::npos) found = i;
  return found;
}

}  // namespace

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

void buildSearchLines(SqlLines& lines, const std::string& callerSql,
                      const std::string& derivedAlias, const std::string& orderField) {
  lines.clear();
  lines.add("SELECT * FROM (");
  lines.add(callerSql);
  lines.add(")" + derivedAlias);
  lines.add(std::string(kWhereMarker));
  lines.add(std::string(kOrderByMarker));
  // The field is trimmed of spaces before quoting, so " Code " sorts by "Code".
  if (!orderField.empty())
    lines.add("ORDER BY " + quotedIdentifier(std::string(trim(orderField, Blanks::Spaces))));
}

std::string Predicado(std::string_view operador, std::string_view valor) {
  const std::string v(trim(valor, Blanks::ControlsAndSpaces));
  if (operador == "Contendo") return "LIKE " + Dialect::stringLiteral("%" + v + "%");
  if (operador == "Iniciado") return "LIKE " + Dialect::stringLiteral(v + "%");
  if (operador == "Finalizado") return "LIKE " + Dialect::stringLiteral("%" + v);
  // Any other caption, such as "=" or ">", is used as the SQL operator itself; only the value is
  // quoted.
  return std::string(operador) + " " + Dialect::stringLiteral(v);
}

std::string searchCondition(CaseMode mode, std::string_view column, std::string_view operador,
                            std::string_view valor) {
  const std::string quoted = quotedIdentifier(column);
  switch (mode) {
    case CaseMode::Upper:
      return "WHERE Upper(" + quoted + ") " + Predicado(operador, asciiUpper(valor));
    case CaseMode::Lower:
      return "WHERE Lower(" + quoted + ") " + Predicado(operador, asciiLower(valor));
    case CaseMode::Identical:
      return "WHERE " + quoted + " " + Predicado(operador, valor);
  }
  return {};
}

void setSearchCondition(SqlLines& lines, const std::string& condition) {
  const size_t w = lastLineWith(lines, kWhereMarker);
  const size_t b = lastLineWith(lines, kOrderByMarker);
  // With lines from buildSearchLines the WHERE marker is at 3 and the ORDER BY marker at 4:
  // erase(3, 4) drops the old marker and condition, then both go back at 3 and 4, pushing the
  // ORDER BY marker to 5.
  if (b > w) lines.erase(w, b);
  lines.insert(w, std::string(kWhereMarker));
  lines.insert(w + 1, condition);
}

std::string reorderedSql(const std::string& s, std::string_view fieldName) {
  // Positions are 1-based as in the original; S ends with its line break
  // (two characters), which the cuts leave out.
  const std::string lower = asciiLower(s);
  const size_t whereAt = lower.find("where");
  const size_t orderAt = lower.find("order by");
  // 1-based positions found in the lower-cased copy, 0 meaning not found, so the cuts match either
  // letter case.
  const long w = whereAt == std::string::npos ? 0 : static_cast<long>(whereAt) + 1;
  const long o = orderAt == std::string::npos ? 0 : static_cast<long>(orderAt) + 1;
  const long len = static_cast<long>(s.size());
  // Characters from..to, 1-based and inclusive; empty when the range is.
  auto part = [&](long from, long to) {
    if (from < 1) from = 1;
    if (to > len) to = len;
    return to >= from ? s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1))
                      : std::string();
  };
  std::string head = s, condition, oldOrder;
  if (w > 0 && o == 0) {
    condition = part(w + 6, len - 2);
    head = part(1, w - 1);
  } else if (o > 0 && w == 0) {
    oldOrder = part(o + 9, len - 2);
    head = part(1, o - 1);
  } else if (w > 0 && o > 0) {
    // w + 6 skips "where" and one character after it. In "select * from t where a=1 order by b"
    // plus its line break, w is 17 and o is 27, so the condition is characters 23..26, "a=1 ", the
    // old order 36..len-2, "b", and the head 1..16.
    condition = part(w + 6, o - 1);
    oldOrder = part(o + 9, len - 2);
    head = part(1, w - 1);
  }
  std::string out = head;
  if (!condition.empty())
    out += " where " + std::string(trim(condition, Blanks::ControlsAndSpaces));
  const std::string quoted = quotedIdentifier(fieldName);
  // Only the ascending clause this function writes, with lower-case "order by", is recognised, so
  // repeated clicks on one title alternate ASC and DESC.
  const bool ascending =
      s.find(" order by " + quoted + " ASC /* ORDER ASC */") != std::string::npos;
  // When the old ORDER BY text is exactly the quoted name, no ORDER BY is appended.
  if (oldOrder != quoted)
    out += " order by " + quoted + (ascending ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");
  return out;
}

}  // namespace etq
