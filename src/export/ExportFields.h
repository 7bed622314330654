#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace etq {

class Query;

// The export columns of the box list, computed from its raw columns with
// exactly the results of the server expressions that define them (LPAD and
// RPAD cutting, TO_CHAR formats with the decimal comma, '' as Null). A Null
// result is written as nothing and shifts the rest of the record.
enum class MainField {
  NOME_ARQUIVO,
  COD_FILIAL,
  SERIE,
  NUMERO_DOC,
  NUMERO_ITEM,
  SEQ_PESAGEM,
  NUMERO_VOLUME,
  COD_PRODUTO,
  COD_REF,
  DATA_PRODUCAO,
  DATA_VALIDADE,
  DATA_CONGELAMENTO,
  BRANCOS1,
  PES_LIQUIDO,
  TARA_INTERNA,
  TARA_EXTERNA,
  STATUS_VOLUME,
  BRANCOS2,
  LOTE,
  QTDE_INTERNA,
  QTDE_EMBALAGEM,
  COD_HISTORICO_PAD,
  PES_BRUTO,
  TMV,
  HORA,
  BRANCOS3,
  TMV2,
  BRANCOS4,
  QTDE_AUX,
  BRANCOS5,
  NUMERO_ETIQUETA,
  CODIGO_BARRA,
  CODIGO_CAIXAS,
  UNIDADE_PRODUCAO,
  DATA_EMBALAGEM,
  CODIGO_SIF,
  ID_PALLET,
  TARA_PALLET,
  TARA_RACK,
  TARA_STRECH,
  TARA_CANTONEIRA,
  GERAR_RASTREABILIDADE,
  BANDA,
  SEQUENCIA_ABATE,
  DATA_ABATE,
  ID_ESPECIE,
  SEXO,
  ID_IDADE,
  DIA,
  ID_REGISTRO_ABATE,
  CNPJ_FORNECEDOR,
  Count
};

// The columns of the "127 Posições" query.
enum class Field127 {
  NUMERO_ETIQUETA,
  CODIGO_PRODUTO,
  ID_IDIOMA,
  PESO_LIQUIDO,
  QUANTIDADE_PECAS,
  PESO_BRUTO,
  data_producao,
  data_congelamento,
  data_validade,
  cnpj_destinatario,
  rastreabilidade,
  Count
};

// Appends the export fields of the current row of an open box-list query,
// reading its raw columns by position (looked up once). A Null field appends
// nothing.
class MainFieldFormatter {
 public:
  explicit MainFieldFormatter(const Query& boxList);
  // `rowNumber` is the row's place in the result, from 1 (the server's
  // ROWNUM). GERAR_RASTREABILIDADE appends "1" or "0".
  void append(MainField field, int64_t rowNumber, std::string& out) const;
  // GERAR_RASTREABILIDADE is 1: the box has a quarter record.
  bool traced() const;
  // NOME_ARQUIVO, for the suggested file name.
  std::string fileName() const;

  // The raw columns read, in the order of their names in ExportFields.cpp.
  enum Column {
    cRomaneio,
    cSerie,
    cNota,
    cCodigoProduto,
    cDataProducao,
    cDataValidade,
    cPeso,
    cTaraEmbalagem,
    cTaraCaixa,
    cQuantidade,
    cTaraTotal,
    cDataEtiqueta,
    cNumeroCaixa,
    cCodigoFabrica,
    cEan,
    cCodigoBarra,
    cDataImpressa,
    cDataEtiquetaPcp,
    cRazaoAlmoxarifado,
    cSifCaixa,
    cSifLinha,
    cQuarteio,
    cBanda,
    cSexo,
    cSequenciaAbate,
    cDataAbate,
    cEspecie,
    cIdade,
    cBrinco,
    cRegistroAbate,
    cCgc,
    cPallet,
    cTaraPallet,
    cTaraRack,
    cTaraStrech,
    cTaraCantoneira,
    cColumnCount
  };

 private:
  const Query& m_q;
  std::array<int, cColumnCount> m_col{};
};

class Field127Formatter {
 public:
  // `cnpjDestinatario`: the receiving establishment's CNPJ, punctuated.
  Field127Formatter(const Query& box127, std::string cnpjDestinatario);
  void append(Field127 field, std::string& out) const;

  // The raw columns read, in the order of their names in ExportFields.cpp.
  enum Column {
    kCaixa,
    kProduto,
    kIdioma,
    kPeso,
    kTara,
    kQuantidade,
    kImpressa,
    kValidade,
    kColumnCount
  };

 private:
  const Query& m_q;
  std::array<int, kColumnCount> m_col{};
  std::string m_cnpj;
};

// NOME_ARQUIVO: 'ROS-1-'||LPAD(NVL(SUBSTR(romaneio,1,6),0),6,0), the suggested
// file name without its extension, from the manifest of the box's order.
std::string exportFileName(const class Value& romaneio);

}  // namespace etq
