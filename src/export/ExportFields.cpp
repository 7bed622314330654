#include "export/ExportFields.h"

#include <cmath>

#include "base/Errors.h"
#include "base/Trim.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "export/FieldText.h"
#include "export/QuickText.h"

namespace etq {

using namespace exportfmt;

namespace {

const Value& nvl(const Value& a, const Value& b) { return a.isNull() ? b : a; }

// The product's "789" EAN, else its bar code: LPAD(NVL(TRIM(ean), code), 13, 0).
void appendProductCode(const Value& ean, const Value& barCode, std::string& out) {
  if (ean.isText() || ean.isNull()) {
    const std::string_view trimmed = trim(ean.textView(), Blanks::Spaces);
    if (!trimmed.empty()) return appendLpad(trimmed, 13, '0', out);
    return appendLpadText(barCode, 13, '0', out);
  }
  const oracle::Text trimmed = oracle::trim(text(ean));
  if (trimmed) return appendLpad(*trimmed, 13, '0', out);
  appendLpadText(barCode, 13, '0', out);
}

const char* const kMainColumns[] = {
    "P_SEQUENCIAL_ROMANEIO",
    "NS_SERIE",
    "NS_NOTA_SAIDA",
    "CODIGO_PRODUTO",
    "LE_DATA_PRODUCAO",
    "LE_DATA_VALIDADE",
    "IPL_PESO",
    "LE_TARA_EMBALAGEM",
    "LE_TARA_CAIXA",
    "LE_QUANTIDADE",
    "LE_TARA_TOTAL",
    "LE_DATA_ETIQUETA",
    "NUMERO_ETIQUETA",
    "LI_CODIGO_FABRICA",
    "EAN_789",
    "PR_CODIGO_BARRA",
    "LE_DATA_IMPRESSA",
    "I_DATA_ETIQUETA",
    "EA_RAZAO_SOCIAL",
    "LE_CODIGO_SIF",
    "LI_SIF",
    "QT_ID_QUARTEIO",
    "QT_BANDA",
    "EG_SEXO",
    "R_SEQUENCIA_ABATE",
    "R_DATA_ABATE",
    "R_ID_ESPECIE",
    "R_ID_IDADE",
    "R_NUMERO_BRINCO",
    "R_ID_REGISTRO_ABATE",
    "EP_CGC",
    "PA_ID_PALLET",
    "PA_TARA_PALLET",
    "PA_TARA_RACK",
    "PA_TARA_STRECH",
    "PA_TARA_CANTONEIRA",
};

const char* const k127Columns[] = {
    "LE_NUMERO_CAIXA", "PR_CODIGO_PRODUTO", "LE_ID_IDIOMA",     "LE_PESO",
    "LE_TARA_TOTAL",   "LE_QUANTIDADE",     "LE_DATA_IMPRESSA", "LE_DATA_VALIDADE",
};

// One name for each column the formatter reads, in the order of its enum.
template <size_t N, size_t M>
void resolve(const Query& q, const char* const (&names)[M], std::array<int, N>& cols) {
  static_assert(M == N);
  for (size_t i = 0; i < M; ++i) {
    cols[i] = q.fieldIndex(names[i]);
    if (cols[i] < 0) throw Error(std::string("The box query has no column ") + names[i]);
  }
}

}  // namespace

MainFieldFormatter::MainFieldFormatter(const Query& boxList) : m_q(boxList) {
  resolve(m_q, kMainColumns, m_col);
}

std::string exportFileName(const Value& romaneio) {
  const oracle::Text key = oracle::substr(numberText(romaneio), 1, 6);
  return "ROS-1-" + oracle::lpad(key ? key : oracle::Text("0"), 6, "0").value_or("");
}

std::string MainFieldFormatter::fileName() const {
  return exportFileName(m_q.field(m_col[cRomaneio]));
}

bool MainFieldFormatter::traced() const { return !m_q.field(m_col[cQuarteio]).isNull(); }

void MainFieldFormatter::append(MainField field, int64_t rowNumber, std::string& out) const {
  auto col = [&](Column c) -> const Value& { return m_q.field(m_col[c]); };
  using F = MainField;
  switch (field) {
    case F::NOME_ARQUIVO:
      out += fileName();
      return;
    case F::COD_FILIAL:
      out += "100";
      return;
    case F::SERIE:
      if (col(cSerie).isNull())
        out += "001";
      else
        appendLpadText(col(cSerie), 3, '0', out);
      return;
    case F::NUMERO_DOC: {
      // LPAD(NVL(SUBSTR(nota,1,9),0), 9, 0): LPAD cuts to the same nine.
      const size_t before = out.size();
      appendLpadNumber(col(cNota), 9, out);
      if (out.size() == before) out += "000000000";
      return;
    }
    case F::NUMERO_ITEM:
      appendLpadNumber(rowNumber, 3, out);
      return;
    case F::SEQ_PESAGEM:
      appendLpadNumber(rowNumber, 6, out);
      return;
    case F::NUMERO_VOLUME:
      out += "000000000000";
      return;
    case F::COD_PRODUTO:
      appendLpadText(col(cCodigoProduto), 12, ' ', out);
      return;
    case F::COD_REF:
      out += "0   ";
      return;
    case F::DATA_PRODUCAO:
      appendDdmmyyyyOfSlashed(col(cDataProducao), out);
      return;
    case F::DATA_VALIDADE:
      appendDdmmyyyyOfSlashed(col(cDataValidade), out);
      return;
    case F::DATA_CONGELAMENTO:
    case F::BRANCOS1:
      out.append(8, ' ');
      return;
    case F::PES_LIQUIDO:
      appendThousandths(col(cPeso), out);
      return;
    case F::TARA_INTERNA:
      appendThousandths(col(cTaraEmbalagem), out);
      return;
    case F::TARA_EXTERNA:
      appendThousandths(col(cTaraCaixa), out);
      return;
    case F::STATUS_VOLUME:
      out += 'B';
      return;
    case F::BRANCOS2:
      out.append(28, ' ');
      return;
    case F::LOTE:
      out += "*        ";
      return;
    case F::QTDE_INTERNA:
    case F::QTDE_EMBALAGEM:
      out += "000";
      return;
    case F::COD_HISTORICO_PAD:
      out += "   ";
      return;
    case F::PES_BRUTO:
      appendThousandths(col(cPeso), col(cTaraTotal), out);
      return;
    case F::TMV:
    case F::TMV2:
      out += "TMV";
      return;
    case F::HORA:
      appendTimeOfDay(col(cDataEtiqueta), out);
      return;
    case F::BRANCOS3:
      out.append(6, ' ');
      return;
    case F::BRANCOS4:
    case F::BRANCOS5:
      out += ' ';
      return;
    case F::QTDE_AUX:
      appendThousandths(col(cQuantidade), out);
      return;
    case F::NUMERO_ETIQUETA:
      appendText(col(cNumeroCaixa), out);
      return;
    case F::CODIGO_BARRA:
      // Seven pieces joined with ||, a Null piece left out.
      appendTrimmedPrefix(col(cNumeroCaixa), 8, out);
      appendThreeDigits(col(cCodigoFabrica), out);
      appendProductCode(col(cEan), col(cCodigoBarra), out);
      appendGrams(col(cPeso), out);
      out += '3';
      appendYymmdd(nvl(col(cDataImpressa), nvl(col(cDataEtiquetaPcp), col(cDataProducao))), out);
      out += "00";
      return;
    case F::CODIGO_CAIXAS:
      appendLpadText(col(cNumeroCaixa), 14, '0', out);
      return;
    case F::UNIDADE_PRODUCAO:
      appendRpadText(col(cRazaoAlmoxarifado), 60, ' ', out);
      return;
    case F::DATA_EMBALAGEM: {
      // NVL(DATA_IMPRESSA, TRUNC(DATA_ETIQUETA)) through the session's
      // day/month/year format and back: the day of the date, DDMMRRRR.
      const Value& printed = col(cDataImpressa);
      const Value& label = col(cDataEtiqueta);
      if (!printed.isNull())
        appendDdmmyyyy(printed, out);
      else if (!label.isNull())
        appendDdmmyyyy(Value::dateTime(std::floor(label.asDateTime() + 0.5 / 86400)), out);
      return;
    }
    case F::CODIGO_SIF:
      appendLpadNumberOrZero(nvl(col(cSifCaixa), col(cSifLinha)), 4, out);
      return;
    case F::ID_PALLET:
      appendLpadNumberOrZero(col(cPallet), 20, out);
      return;
    case F::TARA_PALLET:
      appendLpadNumberOrZero(col(cTaraPallet), 6, out);
      return;
    case F::TARA_RACK:
      appendLpadNumberOrZero(col(cTaraRack), 6, out);
      return;
    case F::TARA_STRECH:
      appendLpadNumberOrZero(col(cTaraStrech), 6, out);
      return;
    case F::TARA_CANTONEIRA:
      appendLpadNumberOrZero(col(cTaraCantoneira), 6, out);
      return;
    case F::GERAR_RASTREABILIDADE:
      out += traced() ? '1' : '0';
      return;
    case F::BANDA:
      appendText(col(cBanda), out);
      return;
    case F::SEQUENCIA_ABATE:
      appendLpadNumber(col(cSequenciaAbate), 4, out);
      return;
    case F::DATA_ABATE:
      appendDdmmyyyy(col(cDataAbate), out);
      return;
    case F::ID_ESPECIE:
      appendLpadNumber(col(cEspecie), 9, out);
      return;
    case F::SEXO:
      appendText(col(cSexo), out);
      return;
    case F::ID_IDADE:
      appendLpadNumber(col(cIdade), 9, out);
      return;
    case F::DIA:
      appendRpadText(col(cBrinco), 16, ' ', out);
      return;
    case F::ID_REGISTRO_ABATE:
      appendLpadNumber(col(cRegistroAbate), 9, out);
      return;
    case F::CNPJ_FORNECEDOR:
      appendDigitsOf(col(cCgc), out);
      return;
    case F::Count:
      break;
  }
  throw Error("Unknown export field");
}

Field127Formatter::Field127Formatter(const Query& box127, std::string cnpjDestinatario)
    : m_q(box127), m_cnpj(std::move(cnpjDestinatario)) {
  resolve(m_q, k127Columns, m_col);
}

void Field127Formatter::append(Field127 field, std::string& out) const {
  auto col = [&](Column c) -> const Value& { return m_q.field(m_col[c]); };
  using F = Field127;
  // Each column is substr(lpad(x, n, 0), 1, n) or the like: LPAD already
  // gives n characters, which the substr keeps.
  switch (field) {
    case F::NUMERO_ETIQUETA:
      appendLpadText(col(kCaixa), 12, '0', out);
      return;
    case F::CODIGO_PRODUTO:
      appendLpadText(col(kProduto), 7, '0', out);
      return;
    case F::ID_IDIOMA:
      appendLpadNumberOrZero(col(kIdioma), 2, out);
      return;
    case F::PESO_LIQUIDO:
      appendKilos(col(kPeso), out);
      return;
    case F::QUANTIDADE_PECAS:
      appendLpadNumberOrZero(col(kQuantidade), 3, out);
      return;
    case F::PESO_BRUTO:
      appendKilos(col(kPeso), col(kTara), out);
      return;
    case F::data_producao:
    case F::data_congelamento:
      appendPlusEightHours(col(kImpressa), out);
      return;
    case F::data_validade:
      appendPlusEightHours(col(kValidade), out);
      return;
    case F::cnpj_destinatario:
      out += m_cnpj;
      return;
    case F::rastreabilidade:
      out += "00000000000000";
      return;
    case F::Count:
      break;
  }
  throw Error("Unknown export field");
}

}  // namespace etq
