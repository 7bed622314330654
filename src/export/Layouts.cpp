#include "export/Layouts.h"

#include "export/ExportFields.h"

namespace etq {
namespace {

using M = MainField;
using F127 = Field127;
using S = Shape;

constexpr int f(M m) { return static_cast<int>(m); }
constexpr int f(F127 m) { return static_cast<int>(m); }

// The fields shared by "Tessaron ERP" and "203 Posições", up to the box
// number; the 203 layout cuts two of them.
std::vector<LayoutField> head(bool cut203) {
  return {
      {f(M::COD_FILIAL), "COD_FILIAL", 3, S::Constant, "100"},
      {f(M::SERIE), "SERIE", 3, S::Any},
      {f(M::NUMERO_DOC), "NUMERO_DOC", cut203 ? 6 : 9, S::Digits, nullptr, cut203},
      {f(M::NUMERO_ITEM), "NUMERO_ITEM", 3, S::Digits},
      {f(M::SEQ_PESAGEM), "SEQ_PESAGEM", 6, S::Digits},
      {f(M::NUMERO_VOLUME), "NUMERO_VOLUME", 12, S::Constant, "000000000000"},
      {f(M::COD_PRODUTO), "COD_PRODUTO", 12, S::RightText},
      {f(M::COD_REF), "COD_REF", 4, S::Constant, "0   "},
      {f(M::DATA_PRODUCAO), "DATA_PRODUCAO", 8, S::Date},
      {f(M::DATA_VALIDADE), "DATA_VALIDADE", 8, S::Date},
      {f(M::DATA_CONGELAMENTO), "DATA_CONGELAMENTO", 8, S::Constant, "        "},
      {f(M::BRANCOS1), "BRANCOS1", 8, S::Constant, "        "},
      {f(M::PES_LIQUIDO), "PES_LIQUIDO", 6, S::Digits},
      {f(M::TARA_INTERNA), "TARA_INTERNA", 6, S::Digits},
      {f(M::TARA_EXTERNA), "TARA_EXTERNA", 6, S::Digits},
      {f(M::STATUS_VOLUME), "STATUS_VOLUME", 1, S::Constant, "B"},
      {f(M::BRANCOS2), "BRANCOS2", cut203 ? 27 : 28, S::Constant,
       cut203 ? "                           " : "                            ", cut203},
      {f(M::LOTE), "LOTE", 9, S::Constant, "*        "},
      {f(M::QTDE_INTERNA), "QTDE_INTERNA", 3, S::Constant, "000"},
      {f(M::QTDE_EMBALAGEM), "QTDE_EMBALAGEM", 3, S::Constant, "000"},
      {f(M::COD_HISTORICO_PAD), "COD_HISTORICO_PAD", 3, S::Constant, "   "},
      {f(M::PES_BRUTO), "PES_BRUTO", 6, S::Digits},
      {f(M::TMV), "TMV", 3, S::Constant, "TMV"},
      {f(M::HORA), "HORA", 6, S::Time},
      {f(M::BRANCOS3), "BRANCOS3", 6, S::Constant, "      "},
      {f(M::TMV2), "TMV2", 3, S::Constant, "TMV"},
      {f(M::BRANCOS4), "BRANCOS4", 1, S::Constant, " "},
      {f(M::QTDE_AUX), "QTDE_AUX", 6, S::Digits},
      {f(M::BRANCOS5), "BRANCOS5", 1, S::Constant, " "},
      {f(M::NUMERO_ETIQUETA), "NUMERO_ETIQUETA", 25, S::LeftText, nullptr, false, true},
  };
}

std::vector<LayoutField> tessaronFields() {
  auto fields = head(false);
  fields.insert(fields.end(), {
                                  {f(M::CODIGO_BARRA), "CODIGO_BARRA", 40, S::Any},
                                  {f(M::CODIGO_CAIXAS), "CODIGO_CAIXAS", 14, S::Any},
                                  {f(M::UNIDADE_PRODUCAO), "UNIDADE_PRODUCAO", 60, S::Any},
                                  {f(M::DATA_EMBALAGEM), "DATA_EMBALAGEM", 8, S::Date},
                              });
  return fields;
}

std::vector<LayoutField> palletFields() {
  return {
      {f(M::CODIGO_SIF), "CODIGO_SIF", 4, S::Digits},
      {f(M::ID_PALLET), "ID_PALLET", 20, S::Digits},
      {f(M::TARA_PALLET), "TARA_PALLET", 6, S::Any},
      {f(M::TARA_RACK), "TARA_RACK", 6, S::Any},
      {f(M::TARA_STRECH), "TARA_STRECH", 6, S::Any},
      {f(M::TARA_CANTONEIRA), "TARA_CANTONEIRA", 6, S::Any},
  };
}

std::vector<LayoutField> traceFields() {
  auto fields = palletFields();
  fields.insert(fields.end(), {
                                  {f(M::BANDA), "BANDA", 1, S::Any},
                                  {f(M::SEQUENCIA_ABATE), "SEQUENCIA_ABATE", 4, S::Digits},
                                  {f(M::DATA_ABATE), "DATA_ABATE", 8, S::Date},
                                  {f(M::ID_ESPECIE), "ID_ESPECIE", 9, S::Digits},
                                  {f(M::SEXO), "SEXO", 1, S::Any},
                                  {f(M::ID_IDADE), "ID_IDADE", 9, S::Digits},
                                  {f(M::DIA), "DIA", 16, S::Any},
                                  {f(M::ID_REGISTRO_ABATE), "ID_REGISTRO_ABATE", 9, S::Digits},
                                  {f(M::CNPJ_FORNECEDOR), "CNPJ_FORNECEDOR", 14, S::Digits},
                              });
  return fields;
}

std::vector<LayoutField> fields127() {
  return {
      {f(F127::NUMERO_ETIQUETA), "NUMERO_ETIQUETA", 12, S::Any},
      {f(F127::CODIGO_PRODUTO), "CODIGO_PRODUTO", 7, S::Any},
      {f(F127::ID_IDIOMA), "ID_IDIOMA", 2, S::Digits},
      {f(F127::PESO_LIQUIDO), "PESO_LIQUIDO", 7, S::Decimal7},
      {f(F127::QUANTIDADE_PECAS), "QUANTIDADE_PECAS", 3, S::Digits},
      {f(F127::PESO_BRUTO), "PESO_BRUTO", 7, S::Decimal7},
      {f(F127::data_producao), "data_producao", 19, S::DateTime19},
      {f(F127::data_congelamento), "data_congelamento", 19, S::DateTime19},
      {f(F127::data_validade), "data_validade", 19, S::DateTime19},
      {f(F127::cnpj_destinatario), "cnpj_destinatario", 18, S::Cnpj},
      {f(F127::rastreabilidade), "rastreabilidade", 14, S::Constant, "00000000000000"},
  };
}

}  // namespace

const Layout& layout(LayoutId id) {
  static const Layout tessaron{LayoutId::Tessaron, "tessaron",     "Tessaron ERP",
                               tessaronFields(),   palletFields(), traceFields()};
  static const Layout l203{LayoutId::Posicoes203, "203", "203 Posições", head(true), {}, {}};
  static const Layout l127{LayoutId::Posicoes127, "127", "127 Posições", fields127(), {}, {}};
  switch (id) {
    case LayoutId::Tessaron:
      return tessaron;
    case LayoutId::Posicoes203:
      return l203;
    case LayoutId::Posicoes127:
      return l127;
  }
  return tessaron;
}

std::optional<LayoutId> layoutByKey(std::string_view key) {
  for (LayoutId id : {LayoutId::Tessaron, LayoutId::Posicoes203, LayoutId::Posicoes127})
    if (key == layout(id).key) return id;
  return std::nullopt;
}

int width(const std::vector<LayoutField>& fields) {
  int total = 0;
  for (const auto& field : fields) total += field.width;
  return total;
}

}  // namespace etq
