#include "export/Layouts.h"

#include "engine/Value.h"
#include "export/FieldText.h"
#include "export/QuickText.h"

namespace etq {
namespace {

using namespace exportfmt;
using namespace boxfield;
using C = BoxColumn;
using S = Shape;
// A format's two parameters, short so that a field keeps to its row.
using Row = const BoxRow&;
using Out = std::string&;

// The fields shared by "Tessaron ERP" and "203 Posições", up to the box
// number; the 203 layout cuts two of them.
std::vector<LayoutField> head(bool cut203) {
  return {
      {"COD_FILIAL", 3, S::Constant, nullptr, "100"},
      {"SERIE", 3, S::Any,
       [](Row r, Out out) {
         if (r[C::Serie].isNull())
           out += "001";
         else
           appendLpadText(r[C::Serie], 3, '0', out);
       }},
      // LPAD(NVL(SUBSTR(nota,1,9),0), 9, 0): LPAD cuts to the same nine.
      {"NUMERO_DOC", cut203 ? 6 : 9, S::Digits,
       [](Row r, Out out) {
         const size_t before = out.size();
         appendLpadNumber(r[C::Nota], 9, out);
         if (out.size() == before) out += "000000000";
       },
       nullptr, cut203},
      {"NUMERO_ITEM", 3, S::Digits, [](Row r, Out out) { appendLpadNumber(r.number(), 3, out); }},
      {"SEQ_PESAGEM", 6, S::Digits, [](Row r, Out out) { appendLpadNumber(r.number(), 6, out); }},
      {"NUMERO_VOLUME", 12, S::Constant, nullptr, "000000000000"},
      {"COD_PRODUTO", 12, S::RightText,
       [](Row r, Out out) { appendLpadText(r[C::CodigoProduto], 12, ' ', out); }},
      {"COD_REF", 4, S::Constant, nullptr, "0   "},
      {"DATA_PRODUCAO", 8, S::Date,
       [](Row r, Out out) { appendDdmmyyyyOfSlashed(r[C::DataProducao], out); }},
      {"DATA_VALIDADE", 8, S::Date,
       [](Row r, Out out) { appendDdmmyyyyOfSlashed(r[C::DataValidade], out); }},
      {"DATA_CONGELAMENTO", 8, S::Constant, nullptr, "        "},
      {"BRANCOS1", 8, S::Constant, nullptr, "        "},
      {"PES_LIQUIDO", 6, S::Digits, [](Row r, Out out) { appendThousandths(r[C::Peso], out); }},
      {"TARA_INTERNA", 6, S::Digits,
       [](Row r, Out out) { appendThousandths(r[C::TaraEmbalagem], out); }},
      {"TARA_EXTERNA", 6, S::Digits,
       [](Row r, Out out) { appendThousandths(r[C::TaraCaixa], out); }},
      {"STATUS_VOLUME", 1, S::Constant, nullptr, "B"},
      {"BRANCOS2", cut203 ? 27 : 28, S::Constant, nullptr,
       cut203 ? "                           " : "                            ", cut203},
      {"LOTE", 9, S::Constant, nullptr, "*        "},
      {"QTDE_INTERNA", 3, S::Constant, nullptr, "000"},
      {"QTDE_EMBALAGEM", 3, S::Constant, nullptr, "000"},
      {"COD_HISTORICO_PAD", 3, S::Constant, nullptr, "   "},
      {"PES_BRUTO", 6, S::Digits,
       [](Row r, Out out) { appendThousandths(r[C::Peso], r[C::TaraTotal], out); }},
      {"TMV", 3, S::Constant, nullptr, "TMV"},
      {"HORA", 6, S::Time, [](Row r, Out out) { appendTimeOfDay(r[C::DataEtiqueta], out); }},
      {"BRANCOS3", 6, S::Constant, nullptr, "      "},
      {"TMV2", 3, S::Constant, nullptr, "TMV"},
      {"BRANCOS4", 1, S::Constant, nullptr, " "},
      {"QTDE_AUX", 6, S::Digits, [](Row r, Out out) { appendThousandths(r[C::Quantidade], out); }},
      {"BRANCOS5", 1, S::Constant, nullptr, " "},
      {"NUMERO_ETIQUETA", 25, S::LeftText,
       [](Row r, Out out) { appendText(r[C::NumeroCaixa], out); }, nullptr, false, true},
  };
}

std::vector<LayoutField> tessaronFields() {
  auto fields = head(false);
  fields.insert(fields.end(),
                {
                    {"CODIGO_BARRA", 40, S::Any, appendBarCode},
                    {"CODIGO_CAIXAS", 14, S::Any,
                     [](Row r, Out out) { appendLpadText(r[C::NumeroCaixa], 14, '0', out); }},
                    {"UNIDADE_PRODUCAO", 60, S::Any,
                     [](Row r, Out out) { appendRpadText(r[C::RazaoAlmoxarifado], 60, ' ', out); },
                     nullptr, false, false, OnControl::Substitute},
                    {"DATA_EMBALAGEM", 8, S::Date, appendPackingDate},
                });
  return fields;
}

std::vector<LayoutField> palletFields() {
  return {
      {"CODIGO_SIF", 4, S::Digits,
       [](Row r, Out out) {
         const Value& box = r[C::SifCaixa];
         appendLpadNumberOrZero(box.isNull() ? r[C::SifLinha] : box, 4, out);
       }},
      {"ID_PALLET", 20, S::Digits,
       [](Row r, Out out) { appendLpadNumberOrZero(r[C::Pallet], 20, out); }},
      {"TARA_PALLET", 6, S::Any,
       [](Row r, Out out) { appendLpadNumberOrZero(r[C::TaraPallet], 6, out); }},
      {"TARA_RACK", 6, S::Any,
       [](Row r, Out out) { appendLpadNumberOrZero(r[C::TaraRack], 6, out); }},
      {"TARA_STRECH", 6, S::Any,
       [](Row r, Out out) { appendLpadNumberOrZero(r[C::TaraStrech], 6, out); }},
      {"TARA_CANTONEIRA", 6, S::Any,
       [](Row r, Out out) { appendLpadNumberOrZero(r[C::TaraCantoneira], 6, out); }},
  };
}

std::vector<LayoutField> traceFields() {
  auto fields = palletFields();
  fields.insert(
      fields.end(),
      {
          {"BANDA", 1, S::Any, [](Row r, Out out) { appendText(r[C::Banda], out); }},
          {"SEQUENCIA_ABATE", 4, S::Digits,
           [](Row r, Out out) { appendLpadNumber(r[C::SequenciaAbate], 4, out); }},
          {"DATA_ABATE", 8, S::Date, [](Row r, Out out) { appendDdmmyyyy(r[C::DataAbate], out); }},
          {"ID_ESPECIE", 9, S::Digits,
           [](Row r, Out out) { appendLpadNumber(r[C::Especie], 9, out); }},
          {"SEXO", 1, S::Any, [](Row r, Out out) { appendText(r[C::Sexo], out); }},
          {"ID_IDADE", 9, S::Digits, [](Row r, Out out) { appendLpadNumber(r[C::Idade], 9, out); }},
          {"DIA", 16, S::Any, [](Row r, Out out) { appendRpadText(r[C::Brinco], 16, ' ', out); }},
          {"ID_REGISTRO_ABATE", 9, S::Digits,
           [](Row r, Out out) { appendLpadNumber(r[C::RegistroAbate], 9, out); }},
          {"CNPJ_FORNECEDOR", 14, S::Digits,
           [](Row r, Out out) { appendDigitsOf(r[C::Cgc], out); }},
      });
  return fields;
}

// Each column is substr(lpad(x, n, 0), 1, n) or the like: LPAD already
// gives n characters, which the substr keeps.
std::vector<LayoutField> fields127() {
  return {
      {"NUMERO_ETIQUETA", 12, S::Any,
       [](Row r, Out out) { appendLpadText(r[C::NumeroCaixa127], 12, '0', out); }},
      {"CODIGO_PRODUTO", 7, S::Any,
       [](Row r, Out out) { appendLpadText(r[C::Produto127], 7, '0', out); }},
      {"ID_IDIOMA", 2, S::Digits,
       [](Row r, Out out) { appendLpadNumberOrZero(r[C::Idioma127], 2, out); }},
      {"PESO_LIQUIDO", 7, S::Decimal7, [](Row r, Out out) { appendKilos(r[C::Peso127], out); }},
      {"QUANTIDADE_PECAS", 3, S::Digits,
       [](Row r, Out out) { appendLpadNumberOrZero(r[C::Quantidade], 3, out); }},
      {"PESO_BRUTO", 7, S::Decimal7,
       [](Row r, Out out) { appendKilos(r[C::Peso127], r[C::TaraTotal], out); }},
      {"data_producao", 19, S::DateTime19,
       [](Row r, Out out) { appendPlusEightHours(r[C::DataImpressa], out); }},
      {"data_congelamento", 19, S::DateTime19,
       [](Row r, Out out) { appendPlusEightHours(r[C::DataImpressa], out); }},
      {"data_validade", 19, S::DateTime19,
       [](Row r, Out out) { appendPlusEightHours(r[C::DataValidade], out); }},
      {"cnpj_destinatario", 18, S::Cnpj, [](Row r, Out out) { out += r.cnpjDestinatario(); }},
      {"rastreabilidade", 14, S::Constant, nullptr, "00000000000000"},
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
