#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "demo/TableWriter.h"

namespace etq::demo {

// A date-time value of the demo's calendar.
Value day(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0);

enum class Quarter { None, WithSlaughter, WithoutSlaughter };
enum class PalletKind { Shipping, ProductionOnly, None };

// Everything that can vary about one box; the special cases set a few
// fields, the bulk draws them at random.
struct BoxPlan {
  int64_t product = 1;
  std::optional<std::string> number;    // default: a 10-digit number
  std::optional<double> weight = 20.5;  // the box's own weight
  bool lotWeightMissing = false;        // the order-item lot has no weight
  std::optional<double> lotWeight;      // default: the box's weight
  Quarter quarter = Quarter::None;
  PalletKind pallet = PalletKind::Shipping;
  bool noProductionDate = false;
  bool noPrintDate = false;
  std::optional<int64_t> location = 101;  // stock location; nothing for none
  int64_t line = 1;
  std::optional<int64_t> sif;  // box's own SIF; nothing: the line's
  std::optional<int64_t> language;
  int64_t pieces = 2;
  int64_t tareEmbalagem = 150;  // thousandths of a kilogram
  int64_t tareCaixa = 850;
  int dayOffset = 0;  // days before the base date
};

BoxPlan plainBox(int64_t product, int64_t location = 101, int64_t line = 1);

// The products of the reference data, numbered from 1.
inline constexpr int64_t kProductCount = 14;
inline constexpr int64_t kProductWithoutEan = 3;  // 10052: no "789" EAN, only its bar code
inline constexpr int64_t kProductShortBarCode = 13;

// The demo's tables and the next key of each: documents and boxes go in
// through here, so that every part numbers its rows in one sequence and
// the same options give the same rows. flush() before committing.
class DemoWriter {
 public:
  explicit DemoWriter(Database& db);

  int64_t addPallet(std::optional<double> stretch = 1);
  void addManifest(int64_t id, int64_t company, const Value& date, const char* plate);
  int64_t addOrder(int64_t company, std::optional<int64_t> manifest, int64_t customer);
  int64_t addInvoice(int64_t order, int64_t company, int64_t number,
                     std::optional<std::string> serie, std::optional<int64_t> manifest,
                     const char* situacao = "N", int64_t customer = 1, int dayOfMonth = 13);
  int64_t addItem(int64_t order, int64_t product);
  void addBox(int64_t item, const BoxPlan& b);

  void flush();

  // The tables the reference data fills row by row.
  TableWriter m_empresa, m_permissao, m_traducao, m_ajuste, m_pendente, m_cliente, m_almoxarifado,
      m_produto, m_produtoEan, m_linha, m_itemTabela, m_especie, m_pallet, m_romaneio, m_pedido,
      m_nota, m_item, m_lote, m_caixa, m_quarteio, m_abate;

 private:
  int64_t m_palletId = 0, m_orderId = 0, m_invoiceId = 0, m_itemId = 0, m_lotId = 0, m_boxId = 0,
          m_slaughterId = 0, m_quarterId = 0;
};

}  // namespace etq::demo
