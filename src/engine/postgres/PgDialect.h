#pragma once

#include "engine/Dialect.h"

namespace etq {

// PostgreSQL spelling: $n placeholders, an alias after every derived
// table, timestamp literals, server routines as functions of the schema
// (VELOR.PKG_VELOR.GET_EMPRESA is velor.pkg_velor_get_empresa).
class PgDialect : public Dialect {
 public:
  std::string placeholder(int n) const override;
  std::string derivedTableAlias(std::string_view alias) const override;
  std::string dateLiteral(double dayCount) const override;
  std::string serverClock() const override;
  std::string settingsTable() const override { return "velor.engine_setting"; }

  static std::string functionName(std::string_view upperQualifiedName);

 protected:
  std::string routineName(std::string_view upperQualifiedName) const override;
  std::string callStatement(std::string_view routine, std::string_view args) const override;
  // "ATIVO" names the column the server keeps as ATIVO, which PostgreSQL
  // keeps as ativo: an upper-case quoted name goes unquoted.
  std::string quotedNameText(std::string_view token) const override;
};

}  // namespace etq
