#include "engine/sqlite/SqliteDialect.h"

#include "base/DateTime.h"

namespace etq {

std::string SqliteDialect::placeholder(int n) const { return "?" + std::to_string(n); }

std::string SqliteDialect::derivedTableAlias(std::string_view) const { return {}; }

std::string SqliteDialect::dateLiteral(double dayCount) const {
  return stringLiteral(formatIsoDateTime(dayCount));
}

std::string SqliteDialect::serverClock() const { return "velor_sysdate()"; }

std::string SqliteDialect::functionName(std::string_view upperQualifiedName) {
  std::string out(upperQualifiedName);
  for (char& c : out) {
    if (c == '.')
      c = '_';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c + 32);
  }
  return out;
}

std::string SqliteDialect::routineName(std::string_view upperQualifiedName) const {
  return functionName(upperQualifiedName);
}

std::string SqliteDialect::callStatement(std::string_view routine, std::string_view args) const {
  return "SELECT " + std::string(routine) + "(" + std::string(args) + ")";
}

}  // namespace etq
