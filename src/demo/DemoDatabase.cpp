#include "demo/DemoDatabase.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "demo/TableWriter.h"
#include "engine/Database.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Query.h"

namespace etq::demo {
namespace {

// splitmix64: a tiny generator whose output is the same on every platform,
// unlike the standard distributions.
class Rng {
 public:
  explicit Rng(uint64_t seed) : m_state(seed) {}
  uint64_t next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int64_t range(int64_t lo, int64_t hi) {
    return lo + static_cast<int64_t>(next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return range(1, 100) <= percent; }

 private:
  uint64_t m_state;
};

Value day(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0) {
  return Value::dateTime(toDayCount({y, m, d, hh, mi, ss}));
}

Value optionalNumber(std::optional<double> v) { return v ? dec(*v) : null(); }

std::string boxNumber(int64_t id) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%010lld", static_cast<long long>(3100000000LL + id));
  return buf;
}

enum class Quarter { None, WithSlaughter, WithoutSlaughter };
enum class PalletKind { Shipping, ProductionOnly, None };

// Everything that can vary about one box; the special cases set a few
// fields, the bulk draws them at random.
struct BoxPlan {
  int64_t product = 1;
  std::optional<std::string> number;     // default: a 10-digit number
  std::optional<double> weight = 20.5;   // the box's own weight
  bool lotWeightMissing = false;         // the order-item lot has no weight
  std::optional<double> lotWeight;       // default: the box's weight
  Quarter quarter = Quarter::None;
  PalletKind pallet = PalletKind::Shipping;
  bool noProductionDate = false;
  bool noPrintDate = false;
  std::optional<int64_t> location = 101;  // stock location; nothing for none
  int64_t line = 1;
  std::optional<int64_t> sif;             // box's own SIF; nothing: the line's
  std::optional<int64_t> language;
  int64_t pieces = 2;
  int64_t tareEmbalagem = 150;            // thousandths of a kilogram
  int64_t tareCaixa = 850;
  int dayOffset = 0;                      // days before the base date
};

BoxPlan plainBox(int64_t product, int64_t location = 101, int64_t line = 1) {
  BoxPlan b;
  b.product = product;
  b.location = location;
  b.line = line;
  return b;
}

const char* kProducts[][3] = {
    {"10050", "PICANHA BOVINA RESFRIADA", "7891000100050"},
    {"10051", "CONTRA FILE BOVINO RESFRIADO", "7891000100051"},
    {"10052", "ALCATRA BOVINA CONGELADA", "2010052000006"},
    {"10053", "FRALDINHA BOVINA RESFRIADA", "7891000100053"},
    {"10054", "COSTELA BOVINA CONGELADA", "7891000100054"},
    {"10055", "MAMINHA BOVINA RESFRIADA", "7891000100055"},
    {"10056", "CUPIM BOVINO CONGELADO", "7891000100056"},
    {"10057", "ACEM BOVINO CONGELADO", "7891000100057"},
    {"10058", "PATINHO BOVINO RESFRIADO", "7891000100058"},
    {"10059", "MUSCULO BOVINO CONGELADO", "7891000100059"},
    {"20100", "QUARTO TRASEIRO BOVINO", "2020100000009"},
    {"20101", "QUARTO DIANTEIRO BOVINO", "2020101000006"},
    {"30500", "FIGADO BOVINO CONGELADO", "17891000305"},
    {"30501", "LINGUA BOVINA CONGELADA", "7891000305017"},
};
constexpr int64_t kProductCount = sizeof kProducts / sizeof kProducts[0];
constexpr int64_t kProductWithoutEan = 3;  // 10052: no "789" EAN, only its bar code
constexpr int64_t kProductShortBarCode = 13;

class DemoBuilder {
 public:
  DemoBuilder(Database& db, const DemoOptions& options)
      : m_options(options),
        m_rng(options.seed),
        m_empresa(db, "VELOR_FIS.EMPRESA",
                  {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CGC", "CIDADE", "UF"}),
        m_permissao(db, "VELOR.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"}),
        m_traducao(db, "VELOR.ERRO_TRADUCAO", {"ID", "TRECHO", "MENSAGEM"}),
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
        m_caixa(db, "VELOR_PCP.LOTE_ENTRADA",
                {"ID_LOTE_ENTRADA", "NUMERO_CAIXA", "SEQUENCIAL_PRODUTO", "ID_ITEM_PEDIDO_LOTE",
                 "ID_LINHA_PRODUCAO", "ID_TABELA_PCP", "ID_ITEM_TABELA_PCP", "ID_PALLET",
                 "ID_PALLET_EXPEDICAO", "CODIGO_ALMOXARIFADO", "CODIGO_SIF", "ID_IDIOMA",
                 "QUANTIDADE", "PESO", "TARA_TOTAL", "TARA_EMBALAGEM", "TARA_CAIXA",
                 "DATA_PRODUCAO", "DATA_VALIDADE", "DATA_ETIQUETA", "DATA_IMPRESSA"}),
        m_quarteio(db, "VELOR_PCP.QUARTEIO",
                   {"ID_QUARTEIO", "ID_LOTE_ENTRADA", "ID_REGISTRO_ABATE", "BANDA"}),
        m_abate(db, "VELOR_PEC.REGISTRO_ABATE",
                {"ID_REGISTRO_ABATE", "SEQUENCIA_ABATE", "DATA_ABATE", "ID_ESPECIE", "ID_IDADE",
                 "NUMERO_BRINCO"}) {}

  void build() {
    referenceData();
    specialDocuments();
    bulkBoxes();
    for (TableWriter* w : {&m_empresa, &m_permissao, &m_traducao, &m_pendente, &m_cliente,
                           &m_almoxarifado, &m_produto, &m_produtoEan, &m_linha, &m_itemTabela,
                           &m_especie, &m_pallet, &m_romaneio, &m_pedido, &m_nota, &m_item,
                           &m_lote, &m_caixa, &m_quarteio, &m_abate})
      w->flush();
  }

  int64_t specialBoxes() const { return m_specialBoxes; }

 private:
  void referenceData() {
    m_empresa.row({num(1), txt("FRIGORIFICO BOM BOI LTDA"), txt("BOM BOI"),
                   txt("12.345.678/0001-90"), txt("BARRETOS"), txt("SP")});
    m_empresa.row({num(2), txt("Frigorífico São João Ltda"), txt("São João"),
                   txt("23.456.789/0001-01"), txt("ARAÇATUBA"), txt("SP")});
    m_empresa.row({num(3), txt("CARNES DO VALE S/A"), txt("CARNES DO VALE"),
                   txt("34.567.890/0001-12"), txt("CUIABÁ"), txt("MT")});
    m_empresa.row({num(15), txt("DISTRIBUIDORA ÁGUIA LTDA"), txt("ÁGUIA"),
                   txt("45.678.901/0001-23"), txt("CAMPO GRANDE"), txt("MS")});
    // The demo user may work with every company but 15.
    for (int64_t c : {1, 2, 3}) m_permissao.row({txt(m_options.user), num(c)});

    m_almoxarifado.row({num(101), num(1), txt("CAMARA FRIA 1")});
    m_almoxarifado.row({num(102), num(2), txt("CAMARA FRIA SAO JOAO")});
    m_almoxarifado.row({num(103), num(3), txt("EXPEDICAO VALE")});
    m_almoxarifado.row({num(104), null(), txt("DEPOSITO SEM EMPRESA")});

    const char* customers[][3] = {
        {"SUPERMERCADO PAULISTA LTDA", "PAULISTA", "11.222.333/0001-44"},
        {"ATACADO BOA VISTA S/A", "BOA VISTA", "22.333.444/0001-55"},
        {"ACOUGUE DO ZE ME", "AÇOUGUE DO ZÉ", "33.444.555/0001-66"},
        {"RESTAURANTE GAUCHO LTDA", "GAÚCHO", "44.555.666/0001-77"},
        {"COMERCIAL NORTE CARNES LTDA", "NORTE CARNES", "55.666.777/0001-88"},
        {"EXPORTADORA ATLANTICO LTDA", "ATLANTICO", "66.777.888/0001-99"},
    };
    int64_t code = 1;
    for (auto& c : customers)
      m_cliente.row({num(code++), txt(c[0]), txt(c[1]), txt(c[2]), txt("SAO PAULO"), txt("SP")});

    for (int64_t p = 1; p <= kProductCount; ++p) {
      const auto& row = kProducts[p - 1];
      m_produto.row({num(p), txt(row[0]), txt(row[1]), txt(row[2]), txt("KG")});
      if (p == kProductWithoutEan) {
        m_produtoEan.row({num(p), num(1), txt("2001005200001")});
        continue;
      }
      for (int64_t company : {1, 2, 3}) {
        char ean[32];
        std::snprintf(ean, sizeof ean, "789%03lld%07lld", static_cast<long long>(company),
                      static_cast<long long>(p * 11));
        m_produtoEan.row({num(p), num(company), txt(ean)});
      }
    }

    m_linha.row({num(1), txt("DESOSSA 1"), num(1), num(1234)});
    m_linha.row({num(2), txt("DESOSSA 2"), num(2), num(2345)});
    m_linha.row({num(3), txt("MIUDOS"), num(12), null()});
    m_itemTabela.row({num(1), num(1), day(2024, 2, 1, 6, 30)});
    m_itemTabela.row({num(1), num(2), null()});
    m_especie.row({num(1), txt("BOI"), txt("M")});
    m_especie.row({num(2), txt("VACA"), txt("F")});

    m_traducao.row({num(1), txt("UNIQUE constraint failed"),
                    txt("Registro já cadastrado. Verifique os dados informados.")});
    m_traducao.row({num(2), txt("ORA-00001"),
                    txt("Registro já cadastrado. Verifique os dados informados.")});
    m_traducao.row({num(3), txt("ORA-02292"),
                    txt("Este registro possui dependentes e não pode ser excluído.")});
    m_traducao.row({num(4), txt("no such table"),
                    txt("Tabela não encontrada. Contate o suporte.")});
    m_traducao.row({num(5), txt("CTB_ONLINE"), txt("Inconsistência contábil encontrada.")});

    const std::string longText(300, 'x');
    const char* pending[][3] = {
        {"NF SAIDA", "000123456", "Conta contábil de receita não cadastrada para o CFOP 5101."},
        {"NF SAIDA", "000001001", "Centro de custo inativo na data do lançamento."},
        {"ROMANEIO", "001234", nullptr},
    };
    int64_t id = 1;
    for (auto& p : pending) {
      const std::string text = p[2] ? p[2]
                                    : "Histórico padrão ausente; descrição longa: " + longText;
      m_pendente.row({num(id), txt(m_options.user), num(1), day(2024, 2, 13 + id % 2), num(id * 100),
                      txt(p[0]), txt(p[1]), txt(text)});
      ++id;
    }
  }

  int64_t addPallet(std::optional<double> stretch = 1) {
    const int64_t id = ++m_palletId;
    m_pallet.row({num(id), num(25), num(0), optionalNumber(stretch), num(2)});
    return id;
  }

  void addManifest(int64_t id, int64_t company, const Value& date, const char* plate) {
    m_romaneio.row({num(id), num(company), date, date, txt(plate), txt("JOSE DA SILVA")});
  }

  int64_t addOrder(int64_t company, std::optional<int64_t> manifest, int64_t customer) {
    const int64_t id = ++m_orderId;
    m_pedido.row({num(id), num(company), manifest ? num(*manifest) : null(), num(customer),
                  day(2024, 2, 10)});
    return id;
  }

  int64_t addInvoice(int64_t order, int64_t company, int64_t number, std::optional<std::string> serie,
                     std::optional<int64_t> manifest, const char* situacao = "N",
                     int64_t customer = 1, int dayOfMonth = 13) {
    const int64_t id = ++m_invoiceId;
    m_nota.row({num(id), num(company), num(number), serie ? txt(*serie) : null(), txt(situacao),
                day(2024, 2, dayOfMonth), num(customer), num(order),
                manifest ? num(*manifest) : null(), dec(1000)});
    return id;
  }

  int64_t addItem(int64_t order, int64_t product) {
    const int64_t id = ++m_itemId;
    m_item.row({num(id), num(order), num(product), num(1), dec(39.9)});
    return id;
  }

  void addBox(int64_t item, const BoxPlan& b) {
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
    m_caixa.row({num(id), txt(b.number.value_or(boxNumber(id))), num(b.product), num(lot),
                 num(b.line), num(1), num(id % 2 + 1),
                 production_pallet ? num(*production_pallet) : null(),
                 shipping ? num(*shipping) : null(), b.location ? num(*b.location) : null(),
                 b.sif ? num(*b.sif) : null(), b.language ? num(*b.language) : null(),
                 num(b.pieces), optionalNumber(b.weight), dec(tareTotal / 1000.0),
                 dec(b.tareEmbalagem / 1000.0), dec(b.tareCaixa / 1000.0), production,
                 day(2025, 2, produced, 6, 15), label, printed});

    if (b.quarter == Quarter::None) return;
    std::optional<int64_t> slaughter;
    if (b.quarter == Quarter::WithSlaughter) {
      slaughter = ++m_slaughterId;
      char tag[32];
      std::snprintf(tag, sizeof tag, "BR%012lld", static_cast<long long>(105000000000LL + id));
      m_abate.row({num(*slaughter), num(*slaughter % 9000 + 1), day(2024, 2, produced - 1),
                   num(*slaughter % 2 + 1), num(3), txt(tag)});
    }
    m_quarteio.row({num(++m_quarterId), num(id), slaughter ? num(*slaughter) : null(),
                    txt(id % 2 ? "D" : "E")});
  }

  // One item and box for each planned box, all on one order.
  void boxesOnOrder(int64_t order, const std::vector<BoxPlan>& plans) {
    for (const auto& plan : plans) {
      addBox(addItem(order, plan.product), plan);
      ++m_specialBoxes;
    }
  }

  // The documents that carry the cases worth testing, with fixed numbers.
  void specialDocuments() {
    // Manifest 1234 (company 1): the box cases; its second order has two
    // invoices, so that order's boxes are listed once per invoice.
    addManifest(1234, 1, day(2024, 2, 13), "ABC1D23");
    const int64_t o1 = addOrder(1, 1234, 1);
    addInvoice(o1, 1, 123456, "1", 1234);
    BoxPlan fat53;
    fat53.weight = 53.5;
    fat53.quarter = Quarter::WithSlaughter;
    fat53.pieces = 2;
    BoxPlan zero;
    zero.weight = 0;
    zero.pallet = PalletKind::ProductionOnly;
    zero.product = 2;
    BoxPlan heavy;
    heavy.weight = 1234.567;
    heavy.quarter = Quarter::WithoutSlaughter;
    heavy.pallet = PalletKind::None;
    heavy.product = 11;
    BoxPlan longNumber;
    longNumber.number = "ABCDEFGHIJ1234567890123456";  // 26 characters
    longNumber.noProductionDate = true;
    longNumber.product = 4;
    BoxPlan noLocation;
    noLocation.location = std::nullopt;
    noLocation.noPrintDate = true;
    noLocation.language = 2;
    noLocation.sif = 77;
    BoxPlan noEan;
    noEan.product = kProductWithoutEan;
    noEan.line = 3;
    noEan.weight = 18.25;
    BoxPlan noLotWeight;
    noLotWeight.lotWeightMissing = true;
    noLotWeight.product = kProductShortBarCode;
    BoxPlan otherCompanyLocation;
    otherCompanyLocation.location = 102;  // the accented company's stock
    otherCompanyLocation.quarter = Quarter::WithSlaughter;
    otherCompanyLocation.number = "0000012345";
    BoxPlan locationWithoutCompany;
    locationWithoutCompany.location = 104;
    boxesOnOrder(o1, {fat53, zero, heavy, longNumber, noLocation, noEan, noLotWeight,
                      otherCompanyLocation, locationWithoutCompany});

    const int64_t o2 = addOrder(1, 1234, 2);
    addInvoice(o2, 1, 1001, "1", 1234, "N", 2);
    addInvoice(o2, 1, 1002, std::nullopt, 1234, "N", 2);  // no series: 001
    BoxPlan odd = plainBox(5);
    odd.weight = 31.125;
    boxesOnOrder(o2, {BoxPlan{}, odd});

    // Manifest 1235: its invoice does not carry it (the invoice's own
    // manifest is empty), so searches skip it, but its order still does.
    addManifest(1235, 1, day(2024, 2, 14), "DEF2G34");
    const int64_t o3 = addOrder(1, 1235, 3);
    addInvoice(o3, 1, 1003, "1", std::nullopt, "N", 3, 14);
    boxesOnOrder(o3, {plainBox(6), plainBox(7)});

    // Manifest 1236 with a cancelled invoice.
    addManifest(1236, 1, day(2024, 2, 15), "GHI3J45");
    const int64_t o4 = addOrder(1, 1236, 4);
    addInvoice(o4, 1, 1004, "1", 1236, "C", 4, 15);
    boxesOnOrder(o4, {plainBox(8)});

    // Invoice number 2001 in two series of company 1, on two orders.
    addManifest(1237, 1, day(2024, 2, 16), "JKL4M56");
    const int64_t o5 = addOrder(1, 1237, 5);
    addInvoice(o5, 1, 2001, "1", 1237, "N", 5, 16);
    boxesOnOrder(o5, {plainBox(9)});
    const int64_t o6 = addOrder(1, 1237, 6);
    addInvoice(o6, 1, 2001, "2", 1237, "N", 6, 16);
    boxesOnOrder(o6, {plainBox(10)});

    // A manifest key of seven digits: the file name keeps its first six.
    addManifest(1234567, 1, day(2024, 2, 17), "MNO5P67");
    const int64_t o7 = addOrder(1, 1234567, 1);
    addInvoice(o7, 1, 2002, "1", 1234567, "N", 1, 17);
    boxesOnOrder(o7, {plainBox(12)});

    // An invoice whose order has no manifest.
    const int64_t o8 = addOrder(1, std::nullopt, 2);
    addInvoice(o8, 1, 4001, "1", std::nullopt, "N", 2, 18);
    boxesOnOrder(o8, {plainBox(14)});

    // The company named in lower case with accents, and the one the demo
    // user may not see.
    addManifest(2001, 2, day(2024, 2, 13), "QRS6T78");
    const int64_t o9 = addOrder(2, 2001, 3);
    addInvoice(o9, 2, 3001, "1", 2001, "N", 3);
    boxesOnOrder(o9, {plainBox(1, 102, 2), plainBox(2, 102)});

    addManifest(3001, 3, day(2024, 2, 13), "UVW7X89");
    const int64_t o10 = addOrder(3, 3001, 4);
    addInvoice(o10, 3, 5001, "3", 3001, "N", 4);
    boxesOnOrder(o10, {plainBox(3, 103)});

    addManifest(9001, 15, day(2024, 2, 13), "YZA8B90");
    const int64_t o11 = addOrder(15, 9001, 5);
    addInvoice(o11, 15, 7001, "1", 9001, "N", 5);
    boxesOnOrder(o11, {plainBox(1, 104)});
  }

  // Everything else: the bulk, in the shape the options ask for.
  void bulkBoxes() {
    const int64_t remaining = m_options.boxes - m_specialBoxes;
    if (remaining <= 0) return;
    switch (m_options.bulk) {
      case BulkShape::Mixed:
        mixedBulk(remaining);
        break;
      case BulkShape::Widest:
        widestBulk(remaining);
        break;
      case BulkShape::SmallManifests:
        smallManifests(remaining);
        break;
    }
  }

  // One large manifest of company 1, in orders of 250 boxes with one
  // invoice each, attributes drawn from the seed.
  void mixedBulk(int64_t remaining) {
    addManifest(kBulkManifest, 1, day(2024, 3, 1), "BUL1K00");
    int64_t order = 0, item = 0;
    for (int64_t i = 0; i < remaining; ++i) {
      if (i % 250 == 0) {
        order = addOrder(1, kBulkManifest, m_rng.range(1, 6));
        addInvoice(order, 1, 200000 + i / 250, "1", kBulkManifest, "N", m_rng.range(1, 6),
                   static_cast<int>(m_rng.range(1, 28)));
      }
      const BoxPlan b = randomBox(i);
      if (i % 25 == 0) item = addItem(order, b.product);
      addBox(item, b);
    }
  }

  BoxPlan randomBox(int64_t i) {
    BoxPlan b;
    if (i % 25 == 0) b.product = m_rng.range(1, kProductCount);
    b.weight = static_cast<double>(m_rng.range(10000, 35000)) / 1000.0;
    b.quarter = m_rng.chance(10)
                    ? (m_rng.chance(80) ? Quarter::WithSlaughter : Quarter::WithoutSlaughter)
                    : Quarter::None;
    const int64_t p = m_rng.range(1, 100);
    b.pallet = p <= 70   ? PalletKind::Shipping
               : p <= 90 ? PalletKind::ProductionOnly
                         : PalletKind::None;
    b.line = m_rng.range(1, 3);
    b.language = m_rng.chance(50) ? std::optional<int64_t>(m_rng.range(1, 3)) : std::nullopt;
    b.pieces = m_rng.range(1, 12);
    b.tareEmbalagem = m_rng.range(100, 300);
    b.tareCaixa = m_rng.range(600, 1200);
    b.dayOffset = static_cast<int>(m_rng.range(0, 10));
    b.noPrintDate = m_rng.chance(5);
    return b;
  }

  // One order with one invoice; every box with all optional data.
  void widestBulk(int64_t remaining) {
    addManifest(kBulkManifest, 1, day(2024, 3, 1), "BUL1K00");
    const int64_t order = addOrder(1, kBulkManifest, 1);
    addInvoice(order, 1, 200000, "1", kBulkManifest, "N", 1, 20);
    int64_t item = 0, product = 1;
    for (int64_t i = 0; i < remaining; ++i) {
      BoxPlan b = randomBox(i);
      if (i % 25 == 0) {
        // Every product but the one without a "789" EAN.
        product = b.product == kProductWithoutEan ? 1 : b.product;
        item = addItem(order, product);
      }
      b.product = product;
      b.quarter = Quarter::WithSlaughter;
      b.pallet = PalletKind::Shipping;
      b.line = 1 + i % 2;  // both lines have a factory code and a SIF
      b.language = 1;
      b.noPrintDate = false;
      addBox(item, b);
    }
  }

  // Manifests of a few boxes each, with one order, invoice and item.
  void smallManifests(int64_t remaining) {
    int64_t order = 0, item = 0, product = 1;
    for (int64_t i = 0; i < remaining; ++i) {
      BoxPlan b = randomBox(i);
      if (i % kSmallManifestBoxes == 0) {
        product = b.product;
        const int64_t manifest = kFirstSmallManifest + i / kSmallManifestBoxes;
        addManifest(manifest, 1, day(2024, 3, 1), "SML1K00");
        order = addOrder(1, manifest, m_rng.range(1, 6));
        addInvoice(order, 1, 200000 + i / kSmallManifestBoxes, "1", manifest, "N",
                   m_rng.range(1, 6), static_cast<int>(m_rng.range(1, 28)));
        item = addItem(order, product);
      }
      b.product = product;
      addBox(item, b);
    }
  }

  const DemoOptions& m_options;
  Rng m_rng;
  int64_t m_palletId = 0, m_orderId = 0, m_invoiceId = 0, m_itemId = 0, m_lotId = 0,
          m_boxId = 0, m_slaughterId = 0, m_quarterId = 0, m_specialBoxes = 0;
  TableWriter m_empresa, m_permissao, m_traducao, m_pendente, m_cliente, m_almoxarifado,
      m_produto, m_produtoEan, m_linha, m_itemTabela, m_especie, m_pallet, m_romaneio, m_pedido,
      m_nota, m_item, m_lote, m_caixa, m_quarteio, m_abate;
};

}  // namespace

int64_t minimumDemoBoxes() { return 22; }

void fillDemoDatabase(Database& db, const DemoOptions& options) {
  if (options.boxes < minimumDemoBoxes())
    throw Error("A demo database needs at least " + std::to_string(minimumDemoBoxes()) + " boxes");
  atomically(db.connection(), [&] {
    DemoBuilder builder(db, options);
    builder.build();
  });
}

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
    std::snprintf(line, sizeof line, "  %3lld  %-40s %6lld %6lld\n",
                  static_cast<long long>(q.field(0).asInteger()), q.field(1).asText().c_str(),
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
    std::snprintf(line, sizeof line, "  %8lld  %3lld  %-8s %8lld\n",
                  static_cast<long long>(q.field(0).asInteger()),
                  static_cast<long long>(q.field(1).asInteger()), q.field(2).asText().c_str(),
                  static_cast<long long>(q.field(3).asInteger()));
    out += line;
  }
  q.setSql("SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA");
  q.open();
  const int64_t invoices = q.field(0).asInteger();
  q.setSql("SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA");
  q.open();
  std::snprintf(line, sizeof line, "Invoices: %lld  Boxes: %lld\n", static_cast<long long>(invoices),
                static_cast<long long>(q.field(0).asInteger()));
  out += line;
  return out;
}

}  // namespace etq::demo
