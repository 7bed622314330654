#pragma once

#include "engine/Dialect.h"

namespace etq {

// SQLite spelling: ?N placeholders, server routines as registered
// functions named schema_package_routine, procedures called by SELECT.
class SqliteDialect : public Dialect {
 public:
  std::string placeholder(int n) const override;
  std::string derivedTableAlias(std::string_view alias) const override;
  std::string dateLiteral(double dayCount) const override;
  std::string serverClock() const override;
  std::string settingsTable() const override { return "main.ENGINE_SETTING"; }

  // The registered function name for a qualified routine name.
  static std::string functionName(std::string_view upperQualifiedName);

 protected:
  std::string routineName(std::string_view upperQualifiedName) const override;
  std::string callStatement(std::string_view routine, std::string_view args) const override;
};

}  // namespace etq
