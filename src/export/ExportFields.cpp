/*
 * Gives each BoxColumn its query column name and, once per BoxRow, turns the names of the columns
 * its query kind reads into field indexes, so the field formats read the current row by enum
 * value. The box list and the "127 Posições" query each have their own list of columns to look up.
 * A column outside that list keeps index -1 and throws when read. On top of the row sit the fields
 * built from several expressions (bar code, packing date) and the suggested export file name.
 */
#include "export/ExportFields.h"

#include <cmath>
#include <iterator>
#include <span>

#include "base/Errors.h"
#include "base/Trim.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "export/FieldText.h"
#include "export/QuickText.h"

namespace etq {

using namespace exportfmt;

namespace {

using C = BoxColumn;

// Each column's name, in the order of BoxColumn.
constexpr const char* kColumnNames[] = {
    "LE_TARA_TOTAL",
    "LE_QUANTIDADE",
    "LE_DATA_IMPRESSA",
    "LE_DATA_VALIDADE",
    "P_SEQUENCIAL_ROMANEIO",
    "NS_SERIE",
    "NS_NOTA_SAIDA",
    "CODIGO_PRODUTO",
    "LE_DATA_PRODUCAO",
    "IPL_PESO",
    "LE_TARA_EMBALAGEM",
    "LE_TARA_CAIXA",
    "LE_DATA_ETIQUETA",
    "NUMERO_ETIQUETA",
    "LI_CODIGO_FABRICA",
    "EAN_789",
    "PR_CODIGO_BARRA",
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
    "LE_NUMERO_CAIXA",
    "PR_CODIGO_PRODUTO",
    "LE_ID_IDIOMA",
    "LE_PESO",
};
// Adding an enumerator without a name here, or a name without an enumerator, stops the build.
static_assert(std::size(kColumnNames) == static_cast<size_t>(BoxColumn::Count));

// The enum value is the index, so this holds only while kColumnNames follows BoxColumn's order.
const char* columnName(BoxColumn c) { return kColumnNames[static_cast<size_t>(c)]; }

// The columns each query is read for, in the order they are looked up.
constexpr BoxColumn kBoxListColumns[] = {
    C::Romaneio,
    C::Serie,
    C::Nota,
    C::CodigoProduto,
    C::DataProducao,
    C::DataValidade,
    C::Peso,
    C::TaraEmbalagem,
    C::TaraCaixa,
    C::Quantidade,
    C::TaraTotal,
    C::DataEtiqueta,
    C::NumeroCaixa,
    C::CodigoFabrica,
    C::Ean,
    C::CodigoBarra,
    C::DataImpressa,
    C::DataEtiquetaPcp,
    C::RazaoAlmoxarifado,
    C::SifCaixa,
    C::SifLinha,
    C::Quarteio,
    C::Banda,
    C::Sexo,
    C::SequenciaAbate,
    C::DataAbate,
    C::Especie,
    C::Idade,
    C::Brinco,
    C::RegistroAbate,
    C::Cgc,
    C::Pallet,
    C::TaraPallet,
    C::TaraRack,
    C::TaraStrech,
    C::TaraCantoneira,
};
// The query's own four columns, then four it shares with the box list.
constexpr BoxColumn kBox127Columns[] = {
    C::NumeroCaixa127, C::Produto127, C::Idioma127,    C::Peso127,
    C::TaraTotal,      C::Quantidade, C::DataImpressa, C::DataValidade,
};

// Any kind other than Box127 reads the box list's columns.
std::span<const BoxColumn> columnsOf(BoxQuery kind) {
  if (kind == BoxQuery::Box127) return kBox127Columns;
  return kBoxListColumns;
}

// The server's NVL: the first value unless it is Null. It returns a reference to one of the two
// arguments, so nothing is copied.
const Value& nvl(const Value& a, const Value& b) { return a.isNull() ? b : a; }

// The EAN, trimmed and left-padded with '0' to 13, or the bar code padded the same way when the
// EAN is blank. For example, " 7891234 " gives "0000007891234". Text and Null take the quick path.
// Any other type goes through the server's TRIM of its text, where a Null result also falls back
// to the bar code.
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

}  // namespace

// Every column of the kind must resolve before the row can be used. The fill with -1 comes first,
// so the other kind's columns read as not read.
BoxRow::BoxRow(const Query& boxes, BoxQuery kind, std::string cnpjDestinatario)
    : m_q(boxes), m_kind(kind), m_cnpj(std::move(cnpjDestinatario)) {
  m_col.fill(-1);
  for (BoxColumn c : columnsOf(kind)) {
    // A negative index means the query has no column of that name.
    const int index = m_q.fieldIndex(columnName(c));
    if (index < 0) throw Error(std::string("The box query has no column ") + columnName(c));
    m_col[static_cast<size_t>(c)] = index;
  }
}

// The reference is the query's current field, not a copy, so it shows each new row as the query
// moves on.
const Value& BoxRow::operator[](BoxColumn c) const {
  const int index = m_col[static_cast<size_t>(c)];
  if (index < 0) throw Error(std::string("The box query is not read for ") + columnName(c));
  return m_q.field(index);
}

const Value& BoxRow::boxNumber() const {
  return (*this)[m_kind == BoxQuery::Box127 ? C::NumeroCaixa127 : C::NumeroCaixa];
}

// Quarteio is read only for the box list, so on a "127 Posições" row this throws.
bool BoxRow::traced() const { return !(*this)[C::Quarteio].isNull(); }

namespace boxfield {

// The pieces are: the first 8 characters of the trimmed box number, the factory code in three
// digits, the 13-digit product code, the weight in grams, the digit '3', the YYMMDD of the first
// non-Null of the printed, PCP-label and production dates, and "00".
void appendBarCode(const BoxRow& row, std::string& out) {
  appendTrimmedPrefix(row[C::NumeroCaixa], 8, out);
  appendThreeDigits(row[C::CodigoFabrica], out);
  appendProductCode(row[C::Ean], row[C::CodigoBarra], out);
  appendGrams(row[C::Peso], out);
  out += '3';
  appendYymmdd(nvl(row[C::DataImpressa], nvl(row[C::DataEtiquetaPcp], row[C::DataProducao])), out);
  out += "00";
}

// Through the session's day/month/year format and back: the day of the date.
void appendPackingDate(const BoxRow& row, std::string& out) {
  // A printed date is written as it is. For a label date, adding half a second (in days) before
  // floor rounds the time to the nearest second and then drops it, so 23:59:59.6 counts as the
  // next day.
  const Value& printed = row[C::DataImpressa];
  const Value& label = row[C::DataEtiqueta];
  if (!printed.isNull())
    appendDdmmyyyy(printed, out);
  else if (!label.isNull())
    appendDdmmyyyy(Value::dateTime(std::floor(label.asDateTime() + 0.5 / 86400)), out);
}

}  // namespace boxfield

// The first six characters of the manifest's number, left-padded with '0': 1234 gives
// "ROS-1-001234", 12345678 gives "ROS-1-123456", and Null gives "ROS-1-000000".
std::string exportFileName(const Value& romaneio) {
  const oracle::Text key = oracle::substr(numberText(romaneio), 1, 6);
  return "ROS-1-" + oracle::lpad(key ? key : oracle::Text("0"), 6, "0").value_or("");
}

// The temporary BoxRow throws when the query lacks any box-list column, even ones not needed for
// the name.
std::string exportFileName(const Query& boxList) {
  return exportFileName(BoxRow(boxList, BoxQuery::BoxList)[C::Romaneio]);
}

}  // namespace etq
