/*
 * Spells SQL for PostgreSQL: numbered $n placeholders, a space-led alias after a derived table,
 * TIMESTAMP literals from a day count's ISO text, and server routines called with SELECT as one
 * lower-case function per schema.
 */
#include "engine/postgres/PgDialect.h"

#include "base/DateTime.h"

namespace etq {

std::string PgDialect::placeholder(int n) const { return "$" + std::to_string(n); }

std::string PgDialect::derivedTableAlias(std::string_view alias) const {
  return " " + std::string(alias);
}

std::string PgDialect::dateLiteral(double dayCount) const {
  return "TIMESTAMP " + stringLiteral(formatIsoDateTime(dayCount));
}

std::string PgDialect::serverClock() const { return "velor.sysdate()"; }

// Keeps only the first dot, as the schema separator; later dots become underscores and A–Z is
// lowered, so "VELOR.PKG_VELOR.GET_EMPRESA" gives "velor.pkg_velor_get_empresa". A name without a
// dot only has its case lowered.
std::string PgDialect::functionName(std::string_view upperQualifiedName) {
  std::string out(upperQualifiedName);
  const size_t schemaEnd = out.find('.');
  for (size_t i = 0; i < out.size(); ++i) {
    char& c = out[i];
    if (c == '.' && i != schemaEnd)
      c = '_';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c + 32);
  }
  return out;
}

std::string PgDialect::routineName(std::string_view upperQualifiedName) const {
  return functionName(upperQualifiedName);
}

std::string PgDialect::quotedNameText(std::string_view token) const {
  // The first and last characters are dropped; a token shorter than two is kept whole.
  const std::string_view inner = token.size() >= 2 ? token.substr(1, token.size() - 2) : token;
  // An empty inner text counts as not plain upper-case, so it keeps its quotes.
  bool plainUpper = !inner.empty() && inner[0] >= 'A' && inner[0] <= 'Z';
  for (char c : inner)
    plainUpper = plainUpper && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  // "ATIVO" with quotes gives ATIVO, while "Ativo" keeps its quotes.
  return plainUpper ? std::string(inner) : std::string(token);
}

std::string PgDialect::callStatement(std::string_view routine, std::string_view args) const {
  return "SELECT " + std::string(routine) + "(" + std::string(args) + ")";
}

}  // namespace etq
