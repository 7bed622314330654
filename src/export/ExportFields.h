#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace etq {

class Query;
class Value;

// The raw columns of the box queries that the export fields read. A layout
// reads one of two queries: the box list (MainTable) or the "127 Posições"
// query (Q_127); the columns they share are listed once.
enum class BoxColumn {
  // Both queries.
  TaraTotal,     // LE_TARA_TOTAL
  Quantidade,    // LE_QUANTIDADE
  DataImpressa,  // LE_DATA_IMPRESSA
  DataValidade,  // LE_DATA_VALIDADE
  // The box list.
  Romaneio,
  Serie,
  Nota,
  CodigoProduto,
  DataProducao,
  Peso,
  TaraEmbalagem,
  TaraCaixa,
  DataEtiqueta,
  NumeroCaixa,
  CodigoFabrica,
  Ean,
  CodigoBarra,
  DataEtiquetaPcp,
  RazaoAlmoxarifado,
  SifCaixa,
  SifLinha,
  Quarteio,
  Banda,
  Sexo,
  SequenciaAbate,
  DataAbate,
  Especie,
  Idade,
  Brinco,
  RegistroAbate,
  Cgc,
  Pallet,
  TaraPallet,
  TaraRack,
  TaraStrech,
  TaraCantoneira,
  // The "127 Posições" query.
  NumeroCaixa127,
  Produto127,
  Idioma127,
  Peso127,
  Count
};

enum class BoxQuery { BoxList, Box127 };

// The current row of an open box query as the export fields read it: the
// raw columns of that query, looked up by name once, the row's place in the
// result and the receiving establishment's CNPJ from the settings. It
// follows the query as the query moves on.
class BoxRow {
 public:
  // Throws Error when the query lacks a column that its kind reads.
  BoxRow(const Query& boxes, BoxQuery kind, std::string cnpjDestinatario = {});

  // Throws Error for a column the query's kind does not read.
  const Value& operator[](BoxColumn c) const;
  // The box's number as stored, whichever the query.
  const Value& boxNumber() const;
  // The row's place in the result, from 1 (the server's ROWNUM).
  int64_t number() const { return m_number; }
  void setNumber(int64_t number) { m_number = number; }
  // Punctuated, as the "127 Posições" layout writes it.
  const std::string& cnpjDestinatario() const { return m_cnpj; }
  // GERAR_RASTREABILIDADE is 1: the box (of the box list) has a quarter
  // record.
  bool traced() const;

 private:
  const Query& m_q;
  BoxQuery m_kind;
  std::array<int, static_cast<size_t>(BoxColumn::Count)> m_col;  // -1: not read
  int64_t m_number = 0;
  std::string m_cnpj;
};

// Appends one field of the current row, with exactly the result of the
// server expression that defines it (LPAD and RPAD cutting, TO_CHAR formats
// with the decimal comma, '' as Null). A Null result appends nothing and
// shifts the rest of the record.
using FieldFormat = void (*)(const BoxRow& row, std::string& out);

// The fields of the box list that take more than one expression.
namespace boxfield {
// CODIGO_BARRA: seven pieces joined with ||, a Null piece left out.
void appendBarCode(const BoxRow& row, std::string& out);
// DATA_EMBALAGEM: NVL(DATA_IMPRESSA, TRUNC(DATA_ETIQUETA)), DDMMRRRR.
void appendPackingDate(const BoxRow& row, std::string& out);
}  // namespace boxfield

// NOME_ARQUIVO: 'ROS-1-'||LPAD(NVL(SUBSTR(romaneio,1,6),0),6,0), the suggested
// file name without its extension, from the manifest of the box's order.
std::string exportFileName(const Value& romaneio);
// The same for the current row of an open box list.
std::string exportFileName(const Query& boxList);

}  // namespace etq
