#include "demo/DemoWriter.h"

#include <cstdio>

#include "base/DateTime.h"
#include "engine/Database.h"
#include "engine/Dialect.h"

namespace etq::demo {
namespace {

Value optionalNumber(std::optional<double> v) { return v ? dec(*v) : null(); }

std::string boxNumber(int64_t id) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%010lld", static_cast<long long>(3100000000LL + id));
  return buf;
}

}  // namespace

Value day(int y, int m, int d, int hh, int mi, int ss) {
  return Value::dateTime(toDayCount({y, m, d, hh, mi, ss}));
}

BoxPlan plainBox(int64_t product, int64_t location, int64_t line) {
  BoxPlan b;
  b.product = product;
  b.location = location;
  b.line = line;
  return b;
}

DemoWriter::DemoWriter(Database& db)
    : m_empresa(db, "VELOR_FIS.EMPRESA",
                {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CGC", "CIDADE", "UF"}),
      m_permissao(db, "VELOR.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"}),
      m_traducao(db, "VELOR.ERRO_TRADUCAO", {"ID", "TRECHO", "MENSAGEM"}),
      m_ajuste(db, db.connection().dialect().settingsTable(), {"NAME", "VALUE"}),
      m_pendente(db, "VELOR_FIS.INCONSISTENCIA_PENDENTE",
                 {"ID", "USUARIO", "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO",
                  "DESCRICAO_ERRO"}),
      m_cliente(db, "VELOR_FIN.CLIENTE",
                {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CNPJ", "CIDADE", "UF"}),
      m_almoxarifado(db, "VELOR_MAT.ALMOXARIFADO",
                     {"CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA", "DESCRICAO"}),
      m_produto(db, "VELOR_VEN.PRODUTO",
                {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "CODIGO_BARRA", "UNIDADE"}),
      m_produtoEan(db, "VELOR_VEN.PRODUTO_EAN",
                   {"SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA", "CODIGO_EAN"}),
      m_linha(db, "VELOR_PCP.LINHA_PRODUCAO",
              {"ID_LINHA_PRODUCAO", "DESCRICAO", "CODIGO_FABRICA", "SIF"}),
      m_itemTabela(db, "VELOR_PCP.ITEM_TABELA_PCP",
                   {"ID_TABELA_PCP", "ID_ITEM_TABELA_PCP", "DATA_ETIQUETA"}),
      m_especie(db, "VELOR_PEC.ESPECIE_GADO", {"ID_ESPECIE_GADO", "DESCRICAO", "SEXO"}),
      m_pallet(db, "VELOR_PCP.PALLET",
               {"ID_PALLET", "TARA_PALLET", "TARA_RACK", "TARA_STRECH", "TARA_CANTONEIRA"}),
      m_romaneio(db, "VELOR_VEN.ROMANEIO",
                 {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "DATA_SAIDA", "PLACA_VEICULO",
                  "MOTORISTA"}),
      m_pedido(db, "VELOR_VEN.PEDIDO",
               {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "SEQUENCIAL_ROMANEIO", "CODIGO_CLIENTE",
                "DATA_PEDIDO"}),
      m_nota(db, "VELOR_MAT.NOTA_SAIDA",
             {"SEQUENCIAL_NOTA_SAIDA", "CODIGO_EMPRESA", "NOTA_SAIDA", "SERIE", "SITUACAO",
              "DATA_EMISSAO", "CODIGO_CLIENTE", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_ROMANEIO",
              "VALOR_TOTAL"}),
      m_item(db, "VELOR_VEN.ITEM_PEDIDO",
             {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE",
              "PRECO_UNITARIO"}),
      m_lote(db, "VELOR_VEN.ITEM_PEDIDO_LOTE",
             {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "PESO"}),
      m_caixa(db, "VELOR_PCP.LOTE_ENTRADA", {"ID_LOTE_ENTRADA",     "NUMERO_CAIXA",
                                             "SEQUENCIAL_PRODUTO",  "ID_ITEM_PEDIDO_LOTE",
                                             "ID_LINHA_PRODUCAO",   "ID_TABELA_PCP",
                                             "ID_ITEM_TABELA_PCP",  "ID_PALLET",
                                             "ID_PALLET_EXPEDICAO", "CODIGO_ALMOXARIFADO",
                                             "CODIGO_SIF",          "ID_IDIOMA",
                                             "QUANTIDADE",          "PESO",
                                             "TARA_TOTAL",          "TARA_EMBALAGEM",
                                             "TARA_CAIXA",          "DATA_PRODUCAO",
                                             "DATA_VALIDADE",       "DATA_ETIQUETA",
                                             "DATA_IMPRESSA"}),
      m_quarteio(db, "VELOR_PCP.QUARTEIO",
                 {"ID_QUARTEIO", "ID_LOTE_ENTRADA", "ID_REGISTRO_ABATE", "BANDA"}),
      m_abate(db, "VELOR_PEC.REGISTRO_ABATE",
              {"ID_REGISTRO_ABATE", "SEQUENCIA_ABATE", "DATA_ABATE", "ID_ESPECIE", "ID_IDADE",
               "NUMERO_BRINCO"}) {}

int64_t DemoWriter::addPallet(std::optional<double> stretch) {
  const int64_t id = ++m_palletId;
  m_pallet.row({num(id), num(25), num(0), optionalNumber(stretch), num(2)});
  return id;
}

void DemoWriter::addManifest(int64_t id, int64_t company, const Value& date, const char* plate) {
  m_romaneio.row({num(id), num(company), date, date, txt(plate), txt("JOSE DA SILVA")});
}

int64_t DemoWriter::addOrder(int64_t company, std::optional<int64_t> manifest, int64_t customer) {
  const int64_t id = ++m_orderId;
  m_pedido.row(
      {num(id), num(company), manifest ? num(*manifest) : null(), num(customer), day(2024, 2, 10)});
  return id;
}

int64_t DemoWriter::addInvoice(int64_t order, int64_t company, int64_t number,
                               std::optional<std::string> serie, std::optional<int64_t> manifest,
                               const char* situacao, int64_t customer, int dayOfMonth) {
  const int64_t id = ++m_invoiceId;
  m_nota.row({num(id), num(company), num(number), serie ? txt(*serie) : null(), txt(situacao),
              day(2024, 2, dayOfMonth), num(customer), num(order),
              manifest ? num(*manifest) : null(), dec(1000)});
  return id;
}

int64_t DemoWriter::addItem(int64_t order, int64_t product) {
  const int64_t id = ++m_itemId;
  m_item.row({num(id), num(order), num(product), num(1), dec(39.9)});
  return id;
}

void DemoWriter::addBox(int64_t item, const BoxPlan& b) {
  const int64_t lot = ++m_lotId;
  const std::optional<double> lotWeight =
      b.lotWeightMissing ? std::nullopt : (b.lotWeight ? b.lotWeight : b.weight);
  m_lote.row({num(lot), num(item), optionalNumber(lotWeight)});

  const int64_t id = ++m_boxId;
  const int produced = 13 - b.dayOffset;
  const Value production = b.noProductionDate ? null() : day(2024, 2, produced, 6, 15);
  const Value label = day(2024, 2, produced, 7, 5, 9);
  const Value printed = b.noPrintDate ? null() : day(2024, 2, produced, 7, 5, 9);
  std::optional<int64_t> shipping, production_pallet;
  if (b.pallet == PalletKind::Shipping) {
    shipping = addPallet();
    production_pallet = addPallet();
  } else if (b.pallet == PalletKind::ProductionOnly) {
    production_pallet = addPallet(12.5);
  }
  const int64_t tareTotal = b.tareEmbalagem + b.tareCaixa;
  m_caixa.row({num(id),
               txt(b.number.value_or(boxNumber(id))),
               num(b.product),
               num(lot),
               num(b.line),
               num(1),
               num(id % 2 + 1),
               production_pallet ? num(*production_pallet) : null(),
               shipping ? num(*shipping) : null(),
               b.location ? num(*b.location) : null(),
               b.sif ? num(*b.sif) : null(),
               b.language ? num(*b.language) : null(),
               num(b.pieces),
               optionalNumber(b.weight),
               dec(tareTotal / 1000.0),
               dec(b.tareEmbalagem / 1000.0),
               dec(b.tareCaixa / 1000.0),
               production,
               day(2025, 2, produced, 6, 15),
               label,
               printed});

  if (b.quarter == Quarter::None) return;
  std::optional<int64_t> slaughter;
  if (b.quarter == Quarter::WithSlaughter) {
    slaughter = ++m_slaughterId;
    char tag[32];
    std::snprintf(tag, sizeof tag, "BR%012lld", static_cast<long long>(105000000000LL + id));
    m_abate.row({num(*slaughter), num(*slaughter % 9000 + 1), day(2024, 2, produced - 1),
                 num(*slaughter % 2 + 1), num(3), txt(tag)});
  }
  m_quarteio.row(
      {num(++m_quarterId), num(id), slaughter ? num(*slaughter) : null(), txt(id % 2 ? "D" : "E")});
}

void DemoWriter::flush() {
  for (TableWriter* w :
       {&m_empresa,      &m_permissao, &m_traducao,   &m_ajuste, &m_pendente,   &m_cliente,
        &m_almoxarifado, &m_produto,   &m_produtoEan, &m_linha,  &m_itemTabela, &m_especie,
        &m_pallet,       &m_romaneio,  &m_pedido,     &m_nota,   &m_item,       &m_lote,
        &m_caixa,        &m_quarteio,  &m_abate})
    w->flush();
}

}  // namespace etq::demo
