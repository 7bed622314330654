/*
 * Builds the SQL text of the export window's lists and checks. A company code enters the text as a
 * rounded integer and a date as the dialect's literal. A period, when there is one, adds a BETWEEN
 * clause before ORDER BY. The manifest check alone uses bind parameters, which the caller sets.
 */
#include "export/ExportWindowSql.h"

#include <cmath>

#include "engine/Dialect.h"

namespace etq {
namespace {

// llround then to_string: 3.0 gives "3", where to_string of the double would give "3.000000".
std::string integer(double v) { return std::to_string(std::llround(v)); }

// A day of zero or less becomes NULL, and a BETWEEN with a NULL bound is true for no row, so such
// a period lists nothing. The clause starts with AND, so it can only follow a WHERE.
std::string between(const char* column, const Period& p, const Dialect& d) {
  auto literal = [&](double day) { return day > 0 ? d.dateLiteral(day) : std::string("NULL"); };
  return std::string("   AND ") + column + " BETWEEN " + literal(p.from) + " AND " + literal(p.to) +
         "\n";
}

}  // namespace

// One line per element. The derived table's alias comes from the dialect, because alias syntax
// differs between engines.
std::vector<std::string> companyListSql(const Dialect& d) {
  return {
      "SELECT /*PRG# 0000*/",
      "*",
      "FROM (SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL "
      "RAZAO_SOCIAL",
      "FROM VELOR_FIS.EMPRESA",
      "WHERE VELOR.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
      "UNION ALL",
      "SELECT 0 CODIGO_EMPRESA, '(' || TO_CHAR(0, '09') || ') ' || '< Todas >' RAZAO_SOCIAL FROM "
      "DUAL)" +
          d.derivedTableAlias("E"),
      "ORDER BY RAZAO_SOCIAL",
  };
}

std::string manifestSearchSql(double company, const std::optional<Period>& period,
                              const Dialect& d) {
  // The EXISTS keeps only manifests that at least one invoice references.
  std::string sql =
      "SELECT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data Faturamento\",\n"
      "       R.DATA_SAIDA \"Data Saída\", R.PLACA_VEICULO \"Placa\"\n"
      "  FROM VELOR_VEN.ROMANEIO R\n"
      " WHERE R.CODIGO_EMPRESA = " +
      integer(company) +
      "\n"
      "   AND EXISTS (SELECT 1 FROM VELOR_MAT.NOTA_SAIDA N\n"
      "                WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)\n";
  if (period) sql += between("R.DATA", *period, d);
  return sql + " ORDER BY R.SEQUENCIAL_ROMANEIO DESC";
}

std::string invoiceSearchSql(double company, const std::optional<Period>& period,
                             const Dialect& d) {
  std::string sql =
      "SELECT N.SEQUENCIAL_NOTA_SAIDA \"Nota\", N.NOTA_SAIDA \"Nota Saída\",\n"
      "       C.NOME_FANTAZIA \"Cliente\", N.DATA_EMISSAO \"Emissão\", N.SERIE \"Série\"\n"
      "  FROM VELOR_MAT.NOTA_SAIDA N, VELOR_FIN.CLIENTE C\n"
      " WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
      "   AND N.CODIGO_EMPRESA = " +
      integer(company) + "\n";
  if (period) sql += between("N.DATA_EMISSAO", *period, d);
  // A row whose SITUACAO is NULL also drops out, since <> with NULL is never true in SQL.
  return sql + "   AND N.SITUACAO <> 'C'\n ORDER BY N.DATA_EMISSAO DESC";
}

std::string severalSeriesNotice(const std::string& shownNumber, size_t invoices) {
  return "A nota " + shownNumber + " existe em " + std::to_string(invoices) +
         " séries: escolha na lista a nota da série desejada.";
}

// The query yields no row when the manifest is not the company's or no invoice carries it.
std::vector<std::string> manifestCheckSql() {
  return {
      "SELECT 'Faturamento: '||TO_CHAR(R.DATA, 'DD/MM/YYYY')||' Placa: '||R.PLACA_VEICULO as "
      "ROMANEIO",
      "  FROM VELOR_VEN.ROMANEIO R",
      " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
      "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA",
      "   AND EXISTS (SELECT 1 FROM VELOR_MAT.NOTA_SAIDA N",
      "                WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
  };
}

}  // namespace etq
