#include "demo/SpecialDocuments.h"

#include <optional>
#include <string>
#include <vector>

namespace etq::demo {
namespace {

struct InvoicePlan {
  int64_t number;
  std::optional<std::string> serie;
  bool carriesManifest;  // the invoice's own manifest; its order's is the document's
  const char* situacao;
  int64_t customer;
  int dayOfMonth;
};

struct OrderPlan {
  int64_t customer;
  std::vector<InvoicePlan> invoices;
  std::vector<BoxPlan> boxes;  // one item each
};

struct DocumentPlan {
  std::optional<int64_t> manifest;  // nothing: orders without a manifest
  int64_t company;
  int manifestDay;
  const char* plate;
  std::vector<OrderPlan> orders;
};

// The box cases of manifest 1234's first order.
std::vector<BoxPlan> boxCases() {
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
  return {fat53,
          zero,
          heavy,
          longNumber,
          noLocation,
          noEan,
          noLotWeight,
          otherCompanyLocation,
          locationWithoutCompany};
}

BoxPlan oddWeight() {
  BoxPlan odd = plainBox(5);
  odd.weight = 31.125;
  return odd;
}

std::vector<DocumentPlan> specialDocuments() {
  return {
      // Manifest 1234 (company 1): the box cases; its second order has two
      // invoices, so that order's boxes are listed once per invoice.
      {1234,
       1,
       13,
       "ABC1D23",
       {{1, {{123456, "1", true, "N", 1, 13}}, boxCases()},
        {2,
         {{1001, "1", true, "N", 2, 13}, {1002, std::nullopt, true, "N", 2, 13}},  // no series: 001
         {BoxPlan{}, oddWeight()}}}},
      // Manifest 1235: its invoice does not carry it (the invoice's own
      // manifest is empty), so searches skip it, but its order still does.
      {1235, 1, 14, "DEF2G34", {{3, {{1003, "1", false, "N", 3, 14}}, {plainBox(6), plainBox(7)}}}},
      // Manifest 1236 with a cancelled invoice.
      {1236, 1, 15, "GHI3J45", {{4, {{1004, "1", true, "C", 4, 15}}, {plainBox(8)}}}},
      // Invoice number 2001 in two series of company 1, on two orders.
      {1237,
       1,
       16,
       "JKL4M56",
       {{5, {{2001, "1", true, "N", 5, 16}}, {plainBox(9)}},
        {6, {{2001, "2", true, "N", 6, 16}}, {plainBox(10)}}}},
      // A manifest key of seven digits: the file name keeps its first six.
      {1234567, 1, 17, "MNO5P67", {{1, {{2002, "1", true, "N", 1, 17}}, {plainBox(12)}}}},
      // An invoice whose order has no manifest.
      {std::nullopt, 1, 0, nullptr, {{2, {{4001, "1", false, "N", 2, 18}}, {plainBox(14)}}}},
      // The company named in lower case with accents, and the one the demo
      // user may not see.
      {2001,
       2,
       13,
       "QRS6T78",
       {{3, {{3001, "1", true, "N", 3, 13}}, {plainBox(1, 102, 2), plainBox(2, 102)}}}},
      {3001, 3, 13, "UVW7X89", {{4, {{5001, "3", true, "N", 4, 13}}, {plainBox(3, 103)}}}},
      {9001, 15, 13, "YZA8B90", {{5, {{7001, "1", true, "N", 5, 13}}, {plainBox(1, 104)}}}},
  };
}

}  // namespace

int64_t writeSpecialDocuments(DemoWriter& w) {
  int64_t boxes = 0;
  for (const DocumentPlan& doc : specialDocuments()) {
    if (doc.manifest)
      w.addManifest(*doc.manifest, doc.company, day(2024, 2, doc.manifestDay), doc.plate);
    for (const OrderPlan& o : doc.orders) {
      const int64_t order = w.addOrder(doc.company, doc.manifest, o.customer);
      for (const InvoicePlan& i : o.invoices)
        w.addInvoice(order, doc.company, i.number, i.serie,
                     i.carriesManifest ? doc.manifest : std::nullopt, i.situacao, i.customer,
                     i.dayOfMonth);
      for (const BoxPlan& b : o.boxes) {
        w.addBox(w.addItem(order, b.product), b);
        ++boxes;
      }
    }
  }
  return boxes;
}

}  // namespace etq::demo
