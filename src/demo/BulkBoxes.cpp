#include "demo/BulkBoxes.h"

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

// The bulk's boxes, their optional data drawn from the seed.
class BulkWriter {
 public:
  BulkWriter(DemoWriter& w, uint64_t seed) : m_w(w), m_rng(seed) {}

  // One large manifest of company 1, in orders of 250 boxes with one
  // invoice each, attributes drawn from the seed.
  void mixedBulk(int64_t remaining) {
    m_w.addManifest(kBulkManifest, 1, day(2024, 3, 1), "BUL1K00");
    int64_t order = 0, item = 0;
    for (int64_t i = 0; i < remaining; ++i) {
      if (i % 250 == 0) {
        order = m_w.addOrder(1, kBulkManifest, m_rng.range(1, 6));
        m_w.addInvoice(order, 1, 200000 + i / 250, "1", kBulkManifest, "N", m_rng.range(1, 6),
                       static_cast<int>(m_rng.range(1, 28)));
      }
      const BoxPlan b = randomBox(i);
      if (i % 25 == 0) item = m_w.addItem(order, b.product);
      m_w.addBox(item, b);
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
    m_w.addManifest(kBulkManifest, 1, day(2024, 3, 1), "BUL1K00");
    const int64_t order = m_w.addOrder(1, kBulkManifest, 1);
    m_w.addInvoice(order, 1, 200000, "1", kBulkManifest, "N", 1, 20);
    int64_t item = 0, product = 1;
    for (int64_t i = 0; i < remaining; ++i) {
      BoxPlan b = randomBox(i);
      if (i % 25 == 0) {
        // Every product but the one without a "789" EAN.
        product = b.product == kProductWithoutEan ? 1 : b.product;
        item = m_w.addItem(order, product);
      }
      b.product = product;
      b.quarter = Quarter::WithSlaughter;
      b.pallet = PalletKind::Shipping;
      b.line = 1 + i % 2;  // both lines have a factory code and a SIF
      b.language = 1;
      b.noPrintDate = false;
      m_w.addBox(item, b);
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
        m_w.addManifest(manifest, 1, day(2024, 3, 1), "SML1K00");
        order = m_w.addOrder(1, manifest, m_rng.range(1, 6));
        m_w.addInvoice(order, 1, 200000 + i / kSmallManifestBoxes, "1", manifest, "N",
                       m_rng.range(1, 6), static_cast<int>(m_rng.range(1, 28)));
        item = m_w.addItem(order, product);
      }
      b.product = product;
      m_w.addBox(item, b);
    }
  }

 private:
  DemoWriter& m_w;
  Rng m_rng;
};

}  // namespace

void writeBulkBoxes(DemoWriter& w, const DemoOptions& options, int64_t remaining) {
  if (remaining <= 0) return;
  BulkWriter bulk(w, options.seed);
  switch (options.bulk) {
    case BulkShape::Mixed:
      bulk.mixedBulk(remaining);
      break;
    case BulkShape::Widest:
      bulk.widestBulk(remaining);
      break;
    case BulkShape::SmallManifests:
      bulk.smallManifests(remaining);
      break;
  }
}

}  // namespace etq::demo
