/*
 * Writes two products and three boxes into a database through one reused Query, and supplies the
 * listing SQL and the field declarations that workbook tests run against those rows.
 * writeSampleBoxes has to run before the SQL from sampleBoxesSql is executed, because that SQL
 * joins each box to its product on SEQUENCIAL_PRODUTO. The product numbers in the box rows, 1 and
 * 2, point at the sequences given to the products written first.
 */
#include "SampleBoxes.h"

#include "base/DateTime.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq::test {
namespace {

struct Box {
  int id;
  const char* number;
  int product;
  std::optional<double> quantity;
  std::optional<double> weight;
  std::optional<CivilTime> produced;
  std::optional<CivilTime> expires;
};

// Binds the value through `set` when it is present; otherwise binds a Null Value of `type`, so the
// parameter still carries a field type when it has no value.
template <typename T, typename Set>
void setOr(Param& p, const std::optional<T>& v, Set set, FieldType type) {
  if (v)
    set(p, *v);
  else
    p.set(type, Value());
}

}  // namespace

void writeSampleBoxes(Database& db) {
  Query q(db);
  q.setSql(
      "INSERT INTO VELOR_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
      "VALUES (:S, :C, :D)");
  const std::pair<const char*, const char*> products[] = {{"000123", "Açúcar cristal"},
                                                          {"10050", "PICANHA BOVINA"}};
  // Sequences are i + 1, which gives 1 and 2, the numbers the boxes' product fields refer to.
  for (int i = 0; i < 2; ++i) {
    q.paramByName("S").setFloat(i + 1);
    q.paramByName("C").setText(products[i].first);
    q.paramByName("D").setText(products[i].second);
    q.execSql();
  }
  q.setSql(
      "INSERT INTO VELOR_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
      "QUANTIDADE, PESO, DATA_PRODUCAO, DATA_VALIDADE) VALUES (:I, :N, :P, :Q, :W, :D, :V)");
  // Box 1's expiry carries a time of day (10:30), while its production date has none. Box 2 leaves
  // quantity, weight and both dates empty, so each is bound as Null.
  const Box boxes[] = {
      {1, "0000000001", 1, 3, 12.5, CivilTime{2024, 3, 12}, CivilTime{2024, 4, 11, 10, 30, 0}},
      {2, "0000000002", 2, {}, {}, {}, {}},
      {3, "31", 1, 7, 1234.567, CivilTime{1900, 1, 15}, CivilTime{2024, 2, 29}},
  };
  for (const Box& b : boxes) {
    q.paramByName("I").setFloat(b.id);
    q.paramByName("N").setText(b.number);
    q.paramByName("P").setFloat(b.product);
    auto number = [](Param& p, double v) { p.setFloat(v); };
    // Dates are bound as date-times holding the day count that toDayCount derives from the civil
    // time.
    auto date = [](Param& p, const CivilTime& t) { p.setDateTime(toDayCount(t)); };
    setOr(q.paramByName("Q"), b.quantity, number, FieldType::Float);
    setOr(q.paramByName("W"), b.weight, number, FieldType::Float);
    setOr(q.paramByName("D"), b.produced, date, FieldType::DateTime);
    setOr(q.paramByName("V"), b.expires, date, FieldType::DateTime);
    q.execSql();
  }
}

// With `empty`, the added condition matches none of the ids 1 to 3, so the query keeps its columns
// but returns no rows.
std::string sampleBoxesSql(bool empty) {
  return std::string(
             "SELECT L.NUMERO_CAIXA, P.CODIGO_PRODUTO, P.DESCRICAO, L.QUANTIDADE, L.PESO,\n"
             "       L.DATA_PRODUCAO, L.DATA_VALIDADE\n"
             "  FROM VELOR_PCP.LOTE_ENTRADA L\n"
             "  JOIN VELOR_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n") +
         (empty ? " WHERE L.ID_LOTE_ENTRADA < 0\n" : "") + " ORDER BY L.ID_LOTE_ENTRADA";
}

std::vector<SheetField> sampleBoxFields() {
  return {
      {"NUMERO_CAIXA", "Etiqueta", FieldKind::Other, {}},
      {"codigo_produto", "Código", FieldKind::Other, {}},
      {"DESCRICAO", {}, FieldKind::Other, {}},
      {"QUANTIDADE", "Qtde.", FieldKind::Integer32, {}},
      {"PESO", "Peso", FieldKind::Float, "0.000"},
      {"DATA_PRODUCAO", "Produção", FieldKind::DateTime, {}},
      {"DATA_VALIDADE", "Validade", FieldKind::DateTime, {}},
  };
}

}  // namespace etq::test
