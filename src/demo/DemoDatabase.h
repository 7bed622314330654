#pragma once

#include <cstdint>
#include <string>

namespace etq {

class Database;

namespace demo {

// How the boxes beyond the special cases are laid out.
enum class BulkShape {
  // One manifest (kBulkManifest) of company 1, in orders of 250 boxes with
  // one invoice each; every box's optional data drawn from the seed.
  Mixed,
  // One order with one invoice on kBulkManifest, every box with all
  // optional data (shipping pallet, quarter with slaughter record, line,
  // "789" EAN, stock location, print date): the longest records.
  Widest,
  // Manifests of kSmallManifestBoxes boxes from kFirstSmallManifest up, each
  // with one order and one invoice: a large database of small documents.
  SmallManifests,
};

inline constexpr int64_t kSmallManifestBoxes = 5;
inline constexpr int64_t kFirstSmallManifest = 2000000;

struct DemoOptions {
  int64_t boxes = 2000;  // boxes in all; the special cases come first
  BulkShape bulk = BulkShape::Mixed;
  uint64_t seed = 1;
  std::string user = "VELOR";  // the database user given the companies' permissions
};

// The smallest --boxes that still holds every special case.
int64_t minimumDemoBoxes();

// The manifest that holds the bulk of the boxes (all but the special cases).
inline constexpr int64_t kBulkManifest = 5000;

// Fills an empty database with a realistic, deterministic data set: the same
// options give the same rows on every engine. It holds the cases the export
// must get right: companies (one named in lower case with accents, one the
// user may not work with), invoices with and without series, a cancelled
// one, an invoice number used by two series, an invoice without manifest,
// a manifest carried by no invoice, a manifest whose order has two invoices,
// boxes with and without a quarter and slaughter data, on a shipping pallet,
// a production pallet or none, with and without a "789" EAN, weights of 0,
// 53.5 kg and over 1000 kg, a box without production date, a box number of
// 26 characters, error translations and pending inconsistencies.
void fillDemoDatabase(Database& db, const DemoOptions& options);

// What a database holds, for people: companies, manifests, invoices, boxes.
std::string describeDatabase(Database& db);

}  // namespace demo
}  // namespace etq
