#include <cstdio>

#include "base/Utf8.h"
#include "demo/DemoDatabase.h"
#include "engine/Query.h"

namespace etq::demo {
namespace {

// `text` and blanks up to `width` characters: a name with accents takes as
// many columns as it has letters, not bytes.
std::string padded(const std::string& text, size_t width) {
  const size_t length = utf8Length(text);
  return text + std::string(length < width ? width - length : 0, ' ');
}

}  // namespace

std::string describeDatabase(Database& db) {
  std::string out;
  char line[256];
  Query q(db);
  q.setSql(
      "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, "
      "(SELECT COUNT(*) FROM VELOR_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = E.CODIGO_EMPRESA) "
      "ROMANEIOS, "
      "(SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = E.CODIGO_EMPRESA) "
      "NOTAS "
      "FROM VELOR_FIS.EMPRESA E ORDER BY E.CODIGO_EMPRESA");
  q.open();
  out += "Companies (code, name, manifests, invoices):\n";
  for (; !q.eof(); q.next()) {
    std::snprintf(line, sizeof line, "  %3lld  ", static_cast<long long>(q.field(0).asInteger()));
    out += line;
    out += padded(q.field(1).asText(), 40);
    std::snprintf(line, sizeof line, " %6lld %6lld\n",
                  static_cast<long long>(q.field(2).asInteger()),
                  static_cast<long long>(q.field(3).asInteger()));
    out += line;
  }
  q.setSql(
      "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.PLACA_VEICULO, "
      "(SELECT COUNT(*) FROM VELOR_VEN.PEDIDO P "
      "   JOIN VELOR_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
      "   JOIN VELOR_VEN.ITEM_PEDIDO_LOTE IPL "
      "     ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
      "   JOIN VELOR_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
      "  WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) CAIXAS "
      "FROM VELOR_VEN.ROMANEIO R ORDER BY R.SEQUENCIAL_ROMANEIO");
  q.open();
  out += "Manifests (number, company, plate, boxes):\n";
  for (; !q.eof(); q.next()) {
    std::snprintf(line, sizeof line, "  %8lld  %3lld  ",
                  static_cast<long long>(q.field(0).asInteger()),
                  static_cast<long long>(q.field(1).asInteger()));
    out += line;
    out += padded(q.field(2).asText(), 8);
    std::snprintf(line, sizeof line, " %8lld\n", static_cast<long long>(q.field(3).asInteger()));
    out += line;
  }
  q.setSql("SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA");
  q.open();
  const int64_t invoices = q.field(0).asInteger();
  q.setSql("SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA");
  q.open();
  std::snprintf(line, sizeof line, "Invoices: %lld  Boxes: %lld\n",
                static_cast<long long>(invoices), static_cast<long long>(q.field(0).asInteger()));
  out += line;
  return out;
}

}  // namespace etq::demo
