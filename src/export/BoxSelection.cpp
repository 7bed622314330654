#include "export/BoxSelection.h"

#include <utility>
#include <vector>

#include "engine/Query.h"
#include "engine/SqlLines.h"

namespace etq {
namespace {

enum class Branch { Romaneio, Nota };

// Columns the grid shows; the weights differ by branch: a manifest shows
// an empty weight for a lot without one, an invoice shows 0.
std::vector<std::string> gridColumns(Branch b) {
  const bool nota = b == Branch::Nota;
  return {
      "SELECT LE.NUMERO_CAIXA NUMERO_ETIQUETA,",
      "       PR.CODIGO_PRODUTO CODIGO_PRODUTO,",
      "       PR.DESCRICAO DESCRICAO_PRODUTO,",
      "       COALESCE(LE.QUANTIDADE, 0) QUANTIDADE_PECAS,",
      nota ? "       COALESCE(IPL.PESO, 0) + COALESCE(LE.TARA_TOTAL, 0) PESO_BRUTO,"
           : "       IPL.PESO + COALESCE(LE.TARA_TOTAL, 0) PESO_BRUTO,",
      nota ? "       COALESCE(IPL.PESO, 0) PESO_LIQUIDO," : "       IPL.PESO PESO_LIQUIDO,",
  };
}

// The raw columns the export fields are computed from, named after the
// table alias and column they come from.
const std::vector<std::string>& exportColumns() {
  static const std::vector<std::string> lines = {
      "       NS.SEQUENCIAL_NOTA_SAIDA NS_SEQUENCIAL_NOTA_SAIDA,",
      "       NS.SERIE NS_SERIE,",
      "       NS.NOTA_SAIDA NS_NOTA_SAIDA,",
      "       P.SEQUENCIAL_ROMANEIO P_SEQUENCIAL_ROMANEIO,",
      "       LE.ID_LOTE_ENTRADA LE_ID_LOTE_ENTRADA,",
      "       LE.DATA_PRODUCAO LE_DATA_PRODUCAO,",
      "       LE.DATA_VALIDADE LE_DATA_VALIDADE,",
      "       LE.DATA_ETIQUETA LE_DATA_ETIQUETA,",
      "       LE.DATA_IMPRESSA LE_DATA_IMPRESSA,",
      "       LE.TARA_EMBALAGEM LE_TARA_EMBALAGEM,",
      "       LE.TARA_CAIXA LE_TARA_CAIXA,",
      "       LE.TARA_TOTAL LE_TARA_TOTAL,",
      "       LE.QUANTIDADE LE_QUANTIDADE,",
      "       LE.CODIGO_SIF LE_CODIGO_SIF,",
      "       IPL.PESO IPL_PESO,",
      "       LI.CODIGO_FABRICA LI_CODIGO_FABRICA,",
      "       LI.SIF LI_SIF,",
      "       I.DATA_ETIQUETA I_DATA_ETIQUETA,",
      "       PR.CODIGO_BARRA PR_CODIGO_BARRA,",
      "       (SELECT MIN(E.CODIGO_EAN) FROM VELOR_VEN.PRODUTO_EAN E",
      "         WHERE E.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO",
      "           AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
      "           AND E.CODIGO_EAN LIKE '789%') EAN_789,",
      "       EA.RAZAO_SOCIAL EA_RAZAO_SOCIAL,",
      "       QT.ID_QUARTEIO QT_ID_QUARTEIO,",
      "       QT.BANDA QT_BANDA,",
      "       EG.SEXO EG_SEXO,",
      "       R.SEQUENCIA_ABATE R_SEQUENCIA_ABATE,",
      "       R.DATA_ABATE R_DATA_ABATE,",
      "       R.ID_ESPECIE R_ID_ESPECIE,",
      "       R.ID_IDADE R_ID_IDADE,",
      "       R.NUMERO_BRINCO R_NUMERO_BRINCO,",
      "       R.ID_REGISTRO_ABATE R_ID_REGISTRO_ABATE,",
      "       EP.CGC EP_CGC,",
      "       PA.ID_PALLET PA_ID_PALLET,",
      "       PA.TARA_PALLET PA_TARA_PALLET,",
      "       PA.TARA_RACK PA_TARA_RACK,",
      "       PA.TARA_STRECH PA_TARA_STRECH,",
      "       PA.TARA_CANTONEIRA PA_TARA_CANTONEIRA",
  };
  return lines;
}

const std::vector<std::string>& columns127() {
  static const std::vector<std::string> lines = {
      "SELECT LE.NUMERO_CAIXA LE_NUMERO_CAIXA,",
      "       PR.CODIGO_PRODUTO PR_CODIGO_PRODUTO,",
      "       LE.ID_IDIOMA LE_ID_IDIOMA,",
      "       LE.PESO LE_PESO,",
      "       LE.TARA_TOTAL LE_TARA_TOTAL,",
      "       LE.QUANTIDADE LE_QUANTIDADE,",
      "       LE.DATA_IMPRESSA LE_DATA_IMPRESSA,",
      "       LE.DATA_VALIDADE LE_DATA_VALIDADE,",
      "       P.SEQUENCIAL_ROMANEIO P_SEQUENCIAL_ROMANEIO,",
      "       NS.SEQUENCIAL_NOTA_SAIDA NS_SEQUENCIAL_NOTA_SAIDA,",
      "       LE.ID_LOTE_ENTRADA LE_ID_LOTE_ENTRADA",
  };
  return lines;
}

// A row is one box allotted to an item of the order of an invoice: an
// order with several invoices gives its boxes once per invoice.
std::vector<std::string> joins(bool withPallet) {
  std::vector<std::string> lines = {
      "  FROM VELOR_MAT.NOTA_SAIDA NS",
      "  JOIN VELOR_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
      "  JOIN VELOR_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
      "  JOIN VELOR_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
      "  JOIN VELOR_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = "
      "IP.SEQUENCIAL_ITEM_PEDIDO",
      "  JOIN VELOR_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE",
      "  JOIN VELOR_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO",
      "  LEFT JOIN VELOR_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = LE.ID_LINHA_PRODUCAO",
      "  LEFT JOIN VELOR_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = LE.ID_TABELA_PCP",
      "                                       AND I.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP",
      "  LEFT JOIN VELOR_PCP.QUARTEIO QT ON QT.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA",
      "  LEFT JOIN VELOR_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = QT.ID_REGISTRO_ABATE",
      "  LEFT JOIN VELOR_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = R.ID_ESPECIE",
  };
  if (withPallet) {
    lines.insert(lines.end(),
                 {
                     "  LEFT JOIN VELOR_PCP.PALLET PA",
                     "         ON PA.ID_PALLET = COALESCE(LE.ID_PALLET_EXPEDICAO, LE.ID_PALLET)",
                     "  LEFT JOIN VELOR_MAT.ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = "
                     "LE.CODIGO_ALMOXARIFADO",
                     "  LEFT JOIN VELOR_FIS.EMPRESA EA ON EA.CODIGO_EMPRESA = AL.CODIGO_EMPRESA",
                 });
  }
  return lines;
}

// The filters by a key of the selection: a column equals the parameter, or
// itself when the parameter is 0 (so a Null column matches nothing either
// way, as with the server's DECODE).
struct KeyFilter {
  const char* column;
  const char* param;
};
constexpr KeyFilter kManifest{"P.SEQUENCIAL_ROMANEIO", "SEQUENCIAL_ROMANEIO"};
constexpr KeyFilter kManifestCompany{"P.CODIGO_EMPRESA", "CODIGO_EMPRESA"};
constexpr KeyFilter kInvoice{"NS.SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"};
constexpr KeyFilter kInvoiceCompany{"NS.CODIGO_EMPRESA", "CODIGO_EMPRESA"};
constexpr KeyFilter kKeyFilters[] = {kManifest, kManifestCompany, kInvoice, kInvoiceCompany};

// The filter's line for any value of its key, and the one for a key that is
// not 0: the same rows then, and a plain comparison the planner can answer
// from the column's index.
std::string anyKeyLine(const KeyFilter& f) {
  return std::string("   AND ") + f.column + " = CASE WHEN :" + f.param + " = 0 THEN " + f.column +
         " ELSE :" + f.param + " END";
}
std::string givenKeyLine(const KeyFilter& f) {
  return std::string("   AND ") + f.column + " = :" + f.param;
}

std::vector<std::string> where(Branch b) {
  if (b == Branch::Romaneio)
    return {" WHERE :TIPO = 'R'", anyKeyLine(kManifest), anyKeyLine(kManifestCompany)};
  return {" WHERE :TIPO = 'N'", anyKeyLine(kInvoice), anyKeyLine(kInvoiceCompany)};
}

bool isGivenKey(const Param* p) { return p && p->value().isNumber() && p->value().asFloat() != 0; }

// Gives each key filter of the statement the line for its parameter's
// value. The text changes only when a key turns 0 or stops being 0.
void fitKeyFilters(Query& query) {
  const SqlLines& lines = std::as_const(query).sql();
  for (size_t i = 0; i < lines.size(); ++i) {
    for (const KeyFilter& f : kKeyFilters) {
      const std::string given = givenKeyLine(f), any = anyKeyLine(f);
      if (lines[i] != given && lines[i] != any) continue;
      const std::string& wanted = isGivenKey(query.params().find(f.param)) ? given : any;
      if (lines[i] != wanted) query.sql().set(i, wanted);
      break;
    }
  }
}

void append(SqlLines& sql, const std::vector<std::string>& lines) {
  for (const auto& l : lines) sql.add(l);
}

// Both statements read "SELECT X.*" from the union of the two branches.
// The order (invoice, then box) makes the row numbers written to the file
// the same on every engine.
template <typename BranchColumns>
void setUnion(SqlLines& sql, BranchColumns branchColumns, bool withPallet) {
  sql.clear();
  sql.add("SELECT X.*");
  sql.add("  FROM (");
  for (Branch b : {Branch::Romaneio, Branch::Nota}) {
    if (b == Branch::Nota) sql.add("UNION ALL");
    append(sql, branchColumns(b));
    append(sql, joins(withPallet));
    append(sql, where(b));
  }
  sql.add(") X");
  sql.add(" ORDER BY X.NS_SEQUENCIAL_NOTA_SAIDA, X.LE_ID_LOTE_ENTRADA");
}

}  // namespace

void setBoxListSql(SqlLines& sql) {
  setUnion(
      sql,
      [](Branch b) {
        auto lines = gridColumns(b);
        lines.insert(lines.end(), exportColumns().begin(), exportColumns().end());
        return lines;
      },
      true);
}

void setBox127Sql(SqlLines& sql) {
  setUnion(
      sql, [](Branch) { return columns127(); }, false);
}

void applySelection(Query& query, const BoxSelection& s) {
  query.paramByName("CODIGO_EMPRESA").setFloat(s.company);
  if (s.kind == BoxSelection::Kind::Romaneio) {
    query.paramByName("SEQUENCIAL_ROMANEIO").setFloat(s.romaneio);
    query.paramByName("TIPO").setText("R");
  } else {
    query.paramByName("SEQUENCIAL_NOTA_SAIDA").setFloat(s.notaKey);
    query.paramByName("TIPO").setText("N");
  }
  // A parameter never set is still sent with its declared type.
  for (const char* name : {"SEQUENCIAL_ROMANEIO", "SEQUENCIAL_NOTA_SAIDA"}) {
    Param& p = query.paramByName(name);
    if (p.type() == FieldType::Unknown) p.setFloat(0);
  }
  fitKeyFilters(query);
}

void copyParams(Query& from, Query& to) {
  for (auto& p : to.params())
    if (const Param* source = from.params().find(p.name())) p.set(source->type(), source->value());
}

}  // namespace etq
